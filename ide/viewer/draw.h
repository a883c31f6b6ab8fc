// The diagram window of a global control net.
//
// open_diagram reads the net of the main module or of one task (input_d),
// lays out the diagram (diagram.h) and builds a window with a menu (zoom,
// fit, export), a scroll area holding the drawing area Drawing1, which
// paints the whole diagram and is sized to it at the current zoom, and
// below it an output field for the cell statistics.  Every request opens a
// new window; closing one deletes it.
#pragma once

#include <memory>
#include <string>

#include <FL/Fl_Widget.H>

#include "common/netrecords.h"
#include "diagram.h"

class Fl_Window;
class Fl_Scroll;
class Fl_Multiline_Output;

// The newest diagram window; null when none is open.
extern Fl_Window* window1;

// The drawing area: a flat dark gray widget that paints the boxes, labels
// and arrows of its diagram at its zoom, offset so that it scrolls with
// the scroll area.  Ctrl and the mouse wheel zoom about the pointer.
class Drawing1 : public Fl_Widget {
public:
	Drawing1(int X, int Y, std::shared_ptr<const diagram> d, const char* L = nullptr);
	void draw() override;
	int handle(int event) override;

	// Zoom factor (1 = 100 %), held within 0.02 and 8; the widget's size
	// follows.  The point (fx, fy) of the widget stays where it is on the
	// screen when the widget sits in a scroll area.
	void zoom(double z, int fx = -1, int fy = -1);
	double zoom() const { return zoom_; }
	// The zoom at which the whole diagram fits the scroll area.
	void fit();

	// Where a layout point is drawn, in window coordinates.
	int screen_x(double lx) const;
	int screen_y(double ly) const;

	const diagram& layout() const { return *diagram_; }

	// The cell and arc lists the diagram was made from; the lists read
	// last when the widget was made.
	::draw* cells;
	passigns* arcs;

private:
	std::shared_ptr<const diagram> diagram_;
	double zoom_ = 1;
};

// Paints a diagram at zoom z with its top-left corner (left, top) at
// (ox, oy) of the current drawing surface; only what lies inside the
// rectangle (cx, cy, cw, ch) of the surface is drawn.
void paint_diagram(const diagram& d, double z, int ox, int oy, int cx, int cy, int cw, int ch);

// A line with its arrowhead, and the filled arrowhead alone, at zoom z.
void arrow(double x1, double y1, double x2, double y2, double z = 1);
void arrcoords(double x1, double y1, double x2, double y2, double z = 1);

// The window title of the diagram of task k: "Global control net of the
// main module" or "... of task NAME", and " - project" when one is open.
std::string diagram_title(int k);

// The drawing area and scroll area of a diagram window (null when win is
// none).
Drawing1* drawing_of(Fl_Window* win);
Fl_Scroll* scroll_of(Fl_Window* win);

// Opens the diagram window of task k (0 = main module), not yet shown, and
// makes it window1; the trace file "zzz" is written.  out is its output
// field.  When "dr" or "outdc" cannot be opened, no window is made,
// unopened names the file and the result is null.
Fl_Window* open_diagram(int k, Fl_Multiline_Output*& out, std::string& unopened);

// The diagram window's menu items: zoom in and out by a step, fit, 100 %,
// export as PNG and SVG (asks for the file).
void zoomin_cb(Fl_Widget*, void*);
void zoomout_cb(Fl_Widget*, void*);
void zoomfit_cb(Fl_Widget*, void*);
void zoomone_cb(Fl_Widget*, void*);
void exportpng_cb(Fl_Widget*, void*);
void exportsvg_cb(Fl_Widget*, void*);
