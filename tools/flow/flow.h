// The pieces of druv-flow that read and decide, apart from running the
// stages (main.cpp), so that the tests can reach them.
//
// What it offers:
// - read_schedule(dat1 text): the main module's schedule in brief: the
//   number of control steps (the largest step of the report) and the
//   adders, subtractors and multipliers used (the largest unit number of
//   the rows whose fn is '+', '-' or '*').  The rows are read by their
//   last words, so an empty text cell (a copy has no fn and no rhs2) or a
//   long one that runs into its neighbour does not shift the numbers.
// - output_dir_for(design path): "<design>-nets", the design's file name
//   without ".v", in the current directory.
// - replaceable(dir, why): whether druv-flow may replace dir with a new
//   run: it does not exist, or it is an empty directory, or it holds the
//   file flow.log that druv-flow writes first in every run.  Anything else
//   (a file, a directory of other files) is kept, with why saying so.
#pragma once

#include <string>

namespace flow {

const char* const LOG_FILE = "flow.log";
const char* const LOG_FIRST_WORD = "druv-flow";

struct schedule {
	bool read = false;      // dat1 had the title and header
	int steps = 0;
	int adders = 0;
	int subtractors = 0;
	int multipliers = 0;
};

schedule read_schedule(const std::string& dat1);

std::string output_dir_for(const std::string& design);

bool replaceable(const std::string& dir, std::string& why);

} // namespace flow
