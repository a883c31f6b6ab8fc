// The local control net builder on hand-built scheduled lists.  Every
// expected element list is worked out by hand from the walk: step groups,
// slot counting, select and done elements, done-output rules, branch joins.
// An element is written "transition place io".
#include "engine/core/globals.h"
#include "engine/lcnet/lcnetgen.h"
#include "engine/output/output.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct rec {
	const char* lhs;
	const char* fn;
	const char* trans;
	int cnct;
	int fu = 1;
	int path = 0;
	int level = 0;
	int loop = 0;
	int fork = 0;
	int cmp = 0;
	const char* lhs2 = "";
};

using net = std::vector<std::string>;

class LcNet : public ::testing::Test {
protected:
	void SetUp() override
	{
		engine_reset();
		tagt = "m_\n";
		tagp = "m_\n";
	}
	void TearDown() override { engine_reset(); }

	static void build(assign** head, assign** tail, std::initializer_list<rec> recs)
	{
		for (const rec& r : recs) {
			assign_store(head, tail);
			assign* a = *tail;
			a->lhs = r.lhs;
			a->lhs2 = r.lhs2;
			a->fn = r.fn;
			a->trans = r.trans;
			a->cnct = r.cnct;
			a->step = r.cnct;
			a->fu = r.fu;
			a->path = r.path;
			a->level = r.level;
			a->loop = r.loop;
			a->fork = r.fork;
			a->cmp = r.cmp;
		}
	}
	static void build(std::initializer_list<rec> recs) { build(&a_start, &a_last, recs); }

	// The operands of the i-th record (from 0) of a_start.
	static void operands(int i, const char* rhs1, const char* rhs2)
	{
		assign* a = a_start;
		while (i-- > 0)
			a = a->next;
		a->rhs1 = rhs1;
		a->rhs2 = rhs2;
	}

	static void task(const char* name, int inputs, int outputs)
	{
		addliststore(name, &tsk_start, &tsk_last);
		tsk_last->ival1 = inputs;
		tsk_last->ival2 = outputs;
	}

	static net elements()
	{
		net n;
		for (const passigns* e = lc_start; e; e = e->next)
			n.push_back(e->trans + " " + e->place + " " + e->io);
		return n;
	}
};

// Each variable has one writer: step 1 holds a = b + c on the only adder
// and d = e; step 2 holds x = a - d.  Two slots at step 1, one at step 2.
// Both operations of step 1 report to the step, so each gets a lettered
// done place (in record order) and the step's done transition d1 joins them
// into d1, which the next cell waits for; x reports alone into d2.  No
// select, no joins.
TEST_F(LcNet, WorkedExampleSingleWriters)
{
	build({{"a\n", "+\n", "aa", 1}, {"d\n", "", "da", 1}, {"x\n", "-\n", "xa", 2}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o", "c1 c1b o",
	                           "d1 d1a i", "d1 d1b i", "d1 d1 o",
	                           "c2 c2 i", "c2 c2a o"}));
	EXPECT_EQ(a_start->done, "d1a");
	EXPECT_EQ(a_start->next->done, "d1b");
	EXPECT_EQ(a_last->done, "d2");
	for (const passigns* e = lc_start; e; e = e->next) {
		EXPECT_EQ(e->tagt(), "m_\n");
		EXPECT_EQ(e->tagp(), "m_\n");
		EXPECT_EQ(e->dc, 'c');
		EXPECT_EQ(e->mark, 0);
		EXPECT_EQ(e->cncr, 0);
		EXPECT_EQ(e->taskno, 0);
		EXPECT_EQ(e->step, 0);
	}
	EXPECT_EQ(lhs_start, nullptr);  // the lhs list is freed after the call
}

// The same with d written twice (d = e at step 1, d = f at step 3): the
// select slot c1c, the select place v1 (d's select number), the done
// places of the single writer (d1a) and of the select (d1c).
TEST_F(LcNet, WorkedExampleWithASecondWriter)
{
	build({{"a\n", "+\n", "aa", 1}, {"d\n", "", "da1", 1}, {"x\n", "-\n", "xa", 2},
	       {"d\n", "", "da2", 3}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c1 c1 i", "c1 c1a o", "c1 c1b o",
		"c1 c1c o", "v1 c1c i", "v1 v1 i", "v1 d1c o", "d1 d1a i", "d1 d1c i", "d1 d1 o",
		"c2 c2 i", "c2 c2a o",
		"c3 c3 i", "c3 c3a o",
		"c3 c3b o", "v3 c3b i", "v3 v1 i", "v3 d3b o", "d3 d3b i", "d3 d3 o"}));
}

// An adder used by two records (a = b + c, e = f + g) gives each use the
// slots its sub-net takes: a multiplexer for each operand (the operands
// differ between the uses) and the output transition, which reads its own
// slot because the adder also writes another target: three.  When both
// write the same target (two writers, x = a + b 'xa1' and x = c + d 'xa2',
// reporting through the merge and a select), the output reads no slot:
// two, then the select's slot.
TEST_F(LcNet, SharedUnit)
{
	build({{"a\n", "+\n", "aa", 1}, {"e\n", "+\n", "ea", 2}});
	operands(0, "b\n", "c\n");
	operands(1, "f\n", "g\n");
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o", "c1 c1b o", "c1 c1c o",
	                           "c2 c2 i", "c2 c2a o", "c2 c2b o", "c2 c2c o"}));
}

// Operands that all uses share need no multiplexer, but each use still
// takes a slot for each (the unit's control passes); a one-operand use of a
// function without a second operand anywhere takes none for it.
TEST_F(LcNet, SharedUnitSlotsFollowTheOperands)
{
	build({{"a\n", "f", "aa", 1}, {"e\n", "f", "ea", 2}, {"k\n", "g", "ka", 3}, {"m\n", "g", "ma", 4}});
	operands(0, "b\n", "c\n");
	operands(1, "b\n", "c\n");
	operands(2, "b\n", "");
	operands(3, "d\n", "");
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o", "c1 c1b o", "c1 c1c o",
	                           "c2 c2 i", "c2 c2a o", "c2 c2b o", "c2 c2c o",
	                           "c3 c3 i", "c3 c3a o", "c3 c3b o",
	                           "c4 c4 i", "c4 c4a o", "c4 c4b o"}));
}

TEST_F(LcNet, SharedUnitAndRegister)
{
	build({{"x\n", "+\n", "xa1", 1}, {"x\n", "+\n", "xa2", 2}});
	operands(0, "a\n", "b\n");
	operands(1, "c\n", "d\n");
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c1 c1 i", "c1 c1a o", "c1 c1b o",
		"c1 c1c o", "v1 c1c i", "v1 v1 i", "v1 d1c o", "d1 d1c i", "d1 d1 o",
		"c2 c2 i", "c2 c2a o", "c2 c2b o",
		"c2 c2c o", "v2 c2c i", "v2 v1 i", "v2 d2c o", "d2 d2c i", "d2 d2 o"}));
}

// A task called once takes one ordinary slot, c1b after the copy's c1a:
// the data net's unit of the call reads it and starts the task.  (It was a
// task-start arc into the task's place "d", which let the task start
// before the call's formals were written.)  The call's output reports to
// the step like the copy: two lettered done places, joined by d1.
TEST_F(LcNet, TaskCallTakesASlotAndReports)
{
	task("tk", 2, 1);
	task("tj", 1, 1);
	build({{"y\n", "", "ya", 1}, {"p\n", "tj", "pa", 1}, {"z\n", "", "za", 2}});
	operands(1, "a\n", "");
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o", "c1 c1b o", "d1 d1a i", "d1 d1b i", "d1 d1 o",
	                           "c2 c2 i", "c2 c2a o"}));
	for (const passigns* e = lc_start; e; e = e->next) {
		EXPECT_EQ(e->tagp(), "m_\n");
		EXPECT_EQ(e->taskno, 0);
	}
	EXPECT_EQ(a_start->next->done, "d1b");
	EXPECT_EQ(a_start->next->done2, "");
}

// A task called twice shares its unit: each call takes a slot per operand
// (the multiplexers into the task's formals) and a return slot per output,
// which its output transition reads, so that the task's end goes back to
// the call that started it: four slots for two inputs and two outputs.
// Both outputs have one writer each and report: d1a, d1b, joined by d1.
TEST_F(LcNet, SharedTaskCallTakesReturnSlots)
{
	task("tk", 2, 2);
	build({{"p\n", "tk", "pa", 1, 1, 0, 0, 0, 0, 0, "q\n"},
	       {"r\n", "tk", "ra", 2, 1, 0, 0, 0, 0, 0, "s\n"}});
	operands(0, "a\n", "b\n");
	operands(1, "c\n", "d\n");
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o", "c1 c1b o", "c1 c1c o", "c1 c1d o",
	                           "d1 d1a i", "d1 d1b i", "d1 d1 o",
	                           "c2 c2 i", "c2 c2a o", "c2 c2b o", "c2 c2c o", "c2 c2d o",
	                           "d2 d2a i", "d2 d2b i", "d2 d2 o"}));
	EXPECT_EQ(a_start->done, "d1a");
	EXPECT_EQ(a_start->done2, "d1b");
}

// A task with two outputs registers its second output when that is written
// more than once, and its step selects it: the second output's merge
// signals v1 in the call's step.  (The step had no select flag, so the
// pending select waited for step 2.)  The first output p reports: d1a;
// the select's done place takes the letter after the one slot: d1b.
TEST_F(LcNet, SecondTaskOutputGetsTheFirstSelectNumber)
{
	task("tk", 2, 2);
	build({{"p\n", "tk", "pa", 1, 1, 0, 0, 0, 0, 0, "q\n"},
	       {"r\n", "", "ra1", 2},
	       {"q\n", "", "qa2", 3},
	       {"r\n", "", "ra2", 4}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c1 c1 i", "c1 c1a o",
		"c1 c1b o", "v1 c1b i", "v1 v1 i", "v1 d1b o", "d1 d1a i", "d1 d1b i", "d1 d1 o",
		"c2 c2 i", "c2 c2a o",
		"c2 c2b o", "v2 c2b i", "v2 v2 i", "v2 d2b o", "d2 d2b i", "d2 d2 o",
		"c3 c3 i", "c3 c3a o",
		"c3 c3b o", "v3 c3b i", "v3 v1 i", "v3 d3b o", "d3 d3b i", "d3 d3 o",
		"c4 c4 i", "c4 c4a o",
		"c4 c4b o", "v4 c4b i", "v4 v2 i", "v4 d4b o", "d4 d4b i", "d4 d4 o"}));
}

// Steps 10 to 99 carry two digits everywhere, the loop-back arc included:
// the loop condition at 11 is alone in its step (no element), the body runs
// 12..14, so its last step returns into d10.
TEST_F(LcNet, TwoDigitStepsAndLoopBack)
{
	build({{"cmp", ">=", "cmp", 11, 0, 0, 0, 1, 0, 1},
	       {"x\n", "", "xa1", 12, 1, 0, 0, 1, 0, 1},
	       {"y\n", "+\n", "ya", 13, 1, 0, 0, 1, 0, 1},
	       {"x\n", "", "xa2", 14, 1, 0, 0, 1, 0, 1}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c12 c12 i", "c12 c12a o",
		"c12 c12b o", "v12 c12b i", "v12 v1 i", "v12 d12b o", "d12 d12b i", "d12 d12 o",
		"c13 c13 i", "c13 c13a o",
		"c14 c14 i", "c14 c14a o",
		"c14 c14b o", "v14 c14b i", "v14 v1 i", "v14 d14b o", "d14 d14b i", "d14 d10 o"}));
}

// A loop body of two steps does not loop back (loopend - loopstart is 2).
TEST_F(LcNet, ShortLoopBodyEndsInItsOwnDonePlace)
{
	build({{"cmp", ">=", "cmp", 1, 0, 0, 0, 1, 0, 1},
	       {"x\n", "", "xa1", 2, 1, 0, 0, 1, 0, 1},
	       {"x\n", "", "xa2", 3, 1, 0, 0, 0, 0, 0}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c2 c2 i", "c2 c2a o",
		"c2 c2b o", "v2 c2b i", "v2 v1 i", "v2 d2b o", "d2 d2b i", "d2 d2 o",
		"c3 c3 i", "c3 c3a o",
		"c3 c3b o", "v3 c3b i", "v3 v1 i", "v3 d3b o", "d3 d3b i", "d3 d3 o"}));
}

// A loop with a one-step body (condition at 2, body at 3) and a second loop
// right after it (condition at 4, body at 5): the body's step hands its
// done token back to d1, the done place before its condition, as a longer
// body's last step does, because the second loop's condition cell waits for
// d3.  The second body of one step keeps its own done place.
TEST_F(LcNet, ShortLoopBodyBeforeALoopGoesBack)
{
	build({{"x\n", "", "xa1", 1},
	       {"cmp", ">=", "cmp", 2, 0, 0, 0, 1, 0, 1},
	       {"x\n", "", "xa2", 3, 1, 0, 0, 1, 0, 1},
	       {"cmp", ">=", "cmp1", 4, 0, 0, 0, 2, 0, 2},
	       {"x\n", "", "xa3", 5, 1, 0, 0, 2, 0, 2}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c1 c1 i", "c1 c1a o",
		"c1 c1b o", "v1 c1b i", "v1 v1 i", "v1 d1b o", "d1 d1b i", "d1 d1 o",
		"c3 c3 i", "c3 c3a o",
		"c3 c3b o", "v3 c3b i", "v3 v1 i", "v3 d3b o", "d3 d3b i", "d3 d1 o",
		"c5 c5 i", "c5 c5a o",
		"c5 c5b o", "v5 c5b i", "v5 v1 i", "v5 d5b o", "d5 d5b i", "d5 d5 o"}));
}

// An if/else: the then-branch (path 1) ends at step 2, the else-branch
// (path 2) goes on at step 3; every branch step ends in its own done place.
// Then the branch joins: one per path, at the path's last step (j2_1 from
// d2_1, j3_2 from d3_2), both into d3, the done place of the if's last
// step, which the cell of step 4 waits for.
TEST_F(LcNet, BranchNamesBranchEndAndJoins)
{
	build({{"cmp", "==", "cmp", 1, 0, 0, 0},
	       {"x\n", "", "xa1", 2, 1, 1, 1, 0, 0, 1},
	       {"x\n", "", "xa2", 2, 1, 2, 1, 0, 0, 1},
	       {"z\n", "", "za", 3, 1, 2, 1, 0, 0, 1},
	       {"w\n", "", "wa", 4, 1, 0, 0, 0, 0, 1}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c2_1 c2_1 i", "c2_1 c2_1a o",
		"c2_1 c2_1b o", "v2_1 c2_1b i", "v2_1 v1 i", "v2_1 d2_1b o", "d2_1 d2_1b i",
		"d2_1 d2_1 o",
		"c2_2 c2_2 i", "c2_2 c2_2a o",
		"c2_2 c2_2b o", "v2_2 c2_2b i", "v2_2 v1 i", "v2_2 d2_2b o", "d2_2 d2_2b i",
		"d2_2 d2_2 o",
		"c3_2 c3_2 i", "c3_2 c3_2a o",
		"c4 c4 i", "c4 c4a o",
		"j2_1 d2_1 i", "j2_1 d3 o",
		"j3_2 d3_2 i", "j3_2 d3 o"}));
}

// The branch joins alone (the elements of the transitions j...), in two
// lists where the ordinary rule (one join per branch, from the done place
// of its last step into the if's end) must not apply as it stands:
// - the then-branch is a fork (e, f at step 2, fork branches 1 and 2): the
//   fork's join cell in the global control net closes the branch and hands
//   over to the if's end, so only the else-branch gets a join (j2_2);
// - an if whose then-branch holds a loop (condition at 3, body at 4, loop
//   end 5) and whose else-branch holds an if B with a branch ending at
//   step 4, the loop's last body step: that branch (path 3) is not in the
//   loop and joins into the end of B, d4 (not into d2, the place before the
//   loop's condition); the loop's branch gets no join (the loop's exit ends
//   it), and B's comparison is no step of a branch.
TEST_F(LcNet, BranchJoinsOfForksAndOfBranchesBesideALoop)
{
	auto joins = [] {
		net j;
		for (const std::string& e : elements())
			if (e[0] == 'j')
				j.push_back(e);
		return j;
	};
	build({{"cmp", "==", "cmp", 1, 0, 0, 0},
	       {"e\n", "+\n", "ea", 2, 1, 1, 1, 0, 1, 1},
	       {"f\n", "-\n", "fa", 2, 2, 1, 1, 0, 2, 1},
	       {"y\n", "", "ya", 2, 1, 2, 1, 0, 0, 1},
	       {"w\n", "", "wa", 3}});
	create_lc_net(a_start);
	EXPECT_EQ(joins(), (net{"j2_2 d2_2 i", "j2_2 d2 o"}));

	engine_reset();
	tagt = "m_\n";
	tagp = "m_\n";
	build({{"cmp", "==", "cmp", 1, 0, 0, 0},
	       {"k\n", "", "ka", 2, 1, 1, 1, 0, 0, 1},
	       {"cmp", "<", "cmp1", 3, 0, 1, 1, 1, 0, 2},
	       {"x\n", "", "xa", 4, 1, 1, 1, 1, 0, 2},
	       {"cmp", "==", "cmp2", 2, 0, 2, 1, 0, 0, 3},
	       {"y\n", "", "ya", 3, 1, 3, 2, 0, 0, 3},
	       {"u\n", "", "ua", 4, 1, 3, 2, 0, 0, 3},
	       {"v\n", "", "va", 3, 1, 4, 2, 0, 0, 3},
	       {"z\n", "", "za", 5}});
	create_lc_net(a_start);
	EXPECT_EQ(joins(), (net{"j4_3 d4_3 i", "j4_3 d4 o", "j3_4 d3_4 i", "j3_4 d4 o"}));
}

// x and y end their branches at step 2: each reports alone into its own
// step's done place (d2_1, d2_2), which the branch joins j2_1 and j2_2 move
// into d2, the if's end; the select of w's first writer at step 3 ends in
// its own done place d3 (no branch-end state carries over into it).
TEST_F(LcNet, BranchStepsKeepTheirOwnDonePlaces)
{
	build({{"cmp", ">=", "cmp", 1, 0, 0, 0},
	       {"x\n", "", "xa", 2, 1, 1, 1, 0, 0, 1},
	       {"y\n", "", "ya", 2, 1, 2, 1, 0, 0, 1},
	       {"w\n", "", "wa1", 3},
	       {"w\n", "", "wa2", 4}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{
		"c2_1 c2_1 i", "c2_1 c2_1a o",
		"c2_2 c2_2 i", "c2_2 c2_2a o",
		"c3 c3 i", "c3 c3a o",
		"c3 c3b o", "v3 c3b i", "v3 v1 i", "v3 d3b o", "d3 d3b i", "d3 d3 o",
		"c4 c4 i", "c4 c4a o",
		"c4 c4b o", "v4 c4b i", "v4 v1 i", "v4 d4b o", "d4 d4b i", "d4 d4 o",
		"j2_1 d2_1 i", "j2_1 d2 o",
		"j2_2 d2_2 i", "j2_2 d2 o"}));
	EXPECT_EQ(a_start->next->done, "d2_1");
	EXPECT_EQ(a_start->next->next->done, "d2_2");
}

// A join inside a loop body whose last step is the branch's step returns
// to the loop's condition: t = loopstart - 1, written 'd0' for 0.
TEST_F(LcNet, JoinAtTheEndOfALoopGoesBackToTheCondition)
{
	build({{"cmp", ">=", "cmp", 1, 0, 0, 0, 1, 0, 1},
	       {"cmp", "==", "cmp1", 2, 0, 0, 0, 1, 0, 1},
	       {"x\n", "", "xa", 3, 1, 1, 1, 1, 0, 2},
	       {"y\n", "", "ya", 3, 1, 2, 1, 1, 0, 2}});
	create_lc_net(a_start);
	// Step groups: 1 (alone: nothing), 2 (alone: nothing), 3 path 1, 3 path 2.
	// Joins at each branch's last step 3: loop bounds 1 and find_endcnct = 4,
	// k = 3 = loopend - 1, so t = 0.
	EXPECT_EQ(elements(), (net{
		"c3_1 c3_1 i", "c3_1 c3_1a o",
		"c3_2 c3_2 i", "c3_2 c3_2a o",
		"j3_1 d3_1 i", "j3_1 d0 o",
		"j3_2 d3_2 i", "j3_2 d0 o"}));
}

// A comparison that shares its step and fork with another record counts a
// slot; fork parts follow the step number.  The comparison reports through
// its outcome places, so x is step 1's only reporter (done place d1); y and
// z both report to step 2 of fork 2, joined by d2_2.
TEST_F(LcNet, ComparisonSharingItsStepAndForkNames)
{
	build({{"cmp", ">=", "cmp", 1, 0, 0, 0, 0, 0, 0},
	       {"x\n", "", "xa", 1},
	       {"y\n", "", "ya", 2, 1, 0, 0, 0, 2, 0},
	       {"z\n", "", "za", 2, 1, 0, 0, 0, 2, 0}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o", "c1 c1b o",
	                           "c2_2 c2_2 i", "c2_2 c2_2a o", "c2_2 c2_2b o",
	                           "d2_2 d2_2a i", "d2_2 d2_2b i", "d2_2 d2_2 o"}));
	EXPECT_EQ(a_start->done, "");
	EXPECT_EQ(a_start->next->done, "d1");
	EXPECT_EQ(a_last->done, "d2_2b");
}

// Two comparisons with the same operator share a target ("cmp"), a fn and
// unit 0, but no register: no select.  (They counted as a shared register,
// which took one slot per record of their step groups, and step 1, where
// the first comparison shares its step with the copy x, got no element.)
// Step 1 has a slot for each (the comparison's, as it shares its step),
// step 2's comparison alone reads c2 itself.
TEST_F(LcNet, TwoEqualComparisonsAreNoSharedRegister)
{
	build({{"cmp", ">=", "cmp", 1, 0, 0, 0, 0, 0, 0},
	       {"x\n", "", "xa", 1},
	       {"cmp", ">=", "cmp1", 2, 0},
	       {"y\n", "", "ya", 3}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o", "c1 c1b o", "c3 c3 i", "c3 c3a o"}));
}

// More than 26 slots and more than 20 single writers in one step group:
// the letters go on past 'z' and every done place is built.
TEST_F(LcNet, ManySlotsInOneStep)
{
	for (int i = 0; i < 30; i++) {
		assign_store(&a_start, &a_last);
		a_last->lhs = "v" + std::to_string(i) + "\n";
		a_last->trans = "v" + std::to_string(i) + "a";
		a_last->cnct = 1;
		a_last->fu = 1;
	}
	build({{"x\n", "", "xa1", 1}, {"x\n", "", "xa2", 2}});
	create_lc_net(a_start);
	net n = elements();
	ASSERT_EQ(n.size(), 68u + 8u);
	EXPECT_EQ(n[26], "c1 c1z o");
	EXPECT_EQ(n[27], "c1 c1{ o");
	EXPECT_EQ(n[31], "c1 c1\x7f o");   // slot 30, letter 97 + 30
	EXPECT_EQ(n[32], "c1 c1\x80 o");   // the select slot, letter 97 + 31
	EXPECT_EQ(n[36], "d1 d1a i");
	EXPECT_EQ(n[65], "d1 d1~ i");      // the 30th single writer
	EXPECT_EQ(n[66], "d1 d1\x80 i");
	EXPECT_EQ(n[67], "d1 d1 o");
}

// The builder names its elements with the tags in force and leaves them as
// they are, with pipelining on too (the pipelined build sets them after).
TEST_F(LcNet, KeepsTheTags)
{
	build({{"y\n", "", "ya", 1}});
	PIPEON = 2;
	create_lc_net(a_start);
	ASSERT_NE(lc_start, nullptr);
	EXPECT_EQ(lc_start->tagt(), "m_\n");
	EXPECT_EQ(tagt, "m_\n");
	EXPECT_EQ(tagp, "m_\n");
}

// The element builders' names: N(k) with two digits and full decimal from
// 100, path and fork parts, the loop-back place without a number for 0,
// the branch join j{k}{p}{f} with the place 'd0'.
TEST_F(LcNet, ElementNames)
{
	passignassign(12, "c", "c", 2, 1, 'o', 1, 2);
	passignassign(100, "d", "d", 0, 0, 'i', 0, 0);
	passignassignlp(5, 0, "d", "d", 'o', 1, 2);
	passignassignlp(5, 12, "d", "d", 'o', 1, 0);
	vassignassign(3, "v", 12, 'i', 0, 0);
	create_jn_in(7, 'i', 2, 0);
	create_jn_out(7, 0, 'o', 2, 1);
	EXPECT_EQ(elements(), (net{"c12_1_2 c12_1_2c o", "d100 d100 i", "d5_1_2 d_2 o",
		"d5_1 d12 o", "v3 v12 i", "j7_2 d7_2 i", "j7_2_1 d0_1 o"}));
}

// Names with numbers of many digits, one after another for different
// steps, paths and forks: each arc carries its own step's numbers, never
// those of the arc before it.  The slot letters go on past 'z' ('a' + 27
// is '|').  A branch join's place takes only the fork part.
TEST_F(LcNet, ElementNamesOfWideNumbersArcAfterArc)
{
	passignassign(12345, "c", "c", 0, 1, 'o', 10, 11);
	passignassign(12345, "v", "d", 27, 1, 'o', 10, 0);
	passignassign(12345, "d", "d", 0, 0, 'i', 10, 11);
	passignassign(1234, "c", "c", 1, 1, 'o', 0, 0);
	passignassign(1, "c", "c", 2, 1, 'o', 23, 0);
	passignassign(12, "c", "c", 3, 1, 'o', 3, 0);
	vassignassign(12, "v", 2147483647, 'i', 3, 0);
	passignassignlp(99999, 100000, "d", "d", 'o', 0, 45);
	create_jn_in(100, 'i', 12, 13);
	create_jn_out(100, 100000, 'o', 12, 13);
	EXPECT_EQ(elements(), (net{"c12345_10_11 c12345_10_11a o", "v12345_10 d12345_10| o",
		"d12345_10_11 d12345_10_11 i", "c1234 c1234b o", "c1_23 c1_23c o",
		"c12_3 c12_3d o", "v12_3 v2147483647 i", "d99999_45 d100000_45 o",
		"j100_12_13 d100_12_13 i", "j100_12_13 d100000_13 o"}));
}

// The walk's progress lines: for each record the slots counted so far in
// its step, "l1cn++=n" after a copy, "info->fn=<fn> l3cn++=n" after an
// operation; none after a comparison.  Here a = b + c and d = e take one
// slot each at step 1, x = a - d one at step 2, and the comparison at step 3
// reads the step's start place itself.
TEST_F(LcNet, ProgressLinesCountTheSlots)
{
	build({{"a\n", "+\n", "aa", 1}, {"d\n", "", "da", 1}, {"x\n", "-\n", "xa", 2},
	       {"cmp", "<\n", "cmpa", 3}});
	testing::internal::CaptureStdout();
	create_lc_net(a_start);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
		  "info->fn=+ l3cn++=1\nl1cn++=2\ninfo->fn=- l3cn++=1\n");
}

// test_mux_samefnrg compares targets and fn texts exactly up to their
// newline and counts r's own record: a target 'xy' is not x's.
TEST_F(LcNet, SharedRegisterTestComparesWholeTexts)
{
	build({{"x\n", "+\n", "xa", 1},
	       {"xy\n", "+\n", "xya", 2},
	       {"x\n", "+\n", "xa", 3, 2},   // another adder
	       {"y\n", "+\n", "ya", 4},
	       {"y\n", "+\n", "ya", 5},
	       {"z\n", "", "za1", 6},
	       {"z\n", "", "za2", 7}});
	auto at = [](int i) {
		assign* r = a_start;
		while (i-- > 0)
			r = r->next;
		return r;
	};
	EXPECT_EQ(test_mux_samefnrg(at(0)), 0);  // x on adder 1 once
	EXPECT_EQ(test_mux_samefnrg(at(1)), 0);
	EXPECT_EQ(test_mux_samefnrg(at(3)), 1);  // y twice on adder 1
	EXPECT_EQ(test_mux_samefnrg(at(4)), 1);
	EXPECT_EQ(test_mux_samefnrg(at(5)), 0);  // copies have no fn
}

// chktsklhs counts the targets equal to the second output and the second
// outputs equal to it (exactly); from 2 on it registers the name.  A call
// without a second output registers nothing.
TEST_F(LcNet, SecondOutputCount)
{
	build({{"p\n", "tk", "pa", 1, 1, 0, 0, 0, 0, 0, "q\n"},
	       {"qq\n", "", "qqa", 2},
	       {"r\n", "tk", "ra", 3, 1, 0, 0, 0, 0, 0, "q\n"},
	       {"s\n", "tk", "sa", 4}});
	EXPECT_EQ(chktsklhs(a_start), 2);
	ASSERT_NE(lhs_start, nullptr);
	EXPECT_EQ(lhs_start->name, "q\n");
	EXPECT_EQ(lhs_start->ival1, 1);
	EXPECT_EQ(chktsklhs(a_last), 0);
	EXPECT_EQ(lhs_start->next, nullptr);
}

TEST_F(LcNet, SecondOutputWrittenOnceIsNotRegistered)
{
	build({{"p\n", "tk", "pa", 1, 1, 0, 0, 0, 0, 0, "q\n"}, {"qq\n", "", "qqa", 2}});
	EXPECT_EQ(chktsklhs(a_start), 1);
	EXPECT_EQ(lhs_start, nullptr);
}

// A comparison that ends the list has no record after it: it is taken as a
// loop condition, and nothing reads past the list.
TEST_F(LcNet, ComparisonAtTheEndOfTheList)
{
	build({{"x\n", "", "xa", 1}, {"cmp", ">=", "cmp", 2, 0, 0, 0, 1, 0, 1}});
	create_lc_net(a_start);
	EXPECT_EQ(elements(), (net{"c1 c1 i", "c1 c1a o"}));
}

// The worked example with a second writer of d and a task call at step 2,
// written to outlc: every name padded to 13 - W (W = name + tag), then
// "i"/"o", "c", blank mark, blank ini, no fn, blank cncr.  The call takes
// the slot c2b and reports beside x: d2a, d2b, joined by d2.
TEST_F(LcNet, OutlcOfTheWorkedExample)
{
	task("tk", 1, 1);
	build({{"a\n", "+\n", "aa", 1}, {"d\n", "", "da1", 1}, {"x\n", "-\n", "xa", 2},
	       {"q\n", "tk", "qa", 2}, {"d\n", "", "da2", 3}});
	create_lc_net(a_start);

	workdir w;
	std::filesystem::path old = std::filesystem::current_path();
	std::filesystem::current_path(w.path());
	gen_lc_file("outlc");
	std::filesystem::current_path(old);

	auto sp = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
	auto line = [&](const std::string& t, const std::string& p, const char* io) {
		return t + sp(13 - static_cast<int>(t.size())) + p + sp(13 - static_cast<int>(p.size()))
			+ io + sp(12) + "c" + sp(12) + sp(39) + "\n";
	};
	std::string want = "//local control net output\n"
		"trans" + sp(8) + "place" + sp(8) + "i/o" + sp(10) + "d/c" + sp(10) + "ini" + sp(10) + "\n"
		+ line("m_c1", "m_c1", "i") + line("m_c1", "m_c1a", "o") + line("m_c1", "m_c1b", "o")
		+ line("m_c1", "m_c1c", "o") + line("m_v1", "m_c1c", "i") + line("m_v1", "m_v1", "i")
		+ line("m_v1", "m_d1c", "o") + line("m_d1", "m_d1a", "i") + line("m_d1", "m_d1c", "i")
		+ line("m_d1", "m_d1", "o")
		+ line("m_c2", "m_c2", "i") + line("m_c2", "m_c2a", "o") + line("m_c2", "m_c2b", "o")
		+ line("m_d2", "m_d2a", "i") + line("m_d2", "m_d2b", "i") + line("m_d2", "m_d2", "o")
		+ line("m_c3", "m_c3", "i") + line("m_c3", "m_c3a", "o")
		+ line("m_c3", "m_c3b", "o") + line("m_v3", "m_c3b", "i") + line("m_v3", "m_v1", "i")
		+ line("m_v3", "m_d3b", "o") + line("m_d3", "m_d3b", "i") + line("m_d3", "m_d3", "o");
	EXPECT_EQ(w.read("outlc"), want);
}

} // namespace
