// The net simulator behind druv-sim: plays the token game of a design's
// joined net (tools/netio) with values, for one pass of the module's
// process.
//
// What it offers:
// - run(net, dump, options, error): from the initial marking, fires one
//   enabled transition at a time until the pass ends (every initially
//   marked place holds a token again), nothing can fire, or the firing
//   limit is reached.  It returns the lines to print: "NAME = VALUE" for
//   every output port and register of the main module, sorted by name
//   (status 0), or the stuck marking (status 1).  A run that cannot start
//   (a --set of an unknown name, a constant that is no number, a function
//   whose body the simulator cannot evaluate) returns status 2 with error
//   set.
//
// The rules (docs/nets.md, "How druv-sim runs a net"):
// - control places hold tokens; a transition is enabled when each of its
//   control input places holds one; it takes one from each and puts one
//   into each control output place;
// - data places hold values: input ports (their --set value), constants
//   (their ini text) and registers (their --set value, else 0) from the
//   start, every other data place once a transition has written it; a
//   value never written is unknown and prints "x", as Verilog does;
// - a place named after a variable (m_x, p2_x for the module's x, t1_p
//   for the first task's p) keeps the variable's declared width: a value
//   written into it is cut to that width (Verilog's wrap-around);
// - what a firing writes into its data output places depends on its fn:
//   + - * combine its data inputs in arc order (one input of - negates
//   it); a comparison (== != < > <= >=) writes no value but puts its token
//   into its true places (ca...) or its false places (cb...) by the values
//   compared (an unknown value counts as false); a function's name
//   evaluates the function's body from the dump on the inputs in arc
//   order; any other transition moves values: its only data input into
//   every data output, or its k-th data input into its k-th data output
//   when it has as many of each; otherwise its outputs become unknown;
// - firing order: the enabled transition named first in the net's order
//   (order of first mention: outdn, outlc, outdc, then each task's files);
//   with a random order, one of the enabled transitions picked by the
//   seed's own random numbers.
#pragma once

#include "dumpinfo.h"
#include "tools/netio/netio.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

struct options {
	std::map<std::string, uint64_t> set;   // NAME=VALUE
	long max_firings = 100000;
	bool random_order = false;
	uint64_t seed = 0;
};

struct result {
	int status = 0;                 // 0 pass ended, 1 stuck, 2 cannot run
	long firings = 0;
	std::vector<std::string> lines; // what druv-sim prints
};

result run(const netio::design& net, const dump_info& dump, const options& o, std::string& error);

} // namespace sim
