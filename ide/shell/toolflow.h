// The tool flow of the tool buttons: Compile, Simulate, Schedule and
// Synthesise.  Every tool runs in the working directory, in the background
// (run.h): the windows keep answering, the Stop button or Escape ends the
// tool, and Simulate has a time limit.  Results are shown by loading a file
// into the output pane.  Scratch files: "results" (compiler messages or
// simulation output), "results1" (the compile verdict) and "sdat1" (the
// synthesis summary).  What the tools print on their standard output goes
// to the log file (log_path), not to the terminal.
#pragma once

#include "run.h"

#include <functional>
#include <string>
#include <vector>

class Fl_Widget;

// The simulation time limit in seconds (a setting, 60 by default).
extern int sim_limit;

// The source path of Compile and Simulate: filename itself when it begins
// with '.' or '/', otherwise "./" + pname + "/" + filename.
std::string source_path();

// The log file of the engine's and compiler's console output: quilbor.log
// in the project folder, or in the working directory before any project.
std::string log_path();

// A tool of the system: "./" + name when the working directory has one,
// else the one installed beside this program, else name (from PATH).
std::string tool_program(const std::string& name);

// The engine program, tool_program("druv").
std::string engine_program();

// The engine command of Schedule and Synthesise: the engine, "dat", then
// "-add n", "-sub n", "-mul n" for the counts above 1, "-opt" when the
// "optimize" button of Optimize Options is checked and, when pipeline is 1
// and at least one function is checked, "-P" and the bare name of every
// checked function, one argument each.
std::vector<std::string> engine_command();

// The compiler command that writes the design dump a.out for source:
// druv-iverilog, iverilog with our dump target (tool_program).
std::vector<std::string> compile_command(const std::string& source);
// The compiler command that builds the simulation a.out for source.
std::vector<std::string> simulate_command(const std::string& source);

// Loads a file into the output pane (an absent file empties it).
void show_file(const char* name);

// Before a tool reads the open source: unsaved text is saved, or the user
// chooses to go on with the file on disk, or cancels (false).
bool save_for_tool();

// Starts a tool of the system with its standard output in the log file and
// its standard error collected; done gets the result.  A header line with
// the command goes to the log first.
bool start_logged(const std::vector<std::string>& argv, double limit,
                  std::function<void(const tool_result&)> done);

void comp_cb(Fl_Widget*, void*);
void sim_cb(Fl_Widget*, void*);
void sched_cb(Fl_Widget*, void*);
void synth_cb(Fl_Widget*, void*);
// The Stop button (and Escape): ends the running tool.
void stop_cb(Fl_Widget*, void*);
