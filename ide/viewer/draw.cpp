#include "draw.h"

#include <cstdio>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "inputd.h"
#include "layout.h"

Fl_Window* window1 = nullptr;

namespace {

// Starting place of the drawing area inside the diagram window.
const int DRAWX = 0, DRAWY = 10, DRAWW = 1500, DRAWH = 2000;

// Closing a diagram window deletes it with its boxes.
void close_diagram_cb(Fl_Widget* w, void*)
{
	Fl_Window* win = static_cast<Fl_Window*>(w);
	win->hide();
	if (window1 == win)
		window1 = nullptr;
	Fl::delete_widget(win);
}

} // namespace

Drawing1::Drawing1(int X, int Y, int W, int H, const char* L)
	: Fl_Widget(X, Y, W, H, L), cells(dr_start), arcs(dc_start)
{
	box(FL_FLAT_BOX);
	color(39);
	align(FL_ALIGN_TOP);
}

void Drawing1::draw()
{
	draw_box();
	fl_push_matrix();
	fl_translate(x() + w() / 2, y() + h() / 2);
	fl_color(49);
	process_arr(cells, arcs);
	fl_pop_matrix();
}

void process_arr(::draw* cells, passigns* arcs)
{
	std::vector<arrowspec> arrows;
	std::FILE* trace = std::fopen("zzz", "w");
	layout_arrows(cells, arcs, arrows, trace);
	if (trace)
		std::fclose(trace);
	const double cx = DRAWX + DRAWW / 2, cy = DRAWY + DRAWH / 2;
	for (const arrowspec& a : arrows)
		arrow(a.x1 - cx, a.y1 - cy, a.x2 - cx, a.y2 - cy);
}

void arrow(double x1, double y1, double x2, double y2)
{
	fl_begin_line();
	fl_vertex(x1, y1);
	fl_vertex(x2, y2);
	fl_end_line();
	arrcoords(x1, y1, x2, y2);
}

void arrcoords(double x1, double y1, double x2, double y2)
{
	arrowhead h = arrowhead_of(x1, y1, x2, y2);
	fl_begin_polygon();
	for (int i = 0; i < 3; i++)
		fl_vertex(h.x[i], h.y[i]);
	fl_end_polygon();
}

void drawbox(int x, int y, const char* text, int length)
{
	Fl_Box* b = new Fl_Box(FL_BORDER_BOX, x, y, 60, 18, text);
	int size = cell_label_size(length);
	if (size)
		b->labelsize(size);
}

void drawboxr(int x, int y, int width, const char* text, int length)
{
	Fl_Box* b = new Fl_Box(FL_ROUNDED_BOX, x, y, width, 18, text);
	int size = place_label_size(length);
	if (size)
		b->labelsize(size);
}

void process_box(int k)
{
	std::vector<boxspec> boxes;
	layout_boxes(dr_start, dc_start, k, boxes);
	for (const boxspec& b : boxes) {
		if (b.cell)
			drawbox(b.x, b.y, b.text, b.length);
		else
			drawboxr(b.x, b.y, b.w, b.text, b.length);
	}
}

Fl_Window* open_diagram(int k, Fl_Multiline_Output*& out, std::string& unopened)
{
	out = nullptr;
	// The files are read before the window is made, so that a missing file
	// leaves no empty window behind.
	if (!input_d(k, unopened))
		return nullptr;
	Fl_Window* win = new Fl_Window(WX, 450);
	Fl_Scroll* scroll = new Fl_Scroll(10, 10, 420, 350);
	new Drawing1(DRAWX, DRAWY, DRAWW, DRAWH);
	process_box(k);
	scroll->end();
	win->resizable(scroll);
	out = new Fl_Multiline_Output(10, 370, 420, 70);
	win->end();
	win->callback(close_diagram_cb);
	window1 = win;
	return win;
}
