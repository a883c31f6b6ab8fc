#include "dtass.h"

#include "common/tstring.h"
#include "dtelem.h"
#include "dtcheck.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"

int test_lc_net_ltr(const std::string& x, int letter)
{
	// An element whose place, cut at its first letter, x begins with; the
	// element after it names the next slot when its place, cut at the next
	// letter ('b' after 'a'), x begins with as well.
	int next_letter = letter + 1;
	for (const passigns* e = lc_start; e; e = e->next) {
		if (cmp_str(e->place, x, letter) != 0)
			continue;
		const passigns* n = e->next;
		if (!n)
			return 0;
		if (n->place.find(static_cast<char>(next_letter)) != std::string::npos &&
		    cmp_str(n->place, x, next_letter) == 0)
			return 1;
	}
	return 0;
}

int pnorm_assign(assign* r, int s)
{
	std::string_view t = name_t(r);
	bool multi = t_ends_digit(r);

	passigns* e = dt_elem("pnrm1", t, "", 'i', 'd');
	if (dt_is_const(r->rhs1)) {
		dt_operand(e, r->rhs1, 0);
	} else {
		std::string place = r->rhs1;
		if (r->ind1 >= 0)
			app_num(place, r->ind1, '\n');
		e->place = place;
		e->mark = 'I';
	}

	std::string start = start_slot(r, s);
	e = dt_elem("pnrm2", t, start, 'i', 'c');
	e->mark = 'I';
	s++;

	if (multi) {
		dt_elem("pnrmlc", t, lhs_with(r->lhs, 'm'), 'o', 'c');
	} else {
		// The local control net names the done place of an operation that
		// reports to its step (its own, or a lettered one that the step's
		// done transition joins).
		std::string done = r->done;
		if (done.empty()) {
			done = "d" + num_n(r->cnct);
			if (test_lc_net_ltr(start, 'a') == 1)
				done += slot_letter(s - 1);
			done += part_d(r->fork);
		}
		e = dt_elem("pnrm+", t, done, 'o', 'c');
		e->mark = 'I';
	}

	e = dt_elem("pnrm3", t, name_r(r), 'o', 'd');
	if (!multi)
		e->mark = 'V';

	pvar_assign(r, s);
	return s;
}

int pcmp_assign(assign* r, int shared, int s)
{
	cmpcntr++;
	int q = cmpcntr;
	std::string_view t = name_t(r);

	passigns* e = dt_elem("pcmp1", t, "", 'i', 'd');
	dt_operand(e, r->rhs1, 0);
	e->cncr = r->cnct;
	e->set_fn(fn_column(r->fn));

	e = dt_elem("pcmp2", t, "", 'i', 'd');
	dt_operand(e, r->rhs2, 'V');

	std::string start = start_place(r);
	if (shared == 1)
		start += slot_letter(s);
	e = dt_elem("pcmp3", t, start, 'i', 'c');
	e->mark = 'I';

	e = dt_elem("pcmp4", t, std::string("ca") + num_d(q) + part_d(r->fork), 'o', 'c');
	e->set_fn(fn_column(r->fn));
	dt_elem("pcmp5", t, std::string("cb") + num_d(q) + part_d(r->fork), 'o', 'c');
	return s;
}

void pvar_assign(assign* r, int s)
{
	std::string_view t = name_t(r);
	int found = checkreglist(t);
	if (found != 0)
		return;
	name_buffer reg;
	add_name_r(reg, t);
	addliststore(reg, &reg_start, &reg_last);
	if (!ends_digit(t))
		return;

	std::string merge = lhs_with(r->lhs, 'a');
	dt_elem("pfun7pv", merge, reg, 'i', 'd');
	if (s > 0)
		dt_elem("pfunlc", merge, lhs_with(r->lhs, 'm'), 'i', 'c');
	int n = checkaddlhs_list(r);
	dt_elem("pfun8pv", merge, std::string("v") + num_d(n), 'o', 'c');
	passigns* e = dt_elem("pfun9pv", merge, r->lhs, 'o', 'd');
	e->mark = 'V';
}
