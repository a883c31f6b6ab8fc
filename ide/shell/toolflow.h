// The tool flow of the tool buttons: Compile, Simulate, Schedule and
// Synthesise.  Every tool runs in the working directory and the results are
// shown by loading a file into the output pane.  Scratch files: "results"
// (compiler messages or simulation output), "results1" (the compile
// verdict) and "sdat1" (the synthesis summary).
#pragma once

#include <string>
#include <vector>

class Fl_Widget;

// The source path of Compile and Simulate: filename itself when it begins
// with '.' or '/', otherwise "./" + pname + "/" + filename.
std::string source_path();

// A tool of the system: "./" + name when the working directory has one,
// else the one installed beside this program, else name (from PATH).
std::string tool_program(const std::string& name);

// The engine program, tool_program("druv").
std::string engine_program();

// The engine command of Schedule and Synthesise: the engine, "dat", then
// "-add n", "-sub n", "-mul n" for the counts above 1, "-opt" when the
// "optimize" button of Optimize Options is checked and, when pipeline is 1,
// "-P" and the bare name of every checked function, one argument each.
std::vector<std::string> engine_command();

// The compiler command that writes the design dump a.out for source:
// druv-iverilog, iverilog with our dump target (tool_program).
std::vector<std::string> compile_command(const std::string& source);
// The compiler command that builds the simulation a.out for source.
std::vector<std::string> simulate_command(const std::string& source);

// Loads a file into the output pane (an absent file empties it).
void show_file(const char* name);

void comp_cb(Fl_Widget*, void*);
void sim_cb(Fl_Widget*, void*);
void sched_cb(Fl_Widget*, void*);
void synth_cb(Fl_Widget*, void*);
