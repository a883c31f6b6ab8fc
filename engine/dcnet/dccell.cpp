#include "dccell.h"

#include "dcutil.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/reader/reader.h"

#include <cctype>

namespace {

bool fork_opening = false;

// The names of a cell's elements and its building labels, put together in
// buffers kept from cell to cell.  Each builder has its own, so that one
// may call another while its names are in use.
struct cell_names {
	name_buffer trans, place, label, line;
	// label followed by the letter of the element's part.
	std::string_view cfun(std::string_view cell_label, char part)
	{
		return label.clear().add(cell_label).add(part).view();
	}
};

} // namespace

fork_opening_scope::fork_opening_scope()
{
	fork_opening = true;
}

fork_opening_scope::~fork_opening_scope()
{
	fork_opening = false;
}

bool in_fork_opening()
{
	return fork_opening;
}

void create_dc_cell_net(const assign* r, int N, int A, int B, int O, int M,
                        int X, int L, int p, int f, const std::string& label,
                        int W, int T)
{
	static cell_names names;
	name_buffer& place = names.place;
	if (N > forkmaxcnct)
		forkmaxcnct = N;

	std::string_view trans = set_cell_trans(names.trans, N, p, f);

	// The first cell of a branch of a nested if (and the cell of a
	// comparison that opens a branch) waits for the places of the step
	// that holds the if's comparison, on that comparison's own path.
	// (A loop's first body cell takes its loop's outcome, not the if's.)
	// So does the first cell of a branch that the schedule put later than
	// the step right after the comparison (its unit was busy there).
	const assign* g = (M == 1 || M == 2) && label != "lp2" ? branch_parent(r) : nullptr;
	bool nested = g && (is_cmp(r) || g->path > 0 || g->cnct != A);

	if (nested && (f < 2 || sameforknoprev == 1)) {
		place.clear().add('o').decimal(g->cnct);
		add_fork_in(place.part(g->path), f);
		dc_element(trans, place, 'i', r->step, names.cfun(label, 'o'));
		place.clear().add(dinput_prefix(M)).decimal(cmp_ordinal(g));
		add_fork_in(place, f);
		dc_element(trans, place, 'i', N, names.cfun(label, 'd'));
		if (step_holds_work(g)) {
			place.clear().add('d').decimal(g->cnct);
			add_fork_in(place.part(g->path), f);
			dc_element(trans, place, 'i', N, "cmpad");
		}
	} else if (f < 2 || sameforknoprev == 1) {
		place.clear().add('o');
		if (W == 1)
			place.add('d');
		// (A is 0 only for the condition cell of a loop at the first
		// step: step 0 has no number.)
		int at = M == 3 ? L : A;
		if (M == 3 || at != 0)
			place.decimal(at);
		if (branchcont)
			place.part(p);
		add_fork_in(place, f);
		dc_element(trans, place, 'i', r->step, names.cfun(label, 'o'));

		place.clear().add(dinput_prefix(M));
		if (W == 1)
			place.add('d');
		// A branch's first cell takes the outcome of its own if's
		// comparison, by the comparison's number in list order.
		if (g)
			place.decimal(cmp_ordinal(g));
		else if (M > 0)
			add_cmp_digit(place);
		else if (B != 0)
			place.decimal(B);
		if (branchcont && M == 0)
			place.part(p);
		add_fork_in(place, f);
		dc_element(trans, place, 'i', N, names.cfun(label, 'd'));
		// The extra done input, unless it is the done input just made (a
		// cell after a nested if that ends at the step before: both are
		// d{B}, and one place read twice would take two tokens).  (No
		// level part: the places of a step carry its path, never its
		// level.)
		if (X) {
			name_buffer& extra = names.line;
			extra.clear().add('d');
			if (W == 1)
				extra.add('d');
			add_fork_in(extra.decimal(B), f);
			if (extra.view() != place.view())
				dcpassigndinput(r, N, B, 0, p, f, W);
		}
	}

	if (!fork_opening) {
		place.clear().add('c').decimal(N);
		place.part(p).part(f);
		dc_element(trans, place, 'o', N, names.cfun(label, 'c'));
	}

	// o{O} (no number for step 0), with the parts below.
	name_buffer& o = place;
	o.clear().add('o');
	if (O != 0)
		o.decimal(O);
	if (p != 0) {
		// (A fork branch's cell hands over to the next cell of its fork
		// branch or to the fork's join cell, along the if's branch, also
		// when the fork ends the if's branch.)
		if (pathend == 0 || f != 0) {
			o.part(p);
		} else if (cmp_str("t", tagt, 0) != 0 && checkmodulelength(a_start) == 2) {
			o.part(p);
		} else if (O == N && (r->level <= 1 || branch_parent(r))) {
			// The last cell of a branch hands over to the cell after the
			// if, which waits for the fired place of the if's last step
			// (the step the branch join hands the done token to).
			o.clear().add('o').decimal(find_ifend(r));
		} else if (O == N) {
			totalpathend = checktotalpathend(a_start);
			if (O != 0 && N <= o.view()[1] - 48) {
				// The last character gives way to the step the
				// branches end at.
				o.truncate(o.size() - 1).decimal(totalpathend);
			}
		}
	}
	o.part(f);
	dc_element(trans, o, 'o', N, names.cfun(label, 'g'));
	put_numbers(names.line.clear().add("dc_last->place=").add(o.view()), {{"forkend", forkend}});

	forkend = fork_opening ? 0 : checkforkend(r);
	if (forkend == 1)
		checkaddjn_list(o, N);

	// A task call is joined to the task in the data net (the call's unit
	// starts the task, its outputs take the task's end): the cell has no
	// task elements, and T is not used.
	(void)T;

	if (cmp_str("t", tagt, 0) != 0) {
		tagt = "m_\n";
		tagp = "m_\n";
	}
}

void create_fork_late_cell(const assign* r, int F, int N, int p, int f, bool opening,
                           int se, int sf, int mf)
{
	if (N > forkmaxcnct)
		forkmaxcnct = N;

	std::string trans = "dc" + num_n(N) + path_part(p) + path_part(mf > 0 ? mf : f);
	std::string ended = "o" + num_n(se) + path_part(p) + path_part(sf);
	if (mf > 0) {
		// (g's cell has its inputs.)
	} else if (se > 0 && takejn_list(ended)) {
		dc_element(trans, ended, 'i', r->step, "flo");
		dc_element(trans, "d" + ended.substr(1), 'i', N, "fld");
	} else {
		std::string handed = "o" + num_n(F) + path_part(p) + path_part(f);
		if (opening)
			dc_element("dc" + num_n(F) + path_part(p), handed, 'o', F, "flg");
		dc_element(trans, handed, 'i', r->step, "flo");
	}
	dc_element(trans, "c" + num_n(N) + path_part(p) + path_part(f), 'o', N, "flc");
	std::string o = "o" + num_n(N) + path_part(p) + path_part(f);
	dc_element(trans, o, 'o', N, "flg");

	forkend = checkforkend(r);
	if (forkend == 1)
		checkaddjn_list(o, N);

	if (cmp_str("t", tagt, 0) != 0) {
		tagt = "m_\n";
		tagp = "m_\n";
	}
}

void create_dc_exit_cell(int N, int A, int B, int O, int M, int L, int p,
                         int f, const std::string& label, int W)
{
	(void)O;
	if (N > forkmaxcnct)
		forkmaxcnct = N;

	std::string trans = cell_trans(N, p, f);
	std::string forkin = fork_in(f);

	if (f < 2 || sameforknoprev == 1) {
		std::string o = "o";
		if (W == 1)
			o += 'd';
		o += M == 3 ? num_n(L) : num_n(A);
		o += forkin;
		dc_element(trans, o, 'i', 2, label + "o");

		std::string d(dinput_prefix(M));
		if (W == 1)
			d += 'd';
		// The false outcome of the comparison of the loop the net ends in
		// (the loop starting at L), by its number in list order.
		d += M > 0 ? num_d(loop_cmp_ordinal(L, 1)) : num_n(B);
		d += forkin;
		dc_element(trans, d, 'i', N, label + "d");
	}

	dc_element(trans, "d" + num_n(N) + path_part(p) + path_part(f), 'o', N,
	           label + "c");

	std::string o = "o" + num_n(N);
	if (p != 0 && (pathend == 0 || checkmodulelength(a_start) == 2))
		o += path_part(p);
	o += path_part(f);
	dc_element(trans, o, 'o', N, label + "g");
	if (forkend == 1)
		checkaddjn_list(o, N);
}

void dcpassigndinput(const assign* r, int N, int B, int M, int p, int f, int W)
{
	static cell_names names;
	put_numbers("", {{"dcpassignlevel", r->level}});
	name_buffer& d = names.place;
	d.clear().add(dinput_prefix(M));
	if (W == 1)
		d.add('d');
	if (M < 1)
		d.decimal(B);
	else
		add_cmp_digit(d);
	add_fork_in(d, f);
	dc_element(set_cell_trans(names.trans, N, p, f), d, 'i', r->step, "cmpad");
}

int checktotalpathend(const assign* list)
{
	std::map<const assign*, int>* kept = dc_kept_totalpathend();
	if (kept) {
		auto k = kept->find(list);
		if (k != kept->end())
			return k->second;
	}
	int largest_level = 0;
	int end = 0;
	for (const assign* r = list; r; r = r->next) {
		if (r->level >= largest_level && r->cnct > end)
			end = r->cnct;
		if (r->level > largest_level)
			largest_level = r->level;
	}
	if (kept)
		kept->emplace(list, end);
	return end;
}

int search_task_end(int T)
{
	int e = 0;
	for (tasklist* t = tkla_start; t; t = t->next) {
		if (t->taskno != T)
			continue;
		const assign* list = static_cast<const assign*>(t->start);
		e = findend_cnct(list);
		for (const assign* r = list; r; r = r->next) {
			if (r->cnct == e) {
				if (r->loop >= 1)
					e += 1;
				break;
			}
		}
	}
	return e;
}

const assign* branch_parent(const assign* r)
{
	if (r->path <= 0)
		return nullptr;
	return if_before(r);
}

int cmp_ordinal(const assign* h)
{
	return cmps_through(h);
}

bool step_holds_work(const assign* h)
{
	return work_at_step(h->cnct, h->path, h->fork);
}

int loop_cmp_ordinal(int L, int fallback, int p)
{
	const assign* q = cmp_in_loop_at(L, p);
	return q ? cmp_ordinal(q) : fallback;
}
