// Operations on a function unit that several operations share: the unit is
// built once, at the first use of its (function, unit) pair in the run, and
// every use gets its input multiplexers or control passes and its own output
// transition.
#pragma once

#include "common/records.h"

// r's share of the unit and, at the first use, the unit itself; the walk has
// filled the mux1 and mux2 lists.  Returns the advanced slot counter.
int pfun_shassign(assign* r, int s);

// The unit's control arcs: operand-ready places in, done place out.
void pfun_control(assign* r, int nf, int t);

// r's output transition {T}; nf is checkfna_list's result (2: the unit
// digit is part of the unit's names), t the called task or 0.  Returns the
// advanced slot counter.
int funoutsubnet(assign* r, int nf, int s, int t);

// The output transition of the second output of a task call on a shared
// unit; returns the advanced slot counter.
int tskoutsubnet(assign* r, int nf, int s);

// The register merge of a task call's second output (pvar_assign for it).
void tskoutmerge(assign* r, int s);
