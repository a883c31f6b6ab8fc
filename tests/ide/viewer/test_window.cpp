// The diagram window under a private X server: its widgets, a canvas sized
// to the diagram at every zoom, what the drawing area paints (and that it
// follows the scroll area), boxes that never cover one another, and
// screenshots to look at.  Expected places come from the layout rules:
// anchor A = (220 + 200 (c - 1), 80 step - 50), cell box at A + (-30, 42),
// 60 x 18, widened about its centre to hold its label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>

#include "gui_support.h"
#include "support/xvfb.h"
#include "ide/shell/shell.h"
#include "ide/viewer/diagram.h"
#include "ide/viewer/draw.h"
#include "ide/viewer/inputd.h"
#include "ide/viewer/layout.h"
#include "viewer_support.h"

namespace {

class DiagramWindow : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_FALSE(xvfb_display().empty());
		w_.write("dr", read_file(FIXTURES_DIR "/small/dr"));
		w_.write("outdc", read_file(FIXTURES_DIR "/small/outdc"));
		here_ = new in_dir(w_);
	}
	void TearDown() override
	{
		for (Fl_Window* win : made_)
			delete win;
		window1 = nullptr;
		Fl::wait(0);
		delete here_;
	}
	Fl_Window* open(int k)
	{
		std::string unopened;
		Fl_Window* win = open_diagram(k, out_, unopened);
		EXPECT_NE(win, nullptr) << unopened;
		if (win)
			made_.push_back(win);
		return win;
	}

	workdir w_;
	in_dir* here_ = nullptr;
	Fl_Multiline_Output* out_ = nullptr;
	std::vector<Fl_Window*> made_;
};

// The box of the diagram with this label (cell boxes first).
const diagram_box* box_named(const diagram& d, const std::string& text)
{
	for (const diagram_box& b : d.boxes)
		if (b.cell && b.text == text)
			return &b;
	for (const diagram_box& b : d.boxes)
		if (b.text == text)
			return &b;
	return nullptr;
}

// A chain of n cells, one per step: m_dcK takes m_o(K-1) and m_d(K-1),
// gives m_cK and m_oK (the engine's order: the local place first, so the
// global one is drawn below the cell, where the next cell takes it).
void write_chain(const workdir& w, int n)
{
	std::vector<cell_row> cells;
	std::vector<arc_row> arcs;
	for (int k = 1; k <= n; k++) {
		std::string s = std::to_string(k), p = std::to_string(k - 1);
		cells.push_back({"m_dc" + s, k, 1, 2, 2});
		arcs.push_back({"m_dc" + s, "m_o" + p, 'i', 'G'});
		arcs.push_back({"m_dc" + s, "m_d" + p, 'i', 'L'});
		arcs.push_back({"m_dc" + s, "m_c" + s, 'o', 'L'});
		arcs.push_back({"m_dc" + s, "m_o" + s, 'o', 'G'});
	}
	w.write("dr", dr_text(cells));
	w.write("outdc", outdc_text(arcs));
}

} // namespace

// The window: a title naming the net, a menu bar, a scroll area that
// resizes with the window and holds only the drawing area, sized to the
// whole diagram at 100 %; the statistics field below.
TEST_F(DiagramWindow, WidgetsAndACanvasSizedToTheDiagram)
{
	pname = "proj";
	Fl_Window* win = open(0);
	pname.clear();
	ASSERT_NE(win, nullptr);
	EXPECT_EQ(window1, win);
	EXPECT_STREQ(win->label(), "Global control net of the main module - proj");
	Fl_Scroll* s = scroll_of(win);
	ASSERT_NE(s, nullptr);
	EXPECT_EQ(win->resizable(), s);
	ASSERT_NE(out_, nullptr);
	EXPECT_EQ(out_->parent(), win);
	EXPECT_GE(out_->y(), s->y() + s->h());
	bool menu = false;
	for (int i = 0; i < win->children(); i++)
		menu = menu || dynamic_cast<Fl_Menu_Bar*>(win->child(i));
	EXPECT_TRUE(menu);

	Drawing1* d = drawing_of(win);
	ASSERT_NE(d, nullptr);
	EXPECT_EQ(d->box(), FL_FLAT_BOX);
	EXPECT_EQ(d->color(), 39u);
	EXPECT_EQ(d->cells, dr_start);
	EXPECT_EQ(d->arcs, dc_start);
	EXPECT_DOUBLE_EQ(d->zoom(), 1);
	const diagram& g = d->layout();
	// The fixture's boxes span x 134 (m_dc1's first output at A.x - 86)
	// to 506 (m_dc3, A.x = 420, its second input box at A.x + 50, 36
	// wide), plus a margin of 20 on each side.
	EXPECT_DOUBLE_EQ(g.left, 134 - 20);
	EXPECT_DOUBLE_EQ(g.right, 506 + 20);
	EXPECT_EQ(d->w(), static_cast<int>(g.width()));
	EXPECT_EQ(d->h(), static_cast<int>(g.height()));
	const diagram_box* m1 = box_named(g, "m_dc1");
	ASSERT_NE(m1, nullptr);
	EXPECT_DOUBLE_EQ(m1->x, 190);
	EXPECT_DOUBLE_EQ(m1->y, 72);
	EXPECT_DOUBLE_EQ(m1->w, 60);
	EXPECT_EQ(d->screen_x(190), d->x() + 190 - 114);
}

// Every label fits its box at the diagram's one label size, and no box
// covers a box with another label.
TEST_F(DiagramWindow, LabelsFitAndBoxesNeverOverlap)
{
	// Long names that outgrow the nominal 60 and 36 pixel boxes.
	std::vector<cell_row> cells = {{"m_ddc10_12", 1, 1, 2, 2}, {"m_dc11_1", 2, 1, 3, 2}};
	std::vector<arc_row> arcs = {
		{"m_ddc10_12", "m_o9_1", 'i', 'G'}, {"m_ddc10_12", "m_dd10_12", 'i', 'L'},
		{"m_ddc10_12", "m_o10_12", 'o', 'G'}, {"m_ddc10_12", "m_cc10_12", 'o', 'L'},
		{"m_dc11_1", "m_o10_12", 'i', 'G'}, {"m_dc11_1", "m_d11_1", 'i', 'L'},
		{"m_dc11_1", "m_cb10_12", 'i', 'L'}, {"m_dc11_1", "m_o11_1", 'o', 'G'},
		{"m_dc11_1", "m_c11_1", 'o', 'L'}};
	w_.write("dr", dr_text(cells));
	w_.write("outdc", outdc_text(arcs));
	Fl_Window* win = open(0);
	ASSERT_NE(win, nullptr);
	const diagram& g = drawing_of(win)->layout();
	ASSERT_EQ(g.boxes.size(), 2u + 2 + 2 + 3 + 2);
	for (const diagram_box& b : g.boxes) {
		EXPECT_GE(b.w, label_width(b.text) + 8) << b.text;
		for (const diagram_box& o : g.boxes)
			if (&o != &b && o.text != b.text) {
				EXPECT_FALSE(boxes_overlap(b, o)) << b.text << " covers " << o.text;
			}
	}
	// "m_ddc10_12" is 10 characters, 70 + 8 pixels: the cell box grew
	// about its centre (A.x = 220).
	const diagram_box* c = box_named(g, "m_ddc10_12");
	ASSERT_NE(c, nullptr);
	EXPECT_DOUBLE_EQ(c->x + c->w / 2, 220);
	EXPECT_DOUBLE_EQ(c->w, 7.0 * 10 + 8);
}

// The fork of the parallel example: its branch outputs o1_1 and o1_2 are
// taken by no cell of this net, and the next cell waits for o1.  The
// input box o1 of m_dc2 and the output box o1_1 of m_dc1 have one place
// (A + (-18, 81) of m_dc1 is A + (-18, 1) of m_dc2): o1 moves right past
// the boxes there, with its arrow; o1_2 stands beside o1_1 with its arrow
// ending on it, not 180 pixels off in an empty column.
TEST_F(DiagramWindow, ForkOutputsAndTheJoinedPlaceDoNotCoverEachOther)
{
	std::vector<cell_row> cells = {{"m_dc1", 1, 1, 2, 4}, {"m_dc2", 2, 1, 2, 2}};
	std::vector<arc_row> arcs = {
		{"m_dc1", "m_od2", 'i', 'G'}, {"m_dc1", "m_dd2", 'i', 'L'},
		{"m_dc1", "m_c1_1", 'o', 'L'}, {"m_dc1", "m_c1_2", 'o', 'L'},
		{"m_dc1", "m_o1_1", 'o', 'G'}, {"m_dc1", "m_o1_2", 'o', 'G'},
		{"m_dc2", "m_o1", 'i', 'G'}, {"m_dc2", "m_d1", 'i', 'L'},
		{"m_dc2", "m_c2", 'o', 'L'}, {"m_dc2", "m_o2", 'o', 'G'}};
	w_.write("dr", dr_text(cells));
	w_.write("outdc", outdc_text(arcs));
	Fl_Window* win = open(0);
	ASSERT_NE(win, nullptr);
	const diagram& g = drawing_of(win)->layout();
	for (const diagram_box& b : g.boxes)
		for (const diagram_box& o : g.boxes)
			if (&o != &b) {
				EXPECT_FALSE(boxes_overlap(b, o)) << b.text << " covers " << o.text;
			}
	const diagram_box* o11 = box_named(g, "m_o1_1"); // the third output keeps its tag
	const diagram_box* o12 = box_named(g, "o1_2");
	const diagram_box* o1 = box_named(g, "o1");
	ASSERT_TRUE(o11 && o12 && o1);
	// m_dc1: A = (220, 30); o1_1 at A + (-18, 81), widened to 7 * 6 + 8
	EXPECT_DOUBLE_EQ(o11->y, 111);
	EXPECT_DOUBLE_EQ(o11->x + o11->w / 2, 220);
	// o1_2 beside it: A + (30, 81) for a 36 wide box, centre 268
	EXPECT_DOUBLE_EQ(o12->y, 111);
	EXPECT_DOUBLE_EQ(o12->x + o12->w / 2, 268);
	EXPECT_GE(o1->x, o12->x + o12->w);
	EXPECT_DOUBLE_EQ(o1->y, 111);
	// Arrows end on o1_2's box and start at o1's box.
	bool into_o12 = false, from_o1 = false;
	for (const diagram_arrow& a : g.arrows) {
		into_o12 = into_o12 || (a.x2 == o12->x + o12->w / 2 && a.y2 == o12->y);
		from_o1 = from_o1 || (a.x1 == o1->x + 18 && a.y1 == o1->y + 17 && a.x2 == 220 && a.y2 == 151);
	}
	EXPECT_TRUE(into_o12);
	EXPECT_TRUE(from_o1);
}

// The drawing area paints white arrows over the dark canvas and white cell
// boxes with a black border; after scrolling, arrows and boxes have moved
// together.  The picture is saved for a person to see.
TEST_F(DiagramWindow, ArrowsAndBoxesAreDrawnAndFollowTheScroll)
{
	Fl_Window* win = open(0);
	ASSERT_NE(win, nullptr);
	EXPECT_EQ(w_.read("zzz"),
	          "dr->trans=m_dc2 pos=1 chkin=1 !chkfrk=1\n"
	          "dr->trans=m_dc3 pos=2 chkin=1 !chkfrk=1\n");
	win->position(0, 0);
	show_and_draw(win);
	Drawing1* d = drawing_of(win);
	pixels p = read_window(win);
	save_png(p, SCREENSHOT_DIR "/diagram-fixture.png");
	// m_dc1, A = (220, 30): first input arrow (220, 48) to (220, 71); the
	// cell box from (190, 72), 60 x 18; the canvas left of it.
	EXPECT_TRUE(p.is(d->screen_x(220), d->screen_y(55), FL_WHITE));
	EXPECT_TRUE(p.is(d->screen_x(190), d->screen_y(80), FL_BLACK));
	EXPECT_TRUE(p.is(d->screen_x(200), d->screen_y(75), FL_WHITE));
	EXPECT_TRUE(p.is(d->screen_x(150), d->screen_y(20), 39));

	Fl_Scroll* s = scroll_of(win);
	int before = d->screen_y(80);
	s->scroll_to(s->xposition(), 40);
	redraw_now(win);
	EXPECT_EQ(d->screen_y(80), before - 40);
	pixels q = read_window(win);
	save_png(q, SCREENSHOT_DIR "/diagram-fixture-scrolled.png");
	EXPECT_TRUE(q.is(d->screen_x(190), d->screen_y(80), FL_BLACK));
	EXPECT_TRUE(q.is(d->screen_x(220), d->screen_y(55), FL_WHITE));
	EXPECT_TRUE(q.is(d->screen_x(190), before, 39)) << "nothing left where the box was";
}

// Zoom: the canvas follows the zoom (Ctrl+plus, Ctrl+minus, 100 %), fit
// makes the whole diagram fit the scroll area, and a zoomed picture puts
// the cell box where the zoomed layout says.
TEST_F(DiagramWindow, ZoomInOutFitAndActualSize)
{
	Fl_Window* win = open(0);
	ASSERT_NE(win, nullptr);
	win->position(0, 0);
	show_and_draw(win);
	Drawing1* d = drawing_of(win);
	const diagram& g = d->layout();
	zoomin_cb(win, nullptr);
	EXPECT_DOUBLE_EQ(d->zoom(), 1.25);
	EXPECT_NEAR(d->w(), g.width() * 1.25, 1);
	EXPECT_NEAR(d->h(), g.height() * 1.25, 1);
	zoomout_cb(win, nullptr);
	zoomout_cb(win, nullptr);
	EXPECT_DOUBLE_EQ(d->zoom(), 0.8);
	zoomone_cb(win, nullptr);
	EXPECT_DOUBLE_EQ(d->zoom(), 1);
	d->zoom(2);
	Fl_Scroll* s = scroll_of(win);
	s->scroll_to(0, 0);
	redraw_now(win);
	pixels p = read_window(win);
	save_png(p, SCREENSHOT_DIR "/diagram-fixture-200.png");
	// m_dc1's cell box: its left border at 2 * (190 - 114) from the
	// canvas's left edge
	int bx = d->screen_x(190), by = d->screen_y(81);
	EXPECT_EQ(bx, d->x() + 2 * (190 - 114));
	ASSERT_LT(bx, s->x() + s->w());
	ASSERT_LT(by, s->y() + s->h());
	EXPECT_TRUE(p.is(bx, by, FL_BLACK));
	EXPECT_TRUE(p.is(bx + 4, by, FL_WHITE)) << "the box is 2 pixels a unit now";
	zoomfit_cb(win, nullptr);
	EXPECT_LE(d->w(), s->w());
	EXPECT_LE(d->h(), s->h());
	EXPECT_TRUE(d->w() >= s->w() - 30 || d->h() >= s->h() - 30) << "fits, not smaller";
}

// 2,000 cells: the canvas holds all of them (the last one 80 * 2000 pixels
// down), and scrolled to the end the window shows the last cell and its
// arrows.
TEST_F(DiagramWindow, TwoThousandCellsAllOnTheCanvas)
{
	write_chain(w_, 2000);
	Fl_Window* win = open(0);
	ASSERT_NE(win, nullptr);
	Drawing1* d = drawing_of(win);
	const diagram& g = d->layout();
	ASSERT_EQ(g.boxes.size(), 2000u * 5);
	const diagram_box* last = box_named(g, "m_dc2000");
	ASSERT_NE(last, nullptr);
	// A = (220, 80 * 2000 - 50): the cell box at y = 159992
	EXPECT_DOUBLE_EQ(last->y, 159992);
	EXPECT_GE(d->h(), static_cast<int>(last->y + last->h - g.top));
	win->position(0, 0);
	show_and_draw(win);
	Fl_Scroll* s = scroll_of(win);
	s->scroll_to(0, d->h() - (s->h() - s->hscrollbar.h()));
	redraw_now(win);
	pixels p = read_window(win);
	save_png(p, SCREENSHOT_DIR "/diagram-2000-end.png");
	int x = d->screen_x(last->x), y = d->screen_y(last->y + 9);
	ASSERT_GT(y, s->y());
	ASSERT_LT(y, s->y() + s->h());
	EXPECT_TRUE(p.is(x, y, FL_BLACK));
	// its first input arrow, (220, A.y + 18) to (220, A.y + 41), and the
	// box of the place it comes from, o1999 (every cell at x 220)
	EXPECT_TRUE(p.is(d->screen_x(220), d->screen_y(last->y - 10), FL_WHITE));
	for (const diagram_box& b : g.boxes) {
		if (b.cell) {
			EXPECT_DOUBLE_EQ(b.x + b.w / 2, 220) << b.text;
		}
	}
}

// Closing a diagram window deletes it; the newest window pointer is
// cleared.  Earlier windows stay when a new one opens, and keep drawing
// their own net.
TEST_F(DiagramWindow, EachRequestOpensANewWindow)
{
	Fl_Window* first = open(0);
	ASSERT_NE(first, nullptr);
	Drawing1* d1 = drawing_of(first);
	w_.write("dr1", "//dc draw\ntrans step nocells noinputs nooutputs\nt1_dc1 3 1 2 2\n");
	w_.write("outdc1", "//global control net output\ntrans place i/o d/c G/L ini\n"
	                   "t1_dc1 t1_o1 i c G\n");
	Fl_Window* second = open(1);
	ASSERT_NE(second, nullptr);
	EXPECT_NE(first, second);
	EXPECT_EQ(window1, second);
	EXPECT_STREQ(second->label(), "Global control net of task 1");
	ASSERT_NE(d1, nullptr);
	EXPECT_NE(d1->cells, dr_start);
	EXPECT_EQ(d1->cells->name, "m_dc1");
	first->position(0, 0);
	second->position(0, 0);
	show_and_draw(first);
	redraw_now(first);
	pixels p = read_window(first);
	EXPECT_TRUE(p.is(d1->screen_x(190), d1->screen_y(80), FL_BLACK)); // m_dc1 still
	first->hide();
	show_and_draw(second);
	Drawing1* d2 = drawing_of(second);
	pixels q = read_window(second);
	EXPECT_TRUE(q.is(d2->screen_x(190), d2->screen_y(240), FL_BLACK)); // t1_dc1 at A = (220, 190)

	second->do_callback();
	made_.pop_back();
	Fl::wait(0.05);
	EXPECT_EQ(window1, nullptr);
}
