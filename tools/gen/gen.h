// The design generator behind druv-gen: random Verilog designs in the subset
// that druv-iverilog accepts, the same design for the same seed and options
// on every machine (its own random numbers, no library distributions).
//
// What it offers:
// - generate_design(seed, options): one module with input and output ports
//   and regs, an `always @(...)` process of blocking assignments of one
//   operation each (+, -, *, copy, constant operand, function call), with
//   if/else, case (2 to 4 items), while and for loops bounded by a counter
//   register that nothing else writes (so every loop ends on every input),
//   fork/join of straight-line branches, and calls of tasks with one or two
//   outputs.  A value is read only after it was written on every path (or
//   it is an input), so a simulation never sees an unknown value.
// - generate_testbench(seed, options): a testbench for that design that
//   applies a few input vectors and prints the outputs.
// - functions_called(seed, options): the names of the functions the design
//   calls (for druv -P).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct options {
	int ops = 8;           // operations to place (about; at least 1)
	int depth = 2;         // nesting depth of if, case, loops and fork
	bool use_if = true;
	bool use_case = true;
	bool use_while = true;
	bool use_for = true;
	bool use_fork = true;
	bool use_task = true;
	bool use_func = true;
};

std::string generate_design(uint64_t seed, const options& o);
std::string generate_testbench(uint64_t seed, const options& o);
std::vector<std::string> functions_called(uint64_t seed, const options& o);

// The module name of the design of this seed ("g<seed>").
std::string module_name(uint64_t seed);

} // namespace gen
