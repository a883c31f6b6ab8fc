// Test support for the net viewer: net files written the way the engine
// writes them, a working directory to read them from, and lists made
// directly from rows.
#pragma once

#include <string>
#include <vector>

#include "common/netrecords.h"
#include "tests/support/workdir.h"

// One cell line of "dr": the name padded to 13 columns, step, nocells and
// noinputs each followed by 12 spaces (11 from 10 up), nooutputs followed by
// 13 spaces (12 from 10 up).
struct cell_row {
	std::string name;
	int step, nocells, noinputs, nooutputs;
};
std::string dr_text(const std::vector<cell_row>& cells);

// One arc line of "outdc": transition and place padded to 13 columns, the
// i/o, d/c and G/L letters each followed by 12 spaces, then 39 spaces.
struct arc_row {
	std::string trans, place;
	char io, gl;
};
std::string outdc_text(const std::vector<arc_row>& arcs);

// Makes w the working directory while it exists.
class in_dir {
public:
	explicit in_dir(const workdir& w);
	~in_dir();

private:
	std::string old_;
};

// Replaces the viewer's cell and arc lists by records made from rows, as
// input_d would fill them.
void set_net(const std::vector<cell_row>& cells, const std::vector<arc_row>& arcs);
