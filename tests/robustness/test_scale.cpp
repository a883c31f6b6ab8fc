// Dumps at scale and at the edges of the engine's arithmetic, made here
// line by line: each must run to completion, within a time limit and
// without a sanitizer report, and write every net file.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

const char* const net_files[] = {"schd", "outio", "dat1", "outlc", "outdc", "outdn", "dr"};

std::string head()
{
	return "#module top\ninput [7:0] a\ninput [7:0] b\noutput [7:0] y\n#endscope\n";
}

std::string assign(const std::string& lhs, const std::string& op, const std::string& r1,
		   const std::string& r2)
{
	return "#assign\n" + lhs + "\n" + op + "\n" + r1 + "\n" + r2 + "\n#end\n";
}

// Runs druv on the dump with the options and checks it ran to completion.
run_result run_to_completion(const workdir& w, const std::string& dump,
			     std::vector<std::string> options = {})
{
	w.write("dat", dump);
	std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", "100", DRUV_BIN, "dat"};
	argv.insert(argv.end(), options.begin(), options.end());
	run_result r = w.run(argv);
	EXPECT_EQ(r.status, 0) << "status 137 is a run killed after 100 seconds\n" << r.err;
	EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
	EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
	for (const char* name : net_files)
		EXPECT_FALSE(w.read(name).empty()) << name << " is missing or empty";
	return r;
}

std::string chain(int n)
{
	std::string d = head() + "#always\n" + assign("top.v1", "+", "top.a", "1");
	for (int i = 2; i <= n; i++)
		d += assign("top.v" + std::to_string(i), "+", "top.v" + std::to_string(i - 1), "1");
	return d;
}

} // namespace

// A chain of 1,000 additions, each reading the one before, takes one step
// each: the last is at step 1000.  Step numbers of 100 and above are written
// in full decimal, so the control places of steps 100 and 1000 of adder a
// appear as "c100a" and "c1000a".
TEST(Scale, ThousandStatementChain)
{
	workdir w;
	run_to_completion(w, chain(1000));
	std::string outdn = w.read("outdn");
	EXPECT_NE(outdn.find("m_c100a "), std::string::npos);
	EXPECT_NE(outdn.find("m_c1000a "), std::string::npos);
	EXPECT_EQ(outdn.find("m_c1001a "), std::string::npos);
}

// Names of 100 characters are kept whole: in the schedule report and as the
// data net's transition and place names.
TEST(Scale, HundredCharacterNames)
{
	std::string x(96, 'x'), z(96, 'z');
	std::string d = head() + "#always\n" + assign("top." + x, "+", "top.a", "top.b") +
			assign("top." + z, "-", "top." + x, "top.a");
	workdir w;
	run_to_completion(w, d);
	EXPECT_NE(w.read("dat1").find(x), std::string::npos);
	EXPECT_NE(w.read("outdn").find("m_" + z), std::string::npos);
}

// A hundred tasks, each adding its input to itself; the main module calls
// none of them.
TEST(Scale, HundredTasks)
{
	std::string d = head();
	for (int i = 0; i < 100; i++) {
		std::string t = "top.t" + std::to_string(i);
		d += "#scope " + t + " task\n" + assign(t + ".s", "+", t + ".p", t + ".p") +
		     "reg input p\nreg output s\n#endscope\n";
	}
	d += "#always\n" + assign("top.y", "+", "top.a", "top.b");
	workdir w;
	run_to_completion(w, d);
}

// Thirty ifs nested in each other's then branches, each with an else.
TEST(Scale, ThirtyNestedIfs)
{
	std::string d = head() + "#always\n";
	for (int i = 1; i <= 30; i++)
		d += "#if\nG\ntop.a\ntop.b\n" + assign("top.u" + std::to_string(i), "+", "top.a", "1");
	for (int i = 30; i >= 1; i--)
		d += "#else\n" + assign("top.w" + std::to_string(i), "-", "top.b", "1") + "#endif\n";
	workdir w;
	run_to_completion(w, d);
}

// A fork of fifty branches, one addition each, joined before a last step,
// with and without enough adders for every branch.
TEST(Scale, FiftyForkBranches)
{
	std::string d = head() + "#always\n#fork\n";
	for (int i = 1; i <= 50; i++) {
		if (i > 1)
			d += "#fkbranch\n";
		d += assign("top.f" + std::to_string(i), "+", "top.a", std::to_string(i));
	}
	d += "#join\n" + assign("top.y", "+", "top.f1", "top.f50");
	for (const char* adders : {"1", "10"}) {
		SCOPED_TRACE(adders);
		workdir w;
		run_to_completion(w, d, {"-add", adders});
	}
}

namespace {

// n fork-join blocks in a row, each branch copying z, then z copied back
// from x: every block's records depend on the block before.
std::string fork_join_blocks(int n)
{
	std::string d;
	for (int i = 0; i < n; i++)
		d += "#fork\n#assign\ntop.x\ntop.z\n#end\n#fkbranch\n#assign\ntop.y\ntop.z\n#end\n#join\n"
		     "#assign\ntop.z\ntop.x\n#end\n";
	return d;
}

// The cncts of a schedule table (dat1, or one table of schd): the seventh
// number after the 49 characters of the text columns of every row.
std::vector<int> cncts(const std::string& table)
{
	std::vector<int> out;
	size_t at = 0;
	while ((at = table.find('\n', at)) != std::string::npos) {
		size_t end = table.find('\n', ++at);
		std::string row = table.substr(at, end == std::string::npos ? std::string::npos : end - at);
		if (row.size() <= 49 || row.compare(0, 3, "lhs") == 0)
			continue;
		std::istringstream numbers(row.substr(49));
		int v[7] = {};
		for (int& n : v)
			numbers >> n;
		out.push_back(v[6]);
	}
	return out;
}

int last_cnct(const std::string& table)
{
	std::vector<int> c = cncts(table);
	return c.empty() ? 0 : *std::max_element(c.begin(), c.end());
}

} // namespace

// A fork whose first branch is a loop joins after the loop: the join's
// offset (the longest branch less the last loop comparison's step) once gave
// steps of 0 or below here; the run ends and writes its nets, every step
// 1 or more.  Once with the loop alone, once with its comparison waiting
// for a chain of six steps before the fork.
TEST(Scale, ForkJoiningAfterLoop)
{
	std::string before;
	std::string prev = "top.a";
	for (int i = 1; i <= 6; i++) {
		before += assign("top.p" + std::to_string(i), "+", prev, "1");
		prev = "top.p" + std::to_string(i);
	}
	for (const std::string& pre : {std::string(), before}) {
		SCOPED_TRACE(pre.empty() ? "loop alone" : "after a chain");
		std::string d = head() + "#always\n" + pre + "#fork\n#while\nw\nG\ntop.i\n" +
				(pre.empty() ? "top.a" : prev) + "\n" + assign("top.i", "+", "top.i", "1") +
				"#endwhile\n#fkbranch\n" + assign("top.s", "+", "top.a", "top.b") +
				"#fkbranch\n" + assign("top.t", "-", "top.a", "top.b") + "#join\n" +
				assign("top.y", "+", "top.s", "top.t");
		workdir w;
		run_to_completion(w, d);
		std::vector<int> c = cncts(w.read("dat1"));
		ASSERT_FALSE(c.empty());
		EXPECT_GE(*std::min_element(c.begin(), c.end()), 1);
	}
}


// Fork-join blocks in a row take two steps each: a fork's branches start
// one step after what stands before it and the copy after the join one
// step after the branches, so block k (from 1) has its branches at step
// 2k - 1 and its copy at 2k.  The join used to add the steps reached so far
// to what follows, so that the steps doubled per block and 29 blocks passed
// 1,000,000,000 and were refused; now 29 blocks end at step 58, 50 blocks
// in a loop (its comparison at step 1) at 101, 40 blocks in a task at 80.
TEST(Scale, ForkJoinBlocksTakeTwoStepsEach)
{
	workdir w;
	run_to_completion(w, head() + "#always\n" + fork_join_blocks(29));
	EXPECT_EQ(last_cnct(w.read("dat1")), 58);

	workdir l;
	run_to_completion(l, head() + "#always\n#while\nw\nG\ntop.z\ntop.a\n" + fork_join_blocks(50) + "#endwhile\n");
	EXPECT_EQ(last_cnct(l.read("dat1")), 101);

	workdir t;
	const std::string task = "#scope top.t task\n" + fork_join_blocks(40) +
				 "reg input top.t.i\nreg output top.t.o\n#endscope\n";
	run_to_completion(t, "#module top\ninput a\noutput y\n#endscope\n" + task + "#always\n#assign\ntop.y\ntop.a\n#end\n");
	std::string schd = t.read("schd");
	size_t main_table = schd.find("//assign_test_main");
	ASSERT_NE(main_table, std::string::npos);
	EXPECT_EQ(last_cnct(schd.substr(0, main_table)), 80);
	EXPECT_EQ(last_cnct(schd.substr(main_table)), 1);
}

namespace {

// The place words (second column) of a net file that begin with prefix.
std::set<std::string> places_beginning(const std::string& net, const std::string& prefix)
{
	std::set<std::string> found;
	std::istringstream in(net);
	std::string line, trans, place;
	while (std::getline(in, line)) {
		std::istringstream words(line);
		if (words >> trans >> place && place.compare(0, prefix.size(), prefix) == 0)
			found.insert(place);
	}
	return found;
}

} // namespace

// Writer and select numbers above 9 are written in decimal.  x has twelve
// writers, copies of s1 to s12 (distinct sources are distinct writers): the
// twelfth copy's transition is x's name, 'a' and 12, and it writes x's
// register place xa, the transition's name without its writer number (the
// last character alone once went, giving xa1).  x and w1 to w10, each
// written twice, need eleven select places: both nets name them v1 to v11
// (the data net once wrote 'v:' and 'v;' for 10 and 11, which the local
// control net wrote as v10 and v11).
TEST(Scale, WriterAndSelectNumbersAboveNine)
{
	std::string d = head() + "#always\n";
	for (int i = 1; i <= 12; i++)
		d += "#assign\ntop.x\ntop.s" + std::to_string(i) + "\n#end\n";
	for (int v = 1; v <= 10; v++) {
		std::string w = "top.w" + std::to_string(v);
		d += "#assign\n" + w + "\ntop.a\n#end\n#assign\n" + w + "\ntop.b\n#end\n";
	}
	workdir w;
	run_to_completion(w, d);
	std::string outdn = w.read("outdn");
	// Copy rule, several writers: the source, the slot's start place, the
	// merge's control place xm, the register place xa.
	EXPECT_NE(outdn.find("m_xa12       m_s12        i            d            I"), std::string::npos);
	EXPECT_NE(outdn.find("m_xa12       m_xm         o            c"), std::string::npos);
	EXPECT_NE(outdn.find("m_xa12       m_xa         o            d"), std::string::npos);
	EXPECT_EQ(outdn.find("m_xa12       m_xa1 "), std::string::npos);

	std::set<std::string> want;
	for (int v = 1; v <= 11; v++)
		want.insert("m_v" + std::to_string(v));
	EXPECT_EQ(places_beginning(outdn, "m_v"), want);
	EXPECT_EQ(places_beginning(w.read("outlc"), "m_v"), want);
}

namespace {

// The numbers of a generated design, the same on every run: operands are
// variables r0 ... r{vars - 1}, the inputs a and b, or constants.
struct design_numbers {
	unsigned long long s;
	unsigned vars;

	unsigned next(unsigned bound)
	{
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<unsigned>((s >> 33) % bound);
	}
	std::string variable() { return "top.r" + std::to_string(next(vars)); }
	std::string operand()
	{
		unsigned k = next(16);
		if (k == 0)
			return "top.a";
		if (k == 1)
			return "top.b";
		if (k == 2)
			return std::to_string(1 + next(9));
		return variable();
	}
};

const char* const OPS[] = {"+", "-", "*"};

// A straight-line design of n operations over n / 8 variables:
// r{i} = operand op operand, with +, - and *.
std::string straight_line(int n)
{
	design_numbers g{12345, static_cast<unsigned>(n / 8)};
	std::string d = head() + "#always\n";
	for (int i = 0; i < n; i++)
		d += assign(g.variable(), OPS[g.next(3)], g.operand(), g.operand());
	return d;
}

// A chain of n operations over n / 8 variables: r{k} = r{j} op operand,
// where r{j} is what the operation before wrote.  Each operation waits for
// the one before: one operation a step.
std::string chained_line(int n)
{
	design_numbers g{54321, static_cast<unsigned>(n / 8)};
	std::string d = head() + "#always\n";
	std::string before = "top.b";
	for (int i = 0; i < n; i++) {
		std::string target = g.variable();
		d += assign(target, OPS[g.next(3)], before, g.operand());
		before = target;
	}
	return d;
}

std::vector<std::vector<std::string>> rows_of(const std::string& text, size_t skip)
{
	std::vector<std::vector<std::string>> rows;
	std::istringstream in(text);
	std::string line;
	for (size_t i = 0; std::getline(in, line); i++) {
		if (i < skip)
			continue;
		std::istringstream ws(line);
		std::vector<std::string> row;
		std::string word;
		while (ws >> word)
			row.push_back(word);
		if (!row.empty())
			rows.push_back(row);
	}
	return rows;
}

bool name_characters(const std::string& word)
{
	for (char c : word)
		if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
			return false;
	return !word.empty();
}

} // namespace

// About 2,000 operations with 4 adders, 2 subtractors and 2 multipliers:
// each unit is used a hundred times and more, 250 variables have several
// writers.  Names stay unique and made of letters, digits and '_':
//  - every transition and place of the three nets is such a word (the
//    character 48 + x once put ':' and worse into names from 10 on);
//  - the multiplexers: for every unit the schedule (dat1: fn and fu of each
//    operation) uses twice or more, use j of unit u gets add{u}a{j} for its
//    first operand and add{u}b{j} for its second, each once (u only when the
//    operator runs on several units; an operand is multiplexed when one of
//    the unit's operations has an operand that does not begin with the
//    first operation's).  The set of multiplexer transitions in outdn is
//    exactly that set, so no two uses or units share a name;
//  - each multiplexer transition has its four arcs (operand, ready place,
//    start place, unit input), not eight of two uses under one name;
//  - every select place v{n} of the local control net is a select place of
//    the data net with the same number.
TEST(Scale, NamesStayUniqueAtTwoThousandOperations)
{
	workdir w;
	run_to_completion(w, straight_line(2000), {"-add", "4", "-sub", "2", "-mul", "2"});
	std::string outdn = w.read("outdn");
	for (const char* net : {"outdn", "outlc", "outdc"})
		for (const auto& row : rows_of(w.read(net), 2)) {
			ASSERT_GE(row.size(), 2u) << net;
			EXPECT_TRUE(name_characters(row[0])) << net << ": " << row[0];
			EXPECT_TRUE(name_characters(row[1])) << net << ": " << row[1];
		}

	// dat1 rows: lhs rhs1 fn rhs2 trans step fu ...
	struct unit {
		std::vector<std::string> rhs1, rhs2;
	};
	std::map<std::pair<std::string, std::string>, unit> units;
	std::map<std::string, std::set<std::string>> units_of_op;
	for (const auto& row : rows_of(w.read("dat1"), 2)) {
		ASSERT_EQ(row.size(), 13u);
		units[{row[2], row[6]}].rhs1.push_back(row[1]);
		units[{row[2], row[6]}].rhs2.push_back(row[3]);
		units_of_op[row[2]].insert(row[6]);
	}
	auto multiplexed = [](const std::vector<std::string>& operands) {
		for (const std::string& o : operands)
			if (o.compare(0, operands[0].size(), operands[0]) != 0)
				return true;
		return false;
	};
	std::set<std::string> want;
	for (const auto& [key, u] : units) {
		if (u.rhs1.size() < 2)
			continue;
		const std::string& op = key.first;
		std::string stem = "m_" + std::string(op == "+" ? "add" : op == "-" ? "sub" : "mul") +
				   (units_of_op[op].size() > 1 ? key.second : "");
		for (size_t j = 1; j <= u.rhs1.size(); j++) {
			if (multiplexed(u.rhs1))
				want.insert(stem + "a" + std::to_string(j));
			if (multiplexed(u.rhs2))
				want.insert(stem + "b" + std::to_string(j));
		}
	}
	EXPECT_GT(want.size(), 1000u);

	std::map<std::string, int> arcs;
	for (const auto& row : rows_of(outdn, 2)) {
		const std::string& t = row[0];
		size_t u = t.find_first_not_of("0123456789", 5);
		bool mux = t.size() > 5 && (t.compare(0, 5, "m_add") == 0 || t.compare(0, 5, "m_sub") == 0 ||
					   t.compare(0, 5, "m_mul") == 0) &&
			   u != std::string::npos && (t[u] == 'a' || t[u] == 'b') && u + 1 < t.size() &&
			   t.find_first_not_of("0123456789", u + 1) == std::string::npos;
		if (mux)
			arcs[t]++;
	}
	std::set<std::string> got;
	for (const auto& [name, n] : arcs) {
		got.insert(name);
		EXPECT_EQ(n, 4) << name;
	}
	EXPECT_EQ(got, want);
	// Every select place the local control net reads is one the data net
	// writes, under the same number.  (The data net also writes one more,
	// v250, that no select transition reads: its select list counts one
	// target more than the local control net's, a matter of the builders,
	// not of the names.)
	std::set<std::string> data_selects = places_beginning(outdn, "m_v");
	for (const std::string& v : places_beginning(w.read("outlc"), "m_v"))
		EXPECT_TRUE(data_selects.count(v)) << v;
	EXPECT_GT(data_selects.size(), 200u);
}

// 2,000 operations in a chain with 4 adders, 2 subtractors and 2
// multipliers: every unit runs a hundred operations and more, through
// multiplexers, one operation a step.  The nets joined by their names are
// sound (druv-check): every place read is written, every name is one
// element, the token game ends its pass.  (With the 2,000 independent
// operations of NamesStayUniqueAtTwoThousandOperations eight units run at
// once, and the interleavings pass any state limit the check can hold.)
TEST(Scale, TwoThousandChainedOperationsAreSound)
{
	workdir w;
	run_to_completion(w, chained_line(2000), {"-add", "4", "-sub", "2", "-mul", "2"});
	std::string outdn = w.read("outdn");
	// One operation a step takes the first unit of its kind each time: the
	// multiplexer names carry no unit number, and a use of a hundred and
	// more has all its digits.
	for (const char* mux : {"m_adda1 ", "m_addb1 ", "m_adda100 ", "m_suba100 ", "m_mulb100 "})
		EXPECT_NE(outdn.find(mux), std::string::npos) << mux;
	EXPECT_EQ(outdn.find("m_add2"), std::string::npos) << "a second adder";
	run_result r = w.run({DRUV_CHECK, w.path()});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.out, "sound\n");
}
