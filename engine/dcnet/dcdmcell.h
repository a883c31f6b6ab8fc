// Global control net: dummy and join cells, and the join list.
//
// Both are transitions ddc{N}.  A dummy cell passes the token of step m on
// to the o- and d-places of step t (after a one-step loop body, and in a
// module of only two steps).  A join cell waits for the o- and d-places of
// every fork branch in the join list and fills those of step t.
#pragma once

#include "common/records.h"

#include <string>

// Dummy cell ddc{N}: inputs o{m} and d{m} (ca{m} for M = 1), outputs d{t}
// and o{t}, with a "d" more in the outputs when W is 1 and when f is not 0.
// The loop dummy "dmc1" of a one-step body on path p (f and W 0) keeps the
// path part in its outputs: the body's loop lies inside that branch.
// r is not used (a dummy cell has no element of a task call).
void create_dummy_cell_net(const assign* r, int N, int m, int t, int M, int p,
                           int f, const std::string& label, int W);

// 1 when the if that comparison h opens has an else branch: a record one
// level below h on the path after the then-branch's, before the first
// record back at h's level or above.
int has_else(const assign* h);

// The skip cell of an if without else that comparison h opens (outside
// loops): ddc{k}{p}, k the step of the then-branch's first record and p the
// else path the branch would have.  Inputs: the fired place of h's step on
// h's path o{j}{q}, the false outcome cb{n}, and h's step's done place
// d{j}{q} when the step holds work besides h; outputs d{e} and o{e} (dd{e},
// od{e} in a module of two steps): the places the then-branch's last cell
// and branch join fill, e the if's last step, or the step before the loop
// condition when the branch ends a loop body.
void create_skip_cell(const assign* h, int e, const std::string& label);

// The exit cell ddc{c}_{p} of the loop whose comparison is q (c its loop
// end, p q's path): it waits for o{L}_{p} and the loop's false outcome
// cb{n}, and writes d{e}{pe} and o{e}{pe} (pe the path part of path pe).
// For a loop that ends its branch, e is the if's last step and pe 0 (the
// places the end of the if fills); for a loop followed right away by
// another loop, e is the step before that loop and pe its path (the places
// its condition cell waits for).
void create_loop_exit_cell(const assign* q, int c, int e, int pe, const std::string& label);

// The entry cell ddc{L}_{p} of a loop whose comparison h (at step L)
// opens branch p of the if whose comparison is g: it waits for g's places
// (o{k} with g's path part, the outcome ca{n} or cb{n} that selects the
// branch, d{k} when g's step holds other work) and writes d{L-1}_{p} and
// o{L-1}_{p}, where the loop's condition cell waits, as the loop's back
// arcs bring them.
void create_loop_entry_cell(const assign* h, const assign* g, const std::string& label);

// The start cell ddc1 of a module whose first step is a loop's condition:
// it waits for the ring's last places o{e} and d{e} (od/dd when W is 1)
// and writes the step-0 places d and o, where the condition cell waits.
void create_loop_start_cell(int e, int W, const std::string& label);

// Join cell ddc{N}{p} (p the path part of the branch the fork stands in):
// inputs the o-places of the join list, then their d-places; outputs
// d{t}{pt} and o{t}{pt} (dd/od when W is 1; pt the path part of path pt).
void create_dummyjoin_cell(int N, int t, const std::string& label, int W, int p = 0,
                           int pt = 0);

