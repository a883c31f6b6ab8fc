// druv end to end on small dumps: outlc (and the task's outlc1) and outio
// byte for byte.  Each expected net is worked out by hand: the reader's
// records, their schedule (cnct), their transition names, then the local
// control net walk, then the writer's columns.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string sp(int n)
{
	return std::string(static_cast<size_t>(n > 0 ? n : 0), ' ');
}

// One outlc line: the two names padded to 13, "i"/"o" and "c" cells, then
// blank mark, ini and cncr cells (no fn column in outlc).
std::string line(const std::string& t, const std::string& p, const char* io)
{
	return t + sp(13 - static_cast<int>(t.size())) + p + sp(13 - static_cast<int>(p.size()))
		+ io + sp(12) + "c" + sp(12) + sp(39) + "\n";
}

const std::string LC_HEAD = "//local control net output\n"
	"trans" + sp(8) + "place" + sp(8) + "i/o" + sp(10) + "d/c" + sp(10) + "ini" + sp(10) + "\n";

// Elements written "transition place io".
std::string outlc(const std::vector<std::vector<const char*>>& elements)
{
	std::string s = LC_HEAD;
	for (const auto& e : elements)
		s += line(e[0], e[1], e[2]);
	return s;
}

std::string fixture(const char* name)
{
	return read_file(std::string(FIXTURES_DIR) + "/" + name);
}

run_result run(workdir& w, const char* dump)
{
	w.write("dat", fixture(dump));
	return w.druv({"dat"});
}

// a = b + c and d = e at step 1 (d's copy depends on nothing), x = a - d at
// step 2, d = f at step 3 (after the first writer of d, and after x, which
// read d before it: a write does not share a step with an earlier read of
// its target).  d has two writers (da1, da2), the others one: the worked
// example with a select at steps 1 and 3; step 2 is x's one slot.
TEST(LcNetFiles, WorkedExample)
{
	workdir w;
	run_result r = run(w, "worked.dat");
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("outlc"), outlc({
		{"m_c1", "m_c1", "i"}, {"m_c1", "m_c1a", "o"}, {"m_c1", "m_c1b", "o"},
		{"m_c1", "m_c1c", "o"}, {"m_v1", "m_c1c", "i"}, {"m_v1", "m_v1", "i"},
		{"m_v1", "m_d1c", "o"}, {"m_d1", "m_d1a", "i"}, {"m_d1", "m_d1c", "i"},
		{"m_d1", "m_d1", "o"},
		{"m_c2", "m_c2", "i"}, {"m_c2", "m_c2a", "o"},
		{"m_c3", "m_c3", "i"}, {"m_c3", "m_c3a", "o"}, {"m_c3", "m_c3b", "o"},
		{"m_v3", "m_c3b", "i"}, {"m_v3", "m_v1", "i"}, {"m_v3", "m_d3b", "o"},
		{"m_d3", "m_d3b", "i"}, {"m_d3", "m_d3", "o"}}));
	// The module line and the io lines up to "#endscope", as read.
	EXPECT_EQ(w.read("outio"), "//inputs & outputs\n#module top\ninput a\noutput x\n#endscope\n");
	EXPECT_FALSE(w.exists("outlc1"));
}

// Task tk: u = p + q and v = tk.u (a copy source keeps 'tk.u', which no
// target matches, so both run at step 1): two slots, names "t_" with the
// task's number.  Main: y = a at 1, the call (z) = tk(a, y) at 2 as the
// step's first slot: the task-start arc into 't1_d'.  Both operations of the
// task's step 1 report to it: the done transition t1_d1 joins d1a and d1b.
TEST(LcNetFiles, TaskAndCall)
{
	workdir w;
	run_result r = run(w, "taskcall.dat");
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("outlc1"), outlc({
		{"t1_c1", "t1_c1", "i"}, {"t1_c1", "t1_c1a", "o"}, {"t1_c1", "t1_c1b", "o"},
		{"t1_d1", "t1_d1a", "i"}, {"t1_d1", "t1_d1b", "i"}, {"t1_d1", "t1_d1", "o"}}));
	EXPECT_EQ(w.read("outlc"), outlc({
		{"m_c1", "m_c1", "i"}, {"m_c1", "m_c1a", "o"},
		{"m_c2", "m_c2", "i"}, {"m_c2", "t1_d", "o"}}));
	EXPECT_EQ(w.read("outio"), "//inputs & outputs\n#module top\ninput a\noutput y\n#endscope\n");
	EXPECT_FALSE(w.exists("outlc2"));
}

// Two tasks, each with one operation at step 1: their nets go to outlc1
// and outlc2 with their numbers.  The main module calls the second task
// as its only operation: the task-start arc 't2_d' takes slot a.
TEST(LcNetFiles, TwoTasksNumberedInOrder)
{
	workdir w;
	run_result r = run(w, "twotasks.dat");
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("outlc1"), outlc({{"t1_c1", "t1_c1", "i"}, {"t1_c1", "t1_c1a", "o"}}));
	EXPECT_EQ(w.read("outlc2"), outlc({{"t2_c1", "t2_c1", "i"}, {"t2_c1", "t2_c1a", "o"}}));
	EXPECT_EQ(w.read("outlc"), outlc({{"m_c1", "m_c1", "i"}, {"m_c1", "t2_d", "o"}}));
	EXPECT_FALSE(w.exists("outlc3"));
}

// if (a >= b) x = a; else x = b; y = x.  The comparison is alone at step 1
// (no element); the branches at step 2 on paths 1 and 2 end in their own
// done places d2_1 and d2_2; the branch joins j2_1 and j2_2 move them into
// d2, the done place of the if's last step, which the cell of step 3 waits
// for.
TEST(LcNetFiles, IfElseBranches)
{
	workdir w;
	run_result r = run(w, "ifelse.dat");
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("outlc"), outlc({
		{"m_c2_1", "m_c2_1", "i"}, {"m_c2_1", "m_c2_1a", "o"}, {"m_c2_1", "m_c2_1b", "o"},
		{"m_v2_1", "m_c2_1b", "i"}, {"m_v2_1", "m_v1", "i"}, {"m_v2_1", "m_d2_1b", "o"},
		{"m_d2_1", "m_d2_1b", "i"}, {"m_d2_1", "m_d2_1", "o"},
		{"m_c2_2", "m_c2_2", "i"}, {"m_c2_2", "m_c2_2a", "o"}, {"m_c2_2", "m_c2_2b", "o"},
		{"m_v2_2", "m_c2_2b", "i"}, {"m_v2_2", "m_v1", "i"}, {"m_v2_2", "m_d2_2b", "o"},
		{"m_d2_2", "m_d2_2b", "i"}, {"m_d2_2", "m_d2_2", "o"},
		{"m_c3", "m_c3", "i"}, {"m_c3", "m_c3a", "o"},
		{"m_j2_1", "m_d2_1", "i"}, {"m_j2_1", "m_d2", "o"},
		{"m_j2_2", "m_d2_2", "i"}, {"m_j2_2", "m_d2", "o"}}));
}

// gcd: x = a, z = b at 1; while (x ne z) at 2; if (x >= z) at 3; x = x - z
// and z = z - x at 4 on paths 1 and 2 (one subtractor used twice: three
// slots each, plus the select); y = x at 5.  The branch joins j4_1 and
// j4_2 sit at the loop body's last step 4 and return to d1, the done place
// the loop's condition cell waits for.
TEST(LcNetFiles, LoopWithIfElse)
{
	workdir w;
	run_result r = run(w, "loop.dat");
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("outlc"), outlc({
		{"m_c1", "m_c1", "i"}, {"m_c1", "m_c1a", "o"}, {"m_c1", "m_c1b", "o"},
		{"m_c1", "m_c1c", "o"}, {"m_v1", "m_c1c", "i"}, {"m_v1", "m_v1", "i"},
		{"m_v1", "m_v2", "i"}, {"m_v1", "m_d1c", "o"}, {"m_d1", "m_d1c", "i"},
		{"m_d1", "m_d1", "o"},
		{"m_c4_1", "m_c4_1", "i"}, {"m_c4_1", "m_c4_1a", "o"}, {"m_c4_1", "m_c4_1b", "o"},
		{"m_c4_1", "m_c4_1c", "o"}, {"m_c4_1", "m_c4_1d", "o"}, {"m_v4_1", "m_c4_1d", "i"},
		{"m_v4_1", "m_v1", "i"}, {"m_v4_1", "m_d4_1d", "o"}, {"m_d4_1", "m_d4_1d", "i"},
		{"m_d4_1", "m_d4_1", "o"},
		{"m_c4_2", "m_c4_2", "i"}, {"m_c4_2", "m_c4_2a", "o"}, {"m_c4_2", "m_c4_2b", "o"},
		{"m_c4_2", "m_c4_2c", "o"}, {"m_c4_2", "m_c4_2d", "o"}, {"m_v4_2", "m_c4_2d", "i"},
		{"m_v4_2", "m_v2", "i"}, {"m_v4_2", "m_d4_2d", "o"}, {"m_d4_2", "m_d4_2d", "i"},
		{"m_d4_2", "m_d4_2", "o"},
		{"m_c5", "m_c5", "i"}, {"m_c5", "m_c5a", "o"},
		{"m_j4_1", "m_d4_1", "i"}, {"m_j4_1", "m_d1", "o"},
		{"m_j4_2", "m_d4_2", "i"}, {"m_j4_2", "m_d1", "o"}}));
	EXPECT_EQ(w.read("outio"),
		"//inputs & outputs\n#module gcd\ninput [7:0] a\ninput [7:0] b\noutput [7:0] y\n#endscope\n");
}

// A net file that cannot be created (here a directory stands in its way)
// ends the run with a message naming it and a non-zero status.
TEST(LcNetFiles, NetFileThatCannotBeCreated)
{
	workdir w;
	std::filesystem::create_directory(w.file("outlc"));
	run_result r = run(w, "worked.dat");
	EXPECT_NE(r.status, 0);
	EXPECT_NE(r.err.find("outlc"), std::string::npos) << r.err;
}

} // namespace
