// Pipelined build of the main module (-P).
//
// The module's operation list is cut into parts: part 0 holds every record
// that is not a call of a pipelined function, part k (k = 1, 2, ...) every
// call of the k-th distinct pipelined function met in list order.  Each part
// is copied into the part list p_start/p_last and handed to the ordinary
// builder with k, which tags stage k's elements "p" + D(k).  The part list is
// then simply emptied (the copies stay in their pool).  The global control
// net is reordered once afterwards (reorderpdcnet).
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

// The three nets of the main module, part by part.  create_lc_netp and
// create_dc_netp leave both tags "m"; create_data_netp leaves the tags of
// the last stage built and the targets of that stage in the lhsp list.
// main is not used: the data net is always built with main = 1.
void create_lc_netp(assign* list);
void create_dc_netp(assign* list);
void create_data_netp(assign* list, int main);

// 1 when r's fn is not empty and begins with the text (cut at its newline)
// of some entry of the name list, else 0.
int checkpipefn(const namelist* names, const assign* r);

// 1 at the first record whose fork is above 0 and above the fork of the
// record before it and that is a pipelined call (a pipelined call opens a
// new fork branch); 0 otherwise.  Leaves forkno at the last fork seen.
int checkpipeinfork(const assign* list);

// The copy dst (just stored on the part list) takes every field of src, its
// prev link included; only next stays the part list's.
void copy_assign(assign* dst, const assign* src);

// Moves an output arc of a stage element that directly follows a main-module
// element behind the next arc of the same transition into the same kind of
// place.  Each element moves at most once.
void reorderpdcnet(passigns* first);
