// Running the tools without a shell: every argument goes to the program as
// it is, so file and function names with blanks, quotes or ';' stay one
// argument and run nothing else.
#pragma once

#include <functional>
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

// A tool run in the background, so that the windows keep answering while
// it works.  The program runs without a shell in a process group of its
// own; the event loop learns of its end by a timer that polls for it, and
// reads its standard error (when collected) as it comes, through
// Fl::add_fd.  One tool runs at a time.
struct tool_result {
	int status = 127;      // as run_program
	std::string err;       // standard error, when it was collected
	bool stopped = false;  // ended by stop_tool
	bool timed_out = false; // ended by its time limit
};

// Starts argv; done is called from the event loop when it has ended.
// With collect_err its standard error is gathered into the result (and
// io.err_append is ignored).  limit > 0 ends it after that many seconds.
// False (and nothing started) when a tool is running already or the
// program cannot be started (then done is called at once with 127).
bool start_tool(const std::vector<std::string>& argv, const run_io& io, bool collect_err,
                double limit, std::function<void(const tool_result&)> done);

// True while a tool started by start_tool has not ended.
bool tool_running();

// Ends the running tool and everything it started: SIGTERM to its process
// group, SIGKILL a second later if it is still there.
void stop_tool();

// Runs the event loop until no tool runs.
void wait_for_tool();

// Called with true when a tool starts and false when it has ended (after
// its done), so that the windows can show it.
extern void (*tool_busy_hook)(bool running);

// The command as a shell would read it, each argument quoted when needed;
// used for messages and the trace on standard output.
std::string command_text(const std::vector<std::string>& argv);

// File helpers used by the tool flow (in the working directory).
bool file_exists(const std::string& name);
bool file_empty_or_missing(const std::string& name);
void remove_file(const std::string& name);
bool copy_file(const std::string& from, const std::string& to);
void write_text(const std::string& name, const std::string& text, bool append);
