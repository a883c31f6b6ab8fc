// End to end: small design dumps through druv; outdc (and every task's
// outdc) and dr (and every task's dr) compared whole.  The expected nets are
// worked by hand: the scheduler's connection numbers for each dump are
// noted at its test, the cells follow from the walk's case tables, and the
// lines from the column rules of the two files (every name column 13 wide,
// then "i"/"o", "c" and G/L each followed by 12 spaces, then 39 spaces for
// the empty mark, fn and cncr columns of outdc).
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

std::string col(const std::string& text)
{
	std::string s = text;
	if (s.size() < 13)
		s.resize(13, ' ');
	return s;
}

// One outdc line; place names beginning with 'o' are global (G), the others
// local (L).
std::string dc_line(const std::string& trans, const std::string& place, char io)
{
	std::string name = place.substr(place.find('_') + 1);
	std::string gl = name[0] == 'o' ? "G" : "L";
	return col(trans) + col(place) + col(std::string(1, io)) + col("c") + col(gl) +
	       std::string(39, ' ') + "\n";
}

std::string outdc(const std::vector<std::string>& lines)
{
	std::string s = "//global control net output\n" + col("trans") + col("place") +
	                col("i/o") + col("d/c") + col("G/L") + col("ini") + "\n";
	for (const std::string& l : lines)
		s += l;
	return s;
}

// One dr line: name, step, nocells, noinputs, nooutputs (all below 10).
std::string dr_line(const std::string& name, int step, int cells, int in, int out)
{
	return col(name) + col(std::to_string(step)) + col(std::to_string(cells)) +
	       col(std::to_string(in)) + std::to_string(out) + std::string(13, ' ') + "\n";
}

std::string dr(const std::vector<std::string>& lines)
{
	std::string s = "//dc draw\n" + col("trans") + col("step") + col("nocells") +
	                col("noinputs") + "nooutputs\n";
	for (const std::string& l : lines)
		s += l;
	return s;
}

// A plain main-module cell: o{A} and d{B} into dc{N}, dc{N} into c{N}, o{O}.
std::string cell(const std::string& N, const std::string& A, const std::string& B,
                 const std::string& O)
{
	std::string t = "m_dc" + N;
	return dc_line(t, "m_o" + A, 'i') + dc_line(t, "m_d" + B, 'i') +
	       dc_line(t, "m_c" + N, 'o') + dc_line(t, "m_o" + O, 'o');
}

class DcNetRun : public ::testing::Test {
protected:
	void run(const char* dump)
	{
		w.write("dat", read_file(std::string(FIXTURES_DIR) + "/" + dump));
		r = w.druv({"dat"});
		ASSERT_EQ(r.status, 0) << r.err;
	}
	workdir w;
	run_result r;
};

TEST(DcNetLines, WorkedOutdcLine)
{
	// The net file's worked line: 104 characters before the newline.
	std::string l = dc_line("m_dc3", "m_o3", 'i');
	EXPECT_EQ(l, "m_dc3        m_o3         i            c            G"
	             "                                                   \n");
	EXPECT_EQ(l.size(), 105u);
	EXPECT_EQ(dr_line("m_dc1", 1, 1, 2, 1),
	          "m_dc1        1            1            2            1             \n");
}

// a = b at step 1; the loop condition a >= n at step 2 (it reads a); the body
// x = a + c, y = x + c, z = y at steps 3, 4, 5 (each reads the one before);
// nothing after the loop, so E = 5 and the list ends inside the loop.
// Cells: "fi2" dc1 from o6/d6; "cmplp" dc2; "lp2" dc3 from ca1; "lp3" dc4;
// "lp1" dc5 back to o1; exit cell "lpe" dc6 from o2 (step 2) and cb1.
TEST_F(DcNetRun, WhileLoopEndingTheModule)
{
	run("loop.dat");
	EXPECT_EQ(w.read("outdc"), outdc({
		cell("1", "6", "6", "1"), cell("2", "1", "1", "2"),
		dc_line("m_dc3", "m_o2", 'i'), dc_line("m_dc3", "m_ca1", 'i'),
		dc_line("m_dc3", "m_c3", 'o'), dc_line("m_dc3", "m_o3", 'o'),
		cell("4", "3", "3", "4"), cell("5", "4", "4", "1"),
		dc_line("m_dc6", "m_o2", 'i'), dc_line("m_dc6", "m_cb1", 'i'),
		dc_line("m_dc6", "m_d6", 'o'), dc_line("m_dc6", "m_o6", 'o')}));
	EXPECT_EQ(w.read("dr"), dr({
		dr_line("m_dc1", 1, 1, 2, 2), dr_line("m_dc2", 2, 2, 2, 2),
		dr_line("m_dc3", 3, 1, 2, 2), dr_line("m_dc4", 4, 1, 2, 2),
		dr_line("m_dc5", 5, 1, 2, 2), dr_line("m_dc6", 2, 2, 2, 2)}));
}

// The same loop with a body of one step: a = b at step 1, the condition at
// 2, z = a + b at 3, nothing after the loop (E = 3).  The body's step is
// its last: as before a statement after a loop of one step, a dummy cell
// "dmc1" ddc3 (drawn at step 4) passes o3 and d3 back to the condition
// cell's inputs o1 and d1; without it the loop ran once and stopped with
// tokens on o3 and d3.  The exit cell "lpe" dc4 reads o2 and cb1.
TEST_F(DcNetRun, OneStepLoopEndingTheModule)
{
	run("loop1.dat");
	EXPECT_EQ(w.read("outdc"), outdc({
		cell("1", "4", "4", "1"), cell("2", "1", "1", "2"),
		dc_line("m_dc3", "m_o2", 'i'), dc_line("m_dc3", "m_ca1", 'i'),
		dc_line("m_dc3", "m_c3", 'o'), dc_line("m_dc3", "m_o3", 'o'),
		dc_line("m_ddc3", "m_o3", 'i'), dc_line("m_ddc3", "m_d3", 'i'),
		dc_line("m_ddc3", "m_d1", 'o'), dc_line("m_ddc3", "m_o1", 'o'),
		dc_line("m_dc4", "m_o2", 'i'), dc_line("m_dc4", "m_cb1", 'i'),
		dc_line("m_dc4", "m_d4", 'o'), dc_line("m_dc4", "m_o4", 'o')}));
	EXPECT_EQ(w.read("dr"), dr({
		dr_line("m_dc1", 1, 1, 2, 2), dr_line("m_dc2", 2, 2, 2, 2),
		dr_line("m_dc3", 3, 1, 2, 2), dr_line("m_ddc3", 4, 1, 2, 2),
		dr_line("m_dc4", 2, 2, 2, 2)}));
	run_result c = w.run({DRUV_CHECK});
	EXPECT_EQ(c.out, "sound\n") << c.err;
}

// a = b at step 1, c = a at step 2: the module spans exactly two steps.
// "fi1" dc1 from od2/dd2; "nl3" dc2; dummy cell "dmc4" ddc2 (drawn at step 3)
// from o2/d2 into dd2/od2.
TEST_F(DcNetRun, TwoStepModule)
{
	run("twostep.dat");
	EXPECT_EQ(w.read("outdc"), outdc({
		cell("1", "d2", "d2", "1"), cell("2", "1", "1", "2"),
		dc_line("m_ddc2", "m_o2", 'i'), dc_line("m_ddc2", "m_d2", 'i'),
		dc_line("m_ddc2", "m_dd2", 'o'), dc_line("m_ddc2", "m_od2", 'o')}));
	EXPECT_EQ(w.read("dr"), dr({
		dr_line("m_dc1", 1, 1, 2, 2), dr_line("m_dc2", 2, 1, 2, 2),
		dr_line("m_ddc2", 3, 1, 2, 2)}));
}

// A module that is one fork: x = a in branch 1 and y = b in branch 2, both
// at step 1 (a fork branch depends on nothing outside it).  dc1 gets c1_1 and
// o1_1, the fork cell of branch 2 adds c1_2 and o1_2 (the reordering puts
// the c-outputs first); the list ends inside the fork, so the "dm3" join cell
// ddc1 (forkmaxcnct 1, drawn at step 2) waits for o1_1, o1_2, d1_1, d1_2 and
// fills d1 and o1.
TEST_F(DcNetRun, ForkEndingTheModule)
{
	run("fork.dat");
	EXPECT_EQ(w.read("outdc"), outdc({
		dc_line("m_dc1", "m_o1", 'i'), dc_line("m_dc1", "m_d1", 'i'),
		dc_line("m_dc1", "m_c1_1", 'o'), dc_line("m_dc1", "m_c1_2", 'o'),
		dc_line("m_dc1", "m_o1_1", 'o'), dc_line("m_dc1", "m_o1_2", 'o'),
		dc_line("m_ddc1", "m_o1_1", 'i'), dc_line("m_ddc1", "m_o1_2", 'i'),
		dc_line("m_ddc1", "m_d1_1", 'i'), dc_line("m_ddc1", "m_d1_2", 'i'),
		dc_line("m_ddc1", "m_d1", 'o'), dc_line("m_ddc1", "m_o1", 'o')}));
	EXPECT_EQ(w.read("dr"), dr({
		dr_line("m_dc1", 1, 1, 2, 4), dr_line("m_ddc1", 2, 1, 4, 2)}));
}

// Tasks ta (one addition, step 1) and tb (three chained additions, steps 1
// to 3); the main module calls tb at step 1 (q = tb(a)), then x = q at step
// 2 and y = x at step 3.  Main: plain cells (the call is joined to tb in
// the data net: its unit writes tb's entry places, its output waits for
// tb's end places).  Each task's first cell waits for its entry places o
// and d; its cells are named t{k}_.
TEST_F(DcNetRun, TaskCall)
{
	run("taskcall.dat");
	EXPECT_EQ(w.read("outdc"), outdc({
		cell("1", "3", "3", "1"), cell("2", "1", "1", "2"), cell("3", "2", "2", "3")}));
	EXPECT_EQ(w.read("outdc1"), outdc({
		dc_line("t1_dc1", "t1_o", 'i'), dc_line("t1_dc1", "t1_d", 'i'),
		dc_line("t1_dc1", "t1_c1", 'o'), dc_line("t1_dc1", "t1_o1", 'o')}));
	EXPECT_EQ(w.read("outdc2"), outdc({
		dc_line("t2_dc1", "t2_o", 'i'), dc_line("t2_dc1", "t2_d", 'i'),
		dc_line("t2_dc1", "t2_c1", 'o'), dc_line("t2_dc1", "t2_o1", 'o'),
		dc_line("t2_dc2", "t2_o1", 'i'), dc_line("t2_dc2", "t2_d1", 'i'),
		dc_line("t2_dc2", "t2_c2", 'o'), dc_line("t2_dc2", "t2_o2", 'o'),
		dc_line("t2_dc3", "t2_o2", 'i'), dc_line("t2_dc3", "t2_d2", 'i'),
		dc_line("t2_dc3", "t2_c3", 'o'), dc_line("t2_dc3", "t2_o3", 'o')}));
	EXPECT_EQ(w.read("dr"), dr({
		dr_line("m_dc1", 1, 1, 2, 2), dr_line("m_dc2", 2, 1, 2, 2),
		dr_line("m_dc3", 3, 1, 2, 2)}));
	EXPECT_EQ(w.read("dr1"), dr({dr_line("t1_dc1", 1, 1, 2, 2)}));
	EXPECT_EQ(w.read("dr2"), dr({
		dr_line("t2_dc1", 1, 1, 2, 2), dr_line("t2_dc2", 2, 1, 2, 2),
		dr_line("t2_dc3", 3, 1, 2, 2)}));
}

// gcd: x = a and z = b at step 1; the loop condition at step 2; inside the
// loop the if's condition at step 3 and its two branches (x = x - z on path
// 1, z = z - x on path 2) at step 4; y = x after the loop at step 5 (its
// step is 3, one after the loop's entry).  Comparison numbers: 1 for the
// loop, 2 inside the if, 1 again after the loop.
// The if's comparison is the loop's first body step ("lp2": ca1); each
// branch is the loop's last step and its path differs from the record
// before it ("lpp1": ca2 and cb2, o-output back to o1: the branch's end
// place stays o1 since 4 is above its digit); the step after the loop
// ("oll", loop of three steps: no dummy cell) waits for o2 and cb1.
TEST_F(DcNetRun, GcdLoopWithIfElse)
{
	run("gcd.dat");
	EXPECT_EQ(w.read("outdc"), outdc({
		cell("1", "5", "5", "1"), cell("2", "1", "1", "2"),
		dc_line("m_dc3", "m_o2", 'i'), dc_line("m_dc3", "m_ca1", 'i'),
		dc_line("m_dc3", "m_c3", 'o'), dc_line("m_dc3", "m_o3", 'o'),
		dc_line("m_dc4_1", "m_o3", 'i'), dc_line("m_dc4_1", "m_ca2", 'i'),
		dc_line("m_dc4_1", "m_c4_1", 'o'), dc_line("m_dc4_1", "m_o1", 'o'),
		dc_line("m_dc4_2", "m_o3", 'i'), dc_line("m_dc4_2", "m_cb2", 'i'),
		dc_line("m_dc4_2", "m_c4_2", 'o'), dc_line("m_dc4_2", "m_o1", 'o'),
		dc_line("m_dc5", "m_o2", 'i'), dc_line("m_dc5", "m_cb1", 'i'),
		dc_line("m_dc5", "m_c5", 'o'), dc_line("m_dc5", "m_o5", 'o')}));
	EXPECT_EQ(w.read("dr"), dr({
		dr_line("m_dc1", 1, 1, 2, 2), dr_line("m_dc2", 2, 1, 2, 2),
		dr_line("m_dc3", 3, 2, 2, 2), dr_line("m_dc4_1", 4, 2, 2, 2),
		dr_line("m_dc4_2", 4, 2, 2, 2), dr_line("m_dc5", 3, 2, 2, 2)}));
}

// A dr that cannot be created (a directory of that name is in the way):
// druv says so on standard error, naming dr, and exits non-zero.
TEST_F(DcNetRun, DrThatCannotBeCreated)
{
	w.write("dat", read_file(std::string(FIXTURES_DIR) + "/twostep.dat"));
	ASSERT_EQ(mkdir(w.file("dr").c_str(), 0755), 0);
	run_result res = w.druv({"dat"});
	EXPECT_NE(res.status, 0);
	EXPECT_NE(res.err.find("dr"), std::string::npos) << res.err;
	EXPECT_TRUE(w.exists("outdc"));
}

} // namespace
