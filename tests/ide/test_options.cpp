// The option dialogs: Schedule Options fields, Pipeline Options built from
// the engine's funcs, the task choice window and View Options.
#include "ide/shell/options.h"
#include "ide/shell/toolflow.h"
#include "support/ide_fixture.h"

#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Round_Button.H>

using strings = std::vector<std::string>;

class options : public ide_fixture {
protected:
	static int count(addlist* l)
	{
		int n = 0;
		for (; l; l = l->next)
			n++;
		return n;
	}

	// The name a choice button carries (a click on it sets the button).
	static std::string beside(Fl_Check_Button* b)
	{
		return b->label() ? b->label() : "";
	}

	// The button of a window with the given label.
	static Fl_Widget* button(Fl_Window* win, const char* label)
	{
		for (int i = 0; i < win->children(); i++) {
			const char* l = win->child(i)->label();
			if (l && std::string(l) == label)
				return win->child(i);
		}
		return nullptr;
	}
};

// OK takes the three fields when each holds a whole number from 1 to 10;
// a wrong one is named in an alert, nothing is taken and the dialog stays
// open.  Enter in a field is OK.
TEST_F(options, schedule_ok_takes_counts_from_1_to_10_and_refuses_others_in_the_dialog)
{
	use_engine();
	struct {
		const char* add;
		const char* sub;
		const char* mul;
		bool taken;
		strings args;
	} cases[] = {
		{"3", "1", "1", true, {"./druv", "dat", "-add", "3"}},
		{"1", " 4 ", "10", true, {"./druv", "dat", "-sub", "4", "-mul", "10"}},
		{"0", "1", "1", false, {}},       // below 1
		{"11", "1", "1", false, {}},      // above 10
		{"adders", "1", "1", false, {}},  // no number
		{"1", "4x", "1", false, {}},      // not a whole number
		{"1", "1", "", false, {}},        // empty
	};
	for (const auto& c : cases) {
		NOADD = NOSUB = NOMUL = 1;
		script.alerts.clear();
		schedop_cb(nullptr, nullptr);
		noadd_in->value(c.add);
		nosub_in->value(c.sub);
		nomul_in->value(c.mul);
		nomul_in->do_callback(); // Enter in the last field
		EXPECT_EQ(wschd->shown(), !c.taken) << c.add << "/" << c.sub << "/" << c.mul;
		if (c.taken) {
			EXPECT_TRUE(script.alerts.empty());
			EXPECT_EQ(engine_command(), c.args);
		} else {
			ASSERT_EQ(script.alerts.size(), 1u) << c.add << "/" << c.sub << "/" << c.mul;
			EXPECT_NE(script.alerts[0].find("from 1 to 10"), std::string::npos) << script.alerts[0];
			EXPECT_EQ(NOADD, 1);
			EXPECT_EQ(NOSUB, 1);
			EXPECT_EQ(NOMUL, 1);
		}
		wschd->hide();
	}
}

// Cancel puts back what the next run uses; after Compile (which sets one
// unit each) the dialog shows 1 again, not what was typed before.
TEST_F(options, schedule_cancel_restores_and_the_fields_show_what_the_next_run_uses)
{
	use_compiler();
	NOADD = 2;
	NOSUB = 1;
	NOMUL = 3;
	schedop_cb(nullptr, nullptr);
	EXPECT_STREQ(noadd_in->value(), "2");
	EXPECT_STREQ(nomul_in->value(), "3");
	noadd_in->value("7");
	button(wschd, "Cancel")->do_callback();
	EXPECT_FALSE(wschd->shown());
	EXPECT_EQ(NOADD, 2);
	schedop_cb(nullptr, nullptr);
	EXPECT_STREQ(noadd_in->value(), "2");
	wschd->hide();

	dir.write("m.v", "module m(a, y);\n  input [3:0] a;\n  output [3:0] y;\n  reg [3:0] y;\n"
	                 "  always @(a) y = a + 1;\nendmodule\n");
	filename = "./m.v";
	press(comp_cb);
	ASSERT_EQ(pane(), "Compilation successful !\n");
	schedop_cb(nullptr, nullptr);
	EXPECT_STREQ(noadd_in->value(), "1");
	EXPECT_STREQ(nosub_in->value(), "1");
	EXPECT_STREQ(nomul_in->value(), "1");
}

TEST_F(options, schedule_window_layout)
{
	EXPECT_EQ(wschd->w(), 180);
	EXPECT_EQ(wschd->h(), 180);
	EXPECT_STREQ(wschd->label(), "Schedule Options");
	EXPECT_STREQ(noadd_in->label(), "NOADD    ");
	EXPECT_STREQ(nosub_in->label(), "NOSUB    ");
	EXPECT_STREQ(nomul_in->label(), "NOMUL    ");
	EXPECT_EQ(noadd_in->y(), 25);
	EXPECT_EQ(nosub_in->y(), 57);
	EXPECT_EQ(nomul_in->y(), 89);
	ASSERT_NE(button(wschd, "OK"), nullptr);
	wschd->show();
	button(wschd, "OK")->do_callback();
	EXPECT_FALSE(wschd->shown());
}

// The "optimize" check button: checked, both engine runs get -opt (after
// the counts, before -P); OK and Cancel only hide the window.
TEST_F(options, optimize_check_button_passes_opt)
{
	use_engine();
	ASSERT_NE(optchoice, nullptr);
	EXPECT_EQ(optchoice->window(), wopti);
	EXPECT_STREQ(optchoice->label(), "optimize");
	NOADD = 2;
	NOSUB = NOMUL = 1;
	EXPECT_EQ(engine_command(), (strings{"./druv", "dat", "-add", "2"}));
	wopti->show();
	optchoice->value(1);
	button(wopti, "OK")->do_callback();
	EXPECT_FALSE(wopti->shown());
	EXPECT_EQ(engine_command(), (strings{"./druv", "dat", "-add", "2", "-opt"}));
	fun_start = fun_last = nullptr;
	addliststore("f            \n", &fun_start, &fun_last);
	pchoice[1] = optchoice; // a checked function button
	pipeline = 1;
	EXPECT_EQ(engine_command(), (strings{"./druv", "dat", "-add", "2", "-opt", "-P", "f"}));
	pipeline = 0;
	pchoice[1] = nullptr;
	wopti->show();
	optchoice->value(0);
	button(wopti, "Cancel")->do_callback();
	EXPECT_FALSE(wopti->shown());
	EXPECT_EQ(engine_command(), (strings{"./druv", "dat", "-add", "2"}));
}

TEST_F(options, pipeline_window_of_two_functions_is_141_high_and_is_not_duplicated)
{
	dir.write("dat", "#module m\n");
	fake_engine("echo \"$@\" >> args\nprintf 'f            \\ng            \\n' > funcs\n");
	for (int round = 1; round <= 2; round++) {
		press(pipeop_cb);
		ASSERT_NE(wpipe, nullptr);
		EXPECT_TRUE(wpipe->shown());
		EXPECT_EQ(wpipe->h(), 141);
		EXPECT_EQ(wpipe->w(), 180);
		EXPECT_STREQ(wpipe->label(), "Pipeline Options");
		EXPECT_EQ(count(fun_start), 2) << "round " << round;
		EXPECT_EQ(fun_start->name, "f            \n");
		ASSERT_NE(pchoice[1], nullptr);
		ASSERT_NE(pchoice[2], nullptr);
		EXPECT_EQ(pchoice[3], nullptr);
		EXPECT_EQ(pchoice[1]->y(), 33);
		EXPECT_EQ(pchoice[2]->y(), 56);
		EXPECT_EQ(beside(pchoice[2]), "g            ");
	}
	EXPECT_EQ(dir.read("args"), "dat -*\ndat -*\n");
	pchoice[2]->value(1);
	button(wpipe, "OK")->do_callback();
	EXPECT_EQ(pipeline, 1);
	EXPECT_FALSE(wpipe->shown());
	NOADD = NOSUB = NOMUL = 1;
	EXPECT_EQ(engine_command(), (strings{"./druv", "dat", "-P", "g"}));
	// Nothing checked: nothing is pipelined, and no "-P" that the engine
	// would refuse for want of a name.
	pchoice[2]->value(0);
	EXPECT_EQ(engine_command(), (strings{"./druv", "dat"}));
}

TEST_F(options, pipeline_without_funcs_shows_nothing_and_a_long_name_is_one_row)
{
	dir.write("dat", "#module m\n");
	fake_engine("exit 0\n");
	Fl_Window* before = wpipe;
	press(pipeop_cb);
	EXPECT_EQ(wpipe, before);
	EXPECT_EQ(fun_start, nullptr);

	const std::string name(90, 'q');
	fake_engine("printf '" + name + "            \\nshort            \\n' > funcs\n");
	press(pipeop_cb);
	EXPECT_EQ(count(fun_start), 2);
	EXPECT_EQ(fun_start->name, name + "            \n");
	EXPECT_EQ(fun_last->name, "short            \n");
}

TEST_F(options, pipeline_never_lists_the_functions_of_an_earlier_design)
{
	dir.write("dat", "#module m\n");
	dir.write("funcs", "old            \n");
	fake_engine("echo 'cannot open file' >&2\nexit 1\n");
	Fl_Window* before = wpipe;
	press(pipeop_cb);
	EXPECT_EQ(wpipe, before);
	EXPECT_EQ(fun_start, nullptr);
	EXPECT_FALSE(dir.exists("funcs"));
}

TEST_F(options, view_choices_set_one_net_and_diagram_greys_out_data_and_local)
{
	struct {
		Fl_Round_Button* choice;
		int data, local, global;
	} nets[] = {{vdata, 1, 0, 0}, {vlocal, 0, 1, 0}, {vglobal, 0, 0, 1}};
	for (const auto& n : nets) {
		n.choice->setonly();
		n.choice->do_callback();
		EXPECT_EQ(datav, n.data);
		EXPECT_EQ(localv, n.local);
		EXPECT_EQ(globalv, n.global);
	}
	vdiag->setonly();
	vdiag->do_callback();
	EXPECT_EQ(diagv, 1);
	EXPECT_EQ(textv, 0);
	EXPECT_FALSE(vdata->active());
	EXPECT_FALSE(vlocal->active());
	EXPECT_TRUE(vglobal->active());
	vtext->setonly();
	vtext->do_callback();
	EXPECT_EQ(textv, 1);
	EXPECT_EQ(diagv, 0);
	EXPECT_TRUE(vdata->active());
	EXPECT_TRUE(vlocal->active());
}

TEST_F(options, view_without_tasks_goes_straight_to_view_options)
{
	wview_cb(nullptr, nullptr);
	EXPECT_TRUE(wview->shown());
	EXPECT_EQ(VIEWTST, 0);
}

TEST_F(options, view_with_two_tasks_lists_them_then_main_and_builds_once_per_tool_run)
{
	dir.write("tasks", "t_one\nt_two\n");
	wview_cb(nullptr, nullptr);
	ASSERT_NE(wtask, nullptr);
	EXPECT_TRUE(wtask->shown());
	EXPECT_FALSE(wview->shown());
	EXPECT_STREQ(wtask->label(), "Choose Task");
	EXPECT_EQ(tchoice[0]->value(), 1) << "the main module is chosen before anything is";
	EXPECT_EQ(VIEWTST, 1);
	ASSERT_EQ(count(tsk_start), 2);
	EXPECT_EQ(tsk_start->name, "t_one");
	EXPECT_EQ(tsk_last->name, "t_two");
	ASSERT_NE(tchoice[1], nullptr);
	ASSERT_NE(tchoice[2], nullptr);
	ASSERT_NE(tchoice[0], nullptr);
	EXPECT_EQ(tchoice[3], nullptr);
	EXPECT_EQ(beside(tchoice[1]), "t_one");
	EXPECT_EQ(beside(tchoice[2]), "t_two");
	EXPECT_EQ(beside(tchoice[0]), "main");
	EXPECT_EQ(tchoice[0]->y(), 10 + 3 * 23);
	// The buttons are one radio group.
	tchoice[2]->setonly();
	tchoice[1]->setonly();
	EXPECT_EQ(tchoice[2]->value(), 0);

	Fl_Window* built = wtask;
	wview_cb(nullptr, nullptr);
	EXPECT_EQ(wtask, built) << "not built again while VIEWTST is 1";

	button(wtask, "OK")->do_callback();
	EXPECT_FALSE(wtask->shown());
	EXPECT_TRUE(wview->shown());

	fake_engine("echo report > dat1\n");
	dir.write("tasks", "t_three\n");
	press(sched_cb);
	EXPECT_EQ(VIEWTST, 0);
	wview_cb(nullptr, nullptr);
	ASSERT_EQ(count(tsk_start), 1);
	EXPECT_EQ(tsk_start->name, "t_three");
	EXPECT_EQ(tchoice[2], nullptr);
}

TEST_F(options, pipelining_the_functions_of_the_pipeline_example_with_the_built_tools)
{
	use_compiler();
	use_engine();
	ASSERT_EQ(mkdir(dir.file("pipeline").c_str(), 0755), 0);
	dir.write("pipeline/pipeline.v", read_file(EXAMPLES_DIR "/pipeline/pipeline.v"));
	pname = "pipeline";
	filename = "pipeline.v";
	press(comp_cb);
	ASSERT_EQ(pane(), "Compilation successful !\n");
	press(pipeop_cb);
	ASSERT_TRUE(dir.exists("funcs"));
	int rows = count(fun_start);
	ASSERT_GE(rows, 1);
	EXPECT_EQ(wpipe->h(), rows * 22 + 97);
	strings want = {"./druv", "dat", "-P"};
	int i = 1;
	for (addlist* f = fun_start; f; f = f->next, i++) {
		pchoice[i]->value(1);
		want.push_back(f->name.substr(0, f->name.find(' ')));
	}
	button(wpipe, "OK")->do_callback();
	EXPECT_EQ(engine_command(), want);
	press(sched_cb);
	ASSERT_TRUE(dir.exists("dat1")) << pane();
	EXPECT_EQ(pane(), dir.read("dat1"));
	// The engine knew the names: the data net names the unit of pipeline
	// stage 1 (a name with the funcs padding would match nothing).
	press(synth_cb);
	EXPECT_NE(dir.read("outdn").find("\np1_"), std::string::npos);
}

TEST_F(options, more_than_99_tasks_fill_the_99_rows_and_nothing_beyond)
{
	std::string names;
	for (int i = 1; i <= 120; i++)
		names += "t" + std::to_string(i) + "\n";
	dir.write("tasks", names);
	wview_cb(nullptr, nullptr);
	EXPECT_EQ(count(tsk_start), 99);
	EXPECT_EQ(tsk_last->name, "t99");
	ASSERT_NE(tchoice[99], nullptr);
	EXPECT_EQ(beside(tchoice[99]), "t99");
	EXPECT_EQ(beside(tchoice[0]), "main");
}

// Opening Pipeline Options after a full run leaves that run's results as
// they were (the engine's "-*" writes funcs only); it saves typed text
// first or asks; before any Compile it says what to do.
TEST_F(options, pipeline_options_keep_the_last_results_and_ask_about_typed_text)
{
	use_engine();
	press(pipeop_cb);
	EXPECT_EQ(pane(), "No compiled design (dat): Compile first (Compi).\n");
	EXPECT_EQ(wpipe, nullptr);

	dir.write("dat", read_file(SOURCE_DIR "/examples/dumps/gcd.dat"));
	press(synth_cb);
	const char* kept[] = {"schd", "outio", "dat1", "outdc", "outlc", "outdn", "dr"};
	std::vector<std::string> before;
	for (const char* f : kept)
		before.push_back(dir.read(f));
	filename = "./x.v";
	textbuf->text("typed\n");
	ASSERT_EQ(changed, 1);
	script.choices = {0}; // Cancel: nothing runs
	press(pipeop_cb);
	EXPECT_FALSE(dir.exists("funcs"));
	script.choices = {1}; // Save, then the query
	press(pipeop_cb);
	EXPECT_EQ(dir.read("x.v"), "typed\n");
	EXPECT_TRUE(dir.exists("funcs"));
	ASSERT_NE(wpipe, nullptr);
	EXPECT_TRUE(wpipe->shown());
	for (size_t i = 0; i < std::size(kept); i++)
		EXPECT_EQ(dir.read(kept[i]), before[i]) << kept[i];
}

// View Options is titled and has a choice made before the user makes one:
// the diagram of the global control net.
TEST_F(options, view_options_are_titled_and_start_with_the_diagram_of_the_global_net)
{
	EXPECT_STREQ(wview->label(), "View Options");
	EXPECT_EQ(vdiag->value(), 1);
	EXPECT_EQ(vglobal->value(), 1);
	EXPECT_EQ(vtext->value(), 0);
	EXPECT_FALSE(vdata->active());
	EXPECT_FALSE(vlocal->active());
}
