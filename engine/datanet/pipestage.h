// Pipeline stages of the main module's data net (-P).
//
// With -P the main module's three nets are built whole, as without it, so
// that every pipelined call is started and waited for by the module's own
// control nets and reads and writes the module's registers.  A pipelined
// function becomes a stage of its own in the data net's names: the
// elements built for its calls (its unit, the unit's multiplexers, the
// calls' own transitions and the places only they use) carry the stage's
// tag "p" + k, k = 1, 2, ... in the order of the functions' first calls;
// the places they share with the rest of the module (start and done
// places, registers, ports) keep the module's tag.
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

#include <string>
#include <utility>
#include <vector>

// 1 when r's fn is not empty and begins with the text (cut at its newline)
// of some entry of the name list, else 0.
int checkpipefn(const namelist* names, const assign* r);

// The stage of record r: 0 when r is no call of a -P function (pn_start);
// else the number of r's function (its exact fn text) in the order of first
// calls, which fns collects as the records are met in list order.
int pipe_stage_of(const assign* r, std::vector<std::string>& fns);

// Gives the elements of the stages their tags.  staged: the data-net
// elements built for pipelined calls, each with its stage.  A transition
// takes stage k's tag when every element naming it (in the data, local and
// global control nets) belongs to stage k; so does a place.  Only elements
// with the module's tag ("m_", "m") change.
void name_pipeline_stages(const std::vector<std::pair<passigns*, int>>& staged);
