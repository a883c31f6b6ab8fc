// The "View" button of View Options: task choice, file choice, text view,
// the diagram with its statistics, and the alert for a missing file.
// GoogleTest before FLTK (support/ide_fixture.h says why).
#include <gtest/gtest.h>

#include "support/ide_fixture.h"

#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Window.H>

#include "gui_support.h"
#include "ide/viewer/diagram.h"
#include "ide/viewer/draw.h"
#include "ide/viewer/inputd.h"
#include "ide/viewer/viewtd.h"
#include "viewer_support.h"

namespace {

// The environment's windows and globals (ide_fixture), with the View Text
// window and buffer made at start-up, in a scratch working directory.
class ViewCallback : public ide_fixture {
protected:
	void TearDown() override
	{
		delete window1;
		window1 = nullptr;
		for (Fl_Check_Button*& b : tchoice) {
			delete b;
			b = nullptr;
		}
		ide_fixture::TearDown();
	}

	// A task list of n names with their buttons; the buttons in set are on.
	void tasks(int n, std::vector<int> set)
	{
		for (int i = 1; i <= n; i++) {
			addliststore("task" + std::to_string(i), &tsk_start, &tsk_last);
			tchoice[i] = new Fl_Check_Button(30, 10 + 23 * i, 70, 30);
		}
		for (int i : set)
			tchoice[i]->value(1);
	}

	// Presses "View"; returns what it wrote on standard output.
	std::string view()
	{
		testing::internal::CaptureStdout();
		viewtd_cb(nullptr, nullptr);
		return testing::internal::GetCapturedStdout();
	}

	std::string shown_text()
	{
		char* t = textbuf2->text();
		std::string s = t;
		free(t);
		return s;
	}
};

} // namespace

// The task is the last set button among those of the task list, else the
// main module (0).
TEST_F(ViewCallback, TaskChoice)
{
	EXPECT_EQ(view_task(), 0);
	tasks(3, {});
	EXPECT_EQ(view_task(), 0);
	tchoice[3]->value(1);
	EXPECT_EQ(view_task(), 3);
	tchoice[1]->value(1);
	EXPECT_EQ(view_task(), 3);
	tchoice[3]->value(0);
	tchoice[2]->value(1);
	EXPECT_EQ(view_task(), 2);
	tchoice[2]->value(0);
	tchoice[1]->value(0);
	tchoice[4] = new Fl_Check_Button(30, 102, 70, 30); // no fourth task
	tchoice[4]->value(1);
	EXPECT_EQ(view_task(), 0);
}

// The net file: data before local before global; a task's file carries its
// character; no net chosen gives no file.
TEST_F(ViewCallback, FileChoice)
{
	struct file_case {
		int k, data, local, global;
		const char* name;
	};
	std::vector<file_case> cases = {
		{0, 0, 1, 0, "./outlc"}, {3, 1, 0, 0, "./outdn3"}, {0, 0, 0, 1, "./outdc"},
		{2, 0, 0, 1, "./outdc2"}, {2, 0, 1, 0, "./outlc2"}, {0, 1, 1, 1, "./outdn"},
		{0, 0, 0, 0, ""},          {4, 0, 0, 0, ""}};
	for (const file_case& c : cases) {
		datav = c.data;
		localv = c.local;
		globalv = c.global;
		EXPECT_EQ(view_file(c.k), c.name) << c.k << c.data << c.local << c.global;
	}
}

// Text mode shows the View Text window with the chosen file, its title
// naming the file, the net, the module or task and the project; no chosen
// net loads nothing; a missing file is named in an alert and opens no
// empty window.  Nothing is printed on standard output.
TEST_F(ViewCallback, TextView)
{
	dir.write("outlc", "//local control net output\nlocal\n");
	dir.write("outdn", "//data net output\nmain data\n");
	dir.write("outdn3", "//data net output\ntask 3 data\n");
	textv = 1;
	localv = 1;
	pname = "proj";
	EXPECT_EQ(view(), "");
	EXPECT_TRUE(wtext->shown());
	EXPECT_EQ(shown_text(), "//local control net output\nlocal\n");
	EXPECT_STREQ(wtext->label(), "outlc: local control net of the main module - proj");

	tasks(3, {3});
	localv = 0;
	datav = 1;
	EXPECT_EQ(view(), "");
	EXPECT_EQ(shown_text(), "//data net output\ntask 3 data\n");
	EXPECT_STREQ(wtext->label(), "outdn3: data net of task task3 - proj");

	datav = 0;
	EXPECT_EQ(view(), "");
	EXPECT_EQ(shown_text(), "//data net output\ntask 3 data\n");
	EXPECT_TRUE(script.alerts.empty());

	wtext->hide();
	globalv = 1;
	EXPECT_EQ(view(), "");
	EXPECT_EQ(shown_text(), "//data net output\ntask 3 data\n");
	EXPECT_FALSE(wtext->shown());
	ASSERT_EQ(script.alerts.size(), 1u);
	EXPECT_EQ(script.alerts[0], "Cannot open ./outdc3: No such file or directory.\n"
	                            "Synthesise first (Synth) to write the net files.");
	EXPECT_EQ(window1, nullptr);
}

// A diagram of the data net is not offered: only the trace line.
TEST_F(ViewCallback, NoDiagramOfTheDataNet)
{
	dir.write("dr", read_file(FIXTURES_DIR "/small/dr"));
	dir.write("outdc", read_file(FIXTURES_DIR "/small/outdc"));
	textbuf2->text("untouched");
	diagv = 1;
	datav = 1;
	EXPECT_EQ(view(), "");
	EXPECT_EQ(window1, nullptr);
	EXPECT_EQ(shown_text(), "untouched");
	EXPECT_FALSE(wtext->shown());
}

// The diagram of the global control net opens a new window with the cell
// statistics in its output field (colour 49, fixed-width font, size 13).
// The fixture: m_dc1, m_dc2, m_dc5 have 2 inputs (1-input cells), m_dc3 has
// 3 (2-input cell), m_ddc4 has 3 inputs and 4 outputs (fork and dummy).
TEST_F(ViewCallback, DiagramWithStatistics)
{
	dir.write("dr", read_file(FIXTURES_DIR "/small/dr"));
	dir.write("outdc", read_file(FIXTURES_DIR "/small/outdc"));
	diagv = 1;
	globalv = 1;
	std::string out = view();
	ASSERT_NE(window1, nullptr);
	EXPECT_TRUE(window1->shown());
	EXPECT_EQ(out, "");
	Fl_Multiline_Output* field = nullptr;
	for (int i = 0; i < window1->children(); i++)
		if (auto* o = dynamic_cast<Fl_Multiline_Output*>(window1->child(i)))
			field = o;
	ASSERT_NE(field, nullptr);
	EXPECT_STREQ(field->value(),
	             " Total Rodov cells (5) :-\n"
	             "      1 fork cell\n"
	             "      3 1-input cells\n"
	             "      1 2-input cell\n"
	             "      1 dummy cell\n");
	EXPECT_EQ(field->color(), 49u);
	EXPECT_EQ(field->textfont(), 4);
	EXPECT_EQ(field->textsize(), 13);

	// the third task's diagram reads dr3 and outdc3
	dir.write("dr3", "//dc draw\ntrans step nocells noinputs nooutputs\nt3_dc1 1 1 2 1\n");
	dir.write("outdc3", "//global control net output\ntrans place i/o d/c G/L ini\n"
	                   "t3_dc1 t3_o1 i c G\n");
	tasks(3, {3});
	Fl_Window* first = window1;
	out = view();
	ASSERT_NE(window1, nullptr);
	EXPECT_NE(window1, first);
	EXPECT_TRUE(first->shown());
	EXPECT_EQ(dr_start->name, "t3_dc1");
	delete first;
}

// A missing dr or outdc does not end the environment: an alert names the
// file and no window opens.
TEST_F(ViewCallback, MissingFileAlerts)
{
	diagv = 1;
	globalv = 1;
	testing::internal::CaptureStderr();
	std::string out = view();
	std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(window1, nullptr);
	EXPECT_EQ(out, "");
	EXPECT_EQ(err, "");
	const char* first = "Cannot open ./dr.\nSynthesise first (Synth) to write the net files.";
	EXPECT_EQ(script.alerts, std::vector<std::string>{first});
	EXPECT_EQ(script.ended, -1);

	dir.write("dr", read_file(FIXTURES_DIR "/small/dr"));
	view();
	EXPECT_EQ(window1, nullptr);
	std::vector<std::string> want = {first, "Cannot open ./outdc.\nSynthesise first (Synth) to write the net files."};
	EXPECT_EQ(script.alerts, want);
	EXPECT_EQ(script.ended, -1);
}

// The whole flow on the bundled gcd example: the engine writes dr and
// outdc, "View" draws them.  The picture is saved beside the test program
// (diagram-gcd.png) for a person to look at.
TEST_F(ViewCallback, DiagramOfTheGcdExample)
{
	dir.write("dat", read_file(SOURCE_DIR "/examples/dumps/gcd.dat"));
	run_result r = dir.druv({"dat"});
	ASSERT_EQ(r.status, 0) << r.err;
	std::string dr = dir.read("dr");
	int lines = 0;
	for (char c : dr)
		lines += c == '\n';
	ASSERT_GT(lines, 2);
	diagv = 1;
	globalv = 1;
	view();
	ASSERT_NE(window1, nullptr);
	Fl_Multiline_Output* field = nullptr;
	for (int i = 0; i < window1->children(); i++)
		if (auto* o = dynamic_cast<Fl_Multiline_Output*>(window1->child(i)))
			field = o;
	ASSERT_NE(field, nullptr);
	std::string total = " Total Rodov cells (" + std::to_string(lines - 2) + ") :-\n";
	EXPECT_EQ(std::string(field->value()).substr(0, total.size()), total);

	window1->position(0, 0);
	show_and_draw(window1);
	pixels p = read_window(window1);
	EXPECT_TRUE(save_png(p, SCREENSHOT_DIR "/diagram-gcd.png"));
	// the first cell, alone at step 1, has its box at (190, 72) and its
	// first input arrow through (220, 60)
	Drawing1* d = drawing_of(window1);
	ASSERT_NE(d, nullptr);
	EXPECT_TRUE(p.is(d->screen_x(190), d->screen_y(80), FL_BLACK));
	EXPECT_TRUE(p.is(d->screen_x(220), d->screen_y(60), FL_WHITE));
	EXPECT_TRUE(dir.exists("zzz"));
}

// More bundled examples, compiled and synthesised, then drawn by "View":
// a fork (parallel), a task's own diagram (butterfly's task 1, dr1 and
// outdc1) and pipeline stages (pipeline with both functions pipelined).
// Each picture is saved as diagram-<example>.png.
TEST_F(ViewCallback, DiagramsOfMoreExamples)
{
	struct example_case {
		const char* name;
		std::vector<std::string> druv_args;
		int task;
	};
	std::vector<example_case> cases = {
		{"parallel", {"dat"}, 0},
		{"butterfly", {"dat"}, 1},
		{"pipeline", {"dat", "-P", "square", "addk"}, 0},
	};
	for (const example_case& c : cases) {
		SCOPED_TRACE(c.name);
		std::string source = std::string(EXAMPLES_DIR "/") + c.name + "/" + c.name + ".v";
		run_result r = dir.run({DRUV_IVERILOG, "-o", "dat", source});
		ASSERT_EQ(r.status, 0) << r.err;
		r = dir.druv(c.druv_args);
		ASSERT_EQ(r.status, 0) << r.err;
		std::string dr = dir.read(c.task ? "dr" + std::to_string(c.task) : "dr");
		int lines = 0;
		for (char ch : dr)
			lines += ch == '\n';
		ASSERT_GT(lines, 2);

		for (Fl_Check_Button*& b : tchoice) {
			delete b;
			b = nullptr;
		}
		tsk_start = tsk_last = nullptr;
		if (c.task)
			tasks(c.task, {c.task});
		diagv = 1;
		globalv = 1;
		Fl_Window* before = window1;
		view();
		ASSERT_NE(window1, nullptr);
		ASSERT_NE(window1, before);
		delete before;
		Fl_Multiline_Output* field = nullptr;
		for (int i = 0; i < window1->children(); i++)
			if (auto* o = dynamic_cast<Fl_Multiline_Output*>(window1->child(i)))
				field = o;
		ASSERT_NE(field, nullptr);
		std::string total = " Total Rodov cells (" + std::to_string(lines - 2) + ") :-\n";
		EXPECT_EQ(std::string(field->value()).substr(0, total.size()), total);

		// Every cell has its box, and no box covers one with another label.
		const diagram& g = drawing_of(window1)->layout();
		int cellboxes = 0;
		for (const diagram_box& b : g.boxes) {
			cellboxes += b.cell;
			for (const diagram_box& o : g.boxes)
				if (&o != &b && o.text != b.text) {
					EXPECT_FALSE(boxes_overlap(b, o)) << b.text << " covers " << o.text;
				}
		}
		EXPECT_EQ(cellboxes, lines - 2);

		window1->position(0, 0);
		show_and_draw(window1);
		pixels p = read_window(window1);
		EXPECT_TRUE(save_png(p, std::string(SCREENSHOT_DIR "/diagram-") + c.name + ".png"));
		window1->hide();
	}
}
