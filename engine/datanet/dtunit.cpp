#include "dtunit.h"

#include "common/tstring.h"
#include "dtass.h"
#include "dtelem.h"
#include "dtcheck.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/dcnet/dccell.h"
#include "engine/reader/reader.h"

namespace {

// Task number t's list of records (its body).
const assign* task_body(int t)
{
	for (const tasklist* l = tkla_start; l; l = l->next)
		if (l->taskno == t)
			return static_cast<const assign*>(l->start);
	return nullptr;
}

bool same_name(const std::string& a, const std::string& b)
{
	return text_of(a, '\n') == text_of(b, '\n');
}

// Whether task t's body reads the name (an operand of any record).
bool task_reads(int t, const std::string& name)
{
	for (const assign* q = task_body(t); q; q = q->next) {
		if (same_name(q->rhs1, name) || same_name(q->rhs2, name))
			return true;
		for (const parlist* x = q->par; x; x = x->next)
			if (same_name(x->name, name))
				return true;
	}
	return false;
}

// Whether task t's body writes the name.
bool task_writes(int t, const std::string& name)
{
	for (const assign* q = task_body(t); q; q = q->next)
		if (same_name(q->lhs, name) || same_name(q->lhs2, name))
			return true;
	return false;
}

} // namespace

std::string task_end(int t)
{
	return num_n(search_task_end(t));
}

std::string task_output_formal(int t, int output)
{
	std::string g = task_formal(t, 1, output - 1);
	if (g.empty() || !task_writes(t, g))
		return "";
	return g;
}

void find_last_cntrl_connection1(const std::string&, int t)
{
	pa_last->place = "d" + task_end(t);
	pa_last->set_tagp(TASKTAG);
	pa_last->taskno = t;
}

void find_cntrl_connections(const std::string& fn, int t)
{
	passigns* e = dt_elem("pfnlc", fn, "o", 'o', 'c');
	dt_tasktags(e, true, true, t);
	e = dt_elem("pfnlc", fn, "d", 'o', 'c');
	dt_tasktags(e, true, true, t);
}

void task_formals_in(const std::string& fn, int t)
{
	for (int i = 0;; i++) {
		std::string f = task_formal(t, 0, i);
		if (f.empty())
			break;
		if (!task_reads(t, f))
			continue;
		passigns* e = dt_elem("pfnfm", fn, f, 'o', 'd');
		dt_tasktags(e, true, true, t);
	}
}

void task_end_o(std::string_view trans, int t)
{
	passigns* e = dt_elem("pfcntro", trans, "o" + task_end(t), 'i', 'c');
	dt_tasktags(e, false, true, t);
}

int pfun_assign(assign* r, int s, int main, int outonly, int second, int end)
{
	(void)main;
	std::string u = checkfna_list(r->fn, r->fu) == 2 ? num_d(r->fu) : "";
	int t = findnmtsklist(r->fn);
	bool taskcall = t >= 1 && begins_letter(r->fn);
	std::string unit = fn_unit(r->fn) + u;
	std::string stem = std::string(fn_stem(r->fn)) + u;
	std::string_view tr = name_t(r);

	// The operation's transition takes the unit's result into the target;
	// a task call's takes the task's output (its formal) when the task's
	// end has come: the end places d{e} and o{e} for a task with one
	// output, the end fork's copy for each of two.
	passigns* e;
	if (taskcall) {
		std::string g = task_output_formal(t, second >= 2 ? 2 : 1);
		if (!g.empty()) {
			e = dt_elem("pfun1", tr, g, 'i', 'd');
			dt_tasktags(e, false, true, t);
		}
	} else {
		dt_elem("pfun1", tr, tr, 'i', 'd');
	}
	e = dt_elem("pfcntrl", tr, "", 'i', 'c');
	if (taskcall) {
		find_last_cntrl_connection1(r->fn, t);
		if (second >= 1)
			e->place += std::string("r") + slot_letter(second);
		else
			task_end_o(tr, t);
	} else {
		e->place = stem + "c";
		if (second >= 1)
			e->place += slot_letter(second);
	}
	const std::string& named = second >= 2 ? r->done2 : r->done;
	if (t_ends_digit(r)) {
		dt_elem("pfunlc", tr, lhs_with(r->lhs, 'm'), 'o', 'c');
	} else {
		// The local control net names the done place of an operation that
		// reports to its step; the bare "d" of the list's last step inside
		// a loop is left only where it names none (nothing reads "d").
		std::string done = "d";
		if (!named.empty()) {
			done = named;
		} else if (r->cnct == end && noend == 1) {
			done += part_d(r->fork);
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
		e->set_fn(fn_column(r->fn));
		e->cncr = r->cnct;
		if (taskcall)
			dt_tasktags(e, true, false, t);
		// An operand read twice (x - x) has an arc per operand: a data
		// place is read, not consumed, and one arc would read as -x.
		if (!r->rhs2.empty()) {
			e = dt_elem("pfun5", unit, "", 'i', 'd');
			dt_operand(e, r->rhs2, 0);
			if (taskcall)
				dt_tasktags(e, true, false, t);
		}
		// The slot the local control net hands out: path and fork parts
		// as in every start place.  A task call's unit starts the task:
		// it writes the task's entry places and the formal inputs.
		std::string start = start_slot(r, s);
		e = dt_elem("pfnlc1", unit, start, 'i', 'c');
		e->mark = 'I';
		if (taskcall)
			dt_tasktags(e, true, false, t);
		s++;
		if (taskcall) {
			find_cntrl_connections(r->fn, t);
			task_formals_in(r->fn, t);
		} else {
			dt_elem("pfnlc2", unit, stem + "c", 'o', 'c');
			dt_elem("pfun6", unit, tr, 'o', 'd');
		}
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

void create_dtcntrl_net(assign*, const std::string&, int i, int t, int)
{
	// The end fork d{e}r takes the task's end places d{e} and o{e} and
	// copies the token once per output: d{e}ra, d{e}rb.
	std::string d = "d" + task_end(t);
	std::string fork = d + "r";
	passigns* e;
	if (i == 0) {
		e = dt_elem("pfunb", fork, d, 'i', 'c');
		dt_tasktags(e, true, true, t);
		e = dt_elem("pfunb", fork, "o" + task_end(t), 'i', 'c');
	} else {
		e = dt_elem("pfunb", fork, fork + slot_letter(i), 'o', 'c');
	}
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

	if (checkfu_assignlist(r->fn, r->fu) <= 1) {
		r->lhs = b;
		pfun_assign(r, s, main, 1, 2, end);
	}
	// On a shared unit the output transitions of the call (funoutsubnet,
	// tskoutsubnet) build the second output.

	r->lhs = keeplhs;
	r->trans = keeptrans;

	// The end fork, once per task and net, with a copy for each output
	// the call connects (two: the reader keeps two outputs).
	if (done == 0) {
		int copies = n < 2 ? n : 2;
		for (int i = 0; i <= copies; i++)
			create_dtcntrl_net(r, a, i, t, 0);
	}
	ticktsklist(r, tsk_start);
}
