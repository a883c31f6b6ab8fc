// The list searches shared by the net builders, on small hand-made lists.
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"

#include "common/tstring.h"

#include <gtest/gtest.h>

namespace {

// N(x) and D(x) are x in decimal at every width, and so is what a
// name_buffer writes for the builders that put their names together in one.
TEST(NumberTexts, StepAndDigitNumbersAreDecimal)
{
	struct number_case {
		int x;
		const char* want;
	};
	const number_case cases[] = {
		{0, "0"},       {7, "7"},         {9, "9"},     {10, "10"},
		{58, "58"},     {99, "99"},       {100, "100"}, {208, "208"},
		{12345, "12345"}, {-1, "-1"},     {2147483647, "2147483647"},
		{-2147483647 - 1, "-2147483648"},
	};
	for (const number_case& c : cases) {
		EXPECT_EQ(num_n(c.x), c.want) << c.x;
		EXPECT_EQ(num_d(c.x), c.want) << c.x;
		EXPECT_EQ(num_step(c.x), c.x == 0 ? "" : c.want) << c.x;
		name_buffer b;
		EXPECT_EQ(b.decimal(c.x).view(), c.want) << c.x;
	}
}

struct rec {
	const char* lhs;
	int cnct, loop, path, level, fork;
	const char* fn;
	int fu;
};

class ListCheck : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }

	// Builds the main module list a_start from the given records.
	void build(std::initializer_list<rec> recs)
	{
		for (const rec& r : recs) {
			assign_store(&a_start, &a_last);
			a_last->lhs = r.lhs;
			a_last->cnct = r.cnct;
			a_last->loop = r.loop;
			a_last->path = r.path;
			a_last->level = r.level;
			a_last->fork = r.fork;
			a_last->fn = r.fn;
			a_last->fu = r.fu;
		}
	}
	assign* at(int i)
	{
		assign* r = a_start;
		while (i-- > 0)
			r = r->next;
		return r;
	}
};

TEST(NetNumbers, StepNumbersAndDigits)
{
	EXPECT_EQ(num_n(0), "0");
	EXPECT_EQ(num_n(9), "9");
	EXPECT_EQ(num_n(10), "10");
	EXPECT_EQ(num_n(99), "99");
	EXPECT_EQ(num_n(100), "100");  // full decimal from 100 on
	EXPECT_EQ(num_n(120), "120");
	// Path, fork, unit, use and the other numbers: decimal whatever their
	// size (48 + x once gave ':' for 10 and a NUL for 208).
	EXPECT_EQ(num_d(0), "0");
	EXPECT_EQ(num_d(3), "3");
	EXPECT_EQ(num_d(10), "10");
	EXPECT_EQ(num_d(208), "208");
	std::string s = "xa\nrest";
	EXPECT_EQ(app_num(s, 12, '\n'), "xa12");
}

TEST_F(ListCheck, EndConnections)
{
	EXPECT_EQ(findend_cnct(nullptr), 0);
	EXPECT_EQ(find_endcnct(nullptr, 1), 1);
	build({{"cmp", 2, 1, 0, 0, 0, ">=", 0},
	       {"x\n", 3, 1, 0, 0, 0, "", 1},
	       {"y\n", 4, 1, 0, 0, 0, "", 1},
	       {"z\n", 3, 0, 0, 0, 0, "", 1}});
	EXPECT_EQ(findend_cnct(a_start), 4);
	EXPECT_EQ(find_endcnct(a_start, 1), 5);  // last record of loop 1 is at 4
	EXPECT_EQ(find_endcnct(a_start, 2), 1);  // no record of loop 2
	EXPECT_EQ(find_endcnct(at(3), 1), 1);    // counted from the given record on
	EXPECT_EQ(findnoend_cnct(a_start), 1);   // the record at 4 is in a loop
	EXPECT_EQ(noend, 1);
}

TEST_F(ListCheck, FindnoendLooksAtTheFirstRecordWithTheLargestCnct)
{
	build({{"x\n", 2, 0, 0, 0, 0, "", 1}, {"y\n", 2, 1, 0, 0, 0, "", 1}});
	EXPECT_EQ(findnoend_cnct(a_start), 0);
	EXPECT_EQ(noend, 0);
}

TEST_F(ListCheck, PathEndLooksAtTheRunOfTheSamePath)
{
	build({{"a\n", 1, 0, 1, 1, 0, "", 1},
	       {"b\n", 2, 0, 1, 2, 0, "", 1},
	       {"c\n", 3, 0, 1, 1, 0, "", 1},
	       {"d\n", 4, 0, 2, 1, 0, "", 1},
	       {"e\n", 5, 0, 1, 1, 0, "", 1}});
	EXPECT_EQ(checkpathend(at(0)), 0);  // c, later in the run, has level 1
	EXPECT_EQ(checkpathend(at(1)), 1);  // no later level 2 in the run
	EXPECT_EQ(checkpathend(at(2)), 1);  // the run ends at d (path 2); e does not count
	EXPECT_EQ(checkpathend(at(4)), 1);  // end of list
}

TEST_F(ListCheck, LookaheadNeedsMoreThanOneRecordWithStepAndFork)
{
	build({{"cmp", 2, 0, 0, 0, 0, ">=", 0},
	       {"x\n", 2, 0, 0, 0, 0, "", 1},
	       {"y\n", 3, 0, 0, 0, 1, "", 1},
	       {"z\n", 3, 0, 0, 0, 2, "", 1}});
	EXPECT_EQ(lookaheadcmp(a_start, 2, 0), 1);
	EXPECT_EQ(lookaheadcmp(a_start, 3, 1), 0);
	EXPECT_EQ(lookaheadcmp(a_start, 4, 0), 0);
}

TEST_F(ListCheck, UnitUseCountsExactFunctionTexts)
{
	build({{"x\n", 1, 0, 0, 0, 0, "+\n", 1},
	       {"y\n", 2, 0, 0, 0, 0, "+\n", 1},
	       {"z\n", 2, 0, 0, 0, 0, "+\n", 2},
	       {"w\n", 3, 0, 0, 0, 0, "f\n", 1},
	       {"v\n", 3, 0, 0, 0, 0, "fx\n", 1}});
	EXPECT_EQ(cntfu_assignlist("+\n", 1), 2);
	EXPECT_EQ(cntfu_assignlist("+\n", 2), 1);
	EXPECT_EQ(cntfu_assignlist("f\n", 1), 1);  // fx is another function
	EXPECT_EQ(cntfu_assignlist("*\n", 1), 0);
}

TEST_F(ListCheck, LhsListNumbersTargetsAndHandsOutPendingOnes)
{
	build({{"x\n", 1, 0, 0, 0, 0, "", 1},
	       {"xy\n", 1, 0, 0, 0, 0, "", 1},
	       {"cmp", 1, 0, 0, 0, 0, ">=", 0},
	       {"x\n", 2, 0, 0, 0, 0, "", 1}});
	EXPECT_EQ(checkaddlhs_list(at(0)), 1);
	EXPECT_EQ(checkaddlhs_list(at(1)), 2);  // x is not xy: compared whole
	EXPECT_EQ(checkaddlhs_list(at(2)), 0);  // a comparison has no select
	EXPECT_EQ(checkaddlhs_list(at(3)), 1);  // found again: same number
	EXPECT_EQ(checklhs_assignlist(), 1);
	EXPECT_EQ(checklhs_assignlist(), 2);
	EXPECT_EQ(checklhs_assignlist(), 0);
	EXPECT_EQ(checkaddlhs_name("xy\n"), 2);
	EXPECT_EQ(checklhs_assignlist(), 2);
}

} // namespace
