// The diagram window under a private X server: its widgets, the arrows the
// drawing area paints (and that follow the boxes when the view scrolls),
// the "zzz" trace of every redraw, and a screenshot to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>

#include "gui_support.h"
#include "support/xvfb.h"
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
		testing::internal::CaptureStdout();
		Fl_Window* win = open_diagram(k, out_, unopened);
		testing::internal::GetCapturedStdout();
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

Fl_Scroll* scroll_of(Fl_Window* win)
{
	for (int i = 0; i < win->children(); i++)
		if (Fl_Scroll* s = dynamic_cast<Fl_Scroll*>(win->child(i)))
			return s;
	return nullptr;
}

// The children of the scroll area other than its scroll bars.
std::vector<Fl_Widget*> contents(Fl_Scroll* s)
{
	std::vector<Fl_Widget*> v;
	for (int i = 0; i < s->children(); i++)
		if (s->child(i) != &s->scrollbar && s->child(i) != &s->hscrollbar)
			v.push_back(s->child(i));
	return v;
}

} // namespace

// The window is 440 x 450 without title; a scroll area (10, 10, 420, 350)
// that resizes with it holds the drawing area (0, 10, 1500, 2000) and then
// one box widget per computed box, label pointing at the record text; the
// output field sits at (10, 370, 420, 70).
TEST_F(DiagramWindow, WidgetsFollowTheLayout)
{
	Fl_Window* win = open(0);
	ASSERT_NE(win, nullptr);
	EXPECT_EQ(window1, win);
	EXPECT_EQ(win->w(), 440);
	EXPECT_EQ(win->h(), 450);
	EXPECT_EQ(win->label(), nullptr);
	Fl_Scroll* s = scroll_of(win);
	ASSERT_NE(s, nullptr);
	EXPECT_EQ(win->resizable(), s);
	EXPECT_EQ(s->x(), 10);
	EXPECT_EQ(s->y(), 10);
	EXPECT_EQ(s->w(), 420);
	EXPECT_EQ(s->h(), 350);
	ASSERT_NE(out_, nullptr);
	EXPECT_EQ(out_->parent(), win);
	EXPECT_EQ(out_->x(), 10);
	EXPECT_EQ(out_->y(), 370);
	EXPECT_EQ(out_->w(), 420);
	EXPECT_EQ(out_->h(), 70);

	std::vector<Fl_Widget*> in = contents(s);
	ASSERT_FALSE(in.empty());
	Drawing1* d = dynamic_cast<Drawing1*>(in[0]);
	ASSERT_NE(d, nullptr);
	EXPECT_EQ(d->x(), 0);
	EXPECT_EQ(d->y(), 10);
	EXPECT_EQ(d->w(), 1500);
	EXPECT_EQ(d->h(), 2000);
	EXPECT_EQ(d->box(), FL_FLAT_BOX);
	EXPECT_EQ(d->color(), 39u);
	EXPECT_EQ(d->align(), FL_ALIGN_TOP);
	EXPECT_EQ(d->cells, dr_start);
	EXPECT_EQ(d->arcs, dc_start);

	std::vector<boxspec> want;
	layout_boxes(dr_start, dc_start, 0, want);
	ASSERT_EQ(in.size(), want.size() + 1);
	for (size_t i = 0; i < want.size(); i++) {
		Fl_Widget* b = in[i + 1];
		SCOPED_TRACE(i);
		EXPECT_EQ(b->x(), want[i].x);
		EXPECT_EQ(b->y(), want[i].y);
		EXPECT_EQ(b->w(), want[i].w);
		EXPECT_EQ(b->h(), want[i].h);
		EXPECT_EQ(b->label(), want[i].text);
		EXPECT_EQ(b->labelsize(), want[i].size ? want[i].size : FL_NORMAL_SIZE);
		EXPECT_EQ(b->box(), want[i].cell ? FL_BORDER_BOX : FL_ROUNDED_BOX);
	}
	// spot checks against the hand-worked layout of the fixture
	EXPECT_EQ(in[5]->x(), 190); // m_dc1's cell box at A + (-30, 42), A = (220, 30)
	EXPECT_EQ(in[5]->y(), 72);
	EXPECT_STREQ(in[5]->label(), "m_dc1");
}

// Every redraw recomputes the arrows, paints them in colour 49 over the
// dark gray drawing area, and rewrites zzz.  After scrolling, arrows and
// boxes have moved together.  The picture is saved for a person to see.
TEST_F(DiagramWindow, ArrowsAreDrawnAndFollowTheScroll)
{
	Fl_Window* win = open(0);
	ASSERT_NE(win, nullptr);
	show_and_draw(win);
	EXPECT_EQ(w_.read("zzz"),
	          "dr->trans=m_dc2 pos=1 chkin=1 !chkfrk=1\n"
	          "dr->trans=m_dc3 pos=2 chkin=1 !chkfrk=1\n");
	pixels p = read_window(win);
	ASSERT_EQ(p.w, 440);
	save_png(p, SCREENSHOT_DIR "/diagram-fixture.png");
	// m_dc1, A = (220, 30): first input arrow (220, 48) to (220, 71),
	// second input arrow (270, 81) to (250, 81), cell box border at x 190
	EXPECT_TRUE(p.is(220, 60, 49));
	EXPECT_TRUE(p.is(260, 81, 49));
	EXPECT_TRUE(p.is(260, 41, 39));
	EXPECT_TRUE(p.is(300, 20, 39));
	EXPECT_TRUE(p.is(190, 80, FL_BLACK));

	std::remove("zzz");
	Fl_Scroll* s = scroll_of(win);
	// the drawing area begins 10 left of the scroll area's inside, so the
	// scroll area starts at x position 10
	EXPECT_EQ(s->xposition(), 10);
	EXPECT_EQ(s->yposition(), 0);
	s->scroll_to(s->xposition(), 40);
	redraw_now(win);
	EXPECT_TRUE(w_.exists("zzz"));
	pixels q = read_window(win);
	save_png(q, SCREENSHOT_DIR "/diagram-fixture-scrolled.png");
	EXPECT_TRUE(q.is(260, 41, 49));
	EXPECT_TRUE(q.is(190, 40, FL_BLACK));
	EXPECT_TRUE(q.is(190, 80, 39));
}

// Closing a diagram window deletes it; the newest window pointer is
// cleared.  Earlier windows stay when a new one opens, and keep drawing
// their own net.
TEST_F(DiagramWindow, EachRequestOpensANewWindow)
{
	Fl_Window* first = open(0);
	ASSERT_NE(first, nullptr);
	Drawing1* d1 = dynamic_cast<Drawing1*>(contents(scroll_of(first))[0]);
	w_.write("dr1", "//dc draw\ntrans step nocells noinputs nooutputs\nt1_dc1 3 1 2 2\n");
	w_.write("outdc1", "//global control net output\ntrans place i/o d/c G/L ini\n"
	                   "t1_dc1 t1_o1 i c G\n");
	Fl_Window* second = open(1);
	ASSERT_NE(second, nullptr);
	EXPECT_NE(first, second);
	EXPECT_EQ(window1, second);
	ASSERT_NE(d1, nullptr);
	EXPECT_NE(d1->cells, dr_start);
	EXPECT_EQ(d1->cells->name, "m_dc1");
	first->position(0, 0);
	second->position(500, 0); // side by side, so that both can be read
	show_and_draw(first);
	show_and_draw(second);
	// the first window still draws m_dc1's arrows, not those of the task's
	// cell at step 3, whose lists were read last
	redraw_now(first);
	pixels p = read_window(first);
	EXPECT_TRUE(p.is(220, 60, 49));
	EXPECT_TRUE(p.is(260, 81, 49)); // m_dc1's second input arrow
	pixels q = read_window(second);
	EXPECT_TRUE(q.is(220, 60, 39));
	EXPECT_TRUE(q.is(220, 220, 49)); // t1_dc1 at A = (220, 190)

	second->do_callback();
	made_.pop_back();
	Fl::wait(0.05);
	EXPECT_EQ(window1, nullptr);
	EXPECT_TRUE(first->shown());
}
