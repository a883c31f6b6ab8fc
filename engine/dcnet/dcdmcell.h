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
// r is not used (a dummy cell has no element of a task call).
void create_dummy_cell_net(const assign* r, int N, int m, int t, int M, int p,
                           int f, const std::string& label, int W);

// Join cell ddc{N}: inputs the o-places of the join list, then their
// d-places; outputs d{t} and o{t} (dd/od when W is 1).
void create_dummyjoin_cell(int N, int t, const std::string& label, int W);

// Adds the place name with cell number n to the join list unless an entry
// already begins with it (terminator space); then reorderjn.
void checkaddjn_list(const std::string& name, int n);

// Every entry whose number is above the head's number before the pass
// exchanges name and number with the head.
void reorderjn(addlist* head);
