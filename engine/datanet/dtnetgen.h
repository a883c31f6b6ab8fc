// The data net: the walk over a scheduled operation list.
//
// create_data_net appends to pa_start/pa_last, for every operation of the
// list in order, the sub-net of its kind: a comparison (pcmp_assign), a plain
// assignment (pnorm_assign), an operation on a unit of its own (pfun_assign)
// or on a shared unit (pfun_shassign), and the second output of a task call
// (tskoutputs).  The list checks (dtcheck.h) walk a_start, the whole list
// of the module or task being built.
#pragma once

#include "common/records.h"

#include <string>

// Builds the data net of the list.  main: 1 for the main module, 0 for a
// task (no effect on the elements but the stage naming: with -P the
// elements of the main module's pipelined calls get their stages' tags,
// pipestage.h).
void create_data_net(assign* list, int main);
