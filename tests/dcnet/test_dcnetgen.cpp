// The global control net walk and its cells on hand-made scheduled lists.
// Every expected net below is worked by hand from the walk's case tables and
// the cell rules; each element is written as
//   <transition tag><trans> <place tag><place> <io> <step>
// with a task element's place tag carrying the task number (t2_o3).
#include "engine/core/globals.h"
#include "engine/dcnet/dccell.h"
#include "engine/dcnet/dcdmcell.h"
#include "engine/dcnet/dcnetgen.h"
#include "engine/dcnet/dcutil.h"

#include "common/tstring.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

struct rec {
	const char* lhs;
	const char* fn;
	int cnct, step, path, level, loop, fork, cmp;
};

std::string tag_name(std::string_view tag, int taskno, std::string_view name)
{
	std::string t = text_of(tag, '\n');
	std::string s;
	if (!t.empty()) {
		s += t[0];
		if (taskno > 0)
			s += std::to_string(taskno);
		s += t.substr(1);
	}
	return s + text_of(name, '\n');
}

std::vector<std::string> render(const passigns* list)
{
	std::vector<std::string> out;
	for (const passigns* e = list; e; e = e->next)
		out.push_back(tag_name(e->tagt(), 0, e->trans) + " " +
		              tag_name(e->tagp(), e->taskno, e->place) + " " +
		              (e->io == 'i' ? "i" : "o") + " " + std::to_string(e->step));
	return out;
}

// The four elements of a plain main-module cell dc{N} at step N: o{A} and
// d{B} into dc{N}, dc{N} into c{N} and o{O}.  The o-input carries the
// record's step, which is N for these records.
std::vector<std::string> plain_cell(const std::string& N, const std::string& A,
                                    const std::string& B, const std::string& O)
{
	return {"m_dc" + N + " m_o" + A + " i " + N, "m_dc" + N + " m_d" + B + " i " + N,
	        "m_dc" + N + " m_c" + N + " o " + N, "m_dc" + N + " m_o" + O + " o " + N};
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more)
{
	to.insert(to.end(), more.begin(), more.end());
}

class DcNet : public ::testing::Test {
protected:
	void SetUp() override
	{
		engine_reset();
		tagt = "m_\n";
		tagp = "m_\n";
	}
	void TearDown() override { engine_reset(); }

	void build(std::initializer_list<rec> recs)
	{
		for (const rec& r : recs)
			add(r);
	}
	void add(const rec& r)
	{
		assign_store(&a_start, &a_last);
		a_last->lhs = r.lhs;
		a_last->fn = r.fn;
		a_last->cnct = r.cnct;
		a_last->step = r.step;
		a_last->path = r.path;
		a_last->level = r.level;
		a_last->loop = r.loop;
		a_last->fork = r.fork;
		a_last->cmp = r.cmp;
	}
};

} // namespace

// A while loop of three body steps, its condition at step 2, nothing after
// the loop (E = 5): the condition cell "cmplp" waits for o1/d1; the first body
// cell "lp2" for the comparison's true place ca1; the last body cell "lp1"
// returns its token to o1 (the loop's predecessor, L - 1); the list ends in
// the loop, so the exit cell "lpe" dc6 (inputs o{L} = o2 with step 2 and
// cb1, outputs d6, o6) is built and the first cell "fi2" takes o6 and d6.
TEST_F(DcNet, WhileLoopOfThreeBodyStepsEndingTheModule)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", ">=", 2, 2, 0, 0, 1, 0, 1},
	       {"x\n", "+\n", 3, 3, 0, 0, 1, 0, 1},
	       {"y\n", "+\n", 4, 4, 0, 0, 1, 0, 1},
	       {"z\n", "", 5, 5, 0, 0, 1, 0, 1}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o6 i 1", "m_dc1 m_d6 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3",
		"m_dc4 m_o3 i 4", "m_dc4 m_d3 i 4", "m_dc4 m_c4 o 4", "m_dc4 m_o4 o 4",
		"m_dc5 m_o4 i 5", "m_dc5 m_d4 i 5", "m_dc5 m_c5 o 5", "m_dc5 m_o1 o 5",
		"m_dc6 m_o2 i 2", "m_dc6 m_cb1 i 6", "m_dc6 m_d6 o 6", "m_dc6 m_o6 o 6"}));
	std::vector<std::string> labels;
	for (const passigns* e = dc_start; e; e = e->next)
		labels.push_back(std::string(e->cfun()));
	EXPECT_EQ(labels[0], "fi2o");
	EXPECT_EQ(labels[5], "cmplpd");
	EXPECT_EQ(labels[9], "lp2d");
	EXPECT_EQ(labels[14], "lp3c");
	EXPECT_EQ(labels[19], "lp1g");
	EXPECT_EQ(labels[20], "lpeo");
	EXPECT_EQ(cmpcntr, 1);
	EXPECT_EQ(forkmaxcnct, 6);
	EXPECT_EQ(dc_last->place, "o6");
	EXPECT_EQ(jn_start, nullptr);
}

// A loop of a single body step followed by one more step: the first step
// after the loop ("oll") gets, since the loop is shorter than three steps,
// the dummy cell "dmc1" ddc3 that hands the body's token back to o1/d1 (c - 3
// = 1), and then the cell dc4 with the loop's o{L} and the false place cb1.
TEST_F(DcNet, FirstStepAfterAShortLoopGetsTheDummyCell)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", ">=", 2, 2, 0, 0, 1, 0, 1},
	       {"x\n", "+\n", 3, 3, 0, 0, 1, 0, 1},
	       {"y\n", "", 4, 3, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o4 i 1", "m_dc1 m_d4 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3",
		"m_ddc3 m_o3 i 4", "m_ddc3 m_d3 i 0", "m_ddc3 m_d1 o 0", "m_ddc3 m_o1 o 0",
		"m_dc4 m_o2 i 3", "m_dc4 m_cb1 i 4", "m_dc4 m_c4 o 4", "m_dc4 m_o4 o 4"}));
	EXPECT_EQ(dc_start->next->next->next->next->next->next->next->next->next->next->next->next->cfun(), "dmc1");
}

// Two short loops in a row, each followed by a step: the cell after a loop
// ("oll") waits for the loop's o{L} and the false place of the loop's own
// comparison, by its number in list order: cb1 after the first loop, cb2
// after the second (z's record carries cmp 1, which the exit once took).
// Each loop body of one step hands its token back through the dummy cell
// ddc{c-1} (to o1/d1 for the loop at 2, to o4/d4 for the loop at 5).
TEST_F(DcNet, ExitOfTheSecondLoopTakesItsOwnOutcome)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", ">=", 2, 2, 0, 0, 1, 0, 1},
	       {"x\n", "+\n", 3, 3, 0, 0, 1, 0, 1},
	       {"b\n", "", 4, 4, 0, 0, 0, 0, 1},
	       {"cmp", ">=", 5, 5, 0, 0, 2, 0, 1},
	       {"y\n", "+\n", 6, 6, 0, 0, 2, 0, 1},
	       {"z\n", "", 7, 7, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o7 i 1", "m_dc1 m_d7 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3",
		"m_ddc3 m_o3 i 4", "m_ddc3 m_d3 i 0", "m_ddc3 m_d1 o 0", "m_ddc3 m_o1 o 0",
		"m_dc4 m_o2 i 4", "m_dc4 m_cb1 i 4", "m_dc4 m_c4 o 4", "m_dc4 m_o4 o 4",
		"m_dc5 m_o4 i 5", "m_dc5 m_d4 i 5", "m_dc5 m_c5 o 5", "m_dc5 m_o5 o 5",
		"m_dc6 m_o5 i 6", "m_dc6 m_ca2 i 6", "m_dc6 m_c6 o 6", "m_dc6 m_o6 o 6",
		"m_ddc6 m_o6 i 7", "m_ddc6 m_d6 i 0", "m_ddc6 m_d4 o 0", "m_ddc6 m_o4 o 0",
		"m_dc7 m_o5 i 7", "m_dc7 m_cb2 i 7", "m_dc7 m_c7 o 7", "m_dc7 m_o7 o 7"}));
}

// Two loops with no statement between them: condition at 2 with a one-step
// body at 3, condition at 4 with body 5 and 6, then z at 7.  The first
// loop's exit cell ddc4 ("lpx", built before the cell of step 4) waits for
// o2 and cb1 and writes d3 and o3, the places the second condition cell
// dc4 waits for, as the second loop's last cell dc6 hands back (o3, L - 1).
// So the one-step body dc3 does not hand back through a dummy cell ddc3
// reading o3/d3: it writes o1 itself, as a longer body's last cell does.
// The cell after the second loop, dc7, waits for o4 and cb2.
TEST_F(DcNet, LoopRightAfterALoop)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", ">=", 2, 2, 0, 0, 1, 0, 1},
	       {"x\n", "+\n", 3, 3, 0, 0, 1, 0, 1},
	       {"cmp", ">=", 4, 4, 0, 0, 2, 0, 2},
	       {"y\n", "+\n", 5, 5, 0, 0, 2, 0, 2},
	       {"k\n", "+\n", 6, 6, 0, 0, 2, 0, 2},
	       {"z\n", "", 7, 7, 0, 0, 0, 0, 2}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o7 i 1", "m_dc1 m_d7 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o1 o 3",
		"m_ddc4 m_o2 i 4", "m_ddc4 m_cb1 i 0", "m_ddc4 m_d3 o 0", "m_ddc4 m_o3 o 0",
		"m_dc4 m_o3 i 4", "m_dc4 m_d3 i 4", "m_dc4 m_c4 o 4", "m_dc4 m_o4 o 4",
		"m_dc5 m_o4 i 5", "m_dc5 m_ca2 i 5", "m_dc5 m_c5 o 5", "m_dc5 m_o5 o 5",
		"m_dc6 m_o5 i 6", "m_dc6 m_d5 i 6", "m_dc6 m_c6 o 6", "m_dc6 m_o3 o 6",
		"m_dc7 m_o4 i 7", "m_dc7 m_cb2 i 7", "m_dc7 m_c7 o 7", "m_dc7 m_o7 o 7"}));
}

// A fork of two branches (e, f) at step 3 inside the then-branch (path 1)
// of the if at step 2, the else-branch y at step 3.  The fork's first cell
// dc3_1 waits for o2 and ca1 and starts both fork branches (c3_1_1,
// c3_1_2; the fork cells' outputs carry the branch's path, then the fork
// branch); the join cell ddc3_1 waits for o3_1_{f} and d3_1_{f} of both
// (its first inputs with step J + 1 = 4).  The two cases differ in what
// follows the fork in its branch:
// - x at step 4 goes on in the branch: the join writes d3_1 and o3_1,
//   where the branch's next cell dc4_1 waits; dc4_1, the branch's last
//   cell, hands over where the if ends (o4), as the else cell dc3_2 does;
// - nothing: the fork ends the branch, and the join hands over where the
//   if ends (d3, o3), as the branch join of the local control net does
//   for a branch that ends in an ordinary step.
TEST_F(DcNet, ForkInsideABranch)
{
	const std::vector<std::string> start = {
		"m_dc1 m_o{E} i 1", "m_dc1 m_d{E} i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3_1 m_o2 i 3", "m_dc3_1 m_ca1 i 3", "m_dc3_1 m_c3_1_1 o 3",
		"m_dc3_1 m_c3_1_2 o 3", "m_dc3_1 m_o3_1_1 o 3", "m_dc3_1 m_o3_1_2 o 3",
		"m_ddc3_1 m_o3_1_1 i 4", "m_ddc3_1 m_o3_1_2 i 4", "m_ddc3_1 m_d3_1_1 i 0",
		"m_ddc3_1 m_d3_1_2 i 0"};
	auto with_end = [&](const std::string& E) {
		std::vector<std::string> v;
		for (std::string e : start) {
			size_t at = e.find("{E}");
			if (at != std::string::npos)
				e.replace(at, 3, E);
			v.push_back(e);
		}
		return v;
	};

	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "==", 2, 2, 0, 0, 0, 0, 0},
	       {"e\n", "+\n", 3, 3, 1, 1, 0, 1, 1},
	       {"f\n", "-\n", 3, 3, 1, 1, 0, 2, 1},
	       {"x\n", "*\n", 4, 4, 1, 1, 0, 0, 1},
	       {"y\n", "", 3, 3, 2, 1, 0, 0, 1},
	       {"z\n", "", 5, 5, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> goes_on = with_end("5");
	append(goes_on, {"m_ddc3_1 m_d3_1 o 0", "m_ddc3_1 m_o3_1 o 0",
	                 "m_dc4_1 m_o3_1 i 4", "m_dc4_1 m_d3_1 i 4", "m_dc4_1 m_c4_1 o 4",
	                 "m_dc4_1 m_o4 o 4",
	                 "m_dc3_2 m_o2 i 3", "m_dc3_2 m_cb1 i 3", "m_dc3_2 m_c3_2 o 3",
	                 "m_dc3_2 m_o4 o 3"});
	append(goes_on, plain_cell("5", "4", "4", "5"));
	EXPECT_EQ(render(dc_start), goes_on);

	engine_reset();
	tagt = "m_\n";
	tagp = "m_\n";
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "==", 2, 2, 0, 0, 0, 0, 0},
	       {"e\n", "+\n", 3, 3, 1, 1, 0, 1, 1},
	       {"f\n", "-\n", 3, 3, 1, 1, 0, 2, 1},
	       {"y\n", "", 3, 3, 2, 1, 0, 0, 1},
	       {"z\n", "", 4, 4, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> ends = with_end("4");
	append(ends, {"m_ddc3_1 m_d3 o 0", "m_ddc3_1 m_o3 o 0",
	              "m_dc3_2 m_o2 i 3", "m_dc3_2 m_cb1 i 3", "m_dc3_2 m_c3_2 o 3",
	              "m_dc3_2 m_o3 o 3"});
	append(ends, plain_cell("4", "3", "3", "4"));
	EXPECT_EQ(render(dc_start), ends);
}

// An if at step 2 whose then-branch is x at 3 and whose else-branch opens
// with a loop (condition at 3, one-step body y at 4, loop end 5) followed by
// w at 5; z at 6 after the if.  The loop's condition cell waits, as a
// loop's condition always does, for the places of the step before it,
// here on the branch (o2_2, d2_2), which the body's dummy cell ddc4_2
// brings back; so the loop is entered through the entry cell ddc3_2
// ("lpn"), which waits for the if's step o2 and false outcome cb1 (step 2
// holds no other work: no d2) and writes d2_2, o2_2.  The first body cell
// dc4_2 waits for o3_2 and the loop's ca2; w's cell, the loop's exit, for
// o3_2 and cb2, and as the branch's last cell it hands over where the if
// ends (o5), as the then-branch's only cell dc3_1 does.
TEST_F(DcNet, LoopOpeningABranchIsEnteredThroughItsEntryCell)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "<", 2, 2, 0, 0, 0, 0, 1},
	       {"x\n", "+\n", 3, 3, 1, 1, 0, 0, 1},
	       {"cmp", "<", 3, 3, 2, 1, 1, 0, 2},
	       {"y\n", "+\n", 4, 4, 2, 1, 1, 0, 2},
	       {"w\n", "", 5, 5, 2, 1, 0, 0, 2},
	       {"z\n", "", 6, 6, 0, 0, 0, 0, 2}});
	create_dc_net(a_start);
	std::vector<std::string> want = plain_cell("1", "6", "6", "1");
	append(want, plain_cell("2", "1", "1", "2"));
	append(want, {"m_dc3_1 m_o2 i 3", "m_dc3_1 m_ca1 i 3", "m_dc3_1 m_c3_1 o 3",
	              "m_dc3_1 m_o5 o 3",
	              "m_ddc3_2 m_o2 i 3", "m_ddc3_2 m_cb1 i 0", "m_ddc3_2 m_d2_2 o 0",
	              "m_ddc3_2 m_o2_2 o 0",
	              "m_dc3_2 m_o2_2 i 3", "m_dc3_2 m_d2_2 i 3", "m_dc3_2 m_c3_2 o 3",
	              "m_dc3_2 m_o3_2 o 3",
	              "m_dc4_2 m_o3_2 i 4", "m_dc4_2 m_ca2 i 4", "m_dc4_2 m_c4_2 o 4",
	              "m_dc4_2 m_o4_2 o 4",
	              "m_ddc4_2 m_o4_2 i 5", "m_ddc4_2 m_d4_2 i 0", "m_ddc4_2 m_d2_2 o 0",
	              "m_ddc4_2 m_o2_2 o 0",
	              "m_dc5_2 m_o3_2 i 5", "m_dc5_2 m_cb2 i 5", "m_dc5_2 m_c5_2 o 5",
	              "m_dc5_2 m_o5 o 5"});
	append(want, plain_cell("6", "5", "5", "6"));
	EXPECT_EQ(render(dc_start), want);
}

// Steps the schedule leaves empty in a branch (a unit busy in the other
// branch).  The if at step 1: its then-branch x at 2; its else-branch
// starts only at step 3 (y), leaves step 4 empty and goes on at 5 (w); z at
// 6.  The else-branch's first cell dc3_2 waits for the comparison's step
// o1 and cb1, not for o2 (the rule of the first cell of a nested if's
// branch: the places of the comparison's step); w's cell dc5_2 follows the
// branch's step before it, o3_2 and d3_2, not o4_2.
TEST_F(DcNet, CellsOfABranchFollowItsOwnStepsAcrossEmptySteps)
{
	build({{"cmp", "<", 1, 1, 0, 0, 0, 0, 1},
	       {"x\n", "*\n", 2, 2, 1, 1, 0, 0, 1},
	       {"y\n", "*\n", 3, 3, 2, 1, 0, 0, 1},
	       {"w\n", "*\n", 5, 5, 2, 1, 0, 0, 1},
	       {"z\n", "", 6, 6, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> want = {
		"m_dc1 m_o6 i 1", "m_dc1 m_d6 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2_1 m_o1 i 2", "m_dc2_1 m_ca1 i 2", "m_dc2_1 m_c2_1 o 2", "m_dc2_1 m_o5 o 2",
		"m_dc3_2 m_o1 i 3", "m_dc3_2 m_cb1 i 3", "m_dc3_2 m_c3_2 o 3", "m_dc3_2 m_o3_2 o 3",
		"m_dc5_2 m_o3_2 i 5", "m_dc5_2 m_d3_2 i 5", "m_dc5_2 m_c5_2 o 5", "m_dc5_2 m_o5 o 5"};
	append(want, plain_cell("6", "5", "5", "6"));
	EXPECT_EQ(render(dc_start), want);
}

// A fork in the then-branch of an if (comparison at step 1) whose branches
// start at different steps: the else-branch's y holds the multiplier at
// step 2, so the fork branch that multiplies starts at 3 while the other
// starts at 2 (the fork's first step F).  The fork's cell dc2_1 waits for
// o1 and ca1 as the branch's first cell does, and hands the late branch
// the place o2_1_{f} (no c-place: the branch has no work at step 2); the
// late branch's first cell dc3_1_{f} waits for that place alone and writes
// c3_1_{f} and o3_1_{f}, which the join ddc3_1 takes with the other
// branch's o2_1_{f}.  The join hands over where the if ends (d3, o3).
// - The late branch is the fork's first (e at 3, f at 2): the first
//   branch's record builds dc2_1's inputs; dc2_1's outputs are put
//   together by kind, so c2_1_2 (built with f's cell) stays behind.
// - The late branch is the second (e at 2, f at 3): dc2_1 is e's ordinary
//   cell, and f's record adds the hand-over output.
// The join list has the later step first.
TEST_F(DcNet, ForkBranchStartingLaterThanItsFork)
{
	const std::vector<std::string> start = {
		"m_dc1 m_o4 i 1", "m_dc1 m_d4 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1"};
	const std::vector<std::string> rest = {
		"m_ddc3_1 m_d3 o 0", "m_ddc3_1 m_o3 o 0",
		"m_dc2_2 m_o1 i 2", "m_dc2_2 m_cb1 i 2", "m_dc2_2 m_c2_2 o 2", "m_dc2_2 m_o3 o 2"};

	build({{"cmp", "<", 1, 1, 0, 0, 0, 0, 0},
	       {"e\n", "*\n", 3, 3, 1, 1, 0, 1, 1},
	       {"f\n", "-\n", 2, 2, 1, 1, 0, 2, 1},
	       {"y\n", "*\n", 2, 2, 2, 1, 0, 0, 1},
	       {"z\n", "", 4, 4, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> first_late = start;
	append(first_late, {"m_dc2_1 m_o1 i 3", "m_dc2_1 m_ca1 i 2", "m_dc2_1 m_o2_1_1 o 2",
	                    "m_dc2_1 m_o2_1_2 o 2",
	                    "m_dc3_1_1 m_o2_1_1 i 3", "m_dc3_1_1 m_c3_1_1 o 3",
	                    "m_dc3_1_1 m_o3_1_1 o 3",
	                    "m_dc2_1 m_c2_1_2 o 2",
	                    "m_ddc3_1 m_o3_1_1 i 4", "m_ddc3_1 m_o2_1_2 i 4",
	                    "m_ddc3_1 m_d3_1_1 i 0", "m_ddc3_1 m_d2_1_2 i 0"});
	append(first_late, rest);
	append(first_late, plain_cell("4", "3", "3", "4"));
	EXPECT_EQ(render(dc_start), first_late);

	engine_reset();
	tagt = "m_\n";
	tagp = "m_\n";
	build({{"cmp", "<", 1, 1, 0, 0, 0, 0, 0},
	       {"e\n", "-\n", 2, 2, 1, 1, 0, 1, 1},
	       {"f\n", "*\n", 3, 3, 1, 1, 0, 2, 1},
	       {"y\n", "*\n", 2, 2, 2, 1, 0, 0, 1},
	       {"z\n", "", 4, 4, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> second_late = start;
	append(second_late, {"m_dc2_1 m_o1 i 2", "m_dc2_1 m_ca1 i 2", "m_dc2_1 m_c2_1_1 o 2",
	                     "m_dc2_1 m_o2_1_1 o 2", "m_dc2_1 m_o2_1_2 o 2",
	                     "m_dc3_1_2 m_o2_1_2 i 3", "m_dc3_1_2 m_c3_1_2 o 3",
	                     "m_dc3_1_2 m_o3_1_2 o 3",
	                     "m_ddc3_1 m_o3_1_2 i 4", "m_ddc3_1 m_o2_1_1 i 4",
	                     "m_ddc3_1 m_d3_1_2 i 0", "m_ddc3_1 m_d2_1_1 i 0"});
	append(second_late, rest);
	append(second_late, plain_cell("4", "3", "3", "4"));
	EXPECT_EQ(render(dc_start), second_late);
}

// A statement after an if without else, two levels down: the second item
// of a case (a chain of ifs: s == 0 at step 1, s == 1 at step 2 in the
// first comparison's else-branch, path 2) holds the if a != b (step 3,
// path 3, level 2) with z at 4 (path 5) and then y at 5 (path 3, level 2).
// y's cell follows the inner if's end at step 4: o4 (written by z's cell
// and by the skip cell of the false outcome) and d4 (the branch join's and
// the skip cell's), with no further part; it ends its item, so it hands
// over where the case ends (o5).  Before, a record below level 1 read o4_1
// and d4_1 (a level part), which nothing writes.
TEST_F(DcNet, StatementAfterAnInnerIfTwoLevelsDown)
{
	build({{"z\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "==", 1, 1, 0, 0, 0, 0, 0},
	       {"y\n", "", 2, 2, 1, 1, 0, 0, 1},
	       {"cmp", "==", 2, 2, 2, 1, 0, 0, 1},
	       {"cmp", "!=", 3, 3, 3, 2, 0, 0, 2},
	       {"z\n", "+\n", 4, 4, 5, 3, 0, 0, 2},
	       {"y\n", "-\n", 5, 5, 3, 2, 0, 0, 2},
	       {"cmp", "==", 3, 3, 4, 2, 0, 0, 2},
	       {"y\n", "*\n", 4, 4, 7, 3, 0, 0, 2},
	       {"z\n", "+\n", 6, 6, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> cell;
	for (const std::string& e : render(dc_start))
		if (e.rfind("m_dc5_3 ", 0) == 0)
			cell.push_back(e);
	EXPECT_EQ(cell, (std::vector<std::string>{"m_dc5_3 m_o4 i 5", "m_dc5_3 m_d4 i 5",
	                                          "m_dc5_3 m_c5_3 o 5", "m_dc5_3 m_o5 o 5"}));
}

// A comparison that opens an if at the step where a loop of another
// branch ends: case item 0 (path 1) holds a loop (condition at 3, body at
// 4, loop end 5); item 1 holds a case chain whose comparison t == 2 (step
// 5, path 8, the else-branch of t == 1 at step 4 on path 6, comparison 5)
// stands at that loop end.  Its cell is the else-branch's first: it waits
// for o4_6 and cb5 (the places of its parent's step on its path; that step
// holds no other work, so no d4_6), and, since it opens an if, hands over
// to its own branches through o5_8.  Before, the walk took it for the
// record after the loop, and its cell handed over to the case's end (o6),
// so its branches' cells waited for o5_8 in vain.
TEST_F(DcNet, ComparisonAtAnotherBranchsLoopEndOpensItsIf)
{
	build({{"y\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"r\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "==", 1, 1, 0, 0, 0, 0, 0},
	       {"k\n", "", 2, 2, 1, 1, 0, 0, 1},
	       {"cmp", "<", 3, 3, 1, 1, 1, 0, 2},
	       {"r\n", "*\n", 4, 4, 1, 1, 1, 0, 2},
	       {"k\n", "+\n", 4, 4, 1, 1, 1, 0, 2},
	       {"cmp", "==", 2, 2, 2, 1, 0, 0, 1},
	       {"cmp", "==", 3, 3, 3, 2, 0, 0, 2},
	       {"y\n", "*\n", 5, 5, 5, 3, 0, 0, 2},
	       {"cmp", "==", 4, 4, 6, 3, 0, 0, 2},
	       {"y\n", "+\n", 5, 5, 7, 4, 0, 0, 2},
	       {"cmp", "==", 5, 5, 8, 4, 0, 0, 2},
	       {"y\n", "-\n", 6, 6, 9, 5, 0, 0, 2},
	       {"y\n", "", 6, 6, 10, 5, 0, 0, 2}});
	create_dc_net(a_start);
	std::vector<std::string> cell;
	for (const std::string& e : render(dc_start))
		if (e.rfind("m_dc5_8 ", 0) == 0)
			cell.push_back(e);
	EXPECT_EQ(cell, (std::vector<std::string>{"m_dc5_8 m_o4_6 i 5", "m_dc5_8 m_cb5 i 5",
	                                          "m_dc5_8 m_c5_8 o 5", "m_dc5_8 m_o5_8 o 5"}));
}

// Two fork branches call one function, whose one unit the schedule gives
// v = sq(c) at the fork's first step 1 (branch 1) and w = sq(a) at 2
// (branch 2, late); w + v at 3 after the join.  Branch 1 ends at step 1,
// before branch 2 starts, so branch 2's first cell dc2_2 waits for branch
// 1's end, o1_1 and d1_1 (not for a hand-over from dc1, which would let
// both calls use the unit at once), branch 1's end leaves the join list,
// and the join ddc2 waits for branch 2 alone (o2_2, d2_2).
TEST_F(DcNet, LateForkBranchWaitsForTheBranchThatUsesItsUnit)
{
	build({{"v\n", "sq\n", 1, 1, 0, 0, 0, 1, 0},
	       {"w\n", "sq\n", 2, 2, 0, 0, 0, 2, 0},
	       {"w\n", "+\n", 3, 3, 0, 0, 0, 0, 0}});
	for (assign* r = a_start; r; r = r->next)
		r->fu = 1;
	create_dc_net(a_start);
	std::vector<std::string> want = {
		"m_dc1 m_o3 i 1", "m_dc1 m_d3 i 1", "m_dc1 m_c1_1 o 1", "m_dc1 m_o1_1 o 1",
		"m_dc2_2 m_o1_1 i 2", "m_dc2_2 m_d1_1 i 2", "m_dc2_2 m_c2_2 o 2", "m_dc2_2 m_o2_2 o 2",
		"m_ddc2 m_o2_2 i 3", "m_ddc2 m_d2_2 i 0", "m_ddc2 m_d2 o 0", "m_ddc2 m_o2 o 0"};
	append(want, plain_cell("3", "2", "2", "3"));
	EXPECT_EQ(render(dc_start), want);
}

// The same function in both branches of a fork, where the first call's
// branch goes on: v = sq(c) at 1 and v = v + a at 2 (branch 1), w = sq(a)
// at 2 (branch 2, late), y after the join at 3.  Branch 1's cell at step 2,
// dc2_1, fires once its step 1 (the first call) is done, so it starts
// branch 2 too: it writes c2_2 and o2_2, branch 2 has no cell of its own,
// and dc1 hands branch 2 nothing.  The join ddc2 waits for both branches'
// ends at step 2.  The outputs of dc2_1 are put together by kind.
TEST_F(DcNet, LateForkBranchIsStartedByTheCellAfterTheOtherBranchsUse)
{
	build({{"v\n", "sq\n", 1, 1, 0, 0, 0, 1, 0},
	       {"v\n", "+\n", 2, 2, 0, 0, 0, 1, 0},
	       {"w\n", "sq\n", 2, 2, 0, 0, 0, 2, 0},
	       {"y\n", "+\n", 3, 3, 0, 0, 0, 0, 0}});
	for (assign* r = a_start; r; r = r->next)
		r->fu = 1;
	create_dc_net(a_start);
	std::vector<std::string> want = {
		"m_dc1 m_o3 i 1", "m_dc1 m_d3 i 1", "m_dc1 m_c1_1 o 1", "m_dc1 m_o1_1 o 1",
		"m_dc2_1 m_o1_1 i 2", "m_dc2_1 m_d1_1 i 2", "m_dc2_1 m_c2_1 o 2", "m_dc2_1 m_c2_2 o 2",
		"m_dc2_1 m_o2_1 o 2", "m_dc2_1 m_o2_2 o 2",
		"m_ddc2 m_o2_1 i 3", "m_ddc2 m_o2_2 i 3", "m_ddc2 m_d2_1 i 0", "m_ddc2 m_d2_2 i 0",
		"m_ddc2 m_d2 o 0", "m_ddc2 m_o2 o 0"};
	append(want, plain_cell("3", "2", "2", "3"));
	EXPECT_EQ(render(dc_start), want);
}

// A loop whose condition is the module's first step (one-step body x at
// 2, loop end 3) and z at 3.  The module starts with the start cell ddc1
// ("lps"), which waits for the ring's last places o3, d3 and writes the
// step-0 places d and o (no number for step 0); the condition cell dc1
// waits for o and d, which the body's dummy cell ddc2 brings back too.  The
// body cell waits for o1 and ca1, z's cell (the loop's exit) for o1, cb1.
TEST_F(DcNet, LoopAtTheFirstStepHasItsOwnStartCell)
{
	build({{"cmp", "<", 1, 1, 0, 0, 1, 0, 1},
	       {"x\n", "+\n", 2, 2, 0, 0, 1, 0, 1},
	       {"z\n", "", 3, 3, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_ddc1 m_o3 i 1", "m_ddc1 m_d3 i 1", "m_ddc1 m_d o 0", "m_ddc1 m_o o 0",
		"m_dc1 m_o i 1", "m_dc1 m_d i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_ca1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_ddc2 m_o2 i 3", "m_ddc2 m_d2 i 0", "m_ddc2 m_d o 0", "m_ddc2 m_o o 0",
		"m_dc3 m_o1 i 3", "m_dc3 m_cb1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3"}));
}

// A loop inside a loop whose exit step is the outer body's last step
// (outer condition at 2, body 3 to 6, loop end 7; inner condition at 4,
// body 5, loop end 6): the cell after the inner loop (dc6, "oll") waits for
// the inner o4 and cb2, and hands the token back to the outer condition
// cell through o1 (L - 1 of the outer loop), as the last cell of the outer
// body; the one-step inner body returns through the dummy cell ddc5 to
// o3/d3.  After the outer loop, dc7 waits for o2 and cb1.
TEST_F(DcNet, ExitOfANestedLoopEndingTheOuterBody)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", ">=", 2, 2, 0, 0, 1, 0, 1},
	       {"b\n", "", 3, 3, 0, 0, 1, 0, 1},
	       {"cmp", ">=", 4, 4, 0, 0, 2, 0, 2},
	       {"x\n", "+\n", 5, 5, 0, 0, 2, 0, 2},
	       {"k\n", "+\n", 6, 6, 0, 0, 1, 0, 2},
	       {"z\n", "", 7, 7, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o7 i 1", "m_dc1 m_d7 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3",
		"m_dc4 m_o3 i 4", "m_dc4 m_d3 i 4", "m_dc4 m_c4 o 4", "m_dc4 m_o4 o 4",
		"m_dc5 m_o4 i 5", "m_dc5 m_ca2 i 5", "m_dc5 m_c5 o 5", "m_dc5 m_o5 o 5",
		"m_ddc5 m_o5 i 6", "m_ddc5 m_d5 i 0", "m_ddc5 m_d3 o 0", "m_ddc5 m_o3 o 0",
		"m_dc6 m_o4 i 6", "m_dc6 m_cb2 i 6", "m_dc6 m_c6 o 6", "m_dc6 m_o1 o 6",
		"m_dc7 m_o2 i 7", "m_dc7 m_cb1 i 7", "m_dc7 m_c7 o 7", "m_dc7 m_o7 o 7"}));
}

// A module of exactly two steps: "fi1" waits for od2/dd2, and after step 2
// ("nl3") the dummy cell "dmc4" turns o2/d2 into od2/dd2; its first element
// has step N + 1 = 3, the others 0.
TEST_F(DcNet, TwoStepModuleIsPaddedWithTheDummyCell)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"b\n", "", 2, 2, 0, 0, 0, 0, 0}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_od2 i 1", "m_dc1 m_dd2 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_ddc2 m_o2 i 3", "m_ddc2 m_d2 i 0", "m_ddc2 m_dd2 o 0", "m_ddc2 m_od2 o 0"}));
}

// The same two steps in a task: no dummy cell (the tag begins with 't'), and
// the cells keep the task's tags.
TEST_F(DcNet, TwoStepTaskHasNoDummyCell)
{
	tagt = "t_\n";
	tagp = "t_\n";
	Ptask = 1;
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"b\n", "", 2, 2, 0, 0, 0, 0, 0}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"t_dc1 t_od2 i 1", "t_dc1 t_dd2 i 1", "t_dc1 t_c1 o 1", "t_dc1 t_o1 o 1",
		"t_dc2 t_o1 i 2", "t_dc2 t_d1 i 2", "t_dc2 t_c2 o 2", "t_dc2 t_o2 o 2"}));
	EXPECT_EQ(text_of(tagt, '\n'), "t_");
}

// An if without else at step 10 whose branch runs through steps 11 to 13.
// Its false outcome goes to the skip cell ddc11_2 (the branch's first step,
// and the number 2 the else branch would have), built with the comparison:
// it waits for o10 (the comparison's step, at the top level: no path part)
// and cb1, and no done place, since step 10 holds only the comparison; it
// writes d13 and o13, the places the branch's last cell and its join fill.
// Its first element carries the branch's step, the others 0.
// Cell 11 ("nl1", after the comparison) waits for ca1; cells 12 and 13 are
// "nl3" cells of path 1 that go on along the branch: transition dc12_1,
// outputs c12_1 and o12_1 (pathend is 0).  Steps above 9 take two digits.
TEST_F(DcNet, CellTwelveInABranch)
{
	const char* names[] = {"", "v1\n", "v2\n", "v3\n", "v4\n", "v5\n", "v6\n", "v7\n", "v8\n", "v9\n"};
	for (int i = 1; i <= 9; i++)
		add({names[i], "", i, i, 0, 0, 0, 0, 0});
	add({"cmp", "==", 10, 10, 0, 0, 0, 0, 0});
	add({"x\n", "", 11, 11, 1, 1, 0, 0, 1});
	add({"y\n", "", 12, 12, 1, 1, 0, 0, 1});
	add({"z\n", "", 13, 13, 1, 1, 0, 0, 1});
	create_dc_net(a_start);

	std::vector<std::string> want = plain_cell("1", "13", "13", "1");
	for (int i = 2; i <= 9; i++)
		append(want, plain_cell(std::to_string(i), std::to_string(i - 1),
		                        std::to_string(i - 1), std::to_string(i)));
	append(want, plain_cell("10", "9", "9", "10"));
	append(want, {"m_ddc11_2 m_o10 i 11", "m_ddc11_2 m_cb1 i 0",
	              "m_ddc11_2 m_d13 o 0", "m_ddc11_2 m_o13 o 0"});
	append(want, {"m_dc11_1 m_o10 i 11", "m_dc11_1 m_ca1 i 11",
	              "m_dc11_1 m_c11_1 o 11", "m_dc11_1 m_o11_1 o 11"});
	// Cells 12 and 13 go on along path 1: they wait for the places of the
	// branch's step before (o11_1 and d11_1, o12_1 and d12_1), with no extra
	// done input; cell 13 ends the branch and the if, so its o-output is o13,
	// which the first cell waits for.
	append(want, {"m_dc12_1 m_o11_1 i 12", "m_dc12_1 m_d11_1 i 12",
	              "m_dc12_1 m_c12_1 o 12", "m_dc12_1 m_o12_1 o 12"});
	append(want, {"m_dc13_1 m_o12_1 i 13", "m_dc13_1 m_d12_1 i 13",
	              "m_dc13_1 m_c13_1 o 13", "m_dc13_1 m_o13 o 13"});
	EXPECT_EQ(render(dc_start), want);
}

// A nested if, both ifs without else.  Every cell of a branch after the
// branch's first step goes on along the branch, at any depth: it waits for
// o{k-1}_1 and d{k-1}_1 of its path (cell 4, the inner comparison after y's
// step, and cell 6 after z's step).  The inner comparison cell 4 ("cmpif1")
// lies on path 1 of the outer if, and the first cell of the inner branch
// (cell 5) waits for the comparison's step on that path, o4_1, and ca2 (the
// second comparison), with no done place, since step 4 holds only the
// comparison.  Cell 6 ends both branches, so its o-output is o6, which the
// first cell waits for.  Each if's false outcome goes to its skip cell,
// built with its comparison: ddc3_2 waits for o2 and cb1, ddc5_2 for o4_1
// and cb2, and both write d6 and o6, where the two branches end.
TEST_F(DcNet, LevelTwoCells)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "==", 2, 2, 0, 0, 0, 0, 0},
	       {"y\n", "", 3, 3, 1, 1, 0, 0, 1},
	       {"cmp", "==", 4, 4, 1, 1, 0, 0, 1},
	       {"z\n", "", 5, 5, 1, 2, 0, 0, 2},
	       {"w\n", "", 6, 6, 1, 2, 0, 0, 2}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o6 i 1", "m_dc1 m_d6 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_ddc3_2 m_o2 i 3", "m_ddc3_2 m_cb1 i 0", "m_ddc3_2 m_d6 o 0", "m_ddc3_2 m_o6 o 0",
		"m_dc3_1 m_o2 i 3", "m_dc3_1 m_ca1 i 3", "m_dc3_1 m_c3_1 o 3", "m_dc3_1 m_o3_1 o 3",
		"m_dc4_1 m_o3_1 i 4", "m_dc4_1 m_d3_1 i 4", "m_dc4_1 m_c4_1 o 4", "m_dc4_1 m_o4_1 o 4",
		"m_ddc5_2 m_o4_1 i 5", "m_ddc5_2 m_cb2 i 0", "m_ddc5_2 m_d6 o 0", "m_ddc5_2 m_o6 o 0",
		"m_dc5_1 m_o4_1 i 5", "m_dc5_1 m_ca2 i 5", "m_dc5_1 m_c5_1 o 5", "m_dc5_1 m_o5_1 o 5",
		"m_dc6_1 m_o5_1 i 6", "m_dc6_1 m_d5_1 i 6", "m_dc6_1 m_c6_1 o 6", "m_dc6_1 m_o6 o 6"}));
	EXPECT_EQ(cmpcntr, 2);
}

// A fork that ends the list at step 4 with one record per branch: the cell of
// branch 1 is dc4 (no fork digit: the branch does not go on from the record
// before it) with outputs c4_1, o4_1; the fork cell "fi" of branch 2 adds
// only c4_2 and o4_2 to dc4; both end a fork branch, so the join list holds
// o4_1 and o4_2 and the "dm3" join cell ddc4 (4, the last step of the fork's
// branches) waits for o4_1,
// o4_2, d4_1, d4_2 and fills d4, o4.  The fork reordering brings c4_2 next
// to c4_1.
TEST_F(DcNet, ForkEndingTheListGetsItsJoinCell)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"b\n", "", 2, 2, 0, 0, 0, 0, 0},
	       {"c\n", "", 3, 3, 0, 0, 0, 0, 0},
	       {"x\n", "", 4, 4, 0, 0, 0, 1, 0},
	       {"y\n", "", 4, 4, 0, 0, 0, 2, 0}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o4 i 1", "m_dc1 m_d4 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3 m_o2 i 3", "m_dc3 m_d2 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3",
		"m_dc4 m_o3 i 4", "m_dc4 m_d3 i 4", "m_dc4 m_c4_1 o 4", "m_dc4 m_c4_2 o 4",
		"m_dc4 m_o4_1 o 4", "m_dc4 m_o4_2 o 4",
		"m_ddc4 m_o4_1 i 5", "m_ddc4 m_o4_2 i 5", "m_ddc4 m_d4_1 i 0", "m_ddc4 m_d4_2 i 0",
		"m_ddc4 m_d4 o 0", "m_ddc4 m_o4 o 0"}));
	EXPECT_EQ(dc_last->place, "o4");
	EXPECT_EQ(jn_start, nullptr);  // forgotten at the end of the walk
}

// A fork region that closes where the record after it has a lower fork.
// Inside a loop whose last body step holds the fork (loop condition at 2,
// body 3 and 4, loop end 5): when q follows branch 2 at step 4 = loop end -
// 1, the join cell "dm1" ddc4 is built from the join list, which holds o4_1
// and o4_2 (branch 2 ends too: the record after it is outside the fork), and
// takes the token back to the loop's condition cell as the body's last cell
// would: o4_1, o4_2 (step 5), d4_1, d4_2 into d1 and o1 (loop start 2 - 1).
// Cell 4 is "lp3" (the fork keeps it from "lp1"), q after the loop is "oll"
// (loop of three steps: no dummy cell).  (The join cell used to read o4_1
// and d4_1 only and fill dd5 and od5, which nothing reads.)
TEST_F(DcNet, ForkClosingAtTheLastLoopStepGetsTheDm1JoinCell)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "<", 2, 2, 0, 0, 1, 0, 1},
	       {"p\n", "", 3, 3, 0, 0, 1, 0, 1},
	       {"x\n", "", 4, 4, 0, 0, 1, 1, 1},
	       {"y\n", "", 4, 4, 0, 0, 1, 2, 1},
	       {"q\n", "", 5, 5, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> want = plain_cell("1", "5", "5", "1");
	append(want, plain_cell("2", "1", "1", "2"));
	append(want, {"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3",
	              "m_dc4 m_o3 i 4", "m_dc4 m_d3 i 4", "m_dc4 m_c4_1 o 4", "m_dc4 m_c4_2 o 4",
	              "m_dc4 m_o4_1 o 4", "m_dc4 m_o4_2 o 4",
	              "m_ddc4 m_o4_1 i 5", "m_ddc4 m_o4_2 i 5", "m_ddc4 m_d4_1 i 0",
	              "m_ddc4 m_d4_2 i 0", "m_ddc4 m_d1 o 0", "m_ddc4 m_o1 o 0",
	              "m_dc5 m_o2 i 5", "m_dc5 m_cb1 i 5", "m_dc5 m_c5 o 5", "m_dc5 m_o5 o 5"});
	EXPECT_EQ(render(dc_start), want);
	const passigns* join = dc_start;
	for (int i = 0; i < 18; i++)
		join = join->next;
	EXPECT_EQ(join->cfun(), "dm1");
	EXPECT_EQ(jn_start, nullptr);
}

// Outside a loop the closing fork gets the join cell "dm2" ddc2 (2, the last
// step of its branches), which starts the step after the join: o2_1, o2_2,
// d2_1, d2_2 into d2 and o2, the inputs of cell 3.  (No join cell used to be
// built here, so d2 and o2 were read by dc3 and written by nothing.)
TEST_F(DcNet, ForkClosingOutsideALoopGetsAJoinCellIntoTheNextStep)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"x\n", "", 2, 2, 0, 0, 0, 1, 0},
	       {"y\n", "", 2, 2, 0, 0, 0, 2, 0},
	       {"z\n", "", 3, 3, 0, 0, 0, 0, 0}});
	create_dc_net(a_start);
	std::vector<std::string> want = plain_cell("1", "3", "3", "1");
	append(want, {"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2_1 o 2", "m_dc2 m_c2_2 o 2",
	              "m_dc2 m_o2_1 o 2", "m_dc2 m_o2_2 o 2",
	              "m_ddc2 m_o2_1 i 3", "m_ddc2 m_o2_2 i 3", "m_ddc2 m_d2_1 i 0",
	              "m_ddc2 m_d2_2 i 0", "m_ddc2 m_d2 o 0", "m_ddc2 m_o2 o 0"});
	append(want, plain_cell("3", "2", "2", "3"));
	EXPECT_EQ(render(dc_start), want);
}

// Branches of different lengths, each with two records in a step, and a
// second fork right after the first: branch 1 holds x1, x2 at step 1 and u
// at step 2, branch 2 holds y1, y2 at step 1.  Cell dc1 (case "fi2", branch
// 1) and the fork cell for y1 add c1_1, o1_1 and c1_2, o1_2; u's cell
// dc2_1 goes on from o1_1, d1_1 (the branch goes on: fork parts on its
// inputs).  The branch ends at the last record of its step: the join list
// gets o2_1 from u's cell and o1_2 from y1's (y2 follows y1 in its step),
// and reorderjn puts the higher step first, so the join cell dm2 ddc2 reads
// o2_1, o1_2, d2_1, d1_2 and fills d2, o2.  The second fork (v, w at step 3)
// has a join list of its own: the end of the list gives dm3 ddc3 with o3_1,
// o3_2, d3_1, d3_2 into d3 and o3, which the first cell reads.
TEST_F(DcNet, BranchesOfSeveralStepsAndForksInARow)
{
	build({{"x1\n", "", 1, 1, 0, 0, 0, 1, 0},
	       {"x2\n", "", 1, 1, 0, 0, 0, 1, 0},
	       {"u\n", "", 2, 2, 0, 0, 0, 1, 0},
	       {"y1\n", "", 1, 1, 0, 0, 0, 2, 0},
	       {"y2\n", "", 1, 1, 0, 0, 0, 2, 0},
	       {"v\n", "", 3, 3, 0, 0, 0, 1, 0},
	       {"w\n", "", 3, 3, 0, 0, 0, 2, 0}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o3 i 1", "m_dc1 m_d3 i 1", "m_dc1 m_c1_1 o 1", "m_dc1 m_c1_2 o 1",
		"m_dc1 m_o1_1 o 1", "m_dc1 m_o1_2 o 1",
		"m_dc2_1 m_o1_1 i 2", "m_dc2_1 m_d1_1 i 2", "m_dc2_1 m_c2_1 o 2", "m_dc2_1 m_o2_1 o 2",
		"m_ddc2 m_o2_1 i 3", "m_ddc2 m_o1_2 i 3", "m_ddc2 m_d2_1 i 0", "m_ddc2 m_d1_2 i 0",
		"m_ddc2 m_d2 o 0", "m_ddc2 m_o2 o 0",
		"m_dc3 m_o2 i 3", "m_dc3 m_d2 i 3", "m_dc3 m_c3_1 o 3", "m_dc3 m_c3_2 o 3",
		"m_dc3 m_o3_1 o 3", "m_dc3 m_o3_2 o 3",
		"m_ddc3 m_o3_1 i 4", "m_ddc3 m_o3_2 i 4", "m_ddc3 m_d3_1 i 0", "m_ddc3 m_d3_2 i 0",
		"m_ddc3 m_d3 o 0", "m_ddc3 m_o3 o 0"}));
}

// A loop body of one step that is a fork (loop condition at 2, x and y at 3,
// loop end 4): the body's cell is "lp2" (o2, ca1) with the fork cell's
// outputs; when y is followed by q outside the loop, the join cell "dm1"
// ddc3 takes the token back to the condition cell (o3_1, o3_2, d3_1, d3_2
// into d1 and o1), so q's "oll" cell builds no dummy cell: that one would
// also have been named ddc3, reading o3 and d3, which no cell writes.
TEST_F(DcNet, OneStepLoopBodyForkJoinsBackToTheCondition)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "<", 2, 2, 0, 0, 1, 0, 1},
	       {"x\n", "", 3, 3, 0, 0, 1, 1, 1},
	       {"y\n", "", 3, 3, 0, 0, 1, 2, 1},
	       {"q\n", "", 4, 4, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> want = plain_cell("1", "4", "4", "1");
	append(want, plain_cell("2", "1", "1", "2"));
	append(want, {"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3_1 o 3", "m_dc3 m_c3_2 o 3",
	              "m_dc3 m_o3_1 o 3", "m_dc3 m_o3_2 o 3",
	              "m_ddc3 m_o3_1 i 4", "m_ddc3 m_o3_2 i 4", "m_ddc3 m_d3_1 i 0",
	              "m_ddc3 m_d3_2 i 0", "m_ddc3 m_d1 o 0", "m_ddc3 m_o1 o 0",
	              "m_dc4 m_o2 i 4", "m_dc4 m_cb1 i 4", "m_dc4 m_c4 o 4", "m_dc4 m_o4 o 4"});
	EXPECT_EQ(render(dc_start), want);
}

// A fork right after a loop of one body step (p at 3, loop end 4): the
// record after the loop, x, is branch 1 of the fork.  The dummy cell "dmc1"
// passes on the places of the body's step, which is in no branch: ddc3 from
// o3 and d3 into d1 and o1.  (It took x's fork part: ddc3_1 from o3_1 and
// d3_1, which nothing writes, into dd1_1 and od1_1, which nothing reads.)
// x's "oll" cell waits for o2 and cb1 and starts branch 1; the fork cell
// adds branch 2; the join cell "dm2" ddc4 starts q.
TEST_F(DcNet, ForkAfterAOneStepLoop)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "<", 2, 2, 0, 0, 1, 0, 1},
	       {"p\n", "", 3, 3, 0, 0, 1, 0, 1},
	       {"x\n", "", 4, 4, 0, 0, 0, 1, 1},
	       {"y\n", "", 4, 4, 0, 0, 0, 2, 1},
	       {"q\n", "", 5, 5, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	std::vector<std::string> want = plain_cell("1", "5", "5", "1");
	append(want, plain_cell("2", "1", "1", "2"));
	append(want, {"m_dc3 m_o2 i 3", "m_dc3 m_ca1 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3",
	              "m_ddc3 m_o3 i 4", "m_ddc3 m_d3 i 0", "m_ddc3 m_d1 o 0", "m_ddc3 m_o1 o 0",
	              "m_dc4 m_o2 i 4", "m_dc4 m_cb1 i 4", "m_dc4 m_c4_1 o 4", "m_dc4 m_c4_2 o 4",
	              "m_dc4 m_o4_1 o 4", "m_dc4 m_o4_2 o 4",
	              "m_ddc4 m_o4_1 i 5", "m_ddc4 m_o4_2 i 5", "m_ddc4 m_d4_1 i 0",
	              "m_ddc4 m_d4_2 i 0", "m_ddc4 m_d4 o 0", "m_ddc4 m_o4 o 0"});
	append(want, plain_cell("5", "4", "4", "5"));
	EXPECT_EQ(render(dc_start), want);
}

// A module of two steps that is one fork, branch 1 two steps long (x1 at 1,
// x2 at 2), branch 2 one (y at 1): the first cell ("fi1") waits for od2 and
// dd2; branch 1's second cell dc2_1 goes on from o1_1, d1_1 and gets no
// two-step dummy cell (that one, ddc2_1, turned o2_1 and d2_1 into ddd2_1
// and odd2_1, which nothing reads); the list ends in the fork, so the "dm3"
// join cell ddc2 with the two-step flag writes dd2 and od2 itself.
TEST_F(DcNet, TwoStepModuleEndingInAFork)
{
	build({{"x1\n", "", 1, 1, 0, 0, 0, 1, 0},
	       {"x2\n", "", 2, 2, 0, 0, 0, 1, 0},
	       {"y\n", "", 1, 1, 0, 0, 0, 2, 0}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_od2 i 1", "m_dc1 m_dd2 i 1", "m_dc1 m_c1_1 o 1", "m_dc1 m_c1_2 o 1",
		"m_dc1 m_o1_1 o 1", "m_dc1 m_o1_2 o 1",
		"m_dc2_1 m_o1_1 i 2", "m_dc2_1 m_d1_1 i 2", "m_dc2_1 m_c2_1 o 2", "m_dc2_1 m_o2_1 o 2",
		"m_ddc2 m_o2_1 i 3", "m_ddc2 m_o1_2 i 3", "m_ddc2 m_d2_1 i 0", "m_ddc2 m_d1_2 i 0",
		"m_ddc2 m_dd2 o 0", "m_ddc2 m_od2 o 0"}));
}

// A task call at step 1 of the main module (task 2, whose list ends at step
// 3 outside any loop, in the task-call list at cnct 1): the cells are plain
// Rodov cells.  The call is joined to the task in the data net, where its
// unit starts the task and its output waits for the task's end; the cells
// once had an output into the task's entry place t2_o (cell 1) and an
// input from the task's last fired place t2_o3 (cell 2), which started
// the task before the call's formals were written and kept a call in a
// branch or in a later slot of its step from ever starting it.
TEST_F(DcNet, ATaskCallAddsNoElementToTheCells)
{
	addliststore("ta", &tsk_start, &tsk_last);
	addliststore("tb", &tsk_start, &tsk_last);
	assign* t2 = nullptr;
	assign* t2l = nullptr;
	for (int c = 1; c <= 3; c++) {
		assign_store(&t2, &t2l);
		t2l->lhs = "u\n";
		t2l->cnct = c;
	}
	taska_store(&tkla_start, &tkla_last);
	tkla_last->taskno = 1;
	taska_store(&tkla_start, &tkla_last);
	tkla_last->taskno = 2;
	tkla_last->start = t2;
	tkla_last->last = t2l;
	nameliststore(&nm_start, &nm_last);
	nm_last->name = "tb";
	nm_last->ival1 = 2;
	nm_last->ival2 = 1;

	build({{"q\n", "tb", 1, 1, 0, 0, 0, 0, 0},
	       {"x\n", "", 2, 2, 0, 0, 0, 0, 0},
	       {"y\n", "", 3, 3, 0, 0, 0, 0, 0}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o3 i 1", "m_dc1 m_d3 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3 m_o2 i 3", "m_dc3 m_d2 i 3", "m_dc3 m_c3 o 3", "m_dc3 m_o3 o 3"}));
	for (const passigns* e = dc_start; e; e = e->next)
		EXPECT_EQ(e->taskno, 0);
}

// The task's last fired place is one step later when its list ends inside a
// loop (its exit cell); the task is found by its number in the task list.
TEST_F(DcNet, TaskEndInsideALoop)
{
	assign* t = nullptr;
	assign* tl = nullptr;
	assign_store(&t, &tl);
	tl->cnct = 1;
	assign_store(&t, &tl);
	tl->cnct = 4;
	tl->loop = 1;
	taska_store(&tkla_start, &tkla_last);
	tkla_last->taskno = 3;
	tkla_last->start = t;
	noend = 7;
	EXPECT_EQ(search_task_end(3), 5);
	EXPECT_EQ(search_task_end(1), 0);
	EXPECT_EQ(noend, 7);  // left alone
}

// Branch 1 of a fork runs over steps 4 and 5 while branch 2 only has step 4
// and comes after it in the list: branch 2's cell adds c4_2 and o4_2 to dc4
// behind dc5_1, and the reordering brings every output of dc4 back together
// (c-outputs first, then o-outputs, each kind in branch order).
TEST_F(DcNet, ReorderingBringsTheForkOutputsTogether)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"b\n", "", 2, 2, 0, 0, 0, 0, 0},
	       {"c\n", "", 3, 3, 0, 0, 0, 0, 0},
	       {"x\n", "", 4, 4, 0, 0, 0, 1, 0},
	       {"x2\n", "", 5, 5, 0, 0, 0, 1, 0},
	       {"y\n", "", 4, 4, 0, 0, 0, 2, 0}});
	create_dc_net(a_start);
	std::vector<std::string> want = plain_cell("1", "5", "5", "1");
	append(want, plain_cell("2", "1", "1", "2"));
	append(want, plain_cell("3", "2", "2", "3"));
	append(want, {"m_dc4 m_o3 i 4", "m_dc4 m_d3 i 4", "m_dc4 m_c4_1 o 4", "m_dc4 m_c4_2 o 4",
	              "m_dc4 m_o4_1 o 4", "m_dc4 m_o4_2 o 4",
	              "m_dc5_1 m_o4_1 i 5", "m_dc5_1 m_d4_1 i 5", "m_dc5_1 m_c5_1 o 5",
	              "m_dc5_1 m_o5_1 o 5",
	              "m_ddc5 m_o5_1 i 6", "m_ddc5 m_o4_2 i 6", "m_ddc5 m_d5_1 i 0",
	              "m_ddc5 m_d4_2 i 0", "m_ddc5 m_d5 o 0", "m_ddc5 m_o5 o 0"});
	EXPECT_EQ(render(dc_start), want);
	EXPECT_EQ(dc_last->place, "o5");
}

// An if/else whose then-branch (path 1) is one step and whose else-branch
// (path 2) is two.  The then-branch's cell ("nl1") ends its branch
// (pathend 1), so its o-output is o4, the fired place of the if's last step;
// the else-branch's first cell keeps its path part (o3_2); its second cell
// goes on along path 2 (o3_2 and d3_2 in, no extra done input) and ends the
// branch with o4 as well.  Cell 5 waits for o4 and d4.
TEST_F(DcNet, BranchEndTakesTheConditionalsLastStep)
{
	build({{"a\n", "", 1, 1, 0, 0, 0, 0, 0},
	       {"cmp", "==", 2, 2, 0, 0, 0, 0, 0},
	       {"x\n", "", 3, 3, 1, 1, 0, 0, 1},
	       {"y\n", "", 3, 3, 2, 1, 0, 0, 1},
	       {"y2\n", "", 4, 4, 2, 1, 0, 0, 1},
	       {"z\n", "", 5, 5, 0, 0, 0, 0, 1}});
	create_dc_net(a_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc1 m_o5 i 1", "m_dc1 m_d5 i 1", "m_dc1 m_c1 o 1", "m_dc1 m_o1 o 1",
		"m_dc2 m_o1 i 2", "m_dc2 m_d1 i 2", "m_dc2 m_c2 o 2", "m_dc2 m_o2 o 2",
		"m_dc3_1 m_o2 i 3", "m_dc3_1 m_ca1 i 3", "m_dc3_1 m_c3_1 o 3", "m_dc3_1 m_o4 o 3",
		"m_dc3_2 m_o2 i 3", "m_dc3_2 m_cb1 i 3", "m_dc3_2 m_c3_2 o 3", "m_dc3_2 m_o3_2 o 3",
		"m_dc4_2 m_o3_2 i 4", "m_dc4_2 m_d3_2 i 4",
		"m_dc4_2 m_c4_2 o 4", "m_dc4_2 m_o4 o 4",
		"m_dc5 m_o4 i 5", "m_dc5 m_d4 i 5", "m_dc5 m_c5 o 5", "m_dc5 m_o5 o 5"}));
}

// A cell built on its own: dc12 after cell 11, with the true outcome of
// comparison 13 as its done input (mode 1, no branch).  Its progress lines:
// the comparison number as the done input takes it, then the o-output with
// the join flag as it stood before the cell.
TEST_F(DcNet, CellNamesAndProgressLines)
{
	add({"x\n", "", 12, 12, 0, 0, 0, 0, 0});
	cmpcntr = 13;
	testing::internal::CaptureStdout();
	create_dc_cell_net(a_start, 12, 11, 11, 12, 1, 0, 0, 0, 0, "nl1", 0, 0);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
		  "CMPCNTR=13\ndc_last->place=o12 forkend=0\n");
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc12 m_o11 i 12", "m_dc12 m_ca13 i 12", "m_dc12 m_c12 o 12", "m_dc12 m_o12 o 12"}));
	EXPECT_EQ(dc_start->cfun(), "nl1o");
	EXPECT_EQ(dc_last->cfun(), "nl1g");
}

// The last cell of a branch two levels down whose if has no comparison
// before it (so no branch parent), pathend set: its o-output takes the
// step where the branches end (the largest cnct of the records at the
// deepest level so far, 7) in place of its step's last character when the
// cell's step is at most the first digit of its own number; a step of two
// digits, 12, is above its first digit 1 and keeps its number.  Neither
// takes the path part.
TEST_F(DcNet, BranchEndCellTakesTheStepWhereTheBranchesEnd)
{
	struct end_case {
		int N;
		const char* o;
	};
	const end_case cases[] = {{3, "o7"}, {9, "o7"}, {12, "o12"}};
	for (const end_case& c : cases) {
		SCOPED_TRACE(c.N);
		engine_reset();
		tagt = "m_\n";
		tagp = "m_\n";
		add({"x\n", "", 3, 3, 1, 2, 0, 0, 0});
		add({"y\n", "", 7, 7, 1, 2, 0, 0, 0});
		pathend = 1;
		testing::internal::CaptureStdout();
		create_dc_cell_net(a_start, c.N, c.N - 1, c.N - 1, c.N, 0, 0, 0, 1, 0, "nl3", 0, 0);
		EXPECT_EQ(testing::internal::GetCapturedStdout(),
			  std::string("dc_last->place=") + c.o + " forkend=0\n");
		ASSERT_NE(dc_last, nullptr);
		EXPECT_EQ(dc_last->place, c.o);
		EXPECT_EQ(dc_last->trans, "dc" + std::to_string(c.N) + "_1");
		EXPECT_EQ(totalpathend, 7);
	}
}

// The list predicates of the walk and the cells.
TEST_F(DcNet, ListPredicates)
{
	EXPECT_EQ(checkmodulelength(nullptr), 0);
	build({{"a\n", "", 2, 2, 0, 0, 0, 1, 0},
	       {"cmp", "==", 3, 3, 0, 0, 0, 2, 0},
	       {"b\n", "", 4, 4, 0, 2, 0, 0, 0},
	       {"c\n", "", 3, 3, 0, 1, 0, 1, 0}});
	assign* r1 = a_start;
	assign* r2 = r1->next;
	assign* r3 = r2->next;
	assign* r4 = r3->next;
	EXPECT_EQ(checkmodulelength(a_start), 0);          // steps 2 to 4
	EXPECT_EQ(checkmodulelength(r2), 2);               // steps 3 and 4
	EXPECT_EQ(searchinpnorm(a_start, r3), 1);           // c at step 3
	EXPECT_EQ(searchinpnorm(a_start, r4), 1);           // a at step 2
	EXPECT_EQ(searchinpnorm(r2, r4), 0);                // only the compare
	EXPECT_EQ(checkforkend(r1), 1);                     // next is branch 2
	EXPECT_EQ(checkforkend(r2), 1);                     // next is outside
	EXPECT_EQ(checkforkend(r3), 0);                     // not in a fork
	EXPECT_EQ(checkforkend(r4), 1);                     // last record
	// Levels 0, 0, 2, 1: b (level 2) reaches the largest level so far; c
	// (level 1) is below it.
	EXPECT_EQ(checktotalpathend(a_start), 4);
	EXPECT_EQ(checktotalpathend(r4), 3);
}

// The join list keeps one entry per name (prefix test, terminator space),
// and an entry with a larger number than the head's changes places with it.
TEST_F(DcNet, JoinList)
{
	checkaddjn_list("o4_1", 4);
	checkaddjn_list("o4_1", 4);
	checkaddjn_list("o6_2", 6);
	ASSERT_NE(jn_start, nullptr);
	EXPECT_EQ(jn_start->name, "o6_2");
	EXPECT_EQ(jn_start->ival1, 6);
	ASSERT_NE(jn_start->next, nullptr);
	EXPECT_EQ(jn_start->next->name, "o4_1");
	EXPECT_EQ(jn_start->next->next, nullptr);
	checkaddjn_list("o6", 6);   // begins an entry's name: not added
	EXPECT_EQ(jn_start->next->next, nullptr);

	// An empty join list gives a join cell with only its two outputs, the
	// first of them with step 0.
	jn_start = jn_last = nullptr;
	create_dummyjoin_cell(7, 7, "dm3", 1);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_ddc7 m_dd7 o 0", "m_ddc7 m_od7 o 0"}));
}

// A task's entry places: the first two elements become "o" and "d"; a net
// of one element changes only that one.
TEST_F(DcNet, TaskEntryPlaces)
{
	init_task(nullptr);
	passigns* h = nullptr;
	passigns* t = nullptr;
	for (const char* p : {"o3", "d3", "c1"}) {
		passign_store(&h, &t);
		t->place = p;
	}
	init_task(h);
	EXPECT_EQ(text_of(h->place, '\n'), "o");
	EXPECT_EQ(text_of(h->next->place, '\n'), "d");
	EXPECT_EQ(h->next->next->place, "c1");
	passigns* one = nullptr;
	passigns* onet = nullptr;
	passign_store(&one, &onet);
	one->place = "o2";
	init_task(one);
	EXPECT_EQ(text_of(one->place, '\n'), "o");
}

// Path numbers above 9 are written in decimal like the step numbers: the
// path part of path 10 is "_10" (it was the character 48 + 10, ':').
TEST_F(DcNet, PathAboveNine)
{
	build({{"a\n", "", 3, 3, 10, 1, 0, 0, 0}});
	sameforknoprev = 0;
	create_dc_cell_net(a_start, 3, 2, 2, 3, 0, 0, 0, 10, 0, "nl3", 0, 0);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc3_10 m_o2 i 3", "m_dc3_10 m_d2 i 3", "m_dc3_10 m_c3_10 o 3",
		"m_dc3_10 m_o3_10 o 3"}));
}

// A cell of fork branch 2 going on (sameforknoprev 1) at level 2 on path 1,
// built outside a run of its branch (branchcont 0): it waits for the places
// of the step before in its fork branch, o5_2 and d5_2, with no level part
// (a level part "_1" stood for path 1 only by chance, and after an inner
// if two levels down named places nothing writes); the extra done input
// would be d5_2 again, and one place is not read twice.  The record is the
// list's last in a fork branch, so its o-output enters the join list.
TEST_F(DcNet, CellBelowLevelOneReadsNoLevelPart)
{
	build({{"a\n", "", 6, 6, 1, 2, 0, 2, 0}});
	sameforknoprev = 1;
	create_dc_cell_net(a_start, 6, 5, 5, 6, 0, 1, 0, 1, 2, "nl3", 0, 0);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc6_1_2 m_o5_2 i 6", "m_dc6_1_2 m_d5_2 i 6",
		"m_dc6_1_2 m_c6_1_2 o 6", "m_dc6_1_2 m_o6_1_2 o 6"}));
	ASSERT_NE(jn_start, nullptr);
	EXPECT_EQ(jn_start->name, "o6_1_2");
	EXPECT_EQ(jn_start->ival1, 6);
}

// A dummy cell on a path in a fork branch: every name takes the path and
// fork parts in its transition and inputs; the outputs take a "d" for W and
// another for the fork, then the step, then only the fork part; M = 1 reads
// the comparison-true place ca.
TEST_F(DcNet, DummyCellOnAPathInAForkBranch)
{
	build({{"a\n", "", 5, 5, 1, 1, 0, 2, 0}});
	create_dummy_cell_net(a_start, 5, 5, 3, 1, 1, 2, "dmc1", 1);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_ddc5_1_2 m_o5_1_2 i 6", "m_ddc5_1_2 m_ca5_1_2 i 0",
		"m_ddc5_1_2 m_ddd3_2 o 0", "m_ddc5_1_2 m_odd3_2 o 0"}));
}

// The reorderings relink the global control list: when the element they
// move was the list's last, the tail follows, so an element stored
// afterwards goes to the true end.
TEST_F(DcNet, ReorderingKeepsTheTail)
{
	struct { const char* trans; const char* place; char io; } els[] = {
		{"dc4", "c4_1", 'o'}, {"dc4", "o4_1", 'o'}, {"dc5", "o4", 'i'}, {"dc4", "c4_2", 'o'}};
	for (const auto& e : els) {
		passigns* p = dc_element(e.trans, e.place, e.io, 0, "t");
		p->set_tagt("m_");
		p->set_tagp("m_");
	}
	reorderdcnet(dc_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc4 m_c4_1 o 0", "m_dc4 m_c4_2 o 0", "m_dc4 m_o4_1 o 0", "m_dc5 m_o4 i 0"}));
	EXPECT_EQ(dc_last->place, "o4");
	EXPECT_EQ(dc_last->next, nullptr);
	dc_element("dc6", "o5", 'i', 0, "t");
	EXPECT_EQ(dc_start->next->next->next->next, dc_last);
}

// The fork reordering looks from the successor's successor on, even when the
// successor belongs to another transition, and stops at the first element of
// another transition; only c-outputs move.
TEST_F(DcNet, ForkReorderingFromTheSuccessorsSuccessor)
{
	struct { const char* trans; const char* place; char io; } els[] = {
		{"dc4", "c4_1", 'o'}, {"dc9", "o8", 'i'}, {"dc4", "c4_2", 'o'},
		{"dc4", "o4_2", 'o'}, {"dc7", "o6", 'i'}, {"dc4", "c4_3", 'o'}};
	for (const auto& e : els) {
		passigns* p = dc_element(e.trans, e.place, e.io, 0, "t");
		p->set_tagt("m_");
		p->set_tagp("m_");
	}
	reorderdcfrk(dc_start);
	EXPECT_EQ(render(dc_start), (std::vector<std::string>{
		"m_dc4 m_c4_1 o 0", "m_dc4 m_c4_2 o 0", "m_dc9 m_o8 i 0", "m_dc4 m_o4_2 o 0",
		"m_dc7 m_o6 i 0", "m_dc4 m_c4_3 o 0"}));
	EXPECT_EQ(dc_last->place, "c4_3");
}

// reorderdcnet keeps the outputs of each transition and place letter in
// list order instead of looking through the rest of the list for every
// output; the plain walk looks.  On nets of every size up to 300 with few
// or many transitions, outputs and inputs, drawn from a fixed seed, both
// give the same order and the same last element.
TEST_F(DcNet, ReorderSameAsThePlainWalk)
{
	unsigned long long s = 11;
	auto next = [&s](unsigned bound) {
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<unsigned>((s >> 33) % bound);
	};
	const char letters[] = {'c', 'o', 'd', 'p'};
	for (int round = 0; round < 300; round++) {
		SCOPED_TRACE(round);
		unsigned n = 1 + next(round < 200 ? 25 : 300);
		unsigned names = 1 + next(round % 2 ? 4 : 40);
		std::vector<std::tuple<std::string, std::string, char>> net;
		for (unsigned i = 0; i < n; i++)
			net.emplace_back("dc" + std::to_string(next(names)),
			                 std::string(1, letters[next(4)]) + std::to_string(i),
			                 next(3) ? 'o' : 'i');
		std::vector<std::vector<std::string>> got;
		for (int k = 0; k < 2; k++) {
			dc_start = dc_last = nullptr;
			for (const auto& [t, p, io] : net) {
				passign_store(&dc_start, &dc_last);
				dc_last->trans = t;
				dc_last->place = p;
				dc_last->io = io;
			}
			if (k == 0)
				reorderdcnet_walk(dc_start);
			else
				reorderdcnet(dc_start);
			std::vector<std::string> order;
			for (passigns* e = dc_start; e; e = e->next) {
				order.push_back(e->trans.str() + " " + e->place.str() + " " + e->io);
				if (order.size() > n)
					break;
			}
			order.push_back("last " + dc_last->place.str());
			got.push_back(order);
		}
		ASSERT_EQ(got[1], got[0]);
	}
}
