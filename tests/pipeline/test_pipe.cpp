// The pieces of the pipelined build on hand-made lists: which calls are
// pipelined, the fork test, the copies of the part lists, the whole
// control nets and the stages' names, the lhsp list and the stage rule,
// the pipeline register arcs and reorderpdcnet.  Every expectation is worked by hand from
// the rules of the pipelined builders.
#include "engine/core/globals.h"
#include "engine/datanet/pipereg.h"
#include "engine/datanet/pipestage.h"
#include "engine/driver/pipe.h"

#include "common/tstring.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

class Pipe : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }

	void names(std::initializer_list<const char*> ns)
	{
		for (const char* n : ns) {
			nameliststore(&pn_start, &pn_last);
			pn_last->name = n;
		}
	}
	assign* add(const char* lhs, const char* fn, int fork = 0, int cnct = 1)
	{
		assign_store(&a_start, &a_last);
		a_last->lhs = lhs;
		a_last->fn = fn;
		a_last->fork = fork;
		a_last->cnct = cnct;
		a_last->step = cnct;
		a_last->fu = 1;
		return a_last;
	}
};

// Element as "<tagt>trans <tagp>place io", tags cut at their newline.
std::string show(const passigns* e)
{
	return text_of(e->tagt, '\n') + e->trans + " " + text_of(e->tagp, '\n') +
	       e->place + " " + e->io;
}

std::vector<std::string> show_list(const passigns* list)
{
	std::vector<std::string> out;
	for (const passigns* e = list; e; e = e->next)
		out.push_back(show(e));
	return out;
}

TEST_F(Pipe, CheckpipefnMatchesTheNameAsAPrefixOfFn)
{
	names({"f", "g"});
	struct {
		const char* fn;
		int want;
	} cases[] = {
		{"f\n", 1},  // the name itself
		{"fx\n", 1}, // prefix: f also pipelines fx
		{"g\n", 1},  // the second name
		{"h\n", 0},
		{"+\n", 0},  // an operator
		{"", 0},     // a plain copy: empty fn is never pipelined
		{"xf\n", 0}, // f inside, not at the start
	};
	for (const auto& c : cases) {
		assign r;
		r.fn = c.fn;
		EXPECT_EQ(checkpipefn(pn_start, &r), c.want) << c.fn;
	}
	assign r;
	r.fn = "f\n";
	EXPECT_EQ(checkpipefn(nullptr, &r), 0) << "no -P names";
}

TEST_F(Pipe, CheckpipeinforkFindsAPipelinedCallOpeningALaterBranch)
{
	names({"g"});
	// Branch 1 plain, branch 2 opened by g: 1.
	add("a\n", "+\n", 1);
	add("x\n", "g\n", 2);
	EXPECT_EQ(checkpipeinfork(a_start), 1);
}

TEST_F(Pipe, CheckpipeinforkIgnoresCallsOutsideForksAndInsideABranch)
{
	names({"g"});
	add("x\n", "g\n", 0);  // not in a fork
	add("a\n", "+\n", 1);  // opens branch 1
	add("y\n", "g\n", 1);  // same branch: fork not above forkno
	add("b\n", "+\n", 2);
	EXPECT_EQ(checkpipeinfork(a_start), 0);
	EXPECT_EQ(forkno, 2) << "forkno is left at the last fork";
}

TEST_F(Pipe, CopyAssignKeepsTheSourcePrevAndThePartListNext)
{
	assign* a = add("a\n", "+\n");
	assign* b = add("b\n", "f\n", 0, 2);
	b->level = 2;
	b->lhs2no = 3;
	parliststore(&par_start, &par_last);
	par_last->name = "z\n";
	b->par = par_start;
	b->pnetmark = 1;

	assign_store(&p_start, &p_last);
	copy_assign(p_last, b);
	assign_store(&p_start, &p_last);
	copy_assign(p_last, a);

	assign* c = p_start;
	EXPECT_EQ(c->lhs, "b\n");
	EXPECT_EQ(c->fn, "f\n");
	EXPECT_EQ(c->cnct, 2);
	EXPECT_EQ(c->level, 2);
	EXPECT_EQ(c->lhs2no, 3);
	EXPECT_EQ(c->par, b->par);
	EXPECT_EQ(c->prev, a) << "prev still points into the module list";
	EXPECT_EQ(c->next, p_last) << "next belongs to the part list";
	EXPECT_EQ(p_last->prev, nullptr) << "a copy of the first record has no prev";
	EXPECT_EQ(p_last->next, nullptr);
	EXPECT_EQ(a->next, b) << "the module list is not touched";
}

// With -P the module's control nets are built whole, as without it: the
// local control net of g at 1, a copy at 2, f at 3, g at 4 and fx at 5 is
// the module's own, with the module's tags, every step in list order (the
// two calls of g share unit 1: a slot for each multiplexed operand and one
// for the output, three in each of their steps), and the builders leave the
// tags "m".
TEST_F(Pipe, ControlNetsAreTheModulesOwn)
{
	PIPEON = 2;
	names({"f", "g"});
	tagt = tagp = "m_\n";
	assign* r = add("x\n", "g\n", 0, 1);
	r->rhs1 = "b\n";
	r->rhs2 = "c\n";
	add("a\n", "", 0, 2);
	add("y\n", "f\n", 0, 3);
	r = add("z\n", "g\n", 0, 4);
	r->rhs1 = "d\n";
	r->rhs2 = "e\n";
	add("u\n", "fx\n", 0, 5);
	for (assign* q = a_start; q; q = q->next)
		q->trans = text_of(q->lhs, '\n') + "a";
	create_lc_netp(a_start);
	std::vector<std::string> want = {
		"m_c1 m_c1 i", "m_c1 m_c1a o", "m_c1 m_c1b o", "m_c1 m_c1c o",
		"m_c2 m_c2 i", "m_c2 m_c2a o",
		"m_c3 m_c3 i", "m_c3 m_c3a o",
		"m_c4 m_c4 i", "m_c4 m_c4a o", "m_c4 m_c4b o", "m_c4 m_c4c o",
		"m_c5 m_c5 i", "m_c5 m_c5a o",
	};
	EXPECT_EQ(show_list(lc_start), want);
	EXPECT_EQ(tagt, "m\n");
	EXPECT_EQ(tagp, "m\n");
	EXPECT_EQ(p_start, nullptr) << "no part list";
}

// The stage of a call: the number of its function (its exact fn text) in
// the order of first calls of -P functions; 0 for every other record.
// -P f g with the calls g, f, fx, g, h, f, and ten functions for the tenth
// stage.
TEST_F(Pipe, StageOfACallFollowsTheFirstCallOfItsFunction)
{
	names({"f", "g"});
	struct {
		const char* fn;
		int want;
	} cases[] = {{"g\n", 1}, {"f\n", 2}, {"fx\n", 3}, {"g\n", 1},
	             {"h\n", 0}, {"", 0},     {"f\n", 2}};
	std::vector<std::string> fns;
	for (const auto& c : cases) {
		assign* r = add("y\n", c.fn);
		EXPECT_EQ(pipe_stage_of(r, fns), c.want) << c.fn;
	}
	EXPECT_EQ(fns, (std::vector<std::string>{"g\n", "f\n", "fx\n"}));

	engine_reset();
	std::vector<std::string> ten;
	int last = 0;
	for (char c = 'a'; c < 'a' + 10; c++) {
		std::string n(1, c);
		names({n.c_str()});
		last = pipe_stage_of(add("y\n", (n + "\n").c_str()), ten);
	}
	EXPECT_EQ(last, 10);
}

// The naming rule on a hand-made net.  Stage 1's call x = g(b) built
//   g: b, c1a -> gc, xa       xa: gc, xa -> d1, q1
// and stage 2's call built  h: q, c2a -> hc ... (h's own elements);
// outside the stages, the merge q of q's two writers (q1 from stage 1, q2
// from y's transition) and y's transition ya: q, c3a -> d3, y.  The local
// control net names c1a, c2a, c3a; the global control net d1, d3.
//   g, xa: every arc of stage 1 -> p1;  h: stage 2 -> p2;
//   q (merge): arcs of stage 1 and of stage 0 -> stays m;
//   b, gc, xa (place), q1: only stage-1 arcs -> p1;  hc: p2;
//   c1a, c2a, d1 (control nets name them), q (stage 2 and 0 read it),
//   q2, y: stay m.
// A task call's element keeps its task tag, and a place of the same name
// under a task tag is another place.
TEST_F(Pipe, StagesNameWhatOnlyTheirCallsUse)
{
	auto el = [](passigns** head, passigns** tail, const char* t, const char* p, char io,
	             const char* tag = "m_\n") {
		passign_store(head, tail);
		(*tail)->trans = t;
		(*tail)->place = p;
		(*tail)->io = io;
		(*tail)->tagt = tag;
		(*tail)->tagp = tag;
		return *tail;
	};
	std::vector<std::pair<passigns*, int>> staged;
	for (auto [t, p, io] : {std::tuple{"g", "b", 'i'}, {"g", "c1a", 'i'}, {"g", "gc", 'o'},
	                        {"g", "xa", 'o'}, {"xa", "gc", 'i'}, {"xa", "xa", 'i'},
	                        {"xa", "d1", 'o'}, {"xa", "q1", 'o'}, {"q", "q1", 'i'},
	                        {"q", "q", 'o'}})
		staged.push_back({el(&pa_start, &pa_last, t, p, io), 1});
	for (auto [t, p, io] : {std::tuple{"h", "q", 'i'}, {"h", "c2a", 'i'}, {"h", "hc", 'o'}})
		staged.push_back({el(&pa_start, &pa_last, t, p, io), 2});
	el(&pa_start, &pa_last, "q", "q2", 'i');
	el(&pa_start, &pa_last, "ya", "q", 'i');
	el(&pa_start, &pa_last, "ya", "c3a", 'i');
	el(&pa_start, &pa_last, "ya", "d3", 'o');
	el(&pa_start, &pa_last, "ya", "y", 'o');
	passigns* task = el(&pa_start, &pa_last, "tb", "b", 'i', "t_\n");
	task->taskno = 1;
	staged.push_back({el(&pa_start, &pa_last, "g", "c", 'i'), 1});
	el(&lc_start, &lc_last, "c1", "c1a", 'o');
	el(&lc_start, &lc_last, "c2", "c2a", 'o');
	el(&lc_start, &lc_last, "c3", "c3a", 'o');
	el(&dc_start, &dc_last, "dc2", "d1", 'i');
	el(&dc_start, &dc_last, "dc4", "d3", 'i');

	name_pipeline_stages(staged);
	EXPECT_EQ(show_list(pa_start), (std::vector<std::string>{
		"p1g p1b i", "p1g m_c1a i", "p1g p1gc o", "p1g p1xa o",
		"p1xa p1gc i", "p1xa p1xa i", "p1xa m_d1 o", "p1xa p1q1 o",
		"m_q p1q1 i", "m_q m_q o",
		"p2h m_q i", "p2h m_c2a i", "p2h p2hc o",
		"m_q m_q2 i", "m_ya m_q i", "m_ya m_c3a i", "m_ya m_d3 o", "m_ya m_y o",
		"t_tb t_b i", "p1g p1c i"}));
	EXPECT_EQ(show_list(lc_start), (std::vector<std::string>{
		"m_c1 m_c1a o", "m_c2 m_c2a o", "m_c3 m_c3a o"}));
}

TEST_F(Pipe, LhspListPositionsAndPrefixTest)
{
	assign x, cmp, y, x2;
	x.lhs = "x\n";
	cmp.lhs = "cmp";
	y.lhs = "xy\n";
	x2.lhs = "x\n";
	EXPECT_EQ(checkaddlhsp_list(&x), 1);
	EXPECT_EQ(checkaddlhsp_list(&cmp), 0) << "a comparison has no target";
	EXPECT_EQ(checkaddlhsp_list(&y), 2);
	lhsp_start->ival1 = 0;
	EXPECT_EQ(checkaddlhsp_list(&x2), 1) << "found again, not appended";
	EXPECT_EQ(lhsp_start->ival1, 1);
	EXPECT_EQ(lhsp_last->name, "xy\n");

	// checklhsp_list: an entry begins with the name's text up to a space.
	EXPECT_EQ(checklhsp_list("x\n"), 1);
	EXPECT_EQ(checklhsp_list("xy\n"), 1);
	EXPECT_EQ(checklhsp_list("x"), 1) << "x without newline: both entries begin with it";
	EXPECT_EQ(checklhsp_list("y\n"), 0);
	EXPECT_EQ(checklhsp_list("cmp\n"), 0);
}

TEST_F(Pipe, CheckaddlhspFillsTheListFromAPart)
{
	add("a\n", "f\n");
	add("cmp", ">=");
	add("b\n", "f\n");
	add("a\n", "f\n");
	checkaddlhsp(a_start);
	ASSERT_NE(lhsp_start, nullptr);
	EXPECT_EQ(lhsp_start->name, "a\n");
	EXPECT_EQ(lhsp_start->next->name, "b\n");
	EXPECT_EQ(lhsp_start->next->next, nullptr);
}

TEST_F(Pipe, StageRuleLowersThePlaceTagOfAPreviousStageTarget)
{
	assign a;
	a.lhs = "a\n";
	checkaddlhsp_list(&a);
	struct {
		int pipeon, stage;
		const char* operand;
		const char* tag;
		const char* want;
	} cases[] = {
		{2, 2, "a\n", "p2\n", "p1\n"},
		{2, 3, "a\n", "p3\n", "p2\n"},
		{2, 1, "a\n", "p1\n", "p1\n"}, // stage 1 has no previous stage
		{2, 2, "b\n", "p2\n", "p2\n"}, // not a target of the previous stage
		{0, 2, "a\n", "m_\n", "m_\n"}, // pipelining off
	};
	for (const auto& c : cases) {
		PIPEON = c.pipeon;
		passigns e;
		e.tagp = c.tag;
		stage_operand_tag(&e, c.operand, c.stage);
		EXPECT_EQ(e.tagp, c.want) << c.stage << " " << c.operand;
	}
}

TEST_F(Pipe, RegisterArcsOfStageOneAndStageTwo)
{
	assign r;
	r.trans = "ya";
	PIPEON = 2;
	tagt = tagp = "p1\n";
	chkp2v(&r, 1);
	chkp2reg(&r, 1);
	tagt = tagp = "p2\n";
	chkp2v(&r, 2);   // nothing outside stage 1
	chkp2reg(&r, 2);
	tagt = tagp = "p3\n";
	chkp2reg(&r, 3); // stage 3 writes a c2out of its own
	tagt = tagp = "m_\n";
	chkp2v(&r, 0);
	chkp2reg(&r, 0); // part 0: nothing
	std::vector<std::string> want = {
		"p1ya p1pv1 o",
		"p1ya p1c1out i", "p1p2rg1 p1c1out o", "p1p2rg1 p2c2out i",
		"p2ya p2c2out o",
		"p3ya p3c2out o",
	};
	EXPECT_EQ(show_list(pa_start), want);
	for (const passigns* e = pa_start; e; e = e->next)
		EXPECT_EQ(e->dc, 'c');
}

TEST_F(Pipe, NoRegisterArcsWithoutPipelining)
{
	assign r;
	r.trans = "ya";
	PIPEON = 0;
	chkp2v(&r, 1);
	chkp2reg(&r, 1);
	chkp2reg(&r, 2);
	EXPECT_EQ(pa_start, nullptr);
}

// reorderpdcnet on hand-made global control lists.
class Reorder : public Pipe {
protected:
	passigns* el(const char* tag, const char* trans, const char* place, char io)
	{
		passign_store(&dc_start, &dc_last);
		dc_last->tagt = tag;
		dc_last->tagp = tag;
		dc_last->trans = trans;
		dc_last->place = place;
		dc_last->io = io;
		return dc_last;
	}
};

TEST_F(Reorder, StageOutputAfterAMainElementMovesBehindTheNextLikeArc)
{
	el("m_", "dc1", "o3", 'i');
	el("m_", "dc1", "c1", 'o');
	el("p1", "dc1", "c1_2", 'o'); // follows a main element: moves
	el("p1", "dc1", "o1_2", 'o'); // now follows the main element; no later
	                              // o-output of dc1: stays
	el("p1", "dc1", "c1_3", 'o'); // the next c-output of dc1, the tail
	reorderpdcnet(dc_start);
	std::vector<std::string> want = {"m_dc1 m_o3 i", "m_dc1 m_c1 o", "p1dc1 p1o1_2 o",
	                                 "p1dc1 p1c1_3 o", "p1dc1 p1c1_2 o"};
	EXPECT_EQ(show_list(dc_start), want);
	EXPECT_EQ(dc_last->place, "c1_2") << "moved behind the tail: the new tail";
	EXPECT_EQ(dc_last->next, nullptr);
}

TEST_F(Reorder, WithoutALaterLikeArcTheElementStaysAndTheWalkGoesOn)
{
	el("m_", "dc2", "c2", 'o');
	el("p1", "dc2", "o2_2", 'o'); // no later o-output of dc2: stays
	el("m_", "dc4", "o4", 'o');
	el("p1", "dc3", "c3", 'o');   // moves behind the later c-output of dc3
	el("p1", "dc3", "o3", 'i');   // an input of the same kind does not count
	el("p1", "dc3", "c3_2", 'o');
	el("p1", "dc4", "c4", 'o');   // follows a p element: never moves
	el("p1", "dc4", "c4_2", 'o');
	reorderpdcnet(dc_start);
	std::vector<std::string> want = {"m_dc2 m_c2 o", "p1dc2 p1o2_2 o", "m_dc4 m_o4 o",
	                                 "p1dc3 p1o3 i", "p1dc3 p1c3_2 o", "p1dc3 p1c3 o",
	                                 "p1dc4 p1c4 o", "p1dc4 p1c4_2 o"};
	EXPECT_EQ(show_list(dc_start), want);
}

TEST_F(Reorder, TwoLikeOutputsAfterAMainElementSwapAtMostOnceEach)
{
	el("m", "dc1", "o1", 'i');
	el("p1", "dc1", "c1", 'o');
	el("p1", "dc1", "c1_2", 'o');
	reorderpdcnet(dc_start);
	// c1 moves behind c1_2, then c1_2 (now after the main element) moves
	// behind c1; c1 has moved already and stays: each element moves at most
	// once, so the walk ends instead of swapping the two forever.
	std::vector<std::string> want = {"mdc1 mo1 i", "p1dc1 p1c1 o", "p1dc1 p1c1_2 o"};
	EXPECT_EQ(show_list(dc_start), want);
	EXPECT_EQ(dc_last->place, "c1_2");
	EXPECT_EQ(dc_last->next, nullptr);
}

TEST_F(Reorder, ThreeLikeOutputsAfterAMainElementEndInTheirOrder)
{
	el("m_", "dc1", "o1", 'o');
	el("p1", "dc1", "c1_1", 'o');
	el("p1", "dc1", "c1_2", 'o');
	el("p1", "dc1", "c1_3", 'o');
	reorderpdcnet(dc_start);
	// c1_1 behind c1_2; c1_2 (after the main element) behind c1_1; c1_1 has
	// moved and stays, and the walk goes on behind it without moving c1_3.
	std::vector<std::string> want = {"m_dc1 m_o1 o", "p1dc1 p1c1_1 o", "p1dc1 p1c1_2 o",
	                                 "p1dc1 p1c1_3 o"};
	EXPECT_EQ(show_list(dc_start), want);
	EXPECT_EQ(dc_last->place, "c1_3");
}

TEST_F(Reorder, EmptyListAndSingleElement)
{
	reorderpdcnet(nullptr);
	el("p1", "dc1", "c1", 'o');
	reorderpdcnet(dc_start);
	EXPECT_EQ(show_list(dc_start), std::vector<std::string>{"p1dc1 p1c1 o"});
}

} // namespace
