// Dumps at scale and at the edges of the engine's arithmetic, made here
// line by line: each must run to completion, within a time limit and
// without a sanitizer report, and write every net file.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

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

// A fork whose first branch is a loop joins after the loop: the scheduler's
// fork arithmetic (the join's offset is the longest branch less the last
// loop comparison's step) may then give steps of 0 or below; the run still
// ends and writes its nets.  Once with the loop alone, once with its
// comparison waiting for a chain of six steps before the fork.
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

} // namespace

// Step numbers near the arithmetic's edge.  Outside a loop each join adds
// the steps reached so far to what follows: the join's copy of block k gets
// step c(k) = 2 c(k-1) + 2, c(1) = 2, that is 2^(k+1) - 2.  Inside a loop the
// numbers grow as the Fibonacci numbers do.  Steps may reach 1,000,000,000:
// 28 blocks (last step 2^29 - 2 = 536870910) run to completion; a design
// whose steps would pass that, whether in the main module, in a loop or in a
// task, is refused with status 2, a message on standard error and no net
// file, instead of numbers that overflow.
TEST(Scale, ForkJoinBlocksUpToTheStepLimit)
{
	workdir w;
	run_to_completion(w, head() + "#always\n" + fork_join_blocks(28));
	EXPECT_NE(w.read("dat1").find("536870910"), std::string::npos);
	EXPECT_EQ(w.read("dat1").find("1073741822"), std::string::npos);
}

TEST(Scale, ForkJoinBlocksPastTheStepLimitAreRefused)
{
	const std::string task = "#scope top.t task\n" + fork_join_blocks(40) +
				 "reg input top.t.i\nreg output top.t.o\n#endscope\n";
	const struct {
		const char* what;
		std::string dump;
	} cases[] = {
		{"29 blocks", head() + "#always\n" + fork_join_blocks(29)},
		{"50 blocks in a loop",
		 head() + "#always\n#while\nw\nG\ntop.z\ntop.a\n" + fork_join_blocks(50) + "#endwhile\n"},
		{"40 blocks in a task", "#module top\ninput a\noutput y\n#endscope\n" + task +
						"#always\n#assign\ntop.y\ntop.a\n#end\n"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		workdir w;
		w.write("dat", c.dump);
		run_result r = w.druv({"dat"});
		EXPECT_EQ(r.status, 2) << r.err;
		EXPECT_NE(r.err.find("druv: the schedule's step numbers pass 1000000000"), std::string::npos)
			<< r.err;
		EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
		EXPECT_TRUE(w.exists("schd"));
		for (const char* name : {"outio", "dat1", "outdn", "outdc", "outlc", "dr"})
			EXPECT_FALSE(w.exists(name)) << name;
	}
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
