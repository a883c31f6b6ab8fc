// The pieces of druv-flow that read and decide, apart from running the
// stages (main.cpp), so that the tests can reach them.
//
// What it offers:
// - read_steps(dr text): the number of control steps of the main module:
//   the largest step of its Rodov cells dc{k}... in the drawing
//   information `dr` (one line per cell: name, step, cells, inputs,
//   outputs).  Dummy and join cells (ddc...) do not count: the dummy cell
//   that closes a two-step ring stands at step 3.  A line whose name runs
//   into its step is skipped.  -1 when the text is no `dr` file.
// - count_units(design): the adders, subtractors and multipliers the main
//   module's data net uses: its transitions in `outdn` whose fn is '+',
//   '-' or '*' (one transition per unit: m_add1, m_add2, ...).
// - output_dir_for(design path): "<design>-nets", the design's file name
//   without ".v", in the current directory.
// - replaceable(dir, why): whether druv-flow may replace dir with a new
//   run: it does not exist, or it is an empty directory, or it holds the
//   file flow.log that druv-flow writes first in every run.  Anything else
//   (a file, a directory of other files) is kept, with why saying so.
#pragma once

#include "tools/netio/netio.h"

#include <string>

namespace flow {

const char* const LOG_FILE = "flow.log";
const char* const LOG_FIRST_WORD = "druv-flow";

int read_steps(const std::string& dr);

struct units {
	int adders = 0;
	int subtractors = 0;
	int multipliers = 0;
};

units count_units(const netio::design& d);

std::string output_dir_for(const std::string& design);

bool replaceable(const std::string& dir, std::string& why);

} // namespace flow
