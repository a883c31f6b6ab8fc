// Pipelined build of the main module (-P).
//
// The module's three nets are built whole, as without -P: the module's own
// control nets start every call of a pipelined function at its step and
// wait for its end, and the calls read and write the module's registers,
// so the joined net runs and computes what the source does.  (Built part by
// part, a stage's ring was joined to the module's nets nowhere.)  The data
// net then gives each pipelined function's elements the stage tag "p" + k
// (the data net's stage naming, pipestage.h).
#pragma once

#include "common/netrecords.h"
#include "common/records.h"
#include "engine/datanet/pipestage.h"

// The three nets of the main module.  create_lc_netp and create_dc_netp
// leave both tags "m" (printed as "m_" with one more space), in which the
// next net is built.  main is not used: the data net is always built with
// main = 1.
void create_lc_netp(assign* list);
void create_dc_netp(assign* list);
void create_data_netp(assign* list, int main);
