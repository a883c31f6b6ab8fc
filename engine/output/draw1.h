// Drawing information: every global control net condensed into one draw
// record per Rodov cell (its name, step and numbers of input and output
// places), written to dr for the main module and to "dr" followed by the
// character '0' + k for the k-th task.
//
//   //dc draw
//   trans        step         nocells      noinputs     nooutputs
//   m_dc1        1            1            2            1
//
// A file that cannot be created ends the run (engine/core/files.h).
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

// Rebuilds dr_start/dr_last from a global control net; taskflag is 1 for a
// task's net (cells tagged "t_") and 0 for the main module's ("m_").
void gen_draw_info(passigns* net, int taskflag);

// Whether the cell of r is in the draw list already: never for a pipeline
// cell (tag beginning 'p'); otherwise when some cell's name begins with r's
// transition name.
bool testalreadyadded(const passigns* r);

// nocells of every cell: the number of cells with its step.
void set_no_cells();

// Writes the draw list to "dr" (k <= 0) or to "dr" + ('0' + k).
void print_dr(const draw* list, int k);

// For the k-th record of the task net list (from 1): gen_draw_info of its
// global control net as a task's, then print_dr with k.
void gen_draw_task(tasklist* tasks);
