// Global control net: the walk that builds the ring of Rodov cells of a task
// or of the main module, its reorderings, and the entry places of a task.
//
// The walk takes the scheduled list step group by step group (records with
// the same cnct and path as the group head) and asks the cell builders of
// dccell.h and dcdmcell.h for one cell per group, for the fork branches and
// joins inside the group, and for the exit cell of a net that ends inside a
// loop.  Elements go to dc_start/dc_last.
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

// Builds the global control net of the list (a task's or the main module's).
void create_dc_net(assign* list);

// The cell of a group head that the walk does not build itself.  prev is the
// record the walk looked at before r (none at the start).
void create_dc_net1(assign* r, assign* prev, int loopend, int L, int unused,
                    int T, int looplength, int c);

// Brings the outputs of one transition into the same kind of place together
// (the c- and o-outputs that fork cells added to a step's transition).
void reorderdcnet(passigns* list);
// The same as the plain walk it was first written as, which looks through
// the rest of the list for every output: slow on long nets, kept so that
// tests can hold reorderdcnet to it.
void reorderdcnet_walk(passigns* list);

// Moves the further c-outputs of a transition right behind its first one.
void reorderdcfrk(passigns* list);

// The entry places of a task's net: the first element's place becomes "o"
// and the second's "d".
void init_task(passigns* first);
