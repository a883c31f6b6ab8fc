// Running a program without a shell: the argument vector goes to the
// program as it is, so no word of it is ever split, globbed or expanded.
//
// What it offers:
// - run(request): starts argv[0] (searched in PATH when it holds no '/')
//   in the given directory, with standard input from a file (or
//   /dev/null), standard output and standard error each into a file or
//   captured into the result; waits for it and returns its status.
//   A program that cannot be started (not found, not executable, the
//   directory or a file missing) is reported in result.error with
//   started false; nothing is left running.
// - describe(result): "exit status 3", "killed by signal 9" or the reason
//   it could not start, for messages.
#pragma once

#include <string>
#include <vector>

namespace spawn {

struct request {
	std::vector<std::string> argv;  // argv[0] is the program
	std::string dir;                // working directory; "" for the current one
	std::string stdin_file;         // "" for /dev/null
	std::string stdout_file;        // "" to capture into result.out
	std::string stderr_file;        // "" to capture into result.err
};

struct result {
	bool started = false;
	std::string error;   // why the program could not be started
	int status = -1;     // exit status; 128 + signal when killed
	bool signaled = false;
	std::string out;     // captured standard output
	std::string err;     // captured standard error
};

result run(const request& r);

std::string describe(const result& r);

} // namespace spawn
