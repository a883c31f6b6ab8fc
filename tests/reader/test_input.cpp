// The module body reader: every field of every record read from small
// hand-written dumps.  Expected values are worked out by hand from the
// reading rules; each test says which rules it checks.
#include "reader_test.h"

#include <string>
#include <vector>

namespace {

using Input = ReaderTest;

std::vector<std::string> io_lines()
{
	std::vector<std::string> out;
	for (const dlist* d = iostart; d; d = d->next)
		out.push_back(d->line);
	return out;
}

// if_else.dat: an if without else (its comparison, and its statement in
// branch 1; its "#endif" counts the empty else branch 2), an if/else with
// single statements (paths 3 and 4, no path after "#endif"), and an if read
// through "#include" whose branches are begin/end blocks, the first one
// closed by "#endscope" read as "#end".  The ifs at one depth share the
// depth's branch counter, so then-branches have odd numbers and the third
// if's branches are 5 and 6.  Every record from the first record with a
// path on keeps the comparison count 1.
TEST_F(Input, IfElseBranchesAndKeywordPrefixes)
{
	read_dump(fixture("if_else.dat"));
	expect_records(a_start, {
		{.lhs = "cmp", .fn = "==", .rhs1 = "a\n", .rhs2 = "b\n"},
		{.lhs = "x\n", .rhs1 = "a\n", .path = 1, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "cmp", .fn = ">=", .rhs1 = "a\n", .rhs2 = "b\n", .cmp = 1},
		{.lhs = "y\n", .rhs1 = "a\n", .path = 3, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "y\n", .rhs1 = "b\n", .path = 4, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "z\n", .rhs1 = "a\n", .fu = 1, .cmp = 1},
		{.lhs = "cmp", .fn = "==", .rhs1 = "a\n", .rhs2 = "1\n", .cmp = 1},
		{.lhs = "p\n", .rhs1 = "a\n", .path = 5, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "q\n", .rhs1 = "b\n", .path = 5, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "p\n", .rhs1 = "b\n", .path = 6, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "q\n", .rhs1 = "a\n", .path = 6, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "r\n", .rhs1 = "a\n", .fu = 1, .cmp = 1},
	});

	// The module line and its io lines, as read.
	EXPECT_EQ(io_lines(), (std::vector<std::string>{"#module top\n", "input [7:0] a\n", "output [7:0] y\n",
	                                                 "#endscope\n"}));

	// The if list: has-else, depth, and the shared branch counter.
	std::vector<std::vector<int>> ifs;
	for (const addlist* e = if_start; e; e = e->next) {
		EXPECT_EQ(e->name, "if");
		ifs.push_back({e->ival1, e->ival2, e->ival3});
	}
	EXPECT_EQ(ifs, (std::vector<std::vector<int>>{{0, 1, 6}, {1, 1, 6}, {1, 1, 6}}));
}

// if_nested.dat: the else after an inner if without else, which closed
// before it, belongs to the outer if: the outer if makes the comparison
// (a >= b), the inner one its own (c == d) in the outer then-branch (path 1
// on depth 1), and its statement is branch 3 on depth 2 (a then-branch
// takes the next odd number above every branch number handed out, here 1),
// numbered one comparison deeper; the inner "#endif" counts the empty else
// of depth 2 (4), and the else statement takes branch 2 of depth 1.  The else once
// went to the inner if, which then made the comparison c == d and took the
// else statement into its own branch.
TEST_F(Input, ElseAfterAClosedInnerIfGoesToTheOuterIf)
{
	read_dump(fixture("if_nested.dat"));
	expect_records(a_start, {
		{.lhs = "cmp", .fn = ">=", .rhs1 = "a\n", .rhs2 = "b\n"},
		{.lhs = "cmp", .fn = "==", .rhs1 = "c\n", .rhs2 = "d\n", .path = 1, .level = 1, .cmp = 1},
		{.lhs = "x\n", .rhs1 = "a\n", .path = 3, .level = 2, .fu = 1, .cmp = 2},
		{.lhs = "x\n", .rhs1 = "b\n", .path = 2, .level = 1, .fu = 1, .cmp = 1},
	});
}

// A statement after an inner if/else, still inside the outer then-branch,
// keeps that branch (path 1 on depth 1): the depth says which branch a
// statement stands in, whatever else or block came before it.  It once lost
// its path after an else without begin/end.  The inner comparison is
// numbered one deeper than the first record with a path; the inner if's
// branches are 3 and 4, above the outer then-branch's 1, so that no
// place of theirs is named like one of the outer branches.
TEST_F(Input, StatementAfterAnInnerIfStaysInItsBranch)
{
	read_text("#module top\n#endscope\n#always\n"
	          "#if\nG\ntop.a\ntop.b\n#begin\n"
	          "#if\ne\ntop.c\ntop.d\n#assign\ntop.x\ntop.a\n#end\n#else\n#assign\ntop.x\ntop.b\n#end\n#endif\n"
	          "#assign\ntop.y\ntop.a\n#end\n#end\n"
	          "#else\n#assign\ntop.y\ntop.b\n#end\n#endif\n");
	expect_records(a_start, {
		{.lhs = "cmp", .fn = ">=", .rhs1 = "a\n", .rhs2 = "b\n"},
		{.lhs = "cmp", .fn = "==", .rhs1 = "c\n", .rhs2 = "d\n", .path = 1, .level = 1, .cmp = 1},
		{.lhs = "x\n", .rhs1 = "a\n", .path = 3, .level = 2, .fu = 1, .cmp = 2},
		{.lhs = "x\n", .rhs1 = "b\n", .path = 4, .level = 2, .fu = 1, .cmp = 2},
		{.lhs = "y\n", .rhs1 = "a\n", .path = 1, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "y\n", .rhs1 = "b\n", .path = 2, .level = 1, .fu = 1, .cmp = 1},
	});
}

// The comparison of a case stands where the case stands (here in the else
// branch: path 2 on depth 1), as the comparison of an if does; its items
// take the case branch numbers.  The comparison of a loop in a fork branch
// keeps the fork branch (2).  Both once had no context at all.
TEST_F(Input, CaseAndLoopComparisonsKeepTheirBranch)
{
	read_text("#module top\n#endscope\n#always\n"
	          "#if\nG\ntop.a\ntop.b\n#assign\ntop.y\ntop.a\n#end\n#else\n"
	          "#case\ne\ntop.s\n1\n#when\n1\n:\n#assign\ntop.y\ntop.b\n#end\n"
	          "#when\ndefault\n:\n#assign\ntop.y\ntop.c\n#end\n#endcase\n#endif\n"
	          "#fork\n#assign\ntop.u\ntop.a\n#end\n#fkbranch\n"
	          "#while\nw\nG\ntop.i\ntop.n\n#assign\ntop.i\n+\ntop.i\n1\n#end\n#endwhile\n#join\n");
	expect_records(a_start, {
		{.lhs = "cmp", .fn = ">=", .rhs1 = "a\n", .rhs2 = "b\n"},
		{.lhs = "y\n", .rhs1 = "a\n", .path = 1, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "cmp", .fn = "==", .rhs1 = "s\n", .rhs2 = "1\n", .path = 2, .level = 1, .cmp = 1},
		{.lhs = "y\n", .rhs1 = "b\n", .path = 1, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "y\n", .rhs1 = "c\n", .path = 2, .level = 1, .fu = 1, .cmp = 1},
		{.lhs = "u\n", .rhs1 = "a\n", .fork = 1, .fu = 1, .cmp = 1},
		{.lhs = "cmp", .fn = ">=", .rhs1 = "i\n", .rhs2 = "n\n", .loop = 1, .fork = 2, .cmp = 2},
		{.lhs = "i\n", .fn = "+\n", .rhs1 = "i\n", .rhs2 = "1\n", .loop = 1, .fork = 2, .fu = 2, .cmp = 2},
	});
}

// if_no_always.dat: no "#endscope" directly followed by "#always", so the
// if list stays empty and no if of the module has an else: no comparison
// record, and the else statement gets no path.
TEST_F(Input, NoAlwaysAfterTheScopesMeansNoIfHasAnElse)
{
	read_dump(fixture("if_no_always.dat"));
	EXPECT_EQ(if_start, nullptr);
	expect_records(a_start, {
		{.lhs = "x\n", .rhs1 = "a\n", .level = 1, .fu = 1},
		{.lhs = "x\n", .rhs1 = "b\n", .level = 1, .fu = 1},
	});
}

// loops_fork.dat: two nested loops (1 and 2; the statement between the two
// "#endwhile" lines gets loop 1), then a third loop numbered 3 whose
// condition begins "a": no operand lines, rhs2 "1", and the lines up to the
// next "#" line are skipped (its "#assign" is lost).  Inside it a fork of
// three branches raises the adder count per branch (units 1, 2, 3); after
// "#join" NOADD is 1 again.  Comparison numbers rise at each loop entry and
// drop after the record that follows a closed loop.
TEST_F(Input, NestedLoopsConditionWithoutOperandsAndForkUnits)
{
	read_dump(fixture("loops_fork.dat"));
	expect_records(a_start, {
		{.lhs = "cmp", .fn = "==", .rhs1 = "i\n", .rhs2 = "n\n", .loop = 1, .cmp = 1},
		{.lhs = "cmp", .fn = ">=", .rhs1 = "j\n", .rhs2 = "n\n", .loop = 2, .cmp = 2},
		{.lhs = "j\n", .fn = "+\n", .rhs1 = "j\n", .rhs2 = "1\n", .loop = 2, .fu = 1, .cmp = 2},
		{.lhs = "i\n", .fn = "+\n", .rhs1 = "i\n", .rhs2 = "1\n", .loop = 1, .fu = 1, .cmp = 2},
		{.lhs = "cmp", .fn = "a_cond\n", .rhs1 = "a_cond\n", .rhs2 = "1\n", .loop = 3, .cmp = 2},
		{.lhs = "s\n", .fn = "+\n", .rhs1 = "a\n", .rhs2 = "b\n", .loop = 3, .fork = 1, .fu = 1, .cmp = 2},
		{.lhs = "t\n", .fn = "+\n", .rhs1 = "a\n", .rhs2 = "c\n", .loop = 3, .fork = 2, .fu = 2, .cmp = 2},
		{.lhs = "u\n", .fn = "+\n", .rhs1 = "b\n", .rhs2 = "c\n", .loop = 3, .fork = 3, .fu = 3, .cmp = 2},
		{.lhs = "v\n", .fn = "+\n", .rhs1 = "s\n", .rhs2 = "t\n", .fu = 1, .cmp = 2},
	});
	EXPECT_EQ(NOADD, 1);
}

// The adder count given on the command line numbers additions outside a
// fork; inside, each branch whose number differs from the count raises it;
// "#join" sets it back to 1.
TEST_F(Input, ForkUnitsStartFromTheCommandLineCount)
{
	NOADD = 4;
	NOSUB = 3;
	read_dump(fixture("loops_fork.dat"));
	std::vector<int> units;
	for (assign* r : records(a_start))
		if (r->lhs != "cmp")
			units.push_back(r->fu);
	EXPECT_EQ(units, (std::vector<int>{4, 4, 5, 6, 7, 1}));
	EXPECT_EQ(NOADD, 1);
	EXPECT_EQ(NOSUB, 1);
}

// case_select.dat: "#proced." blocks skip four lines and then up to an
// "#endlist" line, "#procca." blocks two lines and then up to "#endprocc"
// (their "#assign" lines make no record); case branches numbered by the plain
// lines after each "#when"; a single-bit select (ind1 = the bit, countn
// raised, rhs2 = the bound); a range select twice (array occurrences 0 and
// 1); operand selects appended to the operand names; an operation with one
// operand; a one-operand operation with a select (the select is read again
// for rhs2); a function call with extra operands; an indexed target; and a
// target line longer than any fixed buffer with a constant source.
TEST_F(Input, CaseBranchesSelectsCallsAndLongLines)
{
	read_dump(fixture("case_select.dat"));
	const std::string long_name(120, 'n');
	expect_records(a_start, {
		{.lhs = "cmp", .fn = "==", .rhs1 = "s\n", .rhs2 = "2\n"},
		{.lhs = "x\n", .rhs1 = "a\n", .path = 1, .fu = 1, .cmp = 1},
		{.lhs = "x\n", .rhs1 = "b\n", .path = 2, .fu = 1, .cmp = 1},
		{.lhs = "w\n", .rhs1 = "a\n", .fu = 1, .cmp = 1},
		{.lhs = "b0\n", .rhs1 = "d\n", .rhs2 = "3\n", .ind1 = 3, .fu = 1, .cmp = 1},
		{.lhs = "r1\n", .rhs1 = "mem\n", .rhs2 = "7\n", .ind1 = 0, .fu = 1, .cmp = 1},
		{.lhs = "r2\n", .rhs1 = "mem\n", .rhs2 = "7\n", .ind1 = 1, .fu = 1, .cmp = 1},
		{.lhs = "o\n", .fn = "+\n", .rhs1 = "p3\n", .rhs2 = "q5\n", .fu = 1, .cmp = 1},
		{.lhs = "n\n", .fn = "-\n", .rhs1 = "p\n", .fu = 1, .cmp = 1},
		{.lhs = "m\n", .fn = "*\n", .rhs1 = "p3\n", .rhs2 = "3\n", .fu = 1, .cmp = 1},
		{.lhs = "f1\n", .fn = "myf\n", .rhs1 = "a\n", .rhs2 = "b\n", .fu = 1, .cmp = 1},
		{.lhs = "mem[k]\n", .rhs1 = "a\n", .fu = 1, .cmp = 1},
		{.lhs = long_name + "\n", .rhs1 = "0.5\n", .fu = 1, .cmp = 1},
	});
	EXPECT_EQ(countn, 1);
	std::vector<assign*> r = records(a_start);
	EXPECT_EQ(par_names(r[10]), (std::vector<std::string>{"c\n", "7\n"}));
	for (size_t i = 0; i < r.size(); i++) {
		if (i != 10) {
			EXPECT_EQ(r[i]->par, nullptr) << "record " << i + 1;
		}
	}
	ASSERT_NE(arr_start, nullptr);
	EXPECT_EQ(arr_start->name, "mem\n");
	EXPECT_EQ(arr_start->ival1, 1);
	EXPECT_EQ(arr_start->next, nullptr);
}

// The gcd example that "make run" reads: a while loop around an if/else.
TEST_F(Input, BundledGcdExample)
{
	read_dump(std::string(SOURCE_DIR) + "/examples/dumps/gcd.dat");
	expect_records(a_start, {
		{.lhs = "x\n", .rhs1 = "a\n", .fu = 1},
		{.lhs = "z\n", .rhs1 = "b\n", .fu = 1},
		{.lhs = "cmp", .fn = "n\n", .rhs1 = "x\n", .rhs2 = "z\n", .loop = 1, .cmp = 1},
		{.lhs = "cmp", .fn = ">=", .rhs1 = "x\n", .rhs2 = "z\n", .loop = 1, .cmp = 1},
		{.lhs = "x\n", .fn = "-\n", .rhs1 = "x\n", .rhs2 = "z\n", .path = 1, .level = 1, .loop = 1, .fu = 1, .cmp = 2},
		{.lhs = "z\n", .fn = "-\n", .rhs1 = "z\n", .rhs2 = "x\n", .path = 2, .level = 1, .loop = 1, .fu = 1, .cmp = 2},
		{.lhs = "y\n", .rhs1 = "x\n", .fu = 1, .cmp = 1},
	});
	EXPECT_EQ(iostart->line, "#module gcd\n");
	EXPECT_EQ(iolast->line, "#endscope\n");
}

// Keyword prefixes: the reader tests only the first letters of a keyword.
TEST_F(Input, KeywordsAreMatchedByPrefix)
{
	read_text("#module top\n#endscope\n#always\n"
	          "#forever\n#assign\ntop.s\n+\ntop.a\ntop.b\n#end\n#joint\n"
	          "#whilst\nw\nG\ntop.a\ntop.b\n#assign\ntop.t\ntop.a\n#endwhilst\n"
	          "#assign\ntop.u\ntop.a\n#end\n");
	expect_records(a_start, {
		{.lhs = "s\n", .fn = "+\n", .rhs1 = "a\n", .rhs2 = "b\n", .fork = 1, .fu = 1},
		{.lhs = "cmp", .fn = ">=", .rhs1 = "a\n", .rhs2 = "b\n", .loop = 1, .cmp = 1},
		// "#endwhilst" ends the assignment (it begins "#en") and is not seen
		// as the loop's end, so the loop stays open for the next record.
		{.lhs = "t\n", .rhs1 = "a\n", .loop = 1, .fu = 1, .cmp = 1},
		{.lhs = "u\n", .rhs1 = "a\n", .loop = 1, .fu = 1, .cmp = 1},
	});
}

// Operands the engine cannot take apart are reported, and read all the same.
TEST_F(Input, StoppedOperandsAreReportedAndRead)
{
	testing::internal::CaptureStdout();
	read_text("#module top\n#endscope\n#always\n#assign\ntop.x\n+\naes_c.text_in\n.amsb=127\n.alsb=0\ntop.b\n#end\n");
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("STOPPED"), std::string::npos) << out;
	expect_records(a_start, {{.lhs = "x\n", .fn = "+\n", .rhs1 = "text_in127\n", .rhs2 = "b\n", .fu = 1}});
}

// A truncated dump ends the reading; nothing hangs or reads past the end.
TEST_F(Input, TruncatedDumpsEndTheReading)
{
	const std::string head = "#module top\n#endscope\n#always\n";
	struct truncated {
		std::string body;
		size_t records;
	};
	const truncated cases[] = {
		{"#assign\n", 1},
		{"#assign\ntop.x\n+\ntop.a\n", 1},
		{"#assign\ntop.x\ntop.a\n.amsb=3\n", 1},
		{"#assign\ntop.x\ntop.a\n", 1},
		{"#assign\ntop.t.call\ntop.a\n", 1},
		{"#while\nw\n", 1},
		{"#while\nw\na\ntop.b\n", 1},
		{"#proced.\nl1\n", 0},
		{"#procca.\n", 0},
		// An if makes its comparison record whether it has an else or
		// not, so a cut if stops with its record, as a cut while does.
		{"#if\nG\n", 1},
		{"#case\ne\n", 1},
		{"#assign\ntop.x\ntop.a\n#end", 1},
	};
	for (const truncated& c : cases) {
		SCOPED_TRACE(c.body);
		engine_reset();
		read_text(head + c.body);
		EXPECT_EQ(records(a_start).size(), c.records);
	}
}

} // namespace
