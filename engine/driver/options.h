// The druv command line: "druv dump [options]".
//
// Options are read left to right from the second argument on.  A word that
// begins with "-add", "-sub" or "-mul" takes the next word as its unit count
// (the C library's integer conversion); a word that begins with "-P" takes
// the next word as a function name to pipeline, then every following word
// that begins with a letter.  A word that begins with "-opt" asks for the
// list schedule (OPTON).  Every other word is skipped ("-*" is acted on by
// the driver when it is the first option).
#pragma once

#include <string>

struct option_result {
	int status = 0;      // 0: parsed; 2: refused (message says why)
	std::string message; // one line for standard error when refused
};

// Sets NOADD, NOSUB, NOMUL (1 unless given), PIPEON, OPTON and the pn list.
// Refuses a value-taking option given as the last word, and unit counts
// outside 1 to 10.
option_result parse_options(int argc, const char* const* argv);

// True when the first option asks for the function list only ("-*").
bool funcs_only(int argc, const char* const* argv);
