// The pieces of the pipelined build on hand-made lists: which calls are
// pipelined, the whole control nets and the stages' names.  Every
// expectation is worked by hand from the rules of the pipelined build.
#include "engine/core/globals.h"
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
	return text_of(e->tagt(), '\n') + e->trans + " " + text_of(e->tagp(), '\n') +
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
		(*tail)->set_tagt(tag);
		(*tail)->set_tagp(tag);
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

} // namespace
