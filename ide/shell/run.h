// Running the tools without a shell: every argument goes to the program as
// it is, so file and function names with blanks, quotes or ';' stay one
// argument and run nothing else.
#pragma once

#include <string>
#include <vector>

struct run_io {
	std::string out_append;  // append standard output to this file ("" = keep)
	std::string err_append;  // append standard error to this file ("" = keep)
	std::string* err_text = nullptr; // collect standard error here instead
};

// Runs argv[0] (searched in PATH when it has no '/') with the arguments,
// waits for it and returns its exit status; 128 + n when signal n ended it;
// 127 when it could not be started (the reason goes to its standard error).
int run_program(const std::vector<std::string>& argv, const run_io& io = {});

// The command as a shell would read it, each argument quoted when needed;
// used for messages and the trace on standard output.
std::string command_text(const std::vector<std::string>& argv);

// File helpers used by the tool flow (in the working directory).
bool file_exists(const std::string& name);
bool file_empty_or_missing(const std::string& name);
void remove_file(const std::string& name);
bool copy_file(const std::string& from, const std::string& to);
void write_text(const std::string& name, const std::string& text, bool append);
