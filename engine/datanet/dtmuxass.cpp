#include "dtmuxass.h"

#include "common/tstring.h"
#include "dtass.h"
#include "dtelem.h"
#include "dtcheck.h"
#include "dtunit.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/reader/reader.h"

namespace {

// {u}: the unit digit when the function also runs on another unit.
name_buffer unit_digit(const assign* r, int nf)
{
	name_buffer u;
	if (nf == 2)
		u.decimal(r->fu);
	return u;
}

bool is_taskcall(const assign* r, int t)
{
	return t >= 1 && begins_letter(r->fn);
}

// Unit tag rule: a task's unit carries the tag "t_" and the task number.
void unit_tags(passigns* e, const assign* r, int t)
{
	if (is_taskcall(r, t))
		dt_tasktags(e, true, false, t);
}

// stem + u + the characters of tail.
std::string unit_name(std::string_view stem, std::string_view u, std::string_view tail)
{
	std::string s;
	s.reserve(stem.size() + u.size() + tail.size());
	s.append(stem);
	s.append(u);
	s.append(tail);
	return s;
}

// The input transition of operand op (1 or 2) of use j: a multiplexer
// {fn}{u}a + D(j) when the operand differs between uses, else the pass
// transition {fn}m{u}1 + N(K) with the path and fork parts.
int operand_input(assign* r, int op, bool mux, int j, std::string_view stem,
                  std::string_view u, int s)
{
	const std::string& operand = op == 1 ? r->rhs1 : r->rhs2;
	char d = static_cast<char>('0' + op);
	char ab = op == 1 ? 'a' : 'b';
	name_buffer ready;
	ready.add(stem).add('m').add(u).add(d);
	name_buffer slot;
	add_start(slot, r).add(slot_letter(s));
	if (mux) {
		// The multiplexer's output place is its transition without the
		// use number.
		name_buffer tr;
		tr.add(stem).add(u).add(ab);
		std::string_view out = tr.view();
		tr.decimal(j);
		out = tr.view().substr(0, out.size());
		passigns* e = dt_elem(op == 1 ? "pfun1m1" : "pfun1m2", tr, "", 'i', 'd');
		dt_operand(e, operand, 'V');
		dt_elem(op == 1 ? "pfunm1lc" : "pfunm2lc", tr, ready, 'o', 'c');
		e = dt_elem(op == 1 ? "pfun2m1" : "pfun2m2", tr, slot, 'i', 'c');
		e->mark = 'I';
		s++;
		dt_elem(op == 1 ? "pfun3m1" : "pfun3m2", tr, out, 'o', 'd');
		return s;
	}
	// Each use has a pass transition of its own: the unit digit, the step
	// and the step's path and fork parts tell them apart.
	name_buffer tr;
	tr.add(ready).decimal(r->cnct).part(r->path).part(r->fork);
	passigns* e = dt_elem(op == 1 ? "pfuncl1" : "pfuncl2", tr, slot, 'i', 'c');
	if (op == 2)
		e->mark = 'I';
	s++;
	dt_elem(op == 1 ? "pfuncl1" : "pfuncl2", tr, ready, 'o', 'c');
	return s;
}

} // namespace

void pfun_control(assign* r, int nf, int t)
{
	std::string u(unit_digit(r, nf).view());
	std::string unit = fn_unit(r->fn) + u;
	std::string stem(fn_stem(r->fn));
	passigns* e = dt_elem("pfun1cl", unit, stem + "m" + u + "1", 'i', 'c');
	unit_tags(e, r, t);
	// Operand 2 is ready when its input transition has fired: every use
	// has one when the unit multiplexes operand 2 or the operation has it.
	if (unit_mux(r->fn, r->fu, 2) || !r->rhs2.empty()) {
		e = dt_elem("pfun2cl", unit, stem + "m" + u + "2", 'i', 'c');
		unit_tags(e, r, t);
	}
	if (!is_taskcall(r, t)) {
		e = dt_elem("pfun3cl", unit, stem + u + "c", 'o', 'c');
		unit_tags(e, r, t);
	}
}

int pfun_shassign(assign* r, int s)
{
	// 1. Use number, unit digit and task.
	int j = checkfnlist(r->fn, r->fu);
	if (j == 0) {
		addliststore(r->fn, &fn_start, &fn_last);
		fn_last->ival1 = 1;
		fn_last->ival2 = r->fu;
		j = 1;
	}
	int nf = checkfna_list(r->fn, r->fu);
	name_buffer u = unit_digit(r, nf);
	int t = findnmtsklist(r->fn);
	bool taskcall = is_taskcall(r, t);
	std::string_view stem = fn_stem(r->fn);
	bool mux1 = muxlistlength(mux1_start) == 1;
	bool mux2 = muxlistlength(mux2_start) == 1;

	// 2-3. The operands' input transitions.
	s = operand_input(r, 1, mux1, j, stem, u, s);
	if (mux2 || !r->rhs2.empty())
		s = operand_input(r, 2, mux2, j, stem, u, s);

	// 4. The unit itself, at the first use of the pair.
	if (j == 1) {
		std::string unit = fn_unit(r->fn);
		unit += u.view();
		passigns* e = dt_elem("pfun1fn", unit, "", 'i', 'd');
		if (mux1)
			e->place = unit_name(stem, u, "a");
		else
			dt_operand(e, r->rhs1, 0);
		e->cncr = r->cnct;
		e->set_fn(fn_column(r->fn));
		unit_tags(e, r, t);
		// Both operands one place (x - x): two arcs, one per operand (a
		// data place is read, not consumed; one arc would read as -x).
		if (!r->rhs2.empty()) {
			e = dt_elem("pfun2fn", unit, "", 'i', 'd');
			if (mux2)
				e->place = unit_name(stem, u, "b");
			else
				dt_operand(e, r->rhs2, 0);
			unit_tags(e, r, t);
		}
		if (taskcall) {
			find_cntrl_connections(r->fn, t);
			task_formals_in(r->fn, t);
		}
		for (const parlist* x = r->par; x; x = x->next) {
			e = dt_elem("pfun2afn", unit, "", 'i', 'd');
			if (mux2) {
				e->place = unit_name(text_view(x->name, '\n'), u, "b");
			} else if (dt_is_const(r->rhs2)) {
				plccntr++;
				e->place = "p" + num_n(plccntr);
				e->set_ini(x->name);
				e->mark = 'C';
			} else {
				e->place = x->name;
			}
		}
		// A task's outputs are its formals: the task has no result place.
		if (!taskcall) {
			e = dt_elem("pfun3fn", unit, unit_name(stem, u, "out"), 'o', 'd');
			unit_tags(e, r, t);
		}
		pfun_control(r, nf, t);
	}

	// 5-6. The output transition, unless an earlier record has it already.
	if (checksamefnmux(r, a_start) == 0) {
		s = funoutsubnet(r, nf, s, t);
		if (begins_letter(r->lhs2))
			s = tskoutsubnet(r, nf, s);
	}

	// 7. The target's register merge; then the second output's.
	pvar_assign(r, s);
	if (taskcall && begins_letter(r->lhs2))
		tskoutmerge(r, s);
	return s;
}

int funoutsubnet(assign* r, int nf, int s, int t)
{
	name_buffer u = unit_digit(r, nf);
	std::string_view stem = fn_stem(r->fn);
	std::string_view tr = name_t(r);
	bool digit = ends_digit(tr);
	// The target's writers matter only to a target without a writer number.
	int w = digit ? 0 : cntlhs_assignlist(r);
	bool task = is_taskcall(r, t);

	passigns* e;
	name_buffer place;
	if (task) {
		// The task's first output (its formal), when the task's end has
		// come: its end places, or the end fork's copy a for two outputs.
		std::string g = task_output_formal(t, 1);
		if (!g.empty()) {
			e = dt_elem("pfun4fn", tr, g, 'i', 'd');
			dt_tasktags(e, false, true, t);
		}
		e = dt_elem("pfun5fn", tr, "", 'i', 'c');
		find_last_cntrl_connection1(r->fn, t);
		if (begins_letter(r->lhs2))
			e->place += "ra";
		else
			task_end_o(tr, t);
		// Each call returns to its own step: the output takes the call's
		// return slot, which only the calling step fills.
		e = dt_elem("poutcl", tr, start_slot(r, s), 'i', 'c');
		e->mark = 'I';
		s++;
	} else {
		place.add(stem).add(u);
		size_t unit = place.view().size();
		dt_elem("pfun4fn", tr, place.add("out"), 'i', 'd');
		place.truncate(unit);
		dt_elem("pfun5fn", tr, place.add('c'), 'i', 'c');
	}
	if (task) {
		// (the return slot above)
	} else if (w != 1 && !digit) {
		int n = checkaddlhs_list(r);
		place.truncate(0);
		dt_elem("pfuncl_", tr, place.add('v').decimal(n), 'o', 'c');
	} else if (checkonefnlhs(r) == 1) {
		place.truncate(0);
		e = dt_elem("poutcl", tr, add_start(place, r).add(slot_letter(s)), 'i', 'c');
		e->mark = 'I';
		s++;
	}
	if (digit) {
		place.truncate(0);
		dt_elem("pnrmlc", tr, place.add(text_view(r->lhs, '\n')).add('m'), 'o', 'c');
	}
	if (w == 1 && !digit) {
		place.truncate(0);
		if (r->done.empty())
			place.add('d').decimal(r->cnct);
		else
			place.add(r->done);
		dt_elem("poutcl", tr, place, 'o', 'c');
	}
	name_buffer reg;
	add_name_r(reg, tr);
	e = dt_elem("pfun6fn", tr, reg, 'o', 'd');
	if (checkio(reg, iostart) == 1)
		e->mark = 'O';
	return s;
}

int tskoutsubnet(assign* r, int nf, int s)
{
	(void)nf;
	int t = findnmtsklist(r->fn);
	// The second output's transition A2 = {lhs2}a, with its writer number
	// when the second output has several writers (as tskoutputs names it);
	// it writes the register, or the merge input {lhs2}a.
	std::string a = lhs_with(r->lhs2, 'a');
	std::string a2 = a;
	bool several = cntlhsname(r) + cntlhs1name(r, 0) > 1;
	if (several)
		a2 += num_d(r->lhs2no);

	passigns* e;
	std::string g = task_output_formal(t, 2);
	if (!g.empty()) {
		e = dt_elem("ptsk4fn", a2, g, 'i', 'd');
		dt_tasktags(e, false, true, t);
	}
	e = dt_elem("ptsk5fn", a2, "", 'i', 'c');
	find_last_cntrl_connection1(r->fn, t);
	e->place += "rb";
	e = dt_elem("poutclt", a2, start_slot(r, s), 'i', 'c');
	e->mark = 'I';
	s++;
	if (several)
		dt_elem("pnrmlc", a2, lhs_with(r->lhs2, 'm'), 'o', 'c');
	else
		dt_elem("poutclt", a2, r->done2.empty() ? "d" + num_n(r->cnct) : r->done2, 'o', 'c');
	std::string reg = several ? a : r->lhs2;
	e = dt_elem("ptsk6fn", a2, reg, 'o', 'd');
	if (checkio(reg, iostart) == 1)
		e->mark = 'O';

	return s;
}

void tskoutmerge(assign* r, int s)
{
	std::string a2 = lhs_with(r->lhs2, 'a');
	if (cntlhsname(r) + cntlhs1name(r, 0) > 1)
		a2 += num_d(r->lhs2no);
	std::string keeplhs = r->lhs;
	std::string keeptrans = r->trans;
	r->lhs = r->lhs2;
	r->trans = a2;
	pvar_assign(r, s);
	r->lhs = keeplhs;
	r->trans = keeptrans;
}
