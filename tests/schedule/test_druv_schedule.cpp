// The scheduler through the druv process: small design dumps in, dat1, schd
// and tasks compared byte for byte.  The expected records are worked by hand
// from the reader's rules (fields of each record), the scheduling rules
// (cnct, step, fu), transition naming (trans) and comparison numbering
// (cmp); the rows from the column rules of the tables.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string sp(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string fixture(const std::string& name) { return read_file(std::string(FIXTURES_DIR) + "/" + name); }

const std::string head = "lhs" + sp(7) + "rhs1" + sp(6) + "fn" + sp(8) + "rhs2" + sp(6) + "trans" +
			 sp(4) + "step" + sp(4) + "fu" + sp(6) + "path" + sp(5) + "fork" + sp(4) +
			 "level" + sp(4) + "loop" + sp(4) + "cnct" + sp(4);
const std::string dat1_header = head + "pipe" + sp(4) + "\n";
const std::string schd_header = head + "cmp" + sp(5) + "\n";

// A text cell: the text padded to the width; one space after a text that
// fills or passes it.
std::string t(const std::string& s, int w)
{
	int n = w - static_cast<int>(s.size());
	return s + sp(n > 0 ? n : 1);
}

// One record as the reports see it.
struct rec {
	std::string lhs, rhs1, fn, rhs2, trans;
	int step, fu, path, fork, level, loop, cnct, cmp;
};

// The columns shared by dat1 and schd, up to cnct.
std::string cells(const rec& r)
{
	return t(r.lhs, 10) + t(r.rhs1, 10) + t(r.fn, 10) + t(r.rhs2, 10) + t(r.trans, 9) +
	       std::to_string(r.step) + sp(7) + std::to_string(r.fu) + sp(7) +
	       std::to_string(r.path) + sp(8) + std::to_string(r.fork) + sp(7) +
	       std::to_string(r.level) + sp(8) + std::to_string(r.loop) + sp(7) +
	       std::to_string(r.cnct) + sp(7);
}

std::string dat1_of(const std::vector<rec>& rs)
{
	std::string s = "//scheduling complete\n" + dat1_header;
	for (const rec& r : rs)
		s += cells(r) + "0" + sp(7) + "\n"; // pipe1 is never set
	return s + "\n";
}

std::string schd_table(const std::string& title, const std::vector<rec>& rs)
{
	std::string s = "\n//assign_test_" + title + "\n" + schd_header;
	for (const rec& r : rs)
		s += cells(r) + std::to_string(r.cmp) + sp(7) + "\n";
	return s + "\n";
}

// x = a; z = b; while (cmp "n") { if (x >= z) x = x - z; else z = z - x; } y = x
//  - the copies start at 1 (schd1, scnolp2);
//  - the while comparison reads x and z (sclp2: 1 + 1 = 2) and is the loop's
//    entry (base 2); the if comparison follows the while comparison (its
//    "cmp" target matches): 3;
//  - the branches (paths 1 and 2) follow lp at 3: 4 each; they share the
//    subtractor: the second finds it taken at 4 but fb on path 2 is 0;
//  - y after the loop reads x (4): scnolpl gives running 4 + 1 = 5, its step
//    is base + 1 = 3;
//  - names: x and z have two writers (the copy and "-"): xa1/xa2, za1/za2;
//    comparisons cmp, cmp1; comparison numbers 0 0 1 1 2 2 1.
TEST(DruvSchedule, LoopWithIfElse)
{
	workdir w;
	w.write("dat", fixture("loop.dat"));
	w.write("tasks", "old\n");
	run_result r = w.druv({"dat"});
	ASSERT_EQ(r.status, 0) << r.err;
	std::vector<rec> rs = {
		{"x", "a", "", "", "xa1", 1, 1, 0, 0, 0, 0, 1, 0},
		{"z", "b", "", "", "za1", 1, 1, 0, 0, 0, 0, 1, 0},
		{"cmp", "x", "n", "z", "cmp", 2, 0, 0, 0, 0, 1, 2, 1},
		{"cmp", "x", ">=", "z", "cmp1", 3, 0, 0, 0, 0, 1, 3, 1},
		{"x", "x", "-", "z", "xa2", 4, 1, 1, 0, 1, 1, 4, 2},
		{"z", "z", "-", "x", "za2", 4, 1, 2, 0, 1, 1, 4, 2},
		{"y", "x", "", "", "ya", 3, 1, 0, 0, 0, 0, 5, 1},
	};
	EXPECT_EQ(w.read("dat1"), dat1_of(rs));
	EXPECT_EQ(w.read("schd"), schd_table("main", rs));
	// a design without tasks leaves no tasks file, not even an old one
	EXPECT_FALSE(w.exists("tasks"));
}

// Two tasks (inc: o = i + 1, dec: o = i - 1), a function m.g, and in the
// main module a ten-letter target, a call of m.g and a call of dec.
//  - tasks lists both, in dump order; schd has a "task" table for each
//    (their transitions were named when the task bodies were read), then
//    the "main" table;
//  - nothing depends on anything: every record is at 1 (scnolp2); the
//    function and the task call take unit 1 and no busy table;
//  - abcdefghij fills its column and is followed by one space; its
//    transition abcdefghija passes its column, is followed by one space
//    and pushes the rest of its row three columns on;
//  - the fn m.g prints from its dot: ".g" and 8 spaces; the task call's fn
//    is the task's name.
TEST(DruvSchedule, TasksFunctionAndTaskCall)
{
	workdir w;
	w.write("dat", fixture("tasks.dat"));
	run_result r = w.druv({"dat"});
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("tasks"), "inc\ndec\n");
	std::vector<rec> inc = {{"o", "i", "+", "1", "oa", 1, 1, 0, 0, 0, 0, 1, 0}};
	std::vector<rec> dec = {{"o", "i", "-", "1", "oa", 1, 1, 0, 0, 0, 0, 1, 0}};
	std::vector<rec> main = {
		{"abcdefghij", "a", "+", "b", "abcdefghija", 1, 1, 0, 0, 0, 0, 1, 0},
		{"y", "c", ".g", "", "ya", 1, 1, 0, 0, 0, 0, 1, 0},
		{"q", "p", "dec", "", "qa", 1, 1, 0, 0, 0, 0, 1, 0},
	};
	EXPECT_EQ(w.read("dat1"), dat1_of(main));
	EXPECT_EQ(w.read("schd"), schd_table("task", inc) + schd_table("task", dec) + schd_table("main", main));
	// lhs takes one column more, then trans pushes the rest of its row
	std::string dat1 = w.read("dat1");
	EXPECT_NE(dat1.find("abcdefghij a" + sp(9) + "+"), std::string::npos);
	EXPECT_NE(dat1.find("abcdefghija 1" + sp(7) + "1"), std::string::npos);
}

// A chain of twelve additions, each reading the one before: cnct and step
// 1 to 12 (scnolp3).  Of the two adders each takes unit 1, the lowest whose
// entry (one below its cnct) is free (calcschd, adjst1).  A step of 12
// keeps its seven spaces.
TEST(DruvSchedule, ChainOfTwelveSteps)
{
	workdir w;
	w.write("dat", fixture("chain.dat"));
	run_result r = w.druv({"dat", "-add", "2"});
	ASSERT_EQ(r.status, 0) << r.err;
	std::vector<rec> rs;
	std::string prev = "a";
	int i = 1;
	for (char c : std::string("bcdefghijklm")) {
		std::string lhs(1, c);
		rs.push_back({lhs, prev, "+", "1", lhs + "a", i, 1, 0, 0, 0, 0, i, 0});
		prev = lhs;
		i++;
	}
	EXPECT_EQ(w.read("dat1"), dat1_of(rs));
	EXPECT_NE(w.read("dat1").find("m         l         +         1         ma       12       1"),
		  std::string::npos);
	EXPECT_EQ(w.read("schd"), schd_table("main", rs));
}

// The four-tap filter of examples/fir with two adders, two multipliers and
// -opt.  schedule1 gives p0 1, p1 1, p2 2, s0 2, p3 3 (both multipliers
// taken up to 1 and 2), s1 4, y 5.  The list schedule of the one region:
// the products start chains of three, so p0 p1 at 1 on units 1 2, p2 p3 at
// 2 on units 1 2 with s0 (reads p0 p1) on adder 1; s1 3; y 4.  Each target
// has one writer: transition name target + "a"; comparison numbers 0.
TEST(DruvSchedule, ListScheduleOfTheFilter)
{
	workdir w;
	w.write("dat", fixture("fir.dat"));
	run_result r = w.druv({"dat", "-add", "2", "-mul", "2", "-opt"});
	ASSERT_EQ(r.status, 0) << r.err;
	std::vector<rec> rs = {
		{"p0", "x0", "*", "3", "p0a", 1, 1, 0, 0, 0, 0, 1, 0},
		{"p1", "x1", "*", "5", "p1a", 1, 2, 0, 0, 0, 0, 1, 0},
		{"p2", "x2", "*", "5", "p2a", 2, 1, 0, 0, 0, 0, 2, 0},
		{"p3", "x3", "*", "3", "p3a", 2, 2, 0, 0, 0, 0, 2, 0},
		{"s0", "p0", "+", "p1", "s0a", 2, 1, 0, 0, 0, 0, 2, 0},
		{"s1", "p2", "+", "p3", "s1a", 3, 1, 0, 0, 0, 0, 3, 0},
		{"y", "s0", "+", "s1", "ya", 4, 1, 0, 0, 0, 0, 4, 0},
	};
	EXPECT_EQ(w.read("dat1"), dat1_of(rs));
	EXPECT_EQ(w.read("schd"), schd_table("main", rs));
}

// Where no region can do better, -opt changes no file: the loop design's
// only region is its two copies, already together at 1; the tasks design's
// only region is the addition and the function call before the task call
// (which ends it), both at 1 already; its task bodies have one record each.
TEST(DruvSchedule, ListScheduleThatFindsNothingChangesNoFile)
{
	for (const char* name : {"loop.dat", "tasks.dat"}) {
		workdir plain, opt;
		plain.write("dat", fixture(name));
		opt.write("dat", fixture(name));
		ASSERT_EQ(plain.druv({"dat", "-add", "2"}).status, 0);
		ASSERT_EQ(opt.druv({"dat", "-add", "2", "-opt"}).status, 0);
		for (const char* f : {"dat1", "schd", "outdn", "outlc", "outdc", "outio", "dr"})
			EXPECT_EQ(opt.read(f), plain.read(f)) << name << " " << f;
	}
}

// dat1 cannot be created (a directory stands in its place): the run says so
// naming the file and fails.
TEST(DruvSchedule, Dat1ThatCannotBeCreatedIsReported)
{
	workdir w;
	w.write("dat", fixture("loop.dat"));
	std::filesystem::create_directory(w.file("dat1"));
	run_result r = w.druv({"dat"});
	EXPECT_NE(r.status, 0);
	EXPECT_NE(r.err.find("dat1"), std::string::npos) << r.err;
}

// tasks cannot be written (a directory with a file in it stands there).
TEST(DruvSchedule, TasksThatCannotBeCreatedIsReported)
{
	workdir w;
	w.write("dat", fixture("tasks.dat"));
	std::filesystem::create_directory(w.file("tasks"));
	w.write("tasks/keep", "x");
	run_result r = w.druv({"dat"});
	EXPECT_NE(r.status, 0);
	EXPECT_NE(r.err.find("tasks"), std::string::npos) << r.err;
}

} // namespace
