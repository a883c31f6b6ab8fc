// Layout of the net diagram.
//
// The diagram of a global control net is a column of Rodov cells, top to
// bottom by step, cells of one step side by side.  Everything is computed
// from the cell list and the arc list that input_d read: a cell's column and
// anchor, its place boxes and their labels, and the arrows of its arcs.  The
// functions here only compute; draw.h makes the widgets and draws.
//
// Coordinates are window coordinates of the diagram window before any
// scrolling.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/netrecords.h"

constexpr int WX = 440;      // width of the diagram window
constexpr int Yoffset = 50;  // vertical offset of the first row
constexpr int ROWSTEP = 80;  // distance between steps
constexpr int COLSTEP = 200; // distance between cells of one step

// Result of the latest place search that found a record.
extern passigns* dctmp;

// Position of cell d among the cells with its step, from 1 in list order.
int searchxpos(draw* cells, draw* d);

// Column of cell d: the value of the stage character of a pipeline cell (after 'p'),
// else its position in its step when it shares the step, else 1.
int cell_column(draw* cells, draw* d);

// Anchor of a cell in column c at the given step:
// (WX/2 + 200 (c - 1), 80 step - Yoffset), held within int range.
int anchor_x(int c);
int anchor_y(int step);

// First arc from the head of list whose transition begins with name and
// whose io is io; it becomes dctmp.  Null (dctmp unchanged) when none.
passigns* find_firstdc(passigns* list, const std::string& name, int io);

// First arc after current whose transition is a prefix of name and whose io
// is io; current itself when there is none.
passigns* findnextdc(passigns* current, const std::string& name, int io);

// 1 when cell d lies in a later fork branch: its first global input place
// carries a second '_' followed by a character above '1' ('m_o3_2').
// A cell without a global input place, or whose place has no '_', is not.
int check_frk(passigns* arcs, draw* d);

// The producer column of cell d: the column, within its step, of the cell
// that outputs d's first global input place.  A cell without such a place,
// or whose place has no '_', is its own producer.
int check_inputdc(draw* cells, passigns* arcs, draw* d);

// Label sizes of a cell box (by its name's length) and of a place box (by
// its length value); 0 keeps the toolkit's default size.
int cell_label_size(int length);
int place_label_size(int length);

// A box of the diagram: a cell box (border box, 60 x 18) or a place box
// (rounded box, 36 x 18).  text points into a record of the lists and stays
// valid as long as the records do.
struct boxspec {
	int cell;          // 1 for a cell box, 0 for a place box
	int x, y, w, h;
	const char* text;
	int length;        // the length value that chose the label size
	int size;          // label size, 0 = default
};

// Every box of the diagram of task k (0 = main module), in creation order:
// for each cell its input place boxes, its output place boxes, its cell box.
// Starts the place searches with dctmp at the first arc.
void layout_boxes(draw* cells, passigns* arcs, int k, std::vector<boxspec>& boxes);

struct arrowspec {
	double x1, y1, x2, y2;
};

// Every arrow of the diagram, cell by cell: inputs, then outputs.  For each
// cell that shares its step and is not a pipeline cell a line goes to
// trace (when not null).
void layout_arrows(draw* cells, passigns* arcs, std::vector<arrowspec>& arrows,
                   std::FILE* trace);

// The arrowhead of the line from (x1, y1) to (x2, y2): the tip (the end
// point) and the two corners of its base, 4 back along the line and 2 to
// either side of it.
// The diagram draws larger heads: length and half width are parameters.
struct arrowhead {
	double x[3], y[3];
};
arrowhead arrowhead_of(double x1, double y1, double x2, double y2, double length = 4,
                       double half = 2);
