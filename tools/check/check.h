// The net checker: structure and behaviour rules over the joined net of a
// design (tools/netio).  druv-check prints what check_design returns.
//
// What it offers:
// - check_design(d, options): every finding, one line each, in a fixed
//   order: the structure rules first (mixed place, self loop, duplicate
//   arc, no inputs, no outputs, dead place, sink place, same step, no
//   cell), each sorted by its text; then the behaviour rules (two tokens,
//   early cell, deadlock, no pass end, tokens left, state limit) in the
//   order the exploration meets them.  An empty result means sound.
// - finding_kind(line): the kind of a finding line ("dead-place",
//   "two-tokens" ...): its first words, which every kind keeps fixed.
//
// The rules, the initial marking, what "final place" and "step" mean here:
// see docs/nets.md ("What druv-check checks").
#pragma once

#include "tools/netio/netio.h"

#include <string>
#include <vector>

namespace check {

struct options {
	long max_states = 200000;   // markings explored at most
};

std::vector<std::string> check_design(const netio::design& d, const options& o);

// The kind of a finding line, or "" when the line is none of ours.
std::string finding_kind(const std::string& line);

// Every kind, in output order.
const std::vector<std::string>& finding_kinds();

} // namespace check
