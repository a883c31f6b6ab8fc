// Dumps at scale and at the edges of the engine's arithmetic, made here
// line by line: each must run to completion, within a time limit and
// without a sanitizer report, and write every net file.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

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

// A fork whose first branch is a loop joins after the loop (the join
// starts its next record after the last step of the branches; the offset
// it used to add, the longest branch less the last loop comparison's step,
// could give steps of 0 or below); the run ends and writes its nets.  Once
// with the loop alone, once with its comparison waiting for a chain of six
// steps before the fork.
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

// The largest number in a schedule table (steps, connections, units,
// paths, forks, levels, loops: the step numbers are the large ones).
long largest_number(const std::string& text)
{
	long most = 0, v = -1;
	for (char c : text + " ") {
		if (c >= '0' && c <= '9') {
			v = (v < 0 ? 0 : v) * 10 + (c - '0');
			if (v > 1000000000L)
				v = 1000000000L;
		} else {
			if (v > most)
				most = v;
			v = -1;
		}
	}
	return most;
}

} // namespace

// Fork-join blocks in a row, in the main module, in a loop and in a task:
// a join starts the next record after the last step of the fork's branches
// (nothing is added to later step numbers), so each block of a fork and a
// copy takes two steps at most and the steps stay small.  (Each join used
// to add the steps reached so far to what followed: the copy of block k got
// step 2^(k+1) - 2, a loop's steps grew as the Fibonacci numbers, and from
// 29 blocks on the design was refused for passing 1,000,000,000.)
TEST(Scale, ForkJoinBlocksInARowTakeTwoStepsEach)
{
	const std::string task = "#scope top.t task\n" + fork_join_blocks(40) +
				 "reg input top.t.i\nreg output top.t.o\n#endscope\n";
	const struct {
		const char* what;
		std::string dump;
		const char* table;
		long blocks;
	} cases[] = {
		{"28 blocks", head() + "#always\n" + fork_join_blocks(28), "dat1", 28},
		{"29 blocks", head() + "#always\n" + fork_join_blocks(29), "dat1", 29},
		{"50 blocks in a loop",
		 head() + "#always\n#while\nw\nG\ntop.z\ntop.a\n" + fork_join_blocks(50) + "#endwhile\n",
		 "dat1", 50},
		{"40 blocks in a task",
		 "#module top\ninput a\noutput y\n#endscope\n" + task + "#always\n#assign\ntop.y\ntop.a\n#end\n",
		 "schd", 40},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		workdir w;
		run_to_completion(w, c.dump);
		long most = largest_number(w.read(c.table));
		EXPECT_GE(most, c.blocks);
		EXPECT_LE(most, 2 * c.blocks + 2);
	}
}
