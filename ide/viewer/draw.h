// The diagram window of a global control net.
//
// open_diagram reads the net of the main module or of one task (input_d),
// and builds a window holding a scroll area with the drawing area Drawing1,
// which draws the arrows, and the cell and place boxes; below it an output
// field for the cell statistics.  Every request opens a new window; closing
// one deletes it.
#pragma once

#include <string>

#include <FL/Fl_Widget.H>

#include "common/netrecords.h"

class Fl_Window;
class Fl_Multiline_Output;

// The newest diagram window; null when none is open.
extern Fl_Window* window1;

// The drawing area: a flat dark gray widget that draws the arrows of the
// lists it was made with, computed anew on every redraw, with the origin at
// its centre so that they follow the boxes when the scroll area scrolls.
// Every redraw rewrites the trace file "zzz".
class Drawing1 : public Fl_Widget {
public:
	Drawing1(int X, int Y, int W, int H, const char* L = nullptr);
	void draw() override;

	// The cell and arc lists the arrows are drawn from; the lists read
	// last when the widget was made.
	::draw* cells;
	passigns* arcs;
};

// Draws every arrow of the lists, relative to the centre of the drawing
// area in its starting place (750, 1010); writes "zzz".
void process_arr(::draw* cells, passigns* arcs);

// A line with its arrowhead, and the filled arrowhead alone.
void arrow(double x1, double y1, double x2, double y2);
void arrcoords(double x1, double y1, double x2, double y2);

// Creates every cell and place box of the current lists for task k inside
// the current group.
void process_box(int k);

// A cell box at (x, y) and a rounded box of the given width; the label is
// text (not copied) with the size chosen by length.
void drawbox(int x, int y, const char* text, int length);
void drawboxr(int x, int y, int width, const char* text, int length);

// Opens the diagram window of task k (0 = main module), not yet shown, and
// makes it window1.  out is its output field.  When "dr" or "outdc" cannot
// be opened, no window is made, unopened names the file and the result is
// null.
Fl_Window* open_diagram(int k, Fl_Multiline_Output*& out, std::string& unopened);
