#include "dcnetgen.h"

#include "dccell.h"
#include "dcdmcell.h"
#include "dcutil.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/reader/reader.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The walk's state between group heads.
struct walk {
	int E = 0;          // largest cnct of the module or task
	int L = 0;          // loop start
	int loopend = 0;
	int looplength = 0;
	int endinloop = 0;  // the list ends inside a loop
	int W = 0;          // the module spans exactly two steps
	assign* prev = nullptr;
	int forklast = 0;   // largest cnct of the open fork region's records
	// The loops that enclose the current one (loop start, loop end, loop
	// length), innermost last: a nested loop's bounds are set aside while
	// it runs and come back once its end has been passed.
	std::vector<std::array<int, 3>> outer;
};

// 1 when a record of the list at step c is in a fork branch.
bool fork_at(const assign* list, int c)
{
	for (const assign* r = list; r; r = r->next)
		if (r->cnct == c && r->fork > 0)
			return true;
	return false;
}

// The o-output of the cell after a nested loop at step c: when c is the
// last step of the enclosing loop's body (of more than two steps), the
// token goes back to that loop's condition cell, o{L'-1}, as the last cell
// of any such body hands it (its done token goes to d{L'-1} likewise);
// otherwise c.
int enclosing_loop_return(const assign* r, int c)
{
	if (r->loop <= 0)
		return c;
	if (const assign* q = first_cmp_of_loop(r->loop)) {
		int end = find_endcnct(q, q->loop);
		return c == end - 1 && end - q->cnct > 2 ? q->cnct - 1 : c;
	}
	return c;
}

// The first record of the fork that r's branch belongs to.  The fork's
// records stand together in the list, branch after branch (fork numbers
// rising), so the fork runs back from r while the fork numbers fall or
// stay, and on while they rise or stay.
const assign* fork_region_start(const assign* r)
{
	const assign* s = r;
	while (s->prev && s->prev->fork > 0 && s->prev->fork <= s->fork)
		s = s->prev;
	return s;
}

// The first step of the fork that r's branch belongs to: the smallest cnct
// of the fork's records.
int fork_first_step(const assign* r)
{
	const assign* s = fork_region_start(r);
	int F = s->cnct;
	for (const assign* q = s; q && q->fork > 0; q = q->next) {
		if (q != s && q->prev->fork > q->fork)
			break;
		if (q->cnct < F)
			F = q->cnct;
	}
	return F;
}

// The fork's first step when r opens a branch of its fork later than that
// step (the schedule left the branch's first steps empty), else 0.  Only
// a branch that opens with a statement: a comparison's cell is built by
// its own rules.
int late_fork_start(const assign* r, int c)
{
	if (r->fork <= 0 || is_cmp(r) || (r->prev && r->prev->fork == r->fork))
		return 0;
	int F = fork_first_step(r);
	return F < c ? F : 0;
}

// The branches of r's fork listed before r's branch that use a unit (an
// operator's unit, a function or a task) that r's branch uses too: the
// schedule put r's branch after that use, and the fork's branches do not
// wait for each other.
struct unit_sibling {
	int end = 0;   // last step of the latest-ending such branch that ends before c
	int fork = 0;  // its fork number
	int merge = 0; // else: the fork number of such a branch that has a cell at c
};

unit_sibling unit_sibling_before(const assign* r, int c)
{
	const assign* s = fork_region_start(r);
	std::vector<std::pair<std::string, int>> units;
	for (const assign* q = r; q && q->fork == r->fork; q = q->next)
		if (!q->fn.empty() && !is_cmp(q))
			units.push_back({q->fn, q->fu});
	std::map<int, int> ends;
	std::map<int, bool> shares, at_c;
	for (const assign* q = s; q && q != r; q = q->next) {
		if (q->fork == r->fork)
			continue;
		if (q->cnct > ends[q->fork])
			ends[q->fork] = q->cnct;
		if (q->cnct == c && q->path == r->path)
			at_c[q->fork] = true;
		for (const auto& u : units)
			if (!is_cmp(q) && q->cnct < c && q->fn == u.first && q->fu == u.second)
				shares[q->fork] = true;
	}
	unit_sibling best;
	for (const auto& [f, e] : ends)
		if (shares[f] && e < c && e > best.end) {
			best.end = e;
			best.fork = f;
		}
	if (best.end == 0)
		for (const auto& [f, e] : ends)
			if (shares[f] && at_c[f]) {
				best.merge = f;
				break;
			}
	return best;
}

bool next_has_path1(const assign* h)
{
	return opens_if(h);
}

// Step 3: the cell of a group head chosen by the walk itself.
void choose_cell(walk& w, assign* h, int c, int T)
{
	bool cmp = is_cmp(h);
	if (c == 1 && !cmp && checkmodulelength(a_start) == 2) {
		w.W = 1;
		create_dc_cell_net(h, 1, w.E, w.E, 1, 0, 0, w.L, h->path, h->fork,
		                   "fi1", w.W, T);
		w.endinloop = findnoend_cnct(h);
	} else if (c == 1 && !cmp) {
		w.W = 0;
		w.endinloop = findnoend_cnct(h);
		int e = w.endinloop == 1 ? w.E + 1 : w.E;
		create_dc_cell_net(h, 1, e, e, 1, 0, 0, w.L, h->path, h->fork, "fi2",
		                   w.W, T);
	} else if (c == 1 && next_has_path1(h)) {
		cmpcntr += 1;
		if (checkmodulelength(a_start) == 2)
			w.W = 1;
		create_dc_cell_net(h, 1, w.E, w.E, 1, 0, 0, w.L, h->path, h->fork,
		                   "cmpif", w.W, T);
	} else if (!cmp) {
		create_dc_net1(h, w.prev, w.loopend, w.L, 0, T, w.looplength, c);
	} else if (c == w.loopend && !opens_loop_cmp(h)) {
		// An if's comparison right after a loop: its cell is the loop's
		// exit, as for any record there.
		create_dc_net1(h, w.prev, w.loopend, w.L, 0, T, w.looplength, c);
	} else if (next_has_path1(h) && h->path > 0 && w.prev &&
	           (is_cmp(w.prev) || w.prev->path != h->path || w.prev->level != h->level) &&
	           first_of_branch(h)) {
		// The comparison of a nested if opens a branch of the enclosing
		// if: its cell is that branch's first cell, and the branch goes
		// on into the nested if through o{c} with the path part.  (A
		// second nested if of the branch follows the first one's end.)
		cmpcntr += 1;
		w.W = 0;
		pathend = 0;
		create_dc_cell_net(h, c, c - 1, c - 1, c, arm_mode(h->path), 0, w.L, h->path,
		                   h->fork, "cmpif2", w.W, T);
	} else if (next_has_path1(h) && h->loop == 0) {
		// A comparison after a step of its own branch goes on along the
		// branch: it waits for that step's places, with the path part.
		cmpcntr += 1;
		w.W = 0;
		// (It opens an if: the branch goes on, o{c} with the path part.)
		pathend = 0;
		branchcont = h->path != 0 && w.prev && !is_cmp(w.prev) &&
		             w.prev->path == h->path && w.prev->level == h->level;
		create_dc_cell_net(h, c, c - 1, c - 1, c, 0, 0, w.L, h->path, h->fork,
		                   "cmpif1", w.W, T);
		branchcont = 0;
	} else if (next_has_path1(h) && h->loop > 0) {
		// An if inside a loop (any loop, not only the first: a second
		// loop's if was taken for a loop of its own).
		create_dc_net1(h, w.prev, w.loopend, w.L, 0, T, w.looplength, c);
	} else {
		// A loop right after a loop: the first loop's exit cell takes its
		// false outcome to the places of the step before this one, where
		// this loop's condition cell waits (as its loop-back brings them).
		if (c == w.loopend && w.L > 0 && loop_right_after(w.L, h->path) == h)
			create_loop_exit_cell(loop_cmp_at(w.L, h->path), c, c - 1, h->path, "lpx");
		w.endinloop = findnoend_cnct(h);
		if (w.loopend > c)
			w.outer.push_back({w.L, w.loopend, w.looplength});
		w.L = c;
		cmpcntr += 1;
		w.W = 0;
		// A loop inside a branch, after a step of the branch, goes on along
		// the branch: its condition cell waits for that step's places.
		// A loop that opens its branch is entered through an entry cell
		// that takes the if's outcome to the places its back arcs fill.
		// (The condition cell never ends its branch.)
		pathend = 0;
		bool opens_branch = h->path != 0 && first_of_branch(h);
		if (const assign* g = opens_branch ? branch_parent(h) : nullptr)
			create_loop_entry_cell(h, g, "lpn");
		branchcont = opens_branch || (h->path != 0 && w.prev && !is_cmp(w.prev) &&
		                              w.prev->path == h->path && w.prev->level == h->level);
		if (c == 1 && h->path == 0) {
			// A loop whose condition is the module's first step: the
			// module's start is the entry cell ddc1, which waits for the
			// ring's last places and writes the step-0 places d and o
			// where the condition cell waits, as the back arcs bring them
			// (so the loop's back arcs are no end of the pass).
			int e = w.endinloop == 1 ? w.E + 1 : w.E;
			create_loop_start_cell(e, w.W, "lps");
			create_dc_cell_net(h, 1, 0, 0, 1, 0, 0, w.L, h->path, h->fork, "cmplp", 0, T);
		} else if (c == 1)
			create_dc_cell_net(h, 1, w.E, w.E, 1, 0, 0, w.L, h->path,
			                   h->fork, "cmplp", w.W, T);
		else
			create_dc_cell_net(h, c, c - 1, c - 1, c, 0, 0, w.L, h->path,
			                   h->fork, "cmplp", w.W, T);
		branchcont = 0;
		w.loopend = find_endcnct(h, h->loop);
		w.looplength = w.loopend - w.L;
	}
}

// Step 5: the records of the group, the fork cells and joins between them.
// Returns the record the next group starts with.
assign* walk_group(walk& w, assign* h, int c, int T)
{
	assign* cur = h;
	while (cur && cur->cnct == c && cur->path == h->path) {
		w.prev = cur;
		assign* n = cur->next;

		sameforknoprev = (n && n->fork > 0 && n->prev && n->fork == n->prev->fork) ? 1 : 0;

		if (n && n->fork > 0 && n->fork > w.prev->fork && w.prev->fork > 0) {
			int F = n->cnct == c ? late_fork_start(n, c) : 0;
			if (F > 0) {
				unit_sibling g = unit_sibling_before(n, c);
				create_fork_late_cell(n, F, c, n->path, n->fork, true, g.end, g.fork, g.merge);
			}
			else if (n->cnct == c)
				create_dc_cell_net(n, c, w.E, w.E, c, 0, 0, w.L, n->path,
				                   n->fork, "fi", w.W, T);
			std::string head = "FORKTEST lhs=";
			head.append(text_view(n->lhs, '\0'));
			put_numbers(head, {{"info->fork", n->fork}, {"prev->fork", w.prev->fork}});
		}

		// A fork region closes after cur: its join cell ddc{J} (J the last
		// step of its branches) waits for the last cell of every branch
		// (the join list) and starts the step after the join with d{J} and
		// o{J}; at the last step of a loop body it takes the token back to
		// the loop's condition cell instead, as the last cell of a body
		// does.
		if (cur->fork > 0 && cur->cnct > w.forklast)
			w.forklast = cur->cnct;
		if (cur->fork > 0 && (!n || n->fork < cur->fork)) {
			int J = w.forklast;
			int p = cur->path;
			if (cur->loop > 0 && J == w.loopend - 1) {
				// (Inside a branch, the loop's places carry its path.)
				int pl = loop_in_branch(w.L, p, cur->level) ? p : 0;
				create_dummyjoin_cell(J, w.L - 1, "dm1", 0, pl, pl);
			} else if (p != 0) {
				// A fork inside an if branch: its join cell ddc{J}_{p} goes
				// on along the branch (d{J}_{p}, o{J}_{p}), or, when the
				// fork ends the branch, hands over where the if ends, as
				// the branch join of the local control net does elsewhere.
				bool goes_on = n && n->path == p && n->level == cur->level;
				int W = checkmodulelength(a_start) == 2 ? 1 : 0;
				if (goes_on)
					create_dummyjoin_cell(J, J, "dm2", 0, p, p);
				else
					create_dummyjoin_cell(J, find_ifend(cur), "dmb", W, p, 0);
			} else if (n) {
				create_dummyjoin_cell(J, J, "dm2", 0);
			} else {
				c = J;
				create_dummyjoin_cell(J, J, "dm3", w.W);
			}
			jn_start = nullptr;
			jn_last = nullptr;
			w.forklast = 0;
		}

		// A loop inside a branch that ends the branch: its exit cell takes
		// the loop's false outcome to the places the branch's end fills,
		// after the dummy cell that takes a one-step body back.
		if (cur->loop > 0 && w.loopend > 0 && cur->cnct == w.loopend - 1 &&
		    (!n || n->cnct >= w.loopend || n->cnct <= w.L)) {
			const assign* q = loop_cmp_at(w.L, cur->path);
			if (q && q->path != 0 && n && (n->path != q->path || n->level != q->level)) {
				if (w.looplength < 3)
					create_dummy_cell_net(cur, cur->cnct, cur->cnct, w.L - 1, 0, q->path,
					                      0, "dmc1", 0);
				create_loop_exit_cell(q, w.loopend, find_ifend(q), 0, "lpx");
			}
		}

		// An if without else: its false outcome skips the branch.
		if (cur->fork == 0 && opens_if(cur) && !has_else(cur)) {
			int e = find_ifend(cur->next);
			if (cur->loop > 0 && e == w.loopend - 1)
				e = w.L - 1;
			create_skip_cell(cur, e, "skp");
		}

		cur = n;
	}
	return cur;
}

// Unlinks x (whose predecessor is before) and puts it right after at; the
// list's tail follows when x was the last element.
void move_after(passigns* before, passigns* x, passigns* at)
{
	before->next = x->next;
	if (dc_last == x)
		dc_last = before;
	x->next = at->next;
	at->next = x;
	if (dc_last == at)
		dc_last = x;
}

bool same_trans(const passigns* a, const passigns* b)
{
	return a->trans == b->trans;
}

} // namespace

void create_dc_net(assign* list)
{
	// The list predicates keep their answers while the net is built.
	dc_index_scope indexes;
	list_index_scope list_indexes(list);
	walk w;
	w.E = findend_cnct(a_start);
	cmpcntr = 0;
	// The first record has no record before it in its branch.
	sameforknoprev = 0;

	assign* h = list;
	while (h) {
		int c = h->cnct;
		while (!w.outer.empty() && c > w.loopend) {
			w.L = w.outer.back()[0];
			w.loopend = w.outer.back()[1];
			w.looplength = w.outer.back()[2];
			w.outer.pop_back();
		}
		forkno = h->fork;
		int T = checktaskcall(h);
		choose_cell(w, h, c, T);
		h = walk_group(w, h, c, T);
	}

	if (w.endinloop == 1) {
		// A loop body of one step that ends the module: as before a
		// statement after the loop, the dummy cell passes the places of
		// the body's step back to the condition cell (o{L-1}, d{L-1}).
		// (A longer body's last cell writes them itself.  A loop whose
		// condition is the module's first step has its own start cell, so
		// its condition cell waits for d and o like any other's.)
		const assign* last = a_start;
		while (last && last->next)
			last = last->next;
		if (w.L >= 1 && w.E - w.L < 2 && last && last->path == 0 && !fork_at(a_start, w.E))
			create_dummy_cell_net(last, w.E, w.E, w.L - 1, 0, 0, 0, "dmc1", 0);
		create_dc_exit_cell(w.E + 1, w.E, w.E, w.E + 1, 3, w.L, 0, 0, "lpe", w.W);
	}
	reorderdcnet(dc_start);
	reorderdcfrk(dc_start);
	jn_start = nullptr;
	jn_last = nullptr;
}

void create_dc_net1(assign* r, assign* prev, int loopend, int L, int unused,
                    int T, int looplength, int c)
{
	(void)unused;
	pathend = 0;
	// A branch of a fork that starts later than the fork: the cell the
	// branch would have had at the fork's first step F opens it (built
	// here with the inputs when the branch is the fork's first, which
	// carries them; else only its hand-over output), and the branch's
	// own first cell waits for that.
	if (int F = in_fork_opening() ? 0 : late_fork_start(r, c)) {
		// (When the branch waits for a unit that an earlier branch of the
		// fork uses and that branch ends before it, it waits for that
		// branch's end instead.)
		unit_sibling g = r->fork >= 2 ? unit_sibling_before(r, c) : unit_sibling{};
		if (r->fork < 2) {
			fork_opening_scope opening;
			create_dc_net1(r, prev, loopend, L, unused, T, looplength, F);
		}
		create_fork_late_cell(r, F, c, r->path, r->fork, r->fork >= 2, g.end, g.fork,
		                      g.merge);
		return;
	}
	// A cell inside an if branch after the branch's first step follows the
	// branch's own cell: it waits for the places of the step before on the
	// same path, not for the comparison.
	bool cont = r->path != 0 && prev &&
	            (!is_cmp(prev) || loop_in_branch(prev->cnct, r->path, r->level)) &&
	            prev->path == r->path && prev->level == r->level;
	// A loop inside a branch whose exit ends the branch: the walk built
	// the exit cell after the loop's last record; r is the cell after the
	// if, not the loop's exit.
	const assign* lq = r->cnct == loopend ? loop_cmp_at(L, r->path) : nullptr;
	bool exits_branch = lq && lq->path != 0 &&
	                    (r->path != lq->path || r->level != lq->level);
	branchcont = cont ? 1 : 0;
	// The step before on the branch: the schedule may leave steps of a
	// branch empty (a unit busy in another branch), so the cell follows
	// the branch's last step before it, not always c - 1.
	// (Within one fork branch too; after a fork the step before is the
	// join's, which the list's order does not show.)
	int a = cont && prev->fork == r->fork && prev->cnct < c - 1 && prev->cnct > 0
	            ? prev->cnct : c - 1;
	int X = r->path != 0 && !cont ? searchinpnorm_at(a_start, c) : 0;
	int M = r->path > 0 && !cont ? arm_mode(r->path) : 0;
	std::string label;

	if (r->cnct == loopend && !exits_branch) {
		label = "oll";
		// (The exit of a loop inside r's branch goes on along the branch,
		// and hands over where the if ends when it is the branch's last;
		// a comparison there opens a nested if, which goes on.)
		if (lq && lq->path != 0) {
			branchcont = 1;
			if (!is_cmp(r))
				pathend = branch_ends(r);
		}
		// A one-step body that is a fork region: its join cell took the
		// token back already.  Otherwise the dummy cell passes on the
		// places of the body's step, which is in no fork branch (also when
		// the record after the loop opens a fork).
		// (Once per loop: a fork after the loop has a group head for
		// each of its branches.)
		if (loopend - L < 3 && !fork_at(a_start, c - 1) && first_at_step(r))
			create_dummy_cell_net(r, c - 1, c - 1, c - 3, 0, r->path, 0,
			                      "dmc1", 0);
		// The exit takes the false outcome of the loop's own comparison,
		// by its number in list order (a second loop's is not the first's).
		cmpcntr = loop_cmp_ordinal(L, r->cmp, lq ? lq->path : -1);
		create_dc_cell_net(r, c, c - 1, 0, enclosing_loop_return(r, c), 3, X, L,
		                   r->path, r->fork, label, 0, T);
	} else if (r->loop == 0 && prev && arm_mode(r->path) == 1 && is_cmp(prev)) {
		label = "nl1";
		cmpcntr = r->cmp;
		pathend = branch_ends(r);
		put_numbers("PATHENDTEST", {{"pathend", pathend}});
		create_dc_cell_net(r, c, c - 1, c - 1, c, 1, X, L, r->path, r->fork,
		                   label, 0, T);
	} else if (r->loop == 0 && prev && arm_mode(r->path) == 2 &&
	           (prev->path != r->path || prev->level != r->level) &&
	           first_of_branch(r)) {
		// (A record of the else-branch after a nested if of that branch
		// is no first cell: it follows the nested if's end.)
		label = "nl2";
		cmpcntr = r->cmp;
		pathend = branch_ends(r);
		create_dc_cell_net(r, c, c - 1, c - 1, c, 2, X, L, r->path, r->fork,
		                   label, 0, T);
	} else if (r->loop == 0) {
		label = "nl3";
		if (r->path != 0)
			pathend = branch_ends(r);
		create_dc_cell_net(r, c, a, a, c, 0, X, L, r->path, r->fork,
		                   label, 0, T);
	} else if (c > L + 1 && prev && prev->cnct == L && opens_loop_cmp(prev)) {
		// The first body cell of a loop whose body the schedule started
		// later than the step after the condition (its unit was busy in
		// another branch): as any first body cell it waits for o{L} and
		// the loop's true outcome; as the last body cell it goes back.
		label = "lp2";
		cmpcntr = loop_cmp_ordinal(L, cmpcntr, r->path);
		int O = c == loopend - 1 ? L - 1 : c;
		create_dc_cell_net(r, c, L, r->loop, O, 1, X, L, r->path, r->fork,
		                   label, 0, T);
	} else if (c == loopend - 1 && looplength > 2 && r->path != 0 && prev &&
	           prev->path != r->path && forkno == 0) {
		label = "lpp1";
		cmpcntr = r->cmp;
		pathend = branch_ends(r);
		create_dc_cell_net(r, c, a, a, L - 1, arm_mode(r->path), X, L, r->path,
		                   r->fork, label, 0, T);
	} else if (c == loopend - 1 && looplength > 2 && forkno == 0) {
		label = "lp1";
		if (r->path != 0 && r->level <= 1 && !loop_in_branch(L, r->path, r->level))
			pathend = branch_ends(r);
		create_dc_cell_net(r, c, a, a, L - 1, 0, X, L, r->path,
		                   r->fork, label, 0, T);
	} else if (c == L + 1) {
		label = "lp2";
		cmpcntr = loop_cmp_ordinal(L, cmpcntr, r->path);
		// A one-step body with another loop right after it goes back to
		// the condition cell itself, as a longer body's last cell does:
		// the places of its step are the next loop's way in.
		int O = c == loopend - 1 && r->fork == 0 && loop_right_after(L, r->path) ? L - 1 : c;
		create_dc_cell_net(r, c, c - 1, r->loop, O, 1, X, L, r->path, r->fork,
		                   label, 0, T);
	} else {
		label = "lp3";
		cmpcntr = r->cmp;
		pathend = branch_ends(r);
		create_dc_cell_net(r, c, a, a, c, M, X, L, r->path, r->fork,
		                   label, 0, T);
	}

	branchcont = 0;
	if (in_fork_opening())
		return;
	// (A fork branch's cells end at the join cell, which writes the
	// two-step places itself.)
	if ((label == "nl1" || label == "nl2" || label == "nl3") &&
	    cmp_str("t", tagt, 0) != 0 && checkmodulelength(a_start) == 2 && r->fork == 0)
		create_dummy_cell_net(r, c, c, c, 0, r->path, r->fork, "dmc4", 1);
}

void reorderdcnet(passigns* list)
{
	// The walk below looks, for every output element e, through the whole
	// rest of the list for the outputs with e's transition and place
	// letter.  Those are the elements of that kind not looked at yet: the
	// walk goes forward and puts what it moves right behind e, where it
	// looks next.  So the outputs of each kind are kept in list order, the
	// elements looked at are marked.  The elements go by their number in
	// the list as it was; each one's successor and predecessor are kept by
	// number while the walk moves them, and the list is linked up once at
	// the end.  (The head never moves: nothing goes before it.)
	std::vector<passigns*> at;
	for (passigns* e = list; e; e = e->next)
		at.push_back(e);
	const size_t n = at.size();
	if (n == 0)
		return;
	constexpr size_t none = SIZE_MAX;
	std::vector<size_t> after(n), before(n);
	for (size_t i = 0; i < n; i++) {
		after[i] = i + 1 < n ? i + 1 : none;
		before[i] = i > 0 ? i - 1 : none;
	}

	// The outputs of each kind (by number from 0, in list order), one run
	// per kind in members, kind k's from first[k] to first[k + 1].
	struct kind_key {
		std::string_view trans;
		char letter;
		bool operator==(const kind_key&) const = default;
	};
	struct kind_hash {
		size_t operator()(const kind_key& k) const
		{
			return std::hash<std::string_view>()(k.trans) * 31 +
			       static_cast<unsigned char>(k.letter);
		}
	};
	// (Its nodes come from one arena, given back all at once.)
	std::pmr::monotonic_buffer_resource arena;
	std::pmr::unordered_map<kind_key, size_t, kind_hash> kinds(&arena);
	kinds.reserve(n);
	std::vector<size_t> kind_of(n, none);
	std::vector<size_t> first;
	for (size_t i = 0; i < n; i++) {
		const passigns* e = at[i];
		if (e->io != 'o')
			continue;
		std::string_view place = e->place.view();
		auto [k, added] = kinds.try_emplace({e->trans.view(), place.empty() ? '\0' : place[0]},
		                                    first.size());
		if (added)
			first.push_back(0);
		kind_of[i] = k->second;
		first[k->second]++;
	}
	// Counts to starts, then each output put at its kind's next room.
	size_t total = 0;
	for (size_t& f : first) {
		size_t count = f;
		f = total;
		total += count;
	}
	first.push_back(total);
	std::vector<size_t> members(total), fill(first.begin(), first.end() - 1);
	for (size_t i = 0; i < n; i++)
		if (kind_of[i] != none)
			members[fill[kind_of[i]]++] = i;

	std::vector<char> seen(n, 0);
	// The output whose run of outputs right behind it holds the element.
	std::vector<size_t> run_of(n, none);
	for (size_t e = 0; e != none; e = after[e]) {
		seen[e] = 1;
		if (kind_of[e] == none)
			continue;
		for (size_t s = after[e]; s != none && at[s]->io == 'o'; s = after[s])
			run_of[s] = e;
		size_t k = kind_of[e];
		for (size_t m = first[k]; m < first[k + 1]; m++) {
			size_t s = members[m];
			if (seen[s] || run_of[s] == e)
				continue;
			// s stands behind the run: it goes right behind e.
			after[before[s]] = after[s];
			if (after[s] != none)
				before[after[s]] = before[s];
			after[s] = after[e];
			before[s] = e;
			if (after[e] != none)
				before[after[e]] = s;
			after[e] = s;
		}
	}

	bool tail = dc_last == at[n - 1];
	size_t e = 0;
	for (; after[e] != none; e = after[e])
		at[e]->next = at[after[e]];
	at[e]->next = nullptr;
	if (tail)
		dc_last = at[e];
}

void reorderdcnet_walk(passigns* list)
{
	for (passigns* e = list; e; e = e->next) {
		if (e->io != 'o')
			continue;
		passigns* before = e == list ? nullptr : e;
		passigns* s = e == list ? e : e->next;
		while (s && s->io == 'o') {
			before = s;
			s = s->next;
		}
		// s and everything after it: move the matching outputs behind e.
		while (s) {
			passigns* nx = s->next;
			if (s->io == 'o' && s->place[0] == e->place[0] && same_trans(s, e)) {
				move_after(before, s, e);
			} else {
				before = s;
			}
			s = nx;
		}
	}
}

void reorderdcfrk(passigns* list)
{
	std::printf("REORDER\n");
	passigns* e = list;
	while (e) {
		if (e->io != 'o' || e->place[0] != 'c' || !e->next) {
			e = e->next;
			continue;
		}
		passigns* succ = e->next;
		passigns* before = succ;
		passigns* last = e;
		passigns* s = succ->next;
		while (s && same_trans(s, e)) {
			passigns* nx = s->next;
			if (s->io == 'o' && s->place[0] == 'c') {
				move_after(before, s, last);
				last = s;
			} else {
				before = s;
			}
			s = nx;
		}
		e = succ->next;
	}
}

void init_task(passigns* first)
{
	if (!first)
		return;
	first->place = "o\n";
	if (first->next)
		first->next->place = "d\n";
}
