// Hand-built scheduled lists and a short text form of data-net elements for
// the data-net tests.
#pragma once

#include "common/tstring.h"
#include "engine/core/globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One element as a line: cfun, tagged transition, tagged place, io and dc,
// then the mark, ini, fn, cncr (C) and taskno (#) when they are set.
inline std::string show(const passigns* e)
{
	std::string s = std::string(e->cfun()) + " " + text_of(e->tagt(), '\n') + text_of(e->trans, '\n') + " " +
	                text_of(e->tagp(), '\n') + text_of(e->place, '\n') + " " + e->io + e->dc;
	if (e->mark)
		s += std::string(" ") + e->mark;
	if (!text_of(e->ini(), '\n').empty())
		s += " ini=" + text_of(e->ini(), '\n');
	if (!text_of(e->fn(), '\n').empty())
		s += " fn=" + text_of(e->fn(), '\n');
	if (e->cncr)
		s += " C" + std::to_string(e->cncr);
	if (e->taskno)
		s += " #" + std::to_string(e->taskno);
	return s;
}

inline std::vector<std::string> shown(const passigns* from = nullptr)
{
	std::vector<std::string> v;
	for (const passigns* e = from ? from : pa_start; e; e = e->next)
		v.push_back(show(e));
	return v;
}

class DataNet : public ::testing::Test {
protected:
	void SetUp() override
	{
		engine_reset();
		tagt = tagp = "m_\n";
	}
	void TearDown() override { engine_reset(); }

	// Appends a record to a_start: target, fn, operands, trans, cnct.
	// Names are given without their newline; it is added as the reader
	// keeps it (not for "cmp" and the comparison operators).
	assign* add(const char* lhs, const char* fn, const char* rhs1, const char* rhs2,
	            const char* trans, int cnct, int fu = 0)
	{
		assign_store(&a_start, &a_last);
		assign* r = a_last;
		r->lhs = nl(lhs);
		r->fn = nl(fn);
		r->rhs1 = nl(rhs1);
		r->rhs2 = nl(rhs2);
		r->trans = trans;
		r->cnct = cnct;
		r->step = cnct;
		r->fu = fu;
		return r;
	}
	// A comparison record ("cmp", operator without newline).
	assign* cmp(const char* op, const char* rhs1, const char* rhs2, const char* trans, int cnct)
	{
		assign* r = add("", "", rhs1, rhs2, trans, cnct);
		r->lhs = "cmp";
		r->fn = op;
		return r;
	}
	static std::string nl(const char* s)
	{
		std::string t(s);
		return t.empty() ? t : t + "\n";
	}
	// Local control net places, each an element of lc_start in order.
	void lc(std::initializer_list<const char*> places)
	{
		for (const char* p : places) {
			passign_store(&lc_start, &lc_last);
			lc_last->trans = "c";
			lc_last->place = p;
		}
	}
	// A task in the task name list with its port counts.
	void task(const char* name, int inputs, int outputs)
	{
		addliststore(name, &tsk_start, &tsk_last);
		tsk_last->ival1 = inputs;
		tsk_last->ival2 = outputs;
	}
	// Task number no in the task body list: a one-record list whose cnct is
	// the task's end, inside a loop when loop is set; it writes r from p
	// and q.
	void task_body(int no, int endcnct, int loop = 0)
	{
		task_body(no, endcnct, {{"r", "p", "q"}}, loop);
	}
	// The same with the records given as {target, operand 1, operand 2},
	// the last at the task's end.
	void task_body(int no, int endcnct, std::initializer_list<std::vector<const char*>> ops, int loop = 0)
	{
		assign *head = nullptr, *tail = nullptr;
		for (const auto& o : ops) {
			assign_store(&head, &tail);
			tail->lhs = nl(o[0]);
			tail->rhs1 = nl(o[1]);
			tail->rhs2 = nl(o[2]);
			tail->cnct = endcnct;
			tail->loop = loop;
		}
		taska_store(&tkla_start, &tkla_last);
		tkla_last->taskno = no;
		tkla_last->start = head;
		tkla_last->last = tail;
	}
	// The ports of the t-th task of the task name list, as the reader keeps
	// them from a call (inputs, then outputs; names with their newline).
	void formals(int t, std::initializer_list<const char*> inputs, std::initializer_list<const char*> outputs)
	{
		addlist* e = tsk_start;
		while (--t > 0)
			e = e->next;
		addlist *head = nullptr, *tail = nullptr;
		for (const char* f : inputs) {
			addliststore(nl(f), &head, &tail);
			tail->ival1 = 0;
		}
		for (const char* f : outputs) {
			addliststore(nl(f), &head, &tail);
			tail->ival1 = 1;
		}
		e->sublist = head;
	}
	// The first element built by cfun for transition trans, shown.
	std::string elem(const char* cfun, const char* trans)
	{
		for (const passigns* e = pa_start; e; e = e->next)
			if (e->cfun() == cfun && text_of(e->trans, '\n') == trans)
				return show(e);
		return "(none)";
	}
	void port(const char* line)
	{
		dlstore(line, &iostart, &iolast);
	}
};
