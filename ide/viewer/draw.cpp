/*
 * Shows a control net in a window that can be zoomed, scrolled and exported. open_diagram reads
 * the net, has it laid out and hands the result to a Drawing1, which paints it through
 * paint_diagram. Zooming changes the widget's size and scrolling moves it inside the Fl_Scroll, so
 * drawing needs only x(), y() and the zoom. The menu callbacks look up their drawing afresh at
 * each call, from the sending widget through window_of, scroll_of and drawing_of, so several
 * windows work side by side. paint_diagram keeps no state of its own, and the PNG export uses it
 * too.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Scroll.H>
#include <FL/fl_draw.H>

#include "export.h"
#include "inputd.h"
#include "layout.h"
#include "ide/shell/dialogs.h"
#include "ide/shell/shell.h"

Fl_Window* window1 = nullptr;

namespace {

// Steps multiply, so one in and one out cancel except at the limits: from 7 a step in is held at
// 8, and the step back gives 6.4.
const double ZOOM_MIN = 0.02, ZOOM_MAX = 8, ZOOM_STEP = 1.25;
const int WIN_W = 640, WIN_H = 560, MENU_H = 25;

// Colours of the picture: a dark canvas, white arrows, light boxes.
const Fl_Color CANVAS = 39;
const Fl_Color ARROW = FL_WHITE;
const Fl_Color CELL_FILL = FL_WHITE;
const Fl_Color PLACE_FILL = 49;

// The diagram window: the keys of its menu also as Ctrl with the keypad's
// plus and minus, and Ctrl+plus typed as shift and '='.
class diagram_window : public Fl_Double_Window {
public:
	diagram_window(int W, int H) : Fl_Double_Window(W, H) {}
	int handle(int event) override
	{
		// Returning 1 marks the key as used. Everything else goes on to the base class, through
		// which the menu bar gets its own shortcuts.
		if (event == FL_SHORTCUT && Fl::event_state(FL_CTRL)) {
			int key = Fl::event_key();
			const char* text = Fl::event_text();
			if (key == FL_KP + '+' || (text && text[0] == '+')) {
				zoomin_cb(this, nullptr);
				return 1;
			}
			if (key == FL_KP + '-') {
				zoomout_cb(this, nullptr);
				return 1;
			}
		}
		return Fl_Double_Window::handle(event);
	}
};

// The first null entry closes the submenu, the second ends the menu; both are needed. FLTK keeps a
// pointer to this table instead of a copy, so all diagram windows share it and it must outlive
// them.
Fl_Menu_Item diagram_menu[] = {
	{"&Diagram", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"Zoom &In", FL_CTRL + '=', zoomin_cb, nullptr, 0, 0, 0, 0, 0},
	{"Zoom &Out", FL_CTRL + '-', zoomout_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Fit to Window", FL_CTRL + '0', zoomfit_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Actual Size", FL_CTRL + '1', zoomone_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"Export as &PNG...", FL_CTRL + 'e', exportpng_cb, nullptr, 0, 0, 0, 0, 0},
	{"Export as &SVG...", FL_CTRL + FL_SHIFT + 'e', exportsvg_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// Closing a diagram window deletes it with its drawing.
void close_diagram_cb(Fl_Widget* w, void*)
{
	Fl_Window* win = static_cast<Fl_Window*>(w);
	win->hide();
	// Closing an older window leaves window1 pointing at the newer one.
	if (window1 == win)
		window1 = nullptr;
	// This runs inside the window's own event handling, so the deletion is put off until FLTK is
	// back in its event loop.
	Fl::delete_widget(win);
}

// The diagram window of a menu callback: the widget's own window.
Fl_Window* window_of(Fl_Widget* w)
{
	if (!w)
		return window1;
	// The sender can be the window itself (keypad and Ctrl+plus) or the menu bar inside it.
	// Without a sender or an enclosing window the newest diagram window is taken.
	Fl_Window* win = w->as_window() ? w->as_window() : w->window();
	return win ? win : window1;
}

int scaled(double v, double z)
{
	return static_cast<int>(std::lround(v * z));
}

void export_as(Fl_Widget* w, bool svg)
{
	Drawing1* d = drawing_of(window_of(w));
	if (!d)
		return;
	const char* path = dialogs.save_chooser(svg ? "Export Diagram as SVG?" : "Export Diagram as PNG?",
	                                         svg ? "*.svg" : "*.png", svg ? "diagram.svg" : "diagram.png");
	if (!path)
		return;
	std::string file = path;
	const char* ext = svg ? ".svg" : ".png";
	// The size test keeps size() - 4 from wrapping around. The comparison is exact: "net" becomes
	// "net.svg", and "net.SVG" becomes "net.SVG.svg".
	if (file.size() < 4 || file.compare(file.size() - 4, 4, ext) != 0)
		file += ext;
	std::string error;
	bool ok = svg ? export_svg(d->layout(), file, error) : export_png(d->layout(), file, error);
	if (!ok) {
		std::string text = "Cannot export the diagram to '" + file + "':\n" + error;
		dialogs.alert(text.c_str());
	}
}

} // namespace

Drawing1::Drawing1(int X, int Y, std::shared_ptr<const diagram> d, const char* L)
	: Fl_Widget(X, Y, 1, 1, L), cells(dr_start), arcs(dc_start), diagram_(std::move(d))
{
	box(FL_FLAT_BOX);
	color(CANVAS);
	align(FL_ALIGN_TOP);
	// The widget starts at 100 % and is at least one pixel each way, as it is after every zoom.
	size(std::max(1, scaled(diagram_->width(), 1)), std::max(1, scaled(diagram_->height(), 1)));
}

int Drawing1::screen_x(double lx) const
{
	// x() already contains the scrolling, so no offset is added. With left -20 and zoom 2, layout
	// x 30 lies (30 + 20) * 2 = 100 pixels right of the widget's edge.
	return x() + scaled(lx - diagram_->left, zoom_);
}

int Drawing1::screen_y(double ly) const
{
	return y() + scaled(ly - diagram_->top, zoom_);
}

void Drawing1::zoom(double z, int fx, int fy)
{
	z = std::clamp(z, ZOOM_MIN, ZOOM_MAX);
	Fl_Scroll* s = dynamic_cast<Fl_Scroll*>(parent());
	// Without a given point the middle of the visible area stays in place, or the middle of the
	// widget when it has no scroll area.
	if (fx < 0 || fy < 0) {
		fx = s ? s->x() + s->w() / 2 : x() + w() / 2;
		fy = s ? s->y() + s->h() / 2 : y() + h() / 2;
	}
	// The layout point under (fx, fy) before and after.
	double lx = diagram_->left + (fx - x()) / zoom_;
	double ly = diagram_->top + (fy - y()) / zoom_;
	// Set only now, because the two lines above must divide by the old zoom.
	zoom_ = z;
	size(std::max(1, scaled(diagram_->width(), z)), std::max(1, scaled(diagram_->height(), z)));
	if (s) {
		// Example: the point is 200 pixels from the drawing's left edge and zoom goes from 1 to
		// 1.25. It moves to 250, so the scroll position grows by 50.
		int inner_x = s->x() + Fl::box_dx(s->box()), inner_y = s->y() + Fl::box_dy(s->box());
		// The scroll position that keeps the layout point under (fx, fy).
		int want_x = scaled(lx - diagram_->left, z) - (fx - inner_x);
		int want_y = scaled(ly - diagram_->top, z) - (fy - inner_y);
		// The scrollbars' room is taken off, so the far edge can be scrolled clear of them. The
		// lower bound 0 serves a drawing smaller than the area and keeps the clamp's limits in
		// order.
		int max_x = std::max(0, w() - (s->w() - s->scrollbar.w()));
		int max_y = std::max(0, h() - (s->h() - s->hscrollbar.h()));
		want_x = std::clamp(want_x, 0, max_x);
		want_y = std::clamp(want_y, 0, max_y);
		s->scroll_to(want_x, want_y);
		// scroll_to does nothing when the position is unchanged, yet the drawing has a new size,
		// so the redraw is asked for separately.
		s->redraw();
	} else {
		redraw();
	}
}

void Drawing1::fit()
{
	Fl_Scroll* s = dynamic_cast<Fl_Scroll*>(parent());
	if (!s)
		return;
	double room_w = s->w() - Fl::box_dw(s->box()) - 2;
	double room_h = s->h() - Fl::box_dh(s->box()) - 2;
	// The tighter direction decides: room 618 by 423 for a diagram of 1236 by 600 gives 0.5 and
	// 0.705, so 0.5. Small diagrams are enlarged, and zoom() still applies its limits.
	double z = std::min(room_w / diagram_->width(), room_h / diagram_->height());
	zoom(z, s->x(), s->y());
	s->scroll_to(0, 0);
	s->redraw();
}

int Drawing1::handle(int event)
{
	if (event == FL_MOUSEWHEEL && Fl::event_state(FL_CTRL)) {
		int dy = Fl::event_dy();
		if (dy)
			zoom(dy < 0 ? zoom_ * ZOOM_STEP : zoom_ / ZOOM_STEP, Fl::event_x(), Fl::event_y());
		// Taken even when dy is 0, so that the scroll area does not scroll while Ctrl is held.
		return 1;
	}
	return Fl_Widget::handle(event);
}

void Drawing1::draw()
{
	int cx, cy, cw, ch;
	// Only the part inside the current clip region is filled and painted, which matters at high
	// zoom, where the widget is far larger than the window.
	fl_clip_box(x(), y(), w(), h(), cx, cy, cw, ch);
	fl_color(color());
	fl_rectf(cx, cy, cw, ch);
	paint_diagram(*diagram_, zoom_, x(), y(), cx, cy, cw, ch);
}

void paint_diagram(const diagram& d, double z, int ox, int oy, int cx, int cy, int cw, int ch)
{
	// Layout coordinates of the visible rectangle, with room for labels.
	double vx1 = d.left + (cx - ox) / z - 10, vx2 = d.left + (cx + cw - ox) / z + 10;
	double vy1 = d.top + (cy - oy) / z - 10, vy2 = d.top + (cy + ch - oy) / z + 10;
	auto sx = [&](double lx) { return ox + (lx - d.left) * z; };
	auto sy = [&](double ly) { return oy + (ly - d.top) * z; };

	fl_push_clip(cx, cy, cw, ch);
	fl_color(ARROW);
	fl_line_style(FL_SOLID, std::max(1, scaled(1.5, z)));
	for (const diagram_arrow& a : d.arrows) {
		// Judged by the rectangle around both ends, so a slanted arrow may pass though it misses
		// the view; the clip then cuts it. The head reaches 4 units sideways, within the 10 added
		// above.
		if (std::max(a.x1, a.x2) < vx1 || std::min(a.x1, a.x2) > vx2 || std::max(a.y1, a.y2) < vy1
		    || std::min(a.y1, a.y2) > vy2)
			continue;
		arrow(sx(a.x1), sy(a.y1), sx(a.x2), sy(a.y2), z);
	}
	// Back to the default style, or the box borders would be drawn as thick as the arrows. Boxes
	// come after the arrows and so cover any line beneath them.
	fl_line_style(0);
	fl_font(FL_HELVETICA, std::max(1, scaled(LABEL_SIZE, z)));
	for (const diagram_box& b : d.boxes) {
		if (b.x + b.w < vx1 || b.x > vx2 || b.y + b.h < vy1 || b.y > vy2)
			continue;
		// Both edges are rounded and the size is their difference, so boxes that share an edge
		// meet without a gap. At zoom 0.5, with no offset, a box from 1 to 38 runs from pixel 1 to
		// 19 and is 18 wide.
		int X = static_cast<int>(std::lround(sx(b.x))), Y = static_cast<int>(std::lround(sy(b.y)));
		int W = std::max(1, static_cast<int>(std::lround(sx(b.x + b.w))) - X);
		int H = std::max(1, static_cast<int>(std::lround(sy(b.y + b.h))) - Y);
		if (b.cell) {
			fl_draw_box(FL_BORDER_BOX, X, Y, W, H, CELL_FILL);
		} else {
			fl_draw_box(FL_ROUNDED_BOX, X, Y, W, H, PLACE_FILL);
		}
		fl_color(FL_BLACK);
		// At 0.25 the font is 3 pixels high (2.75 rounded); below that labels are left out. The
		// final 0 turns off FLTK's '@' symbols, so a label shows as written.
		if (z >= 0.25)
			fl_draw(b.text.c_str(), X, Y, W, H, FL_ALIGN_CENTER, nullptr, 0);
	}
	fl_pop_clip();
}

void arrow(double x1, double y1, double x2, double y2, double z)
{
	fl_begin_line();
	fl_vertex(x1, y1);
	fl_vertex(x2, y2);
	fl_end_line();
	arrcoords(x1, y1, x2, y2, z);
}

void arrcoords(double x1, double y1, double x2, double y2, double z)
{
	// The head grows with the zoom: at 2 it is 18 pixels long and reaches 8 to each side of the
	// line. Its tip is the end point itself.
	arrowhead h = arrowhead_of(x1, y1, x2, y2, 9 * z, 4 * z);
	fl_begin_polygon();
	for (int i = 0; i < 3; i++)
		fl_vertex(h.x[i], h.y[i]);
	fl_end_polygon();
}

std::string diagram_title(int k)
{
	std::string title = "Global control net of ";
	if (k <= 0) {
		title += "the main module";
	} else {
		std::string name;
		int i = 1;
		// Tasks are counted from 1 in list order. A number past the end of the list, or a task
		// without a name, falls back to the number, as in "task 7".
		for (addlist* t = tsk_start; t; t = t->next, i++)
			if (i == k)
				name = t->name;
		title += name.empty() ? "task " + std::to_string(k) : "task " + name;
	}
	if (!pname.empty())
		title += " - " + pname;
	return title;
}

Drawing1* drawing_of(Fl_Window* win)
{
	Fl_Scroll* s = scroll_of(win);
	if (!s)
		return nullptr;
	// The scroll area's children include its own scrollbars, hence the test of each child's type.
	for (int i = 0; i < s->children(); i++)
		if (Drawing1* d = dynamic_cast<Drawing1*>(s->child(i)))
			return d;
	return nullptr;
}

Fl_Scroll* scroll_of(Fl_Window* win)
{
	if (!win)
		return nullptr;
	for (int i = 0; i < win->children(); i++)
		if (Fl_Scroll* s = dynamic_cast<Fl_Scroll*>(win->child(i)))
			return s;
	return nullptr;
}

Fl_Window* open_diagram(int k, Fl_Multiline_Output*& out, std::string& unopened)
{
	out = nullptr;
	// The files are read before the window is made, so that a missing file
	// leaves no empty window behind.
	if (!input_d(k, unopened))
		return nullptr;
	auto layout = std::make_shared<diagram>();
	// Uses the lists input_d has just replaced. Drawing1 below takes its list heads from the same
	// globals, so no other input_d may come in between.
	make_diagram(dr_start, dc_start, k, *layout);
	if (std::FILE* trace = std::fopen("zzz", "w")) {
		std::fputs(layout->trace.c_str(), trace);
		std::fclose(trace);
	}
	Fl_Window* win = new diagram_window(WIN_W, WIN_H);
	// The title is a temporary string, so the window must keep its own copy.
	win->copy_label(diagram_title(k).c_str());
	Fl_Menu_Bar* menu = new Fl_Menu_Bar(0, 0, WIN_W, MENU_H);
	menu->textsize(13);
	menu->menu(diagram_menu);
	Fl_Scroll* scroll = new Fl_Scroll(10, MENU_H + 10, WIN_W - 20, WIN_H - MENU_H - 10 - 100);
	scroll->color(CANVAS);
	new Drawing1(scroll->x(), scroll->y(), layout);
	// Ends the scroll area as the current group; otherwise the output field below would be added
	// to it instead of the window.
	scroll->end();
	// The scroll area takes up the change when the window is resized, while the output field keeps
	// its height.
	win->resizable(scroll);
	out = new Fl_Multiline_Output(10, WIN_H - 90, WIN_W - 20, 80);
	win->end();
	win->callback(close_diagram_cb);
	window1 = win;
	return win;
}

void zoomin_cb(Fl_Widget* w, void*)
{
	if (Drawing1* d = drawing_of(window_of(w)))
		d->zoom(d->zoom() * ZOOM_STEP);
}

void zoomout_cb(Fl_Widget* w, void*)
{
	if (Drawing1* d = drawing_of(window_of(w)))
		d->zoom(d->zoom() / ZOOM_STEP);
}

void zoomfit_cb(Fl_Widget* w, void*)
{
	if (Drawing1* d = drawing_of(window_of(w)))
		d->fit();
}

void zoomone_cb(Fl_Widget* w, void*)
{
	if (Drawing1* d = drawing_of(window_of(w)))
		d->zoom(1);
}

void exportpng_cb(Fl_Widget* w, void*)
{
	export_as(w, false);
}

void exportsvg_cb(Fl_Widget* w, void*)
{
	export_as(w, true);
}
