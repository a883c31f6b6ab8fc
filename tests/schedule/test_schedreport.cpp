// The schedule tables, byte for byte.  Every expected line is put together
// from the column rules: a text cell is the text up to its newline padded
// with spaces to the column width (none when it is as long or longer); a
// number cell is the decimal number followed by a fixed count of spaces.
#include "build_list.h"
#include "engine/schedule/schedreport.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Header rows: each label padded to its header width.
const std::string dat1_header = "lhs" + sp(7) + "rhs1" + sp(6) + "fn" + sp(8) + "rhs2" + sp(6) +
				"trans" + sp(4) + "step" + sp(4) + "fu" + sp(6) + "path" + sp(5) +
				"fork" + sp(4) + "level" + sp(4) + "loop" + sp(4) + "cnct" + sp(4) +
				"pipe" + sp(4) + "\n";
const std::string schd_header = "lhs" + sp(7) + "rhs1" + sp(6) + "fn" + sp(8) + "rhs2" + sp(6) +
				"trans" + sp(4) + "step" + sp(4) + "fu" + sp(6) + "path" + sp(5) +
				"fork" + sp(4) + "level" + sp(4) + "loop" + sp(4) + "cnct" + sp(4) +
				"cmp" + sp(5) + "\n";
const std::string stdout_header = "lhs" + sp(7) + "rhs1" + sp(6) + "ind1" + sp(6) + "fn" + sp(8) +
				  "rhs2" + sp(6) + "trans" + sp(4) + "step" + sp(4) + "fu" + sp(6) +
				  "path" + sp(5) + "fork" + sp(4) + "level" + sp(4) + "loop" + sp(4) +
				  "cnct" + sp(4) + "cmp" + sp(5) + "pipe1" + sp(3) + "\n";

// Runs a writer on a temporary stream and returns what it wrote.
template <typename F>
std::string capture(F write)
{
	std::FILE* f = std::tmpfile();
	write(f);
	return stream_text(f);
}

class Report : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }

	// The worked record: x = a + b, transition t1, step 1, unit 1, cnct 1.
	assign* worked()
	{
		assign_store(&a_start, &a_last);
		assign* r = a_last;
		r->lhs = "x\n";
		r->rhs1 = "a\n";
		r->fn = "+\n";
		r->rhs2 = "b\n";
		r->trans = "t1";
		r->step = 1;
		r->fu = 1;
		r->cnct = 1;
		return r;
	}
};

TEST_F(Report, HeaderIs115CharactersWide)
{
	EXPECT_EQ(dat1_header.size(), 116u); // 115 and the newline
	EXPECT_EQ(capture([](std::FILE* f) { write_dat1(f, nullptr); }),
		  "//scheduling complete\n" + dat1_header + "\n");
}

TEST_F(Report, WorkedRow)
{
	worked();
	std::string row = "x" + sp(9) + "a" + sp(9) + "+" + sp(9) + "b" + sp(9) + "t1" + sp(7) +
			  "1" + sp(7) + "1" + sp(7) + "0" + sp(8) + "0" + sp(7) + "0" + sp(8) +
			  "0" + sp(7) + "1" + sp(7) + "0" + sp(7) + "\n";
	EXPECT_EQ(row.size(), 116u);
	EXPECT_EQ(capture([](std::FILE* f) { write_dat1(f, a_start); }),
		  "//scheduling complete\n" + dat1_header + row + "\n");
}

// A long lhs pushes the row: a text that fills its column (ten characters)
// or passes it (twelve) is followed by one space; a step of 12 keeps its 7
// spaces; an fn with a
// dot prints from the dot; empty fields print as blank cells and 0; a
// comparison's texts without newline print whole.
TEST_F(Report, CellEdges)
{
	assign* r = worked();
	r->lhs = "abcdefghij\n";     // ten characters
	r->fn = "m.g\n";             // one letter behind the dot
	r->step = 12;
	assign_store(&a_start, &a_last);
	a_last->lhs = "longername12\n"; // twelve characters
	a_last->rhs1 = "q\n";
	a_last->fn = "top.fsq\n";
	a_last->cnct = -3;
	a_last->pipe1 = 2;
	a_last->fork = 10;
	assign_store(&a_start, &a_last);
	a_last->lhs = "cmp";
	a_last->fn = ">=";
	a_last->rhs1 = "i\n";
	a_last->rhs2 = "1\n";
	a_last->trans = "cmp1";
	a_last->path = 2;
	a_last->level = 1;
	a_last->loop = 3;

	std::string row1 = "abcdefghij" + sp(1) + "a" + sp(9) + ".g" + sp(8) + "b" + sp(9) +
			   "t1" + sp(7) + "12" + sp(7) + "1" + sp(7) + "0" + sp(8) + "0" + sp(7) +
			   "0" + sp(8) + "0" + sp(7) + "1" + sp(7) + "0" + sp(7) + "\n";
	std::string row2 = "longername12" + sp(1) + "q" + sp(9) + ".fsq" + sp(6) + sp(10) +
			   sp(9) + "0" + sp(7) + "0" + sp(7) + "0" + sp(8) + "10" + sp(7) + "0" +
			   sp(8) + "0" + sp(7) + "-3" + sp(7) + "2" + sp(7) + "\n";
	std::string row3 = "cmp" + sp(7) + "i" + sp(9) + ">=" + sp(8) + "1" + sp(9) + "cmp1" + sp(5) +
			   "0" + sp(7) + "0" + sp(7) + "2" + sp(8) + "0" + sp(7) + "1" + sp(8) +
			   "3" + sp(7) + "0" + sp(7) + "0" + sp(7) + "\n";
	EXPECT_EQ(capture([](std::FILE* f) { write_dat1(f, a_start); }),
		  "//scheduling complete\n" + dat1_header + row1 + row2 + row3 + "\n");
}

// schd: an empty line, the title, the header with cmp in place of pipe, the
// rows and an empty line; tables append.
TEST_F(Report, SchdTables)
{
	assign* r = worked();
	r->cmp = 4;
	r->pipe1 = 9; // not a schd column
	std::string row = "x" + sp(9) + "a" + sp(9) + "+" + sp(9) + "b" + sp(9) + "t1" + sp(7) +
			  "1" + sp(7) + "1" + sp(7) + "0" + sp(8) + "0" + sp(7) + "0" + sp(8) +
			  "0" + sp(7) + "1" + sp(7) + "4" + sp(7) + "\n";
	EXPECT_EQ(capture([](std::FILE* f) {
			  ftest_a(f, a_start, "task");
			  ftest_a(f, nullptr, "main");
		  }),
		  "\n//assign_test_task\n" + schd_header + row + "\n" +
			  "\n//assign_test_main\n" + schd_header + "\n");
}

// Standard output: ind1 after rhs1 and pipe1 at the end.
TEST_F(Report, StandardOutputTable)
{
	assign* r = worked();
	r->cmp = 4;
	r->pipe1 = 9;
	std::string row = "x" + sp(9) + "a" + sp(9) + "-1" + sp(7) + "+" + sp(9) + "b" + sp(9) +
			  "t1" + sp(7) + "1" + sp(7) + "1" + sp(7) + "0" + sp(8) + "0" + sp(7) +
			  "0" + sp(8) + "0" + sp(7) + "1" + sp(7) + "4" + sp(7) + "9" + sp(7) + "\n";
	EXPECT_EQ(capture([](std::FILE* f) { test_a_to(f, a_start, "pnet"); }),
		  "\n//assign_test_pnet\n" + stdout_header + row + "\n");
}

// Texts longer than any padding block push the row and take one space; a
// text ends at its newline or at a NUL, or runs to the end without either;
// numbers of ten and eleven characters keep their spaces behind them.
TEST_F(Report, LongTextsAndWideNumbers)
{
	assign* r = worked();
	const std::string name(40, 'n');
	r->lhs = name + "\n";
	r->rhs1 = std::string("ab\0cd\n", 6);  // ends at the NUL
	r->rhs2 = "0123456789abcdefghij";     // no newline: twenty characters
	r->trans = "";
	r->fn = "top.mul\n";
	r->step = 2147483647;
	r->cnct = -2147483647 - 1;
	r->pipe1 = 1000000;
	std::string row = name + sp(1) + "ab" + sp(8) + ".mul" + sp(6) + "0123456789abcdefghij" +
			  sp(1) + sp(9) + "2147483647" + sp(7) + "1" + sp(7) + "0" + sp(8) +
			  "0" + sp(7) + "0" + sp(8) + "0" + sp(7) + "-2147483648" + sp(7) +
			  "1000000" + sp(7) + "\n";
	EXPECT_EQ(capture([](std::FILE* f) { write_dat1(f, a_start); }),
		  "//scheduling complete\n" + dat1_header + row + "\n");
}

// Rows go out a batch at a time: a table of many rows, after what the
// stream already holds, has every row once and in list order, also where
// the rows' widths change from one to the next.
TEST_F(Report, ManyRowsKeepTheirOrder)
{
	const int rows = 3000;
	std::string want = "before\n\n//assign_test_task\n" + schd_header;
	for (int i = 0; i < rows; i++) {
		assign_store(&a_start, &a_last);
		std::string lhs = "v" + std::to_string(i) + std::string(static_cast<size_t>(i % 23), 'w');
		a_last->lhs = lhs + "\n";
		a_last->rhs1 = "a\n";
		a_last->fn = "+\n";
		a_last->rhs2 = "b\n";
		a_last->trans = "t" + std::to_string(i);
		a_last->cnct = i;
		a_last->cmp = i % 3;
		std::string cnct = std::to_string(i);
		std::string trans = "t" + cnct;
		want += lhs + sp(std::max(10 - static_cast<int>(lhs.size()), 1)) + "a" + sp(9) + "+" +
			sp(9) + "b" + sp(9) + trans + sp(std::max(9 - static_cast<int>(trans.size()), 1)) +
			"0" + sp(7) + "0" + sp(7) + "0" + sp(8) + "0" + sp(7) + "0" + sp(8) + "0" +
			sp(7) + cnct + sp(7) + std::to_string(i % 3) + sp(7) + "\n";
	}
	want += "\n";
	EXPECT_EQ(capture([](std::FILE* f) {
			  std::fputs("before\n", f);
			  ftest_a(f, a_start, "task");
		  }),
		  want);
}

} // namespace
