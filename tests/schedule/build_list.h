// Hand-built assign lists for the scheduler tests.  Each row gives the
// fields the design reader would have filled.
#pragma once

#include "engine/core/globals.h"

#include <string>
#include <vector>

struct row {
	std::string lhs, rhs1, fn, rhs2;
	int path = 0, level = 0, loop = 0, fork = 0, fu = 1;
	int cnct = 0;
};

// Appends the rows to the list head/tail and returns the records in the
// order they were stored.
inline std::vector<assign*> build(assign** head, assign** tail, const std::vector<row>& rows)
{
	std::vector<assign*> out;
	for (const row& w : rows) {
		assign_store(head, tail);
		assign* r = *tail;
		r->lhs = w.lhs;
		r->rhs1 = w.rhs1;
		r->fn = w.fn;
		r->rhs2 = w.rhs2;
		r->path = w.path;
		r->level = w.level;
		r->loop = w.loop;
		r->fork = w.fork;
		r->fu = w.lhs == "cmp" ? 0 : w.fu;
		r->cnct = w.cnct;
		out.push_back(r);
	}
	return out;
}

// The records of a list in next order.
inline std::vector<assign*> walk(assign* list)
{
	std::vector<assign*> out;
	for (assign* r = list; r; r = r->next)
		out.push_back(r);
	return out;
}
