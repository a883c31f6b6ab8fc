// The local control net: for every step group of a scheduled assign list,
// the fan-out of the step's start place c{k} into one start place per
// operation slot (c{k}a, c{k}b, ...) as the data net takes them, the
// variable-select transition v{k} and the step's done transition d{k} where
// the step writes a variable with several writers, and the joins of the
// branches of every if/case.  Elements are appended to lc_start/lc_last with
// the current tags (tagt, tagp).
//
// Names: {k} is N(k) of the step's cnct, {p} "_" and D(path) when the path
// is not 0, {f} "_" and D(fork) when the fork is not 0, a slot letter is
// 'a' + i.
#pragma once

#include "common/records.h"

// Builds the local control net of the list (a task's or the main module's).
void create_lc_net(assign* list);

// ---- element builders: one arc each ----------------------------------------

// Transition prefix{k}{p}{f}; place pprefix{k}{p}{f}, followed by the slot
// letter of i when letter is set.
void passignassign(int k, const char* tprefix, const char* pprefix, int i, int letter,
	char io, int path, int fork);

// Transition prefix{k}{p}{f}; place pprefix, N(t) (nothing for t = 0) and
// the fork part: the loop-back and branch-end arcs.
void passignassignlp(int k, int t, const char* tprefix, const char* pprefix, char io,
	int path, int fork);

// Transition prefix{k}{p}{f}; the select place "v" N(n).
void vassignassign(int k, const char* tprefix, int n, char io, int path, int fork);

// Branch join: d{k}{p}{f} with its own place, and d{k}{p}{f} into d N(t) {f}.
void create_jn_in(int k, char io, int path, int fork);
void create_jn_out(int k, int t, char io, int path, int fork);

// ---- searches of the walk ----------------------------------------------------

// 1 when at least two records of a_start (r's own counted) have r's target,
// a non-empty fn equal to r's and r's unit: the unit's result register is
// shared, so its writer needs a select.  0 for a comparison (no register).
int test_mux_samefnrg(const assign* r);

// For a task call whose second output is written more than once (targets
// equal to lhs2 plus second outputs equal to it, over a_start, at least 2):
// registers lhs2 in the lhs list.  Returns the count.
int chktsklhs(const assign* r);

// The branch joins of every if/case, over a_start.
void create_jn_nets();
