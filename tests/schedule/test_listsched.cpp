// The list schedule of -opt on hand-built lists.  Every expected number is
// worked by hand: first schedule1's numbers (the frame, rules named in the
// comments), then the list schedule within each region: ready once every
// earlier record it depends on (read after write, write after read, write
// after write) stands in an earlier step, the longest chain of dependent
// records first, ties in stored order, units lowest number first.
#include "build_list.h"
#include "engine/schedule/listsched.h"
#include "engine/schedule/schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ListSchedule : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }
};

using regions = std::vector<std::pair<int, int>>;

// ---- regions -------------------------------------------------------------

struct region_case {
	const char* what;
	std::vector<row> rows;
	regions want;
};

TEST_F(ListSchedule, RegionsAreRunsOfOneContextEndedByComparisonsAndTaskCalls)
{
	const row add{"x\n", "a\n", "+\n", "b\n"};
	auto at = [&](int path, int level, int loop, int fork) {
		row r = add;
		r.path = path, r.level = level, r.loop = loop, r.fork = fork;
		return r;
	};
	const row cmp{"cmp", "a\n", ">=", "b\n"};
	row loopcmp = cmp;
	loopcmp.loop = 1;
	const row call{"u\n", "a\n", "bfly", "b\n"}; // a task call: fn names a task
	const row fcall{"u\n", "a\n", "f\n", "b\n"}; // a function call: moves
	const region_case cases[] = {
	    {"one straight run", {add, add, add}, {{0, 3}}},
	    {"a single record is no region", {add}, {}},
	    {"an if/else comparison ends the run; each branch is a run of its own; "
	     "after the if a new one",
	     {add, add, cmp, at(1, 1, 0, 0), at(1, 1, 0, 0), at(2, 1, 0, 0), at(2, 1, 0, 0), add, add},
	     {{0, 2}, {3, 5}, {5, 7}, {7, 9}}},
	    {"an if without else has no comparison: its level ends the run",
	     {add, add, at(0, 1, 0, 0), at(0, 1, 0, 0), add, add},
	     {{0, 2}, {2, 4}, {4, 6}}},
	    {"a loop: its comparison and its body apart from the code around it",
	     {add, add, loopcmp, at(0, 0, 1, 0), at(0, 0, 1, 0), add, add},
	     {{0, 2}, {3, 5}, {5, 7}}},
	    {"fork branches, then the code after the join",
	     {add, at(0, 0, 0, 1), at(0, 0, 0, 1), at(0, 0, 0, 2), at(0, 0, 0, 2), add, add},
	     {{1, 3}, {3, 5}, {5, 7}}},
	    {"a task call ends the run, a function call does not",
	     {add, fcall, add, call, add, add},
	     {{0, 3}, {4, 6}}},
	};
	for (const region_case& c : cases) {
		SCOPED_TRACE(c.what);
		engine_reset();
		addliststore("bfly", &tsk_start, &tsk_last);
		build(&a_start, &a_last, c.rows);
		EXPECT_EQ(find_regions(a_start), c.want);
	}
}

// ---- schedules of one region ---------------------------------------------

struct placed {
	int cnct, fu;
};

struct sched_case {
	const char* what;
	int add, sub, mul;
	std::vector<row> rows;
	std::vector<placed> want; // by stored record
	std::vector<int> order;   // stored positions in list order afterwards
};

TEST_F(ListSchedule, RegionsAreScheduledAnewWithinTheirFrame)
{
	const sched_case cases[] = {
	    // schedule1: 1 (schd1), 2 and 3 (scnolp3).  A chain stays as it is.
	    {"chain", 1, 1, 1,
	     {{"a\n", "x\n", "+\n", "y\n"}, {"b\n", "a\n", "+\n", "z\n"}, {"c\n", "b\n", "+\n", "w\n"}},
	     {{1, 1}, {2, 1}, {3, 1}},
	     {0, 1, 2}},
	    // schedule1 with two adders: 1 (unit 1), 1 (unit 2), then both
	    // units are taken up to 1, so the third goes to 2 and the fourth,
	    // finding unit 1 taken up to 2, to 3 (adjst1).  The list schedule:
	    // two additions per step, 1 1 2 2 on units 1 2 1 2; 3 is closed up.
	    {"independent operations", 2, 1, 1,
	     {{"a\n", "x\n", "+\n", "y\n"},
	      {"b\n", "u\n", "+\n", "v\n"},
	      {"c\n", "x\n", "+\n", "v\n"},
	      {"d\n", "y\n", "+\n", "u\n"}},
	     {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
	     {0, 1, 2, 3}},
	    // schedule1, one multiplier: k 1; m1 1; m2 finds the multiplier
	    // taken at 1 and moves to 2 (adjst3); s reads m2: 3; t: 4.
	    // The list schedule: m2 starts a chain of three (m2 s t), m1 none,
	    // so m2 takes the multiplier at 1 and m1 at 2; s 2, t 3.
	    // reordersched then puts m2 in front of m1: k m2 m1 s t.
	    {"longest chain first", 1, 1, 1,
	     {{"k\n", "q\n", "", ""},
	      {"m1\n", "x\n", "*\n", "2\n"},
	      {"m2\n", "y\n", "*\n", "3\n"},
	      {"s\n", "m2\n", "+\n", "k\n"},
	      {"t\n", "s\n", "+\n", "1\n"}},
	     {{1, 1}, {2, 1}, {1, 1}, {2, 1}, {3, 1}},
	     {0, 2, 1, 3, 4}},
	    // schedule1, two adders: a 1; x writes what a reads, so it goes one
	    // step after that read: 2 on unit 1; b reads a: 2 on unit 2; c
	    // reads b: 3.  The list schedule also needs three steps (x after
	    // a's read, b's chain), so the region keeps schedule1's steps and
	    // units; in the list x stays in front of b (one step: stored order).
	    {"write after read", 2, 1, 1,
	     {{"a\n", "x\n", "+\n", "y\n"},
	      {"x\n", "u\n", "+\n", "v\n"},
	      {"b\n", "a\n", "+\n", "u\n"},
	      {"c\n", "b\n", "+\n", "1\n"}},
	     {{1, 1}, {2, 1}, {2, 2}, {3, 1}},
	     {0, 1, 2, 3}},
	    // schedule1, two adders: a 1; a again 2 (scnolp3 on the first a);
	    // c 1 on unit 2; b reads the second a: 3.  The list schedule
	    // keeps the second write after the first and b after it.
	    {"write after write", 2, 1, 1,
	     {{"a\n", "x\n", "+\n", "y\n"},
	      {"a\n", "u\n", "+\n", "v\n"},
	      {"c\n", "u\n", "+\n", "1\n"},
	      {"b\n", "a\n", "+\n", "1\n"}},
	     {{1, 1}, {2, 1}, {1, 2}, {3, 1}},
	     {0, 2, 1, 3}},
	    // The four-tap filter, two multipliers and one adder.  schedule1:
	    // p0 1, p1 1 (unit 2), p2 2, p3 finds both multipliers taken and
	    // moves past unit 1 to 3, s0 2, s1 reads p3: 4, y 5.  The list
	    // schedule: p0 p1 at 1; p2 p3 at 2 with s0 on the one adder; s1 3;
	    // y 4.
	    {"unit limits", 1, 1, 2,
	     {{"p0\n", "x0\n", "*\n", "3\n"},
	      {"p1\n", "x1\n", "*\n", "5\n"},
	      {"p2\n", "x2\n", "*\n", "5\n"},
	      {"p3\n", "x3\n", "*\n", "3\n"},
	      {"s0\n", "p0\n", "+\n", "p1\n"},
	      {"s1\n", "p2\n", "+\n", "p3\n"},
	      {"y\n", "s0\n", "+\n", "s1\n"}},
	     {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 1}, {3, 1}, {4, 1}},
	     {0, 1, 2, 3, 4, 5, 6}},
	    // A function is one unit: two calls of f cannot share a step.
	    // schedule1 puts both at 1 (calls take no unit table); the list
	    // schedule needs two steps, more than schedule1's one, so the
	    // region keeps schedule1's numbers.
	    {"a longer list schedule is not taken", 1, 1, 1,
	     {{"a\n", "x\n", "f\n", "y\n"}, {"b\n", "u\n", "f\n", "v\n"}},
	     {{1, 1}, {1, 1}},
	     {0, 1}},
	    // A bit select appends its bound to the name: reading x3 may read
	    // x, so the write of x waits for it.  schedule1 (two adders): b 1,
	    // x 1 on unit 2, c reads b: 2.  The list schedule: b 1, then x
	    // and c at 2 (equal chains: stored order, units 1 and 2).
	    {"a name with a select bound", 2, 1, 1,
	     {{"b\n", "x3\n", "+\n", "y\n"}, {"x\n", "u\n", "+\n", "v\n"}, {"c\n", "b\n", "+\n", "1\n"}},
	     {{1, 1}, {2, 1}, {2, 2}},
	     {0, 1, 2}},
	};
	for (const sched_case& c : cases) {
		SCOPED_TRACE(c.what);
		engine_reset();
		std::vector<assign*> r = build(&a_start, &a_last, c.rows);
		NOADD = c.add;
		NOSUB = c.sub;
		NOMUL = c.mul;
		OPTON = 1;
		schedule(a_start, 0, 0);
		ASSERT_EQ(r.size(), c.want.size());
		for (size_t i = 0; i < r.size(); i++) {
			SCOPED_TRACE("record " + std::to_string(i + 1));
			EXPECT_EQ(r[i]->cnct, c.want[i].cnct);
			EXPECT_EQ(r[i]->step, c.want[i].cnct); // no loop: step = cnct
			EXPECT_EQ(r[i]->fu, c.want[i].fu);
		}
		std::vector<int> order;
		for (assign* q = a_start; q; q = q->next)
			for (size_t i = 0; i < r.size(); i++)
				if (r[i] == q)
					order.push_back(static_cast<int>(i));
		EXPECT_EQ(order, c.order);
	}
}

// Without -opt nothing of this runs: the same list keeps schedule1's
// numbers (the longest-chain case above: m2 at 2, 4 steps).
TEST_F(ListSchedule, WithoutOptScheduleOneStands)
{
	std::vector<assign*> r = build(&a_start, &a_last,
				       {{"k\n", "q\n", "", ""},
					{"m1\n", "x\n", "*\n", "2\n"},
					{"m2\n", "y\n", "*\n", "3\n"},
					{"s\n", "m2\n", "+\n", "k\n"},
					{"t\n", "s\n", "+\n", "1\n"}});
	schedule(a_start, 0, 0);
	EXPECT_EQ(r[1]->cnct, 1);
	EXPECT_EQ(r[2]->cnct, 2);
	EXPECT_EQ(r[4]->cnct, 4);
}

// A unit that a record outside the region uses in a step is taken for the
// region.  z, in an if without else (level 1, no comparison), stands before
// the region {b, c, d}; two adders.  schedule1: z 1 on unit 1; b 1 on unit 2
// (unit 1 taken up to 1); c finds both taken up to 1 and z on unit 1 at 1:
// 2 on unit 1 (adjst1); d likewise after c: 3.  The list schedule: b may
// not go before z (both at 1 before), c and d not to z's step (they were
// after it); b finds unit 1 taken by z at 1 and takes unit 2; c and d at 2
// on units 1 and 2.
TEST_F(ListSchedule, UnitsTakenOutsideTheRegionCount)
{
	row z{"z\n", "w\n", "+\n", "1\n"};
	z.level = 1;
	std::vector<assign*> r = build(&a_start, &a_last,
				       {z,
					{"b\n", "u\n", "+\n", "v\n"},
					{"c\n", "u\n", "+\n", "1\n"},
					{"d\n", "u\n", "+\n", "2\n"}});
	NOADD = 2;
	OPTON = 1;
	schedule(a_start, 0, 0);
	EXPECT_EQ(find_regions(a_start), (regions{{1, 4}}));
	std::vector<std::pair<int, int>> got;
	for (assign* q : r)
		got.push_back({q->cnct, q->fu});
	EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
}

} // namespace
