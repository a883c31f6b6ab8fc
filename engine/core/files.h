// Output files of the engine.  A file that cannot be created ends the run:
// the engine says so on standard error, naming the file, and exits with
// status 1, so a failed run is never mistaken for a complete one.
#pragma once

#include <cstdio>

std::FILE* create_file(const char* name);

// Closes a file created by create_file; a failed write or close (a full
// disk, for example) removes the incomplete file and ends the run the same
// way.
void close_file(std::FILE* f, const char* name);
