// The net diagram as it is drawn and exported.
//
// make_diagram takes the boxes and arrows of the layout (layout.h) and
// finishes them for the picture: every box is wide enough for its label at
// the diagram's one label size; a place box that would cover a box with
// another label moves to the right of it, and the arrow joined to it moves
// along; the fourth output of a fork that no cell of the diagram takes is
// put beside the third.  The diagram knows its own extent, so the canvas
// and an export cover all of it, whatever its size.
#pragma once

#include <string>
#include <vector>

#include "common/netrecords.h"

// Label size of every box at 100 %, and the width a label needs at that
// size (an estimate that holds for the toolkit's and SVG's sans fonts).
constexpr int LABEL_SIZE = 11;
double label_width(const std::string& text);

struct diagram_box {
	int cell;              // 1 for a cell box, 0 for a place box
	double x, y, w, h;     // layout coordinates
	std::string text;
};

struct diagram_arrow {
	double x1, y1, x2, y2;
};

struct diagram {
	std::vector<diagram_box> boxes;
	std::vector<diagram_arrow> arrows;
	// Extent of all boxes and arrows with a margin around them.
	double left = 0, top = 0, right = 0, bottom = 0;
	// The lines of the "zzz" trace for this diagram.
	std::string trace;
	double width() const { return right - left; }
	double height() const { return bottom - top; }
};

// Lays out the diagram of task k (0 = main module) from the lists.
void make_diagram(draw* cells, passigns* arcs, int k, diagram& d);

// True when two boxes overlap (touching edges do not).
bool boxes_overlap(const diagram_box& a, const diagram_box& b);
