// Global control net: the pipeline cells that connect the stages of a
// pipelined main module (-P).
//
// The stage entry element lets the first cell of stage 1 wait for the main
// net's fired place; the stage exit cell follows the last step of a stage;
// the stage input makes every Rodov cell of stage 2 and later wait for the
// previous stage's pv place.
#pragma once

#include "common/records.h"

#include <string>

// The stage entry element: dc{N} (tagged "p" + D(s) when
// PIPEON is 2; the place keeps the tag in force) reads o{m}, with the level
// part when r is nested deeper than one if.
void create_pipe_join_cell1(const assign* r, int N, int m, int p, int f,
                            const std::string& label, int s);

// The stage exit cell dc{N} of stage k: inputs o{A} and d{B} (no level
// part), outputs c{N} and o{O}, the task input before them and the task
// output after them.  Leaves the stage's tags in force.
void create_dc_pipe_cell(const assign* r, int N, int A, int B, int O, int M,
                         int L, int p, int f, const std::string& label, int W,
                         int T, int k);

// The stage input of a Rodov cell dc{N} of stage k >= 2: the place pv + the
// number k - 1, tagged with the previous stage, with path and fork parts.
void dc_stage_input(const std::string& trans, int N, int p, int f,
                    const std::string& label, int k);
