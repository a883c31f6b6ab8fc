// Connection numbering, unit binding and steps on hand-built lists.  Each
// expected number is worked from the scheduler's rules; the comment of each
// test names the rules it goes through.
#include "build_list.h"
#include "engine/schedule/schedule.h"

#include <gtest/gtest.h>

namespace {

class Schedule : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }

	std::vector<assign*> rows(const std::vector<row>& r) { return build(&a_start, &a_last, r); }
};

struct sched { int cnct, step, fu; };

void expect_sched(const std::vector<assign*>& recs, const std::vector<sched>& want)
{
	ASSERT_EQ(recs.size(), want.size());
	for (size_t i = 0; i < want.size(); i++) {
		SCOPED_TRACE("record " + std::to_string(i + 1));
		EXPECT_EQ(recs[i]->cnct, want[i].cnct);
		EXPECT_EQ(recs[i]->step, want[i].step);
		EXPECT_EQ(recs[i]->fu, want[i].fu);
	}
}

TEST_F(Schedule, EmptyListChangesNothingButForkno)
{
	cmprel = 7;
	assign dummy;
	lp = &dummy;
	forkprevcnct = 3;
	forkno = 5;
	schedule(nullptr, 0, 0);
	EXPECT_EQ(a_start, nullptr);
	EXPECT_EQ(forkno, 0);
	// carried over between calls
	EXPECT_EQ(cmprel, 7);
	EXPECT_EQ(lp, &dummy);
	EXPECT_EQ(forkprevcnct, 3);
}

// schd1: the first record takes the running number 1; one free adder.
TEST_F(Schedule, OneRecordGetsConnectionOneStepOne)
{
	auto r = rows({{"x\n", "a\n", "+\n", "b\n"}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 1}});
	EXPECT_EQ(a_start->next, nullptr);
}

// scnolp2 gives both 1; adjst1/adjst2: with one unit the second finds the
// unit's entry at 1 and the first record on the same unit and path at 1, so
// it moves to 2; with two units it takes unit 2 and stays at 1.
TEST_F(Schedule, TwoIndependentOperationsShareOrSplitTheUnits)
{
	struct { const char* op; int units; std::vector<sched> want; } cases[] = {
		{"+\n", 1, {{1, 1, 1}, {2, 2, 1}}},
		{"+\n", 2, {{1, 1, 1}, {1, 1, 2}}},
		{"-\n", 1, {{1, 1, 1}, {2, 2, 1}}},
		{"-\n", 2, {{1, 1, 1}, {1, 1, 2}}},
		{"*\n", 1, {{1, 1, 1}, {2, 2, 1}}},
		{"*\n", 2, {{1, 1, 1}, {1, 1, 2}}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.op) + " units " + std::to_string(c.units));
		engine_reset();
		NOADD = NOSUB = NOMUL = c.units;
		auto r = rows({{"x\n", "a\n", c.op, "b\n"}, {"y\n", "c\n", c.op, "d\n"}});
		schedule(a_start, 0, 0);
		expect_sched(r, c.want);
	}
}

// scnolp3: a record that reads an earlier result goes one connection after
// it; the unit's entry is then below its number, so it keeps unit 1.  x = e
// writes x again: after the first x (2 by scnolp3) and after y, which read
// x (earliest_cnct: 3, beside z).  w = e depends on nothing (1).
TEST_F(Schedule, DependencyChainFollowsTheResults)
{
	auto r = rows({{"x\n", "a\n", "+\n", "b\n"},
		       {"y\n", "x\n", "+\n", "c\n"},
		       {"z\n", "y\n", "*\n", "d\n"},
		       {"x\n", "e\n", "", ""},
		       {"w\n", "e\n", "", ""}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {3, 3, 1}, {1, 1, 1}});
	// reordering puts w (1) in front of the first record above 1
	EXPECT_EQ(walk(a_start), (std::vector<assign*>{r[0], r[4], r[1], r[2], r[3]}));
}

// The dependency search: the last matching earlier record wins, larger or
// not; a second output (lhs2) only raises the result; other forks, other
// paths and longer names do not count; an earlier read of the target does
// not count; the index variable of an array word read or written counts.
TEST_F(Schedule, DependencySearch)
{
	struct dep_case {
		const char* name;
		std::vector<row> earlier;
		row r;
		const char* lhs2;  // lhs2 of the last earlier record
		int want;
	};
	dep_case cases[] = {
		{"last writer wins", {{"x\n", "", "", "", 0, 0, 0, 0, 1, 5}, {"x\n", "", "", "", 0, 0, 0, 0, 1, 2}},
		 {"z\n", "x\n", "+\n", "b\n"}, "", 2},
		{"other fork skipped", {{"x\n", "", "", "", 0, 0, 0, 0, 1, 5}, {"x\n", "", "", "", 0, 0, 0, 1, 1, 2}},
		 {"z\n", "x\n", "+\n", "b\n"}, "", 5},
		{"other path skipped", {{"x\n", "", "", "", 1, 1, 0, 0, 1, 5}, {"x\n", "", "", "", 2, 1, 0, 0, 1, 2}},
		 {"z\n", "x\n", "+\n", "b\n", 1, 1}, "", 5},
		{"path 0 sees every path", {{"x\n", "", "", "", 1, 1, 0, 0, 1, 5}, {"x\n", "", "", "", 2, 1, 0, 0, 1, 2}},
		 {"z\n", "b\n", "+\n", "x\n"}, "", 2},
		{"whole name only", {{"x\n", "", "", "", 0, 0, 0, 0, 1, 5}},
		 {"z\n", "xy\n", "+\n", "b\n"}, "", 0},
		{"a target without its newline begins a longer name", {{"x", "", "", "", 0, 0, 0, 0, 1, 5}},
		 {"z\n", "xy\n", "+\n", "b\n"}, "", 5},
		{"write after write", {{"x\n", "", "", "", 0, 0, 0, 0, 1, 4}},
		 {"x\n", "a\n", "", ""}, "", 4},
		{"earlier read does not count", {{"w\n", "x\n", "", "", 0, 0, 0, 0, 1, 4}},
		 {"x\n", "a\n", "", ""}, "", 0},
		{"lhs2 smaller is ignored", {{"x\n", "", "", "", 0, 0, 0, 0, 1, 3}, {"q\n", "", "", "", 0, 0, 0, 0, 1, 1}},
		 {"z\n", "x\n", "+\n", "y\n"}, "y\n", 3},
		{"lhs2 larger wins", {{"x\n", "", "", "", 0, 0, 0, 0, 1, 3}, {"q\n", "", "", "", 0, 0, 0, 0, 1, 7}},
		 {"z\n", "x\n", "+\n", "y\n"}, "y\n", 7},
		{"index of the target", {{"i\n", "", "", "", 0, 0, 0, 0, 1, 4}},
		 {"m[i]\n", "a\n", "*\n", "2\n"}, "", 4},
		{"index of an operand", {{"i\n", "", "", "", 0, 0, 0, 0, 1, 4}},
		 {"y\n", "m[i]\n", "+\n", "b\n"}, "", 4},
		{"a constant index reads nothing", {{"i\n", "", "", "", 0, 0, 0, 0, 1, 4}},
		 {"m[2]\n", "a\n", "", ""}, "", 0},
		{"lhs2 must begin with a letter", {{"x\n", "", "", "", 0, 0, 0, 0, 1, 3}, {"q\n", "", "", "", 0, 0, 0, 0, 1, 7}},
		 {"z\n", "x\n", "+\n", "1\n"}, "1\n", 3},
	};
	for (const dep_case& c : cases) {
		SCOPED_TRACE(c.name);
		engine_reset();
		std::vector<row> all = c.earlier;
		all.push_back(c.r);
		auto recs = rows(all);
		recs[c.earlier.size() - 1]->lhs2 = c.lhs2;
		EXPECT_EQ(checkdependencies(a_start, recs.back(), 0), c.want);
		// schedule1 answers from its indexes: the same answer
		EXPECT_EQ(checkdependencies_indexed(a_start, a_start, recs.back(), 0), c.want);
	}
}

// The indexed search answers as the walk: random lists whose names share
// beginnings ("x" begins "x\n" and "xy\n"), among them targets without a
// newline, an empty target, names with two newlines or a NUL, array words
// with an index and second outputs, in forks and if branches, each record
// asked about from the head and from a record before it.  A fault in the
// lengths the index tries for a name, or in its choice of the latest
// writer, shows as a difference.
TEST_F(Schedule, IndexedDependencySearchAnswersAsTheWalk)
{
	unsigned long long s = 11;
	auto next = [&s](unsigned bound) {
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<unsigned>((s >> 33) % bound);
	};
	const std::string names[] = {"x\n", "x", "xy\n", "y\n", "x\ny\n", "", "i\n", "m[i]\n",
				     std::string("x\0z\n", 4), "xy", "m[x]\n", "q\n"};
	const unsigned count = sizeof names / sizeof names[0];
	for (int round = 0; round < 60; round++) {
		SCOPED_TRACE("round " + std::to_string(round));
		engine_reset();
		std::vector<row> list;
		for (int k = 0; k < 40; k++) {
			int path = next(3) == 0 ? static_cast<int>(next(3)) : 0;
			list.push_back({names[next(count)], names[next(count)], next(2) ? "+\n" : "",
					names[next(count)], path, path ? 1 : 0, 0, next(4) == 0 ? 1 : 0, 1,
					static_cast<int>(next(9))});
		}
		auto recs = rows(list);
		for (assign* r : recs)
			if (next(5) == 0)
				r->lhs2 = names[next(count)];
		for (size_t i = 0; i < recs.size(); i++) {
			const assign* from = recs[next(static_cast<unsigned>(i) + 1)];
			for (const assign* f : {static_cast<const assign*>(a_start), from}) {
				int initial = static_cast<int>(next(4));
				ASSERT_EQ(checkdependencies_indexed(a_start, f, recs[i], initial),
					  checkdependencies(f, recs[i], initial))
				    << "record " << i;
			}
		}
	}
}

TEST_F(Schedule, DependencySearchReadsTheExtraOperands)
{
	auto r = rows({{"x\n", "", "", "", 0, 0, 0, 0, 1, 4}, {"z\n", "a\n", "f\n", "b\n"}});
	EXPECT_EQ(checkdependencies(a_start, r[1], 0), 0);
	parliststore(&par_start, &par_last);
	par_last->name = "c\n";
	parliststore(&par_start, &par_last);
	par_last->name = "x\n";
	r[1]->par = par_start;
	EXPECT_EQ(checkdependencies(a_start, r[1], 0), 4);
	EXPECT_EQ(checkdependencies(a_start, r[1], 9), 4); // a match replaces the initial value
	EXPECT_EQ(checkdependencies_indexed(a_start, a_start, r[1], 9), 4);
}

// getcnctprelevel: the cnct of the last comparison whose successor stands on
// the record's level, over the whole list.
TEST_F(Schedule, ComparisonLevelLookup)
{
	auto r = rows({{"cmp", "a\n", ">=", "b\n", 0, 0, 0, 0, 0, 3},
		       {"x\n", "a\n", "", "", 1, 1},
		       {"cmp", "c\n", "==", "d\n", 1, 1, 0, 0, 0, 5},
		       {"y\n", "a\n", "", "", 1, 2},
		       {"z\n", "a\n", "", "", 2, 1}});
	EXPECT_EQ(getcnctprelevel(a_start, r[4]), 3); // level 1
	EXPECT_EQ(getcnctprelevel(a_start, r[3]), 5); // level 2
	EXPECT_EQ(getcnctprelevel(a_start, r[0]), 0); // level 0: no comparison leads there
}

// An if with two branches (paths 1 and 2): scnlcmp puts both one after the
// comparison.  fb is taken on the same path only, so two additions share the
// one adder (adjst1); two multiplications do not (adjst3 has no fb test).
TEST_F(Schedule, BranchesOfAnIfShareAnAdderButNotAMultiplier)
{
	struct { const char* op; std::vector<sched> want; } cases[] = {
		{"+\n", {{1, 1, 0}, {2, 2, 1}, {2, 2, 1}}},
		{"*\n", {{1, 1, 0}, {2, 2, 1}, {3, 3, 1}}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.op);
		engine_reset();
		auto r = rows({{"cmp", "p\n", ">=", "q\n"},
			       {"x\n", "a\n", c.op, "b\n", 1, 1},
			       {"y\n", "c\n", c.op, "d\n", 2, 1}});
		schedule(a_start, 0, 0);
		expect_sched(r, c.want);
		EXPECT_EQ(cmprel, 1);
	}
}

// The adder is taken in a step when an earlier addition on it has that
// step, whatever records on other units stand between: y (2, reading w)
// finds x on adder 1 at 2 and moves after it (3), although the copy p
// before it, at 1, is the last earlier record of unit number 1 (which once
// let y share the adder with x).
TEST_F(Schedule, AnAdditionMovesPastTheAdditionOfItsStep)
{
	auto r = rows({{"w\n", "e\n", "", ""},
		       {"x\n", "w\n", "+\n", "b\n"},
		       {"p\n", "q\n", "", ""},
		       {"y\n", "w\n", "+\n", "d\n"}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 1}, {2, 2, 1}, {1, 1, 1}, {3, 3, 1}});
}

// A function or a task has one unit: a second call in the step of an
// earlier call of the same function moves one step on (g, another
// function, shares step 1 with f); calls in two branches of one if share
// their step, as only one of them runs.
TEST_F(Schedule, CallsOfOneFunctionTakeOneStepEach)
{
	auto r = rows({{"x\n", "a\n", "f", "b\n"},
		       {"y\n", "c\n", "f", "d\n"},
		       {"z\n", "c\n", "g", "d\n"},
		       {"v\n", "a\n", "f", "d\n"}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 1}, {2, 2, 1}, {1, 1, 1}, {3, 3, 1}});

	engine_reset();
	r = rows({{"cmp", "p\n", ">=", "q\n"},
		  {"x\n", "a\n", "f", "b\n", 1, 1},
		  {"y\n", "c\n", "f", "d\n", 2, 1}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 0}, {2, 2, 1}, {2, 2, 1}});
}

// A copy, then a fork of three branches with an addition each (units 1, 2,
// 3 given by the reader), then an addition after the join and a
// multiplication that reads it.  The fork follows the copy, so every branch
// starts one step after it (earliest_cnct: 2, where scnolp2 gives 1) and
// keeps its unit; the last branch record sets forkmaxcnct to the running
// number 2.  The join adds no offset: w reads x and y (2) and goes to 3 on
// adder 1, v reads w: 4.  Without the order rules the branches stood at 1
// beside the copy, and the join offset put v at 4 with no record at 3.
TEST_F(Schedule, ForkAfterAStatementStartsAfterItAndJoinsWithoutOffset)
{
	auto r = rows({{"p\n", "q\n", "", ""},
		       {"x\n", "a\n", "+\n", "b\n", 0, 0, 0, 1, 1},
		       {"y\n", "c\n", "+\n", "d\n", 0, 0, 0, 2, 2},
		       {"z\n", "e\n", "+\n", "f\n", 0, 0, 0, 3, 3},
		       {"w\n", "x\n", "+\n", "y\n"},
		       {"v\n", "w\n", "*\n", "2\n"}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 1}, {2, 2, 1}, {2, 2, 2}, {2, 2, 3}, {3, 3, 1}, {4, 4, 1}});
	EXPECT_EQ(forkprevcnct, 1);
	EXPECT_EQ(forkmaxcnct, 2);
	EXPECT_EQ(forkcnct, 0);
	EXPECT_EQ(forkno, 0);
}

// lp carries over from an earlier call: a task's loop comparison at cnct 1
// makes the main module's join offset 1 - 1 = 0.
TEST_F(Schedule, LoopComparisonCarriesOverIntoTheNextCall)
{
	auto t = build(&at_start, &at_last, {{"cmp", "i\n", ">=", "n\n", 0, 0, 1}});
	schedule(at_start, 1, 0);
	EXPECT_EQ(lp, t[0]);
	EXPECT_EQ(cmprel, 1);

	rows({{"x\n", "a\n", "+\n", "b\n", 0, 0, 0, 1, 1},
	      {"w\n", "x\n", "+\n", "y\n"}});
	schedule(a_start, 0, 0);
	EXPECT_EQ(forkcnct, 0);
	EXPECT_EQ(lp, t[0]);
}

// In a loop (sclp1): an if comparison in a fork branch whose fork is not
// above forkno and whose dependency search finds nothing keeps the cnct 0
// it had, before the loop's own comparison; earliest_cnct raises it to the
// last step reached before it (2, beside x).  It becomes lp, so the copy
// after it follows it (sclp2: 3).  The branch's first record takes
// forkprevcnct + 1 (sclp2).  Reordering (rule B) puts the comparison in
// front of x, the first record of its stretch with its cnct.
TEST_F(Schedule, ComparisonInAForkInsideALoopIsRaisedToTheStepsBeforeIt)
{
	auto r = rows({{"cmp", "i\n", ">=", "n\n", 0, 0, 1, 0},
		       {"x\n", "a\n", "", "", 0, 0, 1, 1},
		       {"cmp", "u\n", "==", "v\n", 0, 0, 1, 1},
		       {"y\n", "b\n", "", "", 0, 0, 1, 1}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 0}, {2, 2, 1}, {2, 2, 0}, {3, 3, 1}});
	EXPECT_EQ(lp, r[2]);
	EXPECT_EQ(walk(a_start), (std::vector<assign*>{r[0], r[2], r[1], r[3]}));
}

// The loop's entry comparison depends on a (sclp2: 2) and sets the base;
// the body's addition follows lp (3).  After the loop, e reads c: scnolpl
// gives it running + 1 = 4 but its step is base + 1 = 3.  f depends on
// nothing: glcnct (3, the running number when the loop was left) would put
// it beside the loop's body; it follows the loop like e (earliest_cnct: 4).
TEST_F(Schedule, StepAfterALoopIsTheEntryComparisonPlusOne)
{
	auto r = rows({{"a\n", "b\n", "", ""},
		       {"cmp", "a\n", ">=", "n\n", 0, 0, 1},
		       {"c\n", "c\n", "+\n", "d\n", 0, 0, 1},
		       {"e\n", "c\n", "", ""},
		       {"f\n", "g\n", "", ""}});
	schedule(a_start, 0, 0);
	expect_sched(r, {{1, 1, 1}, {2, 2, 0}, {3, 3, 1}, {4, 3, 1}, {4, 4, 1}});
	EXPECT_EQ(lp, r[1]);
	EXPECT_EQ(walk(a_start), r);
}

// Sums of step numbers are held within the step limit: a sum past it is
// held at it and marks the schedule as refused; one inside it is kept.
TEST_F(Schedule, StepSumsAreHeldAtTheLimit)
{
	EXPECT_EQ(step_sum(3, 4, 1), 8);
	EXPECT_EQ(step_overflow, 0);
	EXPECT_EQ(step_sum(STEP_LIMIT, 0), STEP_LIMIT);
	EXPECT_EQ(step_overflow, 0);
	EXPECT_EQ(step_sum(STEP_LIMIT, 1), STEP_LIMIT);
	EXPECT_EQ(step_overflow, 1);
	step_overflow = 0;
	EXPECT_EQ(step_sum(-STEP_LIMIT, -1), -STEP_LIMIT);
	EXPECT_EQ(step_overflow, 1);
}

// Unit numbers beyond 10: twelve adders (a count the reader can leave behind
// after a fork that never joins) give twelve independent additions units 1
// to 12 at cnct 1, and the thirteenth waits for unit 1; a fork record keeps
// the unit 14 the reader gave it.
TEST_F(Schedule, UnitsAboveTenHaveTheirOwnBusyEntries)
{
	NOADD = 12;
	std::vector<row> in;
	for (int i = 0; i < 13; i++)
		in.push_back({"x" + std::to_string(i) + "\n", "a\n", "+\n", "b\n"});
	auto r = rows(in);
	schedule(a_start, 0, 0);
	for (int i = 0; i < 12; i++) {
		EXPECT_EQ(r[i]->fu, i + 1);
		EXPECT_EQ(r[i]->cnct, 1);
	}
	EXPECT_EQ(r[12]->fu, 1);
	EXPECT_EQ(r[12]->cnct, 2);

	engine_reset();
	auto f = rows({{"x\n", "a\n", "+\n", "b\n", 0, 0, 0, 1, 14}, {"y\n", "c\n", "+\n", "d\n", 0, 0, 0, 1, 14}});
	schedule(a_start, 0, 0);
	EXPECT_EQ(f[0]->fu, 14);
	EXPECT_EQ(f[1]->fu, 14);
	// same unit and path, both at 1: the second waits (adjst1)
	EXPECT_EQ(f[0]->cnct, 1);
	EXPECT_EQ(f[1]->cnct, 2);
}

} // namespace
