#include "dtunit.h"

#include "common/tstring.h"
#include "dtass.h"
#include "dtelem.h"
#include "dtcheck.h"
#include "engine/dcnet/dccell.h"
#include "engine/driver/globals.h"
#include "engine/lcnet/listcheck.h"
#include "engine/reader/reader.h"

void find_last_cntrl_connection1(const std::string&, int t)
{
	pa_last->place = std::string("d") + num_d(search_task_end(t));
	pa_last->tagp = TASKTAG;
	pa_last->taskno = t;
}

void find_cntrl_connections(const std::string& fn, int t)
{
	passigns* e = dt_elem("pfnlc", fn, "o", 'i', 'c');
	dt_tasktags(e, true, true, t);
	e = dt_elem("pfnlc", fn, "d", 'i', 'c');
	dt_tasktags(e, true, true, t);
}

void find_last_cntrl_connection2(const std::string& fn, int t)
{
	int end = search_task_end(t);
	passigns* e = dt_elem("pfnlcd", fn, std::string("d") + num_d(end), 'o', 'c');
	dt_tasktags(e, true, true, t);
	e = dt_elem("pfnlco", fn, std::string("o") + num_d(end), 'o', 'c');
	dt_tasktags(e, true, true, t);
}

int pfun_assign(assign* r, int s, int main, int outonly, int second, int end)
{
	(void)main;
	std::string u = checkfna_list(r->fn, r->fu) == 2 ? num_d(r->fu) : "";
	int t = findnmtsklist(r->fn);
	bool taskcall = t >= 1 && begins_letter(r->fn);
	std::string unit = fn_unit(r->fn) + u;
	std::string stem = fn_stem(r->fn) + u;
	std::string tr = name_t(r);

	// The operation's transition takes the unit's result into the target.
	dt_elem("pfun1", tr, tr, 'i', 'd');
	passigns* e = dt_elem("pfcntrl", tr, "", 'i', 'c');
	if (taskcall)
		find_last_cntrl_connection1(r->fn, t);
	else
		e->place = stem + "c";
	if (second >= 1)
		e->place += slot_letter(second);
	if (t_ends_digit(r)) {
		dt_elem("pfunlc", tr, lhs_with(r->lhs, 'm'), 'o', 'c');
	} else {
		std::string done = "d";
		if (r->cnct == end && noend == 1) {
			done += part_d(r->fork);
		} else if (second == 0 && !r->done.empty()) {
			done = r->done;
		} else {
			done += num_n(r->cnct) + part_d(r->fork);
			if (second >= 1)
				done += slot_letter(second);
		}
		dt_elem("pfun2+", tr, done, 'o', 'c');
	}
	dt_elem("pfun3", tr, name_r(r), 'o', 'd');

	if (outonly == 0) {
		// The unit's transition takes the operands.
		e = dt_elem("pfun4", unit, "", 'i', 'd');
		dt_operand(e, r->rhs1, 'V');
		e->fn = fn_column(r->fn);
		e->cncr = r->cnct;
		if (taskcall)
			dt_tasktags(e, true, false, t);
		if (!r->rhs2.empty()) {
			e = dt_elem("pfun5", unit, "", 'i', 'd');
			dt_operand(e, r->rhs2, 0);
			if (taskcall)
				dt_tasktags(e, true, false, t);
		}
		if (taskcall) {
			find_cntrl_connections(r->fn, t);
			find_last_cntrl_connection2(r->fn, t);
		} else {
			// The slot the local control net hands out: path and fork parts
			// as in every start place.
			std::string start = start_place(r) + slot_letter(s);
			e = dt_elem("pfnlc1", unit, start, 'i', 'c');
			e->mark = 'I';
			s++;
			dt_elem("pfnlc2", unit, stem + "c", 'o', 'c');
		}
		e = dt_elem("pfun6", unit, tr, 'o', 'd');
		if (taskcall)
			dt_tasktags(e, true, false, t);
	}

	pvar_assign(r, s);
	return s;
}

int cntlhsname(const assign* r)
{
	int n = 0;
	for (const assign* q = a_start; q; q = q->next)
		if (q->lhs == r->lhs2)
			n++;
	return n;
}

int cntlhs1name(const assign* r, int)
{
	int n = 0;
	for (const assign* q = a_start; q; q = q->next)
		if (q->lhs2 == r->lhs2)
			n++;
	return n;
}

int checktsklist1(const assign* r, const addlist* tasks)
{
	for (const addlist* e = tasks; e; e = e->next)
		if (cmp_str(r->fn, e->name, 0) == 0 && e->ival1 != 0)
			return 1;
	return 0;
}

void ticktsklist(const assign* r, addlist* tasks)
{
	for (addlist* e = tasks; e; e = e->next)
		if (cmp_str(r->fn, e->name, 0) == 0)
			e->ival1 = 1;
}

void create_task_output(assign* r, const std::string& a, int w, int t)
{
	std::string place = a;
	if (w > 1)
		place += num_d(r->lhs2no);
	passigns* e = dt_elem("pfuna", r->fn, place, 'o', 'd');
	dt_tasktags(e, true, false, t);
}

void create_dtcntrl_net(assign*, const std::string&, int i, int t, int)
{
	std::string d = std::string("d") + num_d(search_task_end(t));
	std::string place = d;
	if (i >= 1)
		place += slot_letter(i);
	passigns* e = dt_elem("pfunb", d, place, i == 0 ? 'i' : 'o', 'c');
	dt_tasktags(e, true, true, t);
}

void tskoutputs(assign* r, int s, int main, int n, int t, int end)
{
	std::string keeplhs = r->lhs;
	std::string keeptrans = r->trans;
	std::string a = lhs_with(r->lhs2, 'a');
	std::string b = r->lhs2;
	int w = cntlhsname(r) + cntlhs1name(r, 0);

	r->lhs = a;
	r->trans = a;
	if (w > 1)
		r->trans += num_d(r->lhs2no);

	int done = checktsklist1(r, tsk_start);
	if (done == 0)
		create_task_output(r, a, w, t);

	if (checkfu_assignlist(r->fn, r->fu) <= 1) {
		r->lhs = b;
		pfun_assign(r, s, main, 1, 2, end);
	} else {
		// The shared unit's output transitions build the second output.
		assign_mux_lists(r->fn, a_start, r->fu);
		freemux1list();
		freemux2list();
	}

	r->lhs = keeplhs;
	r->trans = keeptrans;

	if (done == 0)
		for (int i = 0; i <= n; i++)
			create_dtcntrl_net(r, a, i, t, 0);
	ticktsklist(r, tsk_start);
}
