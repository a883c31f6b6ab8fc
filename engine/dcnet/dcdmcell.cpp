/*
 * Builds the connecting transitions of the control net, one cell per function, as a run of
 * dc_element calls under one transition name: the inputs first, then the outputs. Cells are linked
 * only by place names, so each string made of a letter, a step number and a path part must match
 * the neighbouring cell's exactly. The walk in create_dc_net chooses the cell and its steps.
 */
#include "dcdmcell.h"

#include "dccell.h"
#include "dcutil.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"

#include <cstdio>

void create_dummy_cell_net(const assign* r, int N, int m, int t, int M, int p,
                           int f, const std::string& label, int W)
{
	(void)r;
	std::string trans = "ddc" + num_n(N) + path_part(p) + path_part(f);
	std::string parts = path_part(p) + path_part(f);
	dc_element(trans, "o" + num_n(m) + parts, 'i', N + 1, label);
	dc_element(trans, (M == 1 ? "ca" : "d") + num_n(m) + parts, 'i', 0, label);

	std::string marks;
	// W and f each add a letter of their own: W = 1 with f = 2 gives outputs that begin "ddd" and
	// "odd".
	if (W == 1)
		marks += 'd';
	if (f != 0)
		marks += 'd';
	// A one-step loop body inside a branch goes back along the branch (the
	// walk builds these dummy cells outside fork branches and two-step
	// modules).
	std::string back = label == "dmc1" && f == 0 && W == 0 ? path_part(p) : std::string();
	// (Step 0, before a loop whose condition is the first step, has no
	// number, as on the other back arcs.)
	std::string num = num_step(t);
	dc_element(trans, "d" + marks + num + back + path_part(f), 'o', 0, label);
	dc_element(trans, "o" + marks + num + back + path_part(f), 'o', 0, label);
}

void create_loop_exit_cell(const assign* q, int c, int e, int p, const std::string& label)
{
	// A comparison at step 3 on path 1, loop end 6, with another loop at step 6 gives ddc6_1,
	// which writes d5_1 and o5_1.
	std::string at = path_part(q->path);
	std::string trans = "ddc" + num_n(c) + at;
	dc_element(trans, "o" + num_n(q->cnct) + at, 'i', c, label);
	dc_element(trans, "cb" + num_d(cmp_ordinal(q)), 'i', 0, label);
	dc_element(trans, "d" + num_n(e) + path_part(p), 'o', 0, label);
	dc_element(trans, "o" + num_n(e) + path_part(p), 'o', 0, label);
}

void create_loop_entry_cell(const assign* h, const assign* g, const std::string& label)
{
	int L = h->cnct;
	std::string trans = "ddc" + num_n(L) + path_part(h->path);
	std::string at = num_n(g->cnct) + path_part(g->path);
	dc_element(trans, "o" + at, 'i', L, label);
	// The outcome's letters come from h's path, its number from g.
	dc_element(trans, std::string(dinput_prefix(arm_mode(h->path))) + num_d(cmp_ordinal(g)),
	           'i', 0, label);
	// An input that nothing fills would block the transition for good, hence the condition.
	if (step_holds_work(g))
		dc_element(trans, "d" + at, 'i', 0, label);
	dc_element(trans, "d" + num_n(L - 1) + path_part(h->path), 'o', 0, label);
	dc_element(trans, "o" + num_n(L - 1) + path_part(h->path), 'o', 0, label);
}

void create_loop_start_cell(int e, int W, const std::string& label)
{
	std::string w = W == 1 ? "d" : "";
	dc_element("ddc1", "o" + w + num_n(e), 'i', 1, label);
	dc_element("ddc1", "d" + w + num_n(e), 'i', 1, label);
	// Back arcs of a loop at step 1 go to step 0, whose number is left out, so both ways in meet
	// here.
	dc_element("ddc1", "d", 'o', 0, label);
	dc_element("ddc1", "o", 'o', 0, label);
}

void create_dummyjoin_cell(int N, int t, const std::string& label, int W, int p, int pt)
{
	std::string trans = "ddc" + num_n(N) + path_part(p);
	// The list is only read; the walk empties it afterwards, or the next join would wait for these
	// branches too.
	for (addlist* e = jn_start; e; e = e->next) {
		std::printf("creating DUMMYJOIN %s %s\n", label.c_str(), e->name.c_str());
		dc_element(trans, e->name, 'i', N + 1, label);
	}
	for (addlist* e = jn_start; e; e = e->next) {
		// The swap is made on a copy, o4_1 giving d4_1, so the list keeps its o-names.
		std::string d = e->name;
		if (!d.empty())
			d[0] = 'd';
		dc_element(trans, d, 'i', 0, label);
	}
	// Step 0 (a loop whose condition is the first step) has no number, as
	// on the loop-back arcs of a body's last step.
	std::string w = W == 1 ? "d" : "";
	std::string num = num_step(t);
	dc_element(trans, "d" + w + num + path_part(pt), 'o', 0, label);
	dc_element(trans, "o" + w + num + path_part(pt), 'o', 0, label);
}


int has_else(const assign* h)
{
	if (!h->next)
		return 0;
	// With h at level 0 and the then-branch on path 3, only a level 1 record on path 4 counts;
	// deeper ones belong to nested ifs.
	int elsepath = h->next->path + 1;
	for (const assign* q = h->next; q && q->level > h->level; q = q->next)
		if (q->level == h->level + 1 && q->path == elsepath)
			return 1;
	return 0;
}

void create_skip_cell(const assign* h, int e, const std::string& label)
{
	// A record must follow h: a then-branch starting at step 4 on path 1 gives ddc4_2.
	const assign* first = h->next;
	std::string trans = "ddc" + num_n(first->cnct) + path_part(first->path + 1);
	std::string at = num_n(h->cnct) + path_part(h->path);
	dc_element(trans, "o" + at, 'i', first->cnct, label);
	dc_element(trans, "cb" + num_d(cmp_ordinal(h)), 'i', 0, label);
	if (step_holds_work(h))
		dc_element(trans, "d" + at, 'i', 0, label);
	std::string marks = checkmodulelength(a_start) == 2 ? "d" : "";
	dc_element(trans, "d" + marks + num_n(e), 'o', 0, label);
	dc_element(trans, "o" + marks + num_n(e), 'o', 0, label);
}
