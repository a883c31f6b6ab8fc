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

	// The text of the output field beside a choice button.
	static std::string beside(Fl_Check_Button* b)
	{
		Fl_Group* g = b->parent();
		int i = g->find(b);
		return static_cast<Fl_Output*>(g->child(i + 1))->value();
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

TEST_F(options, schedule_fields_take_the_leading_digits_and_only_counts_above_one_are_passed)
{
	use_engine();
	struct {
		Fl_Input* field;
		const char* text;
		int* global;
		int value;
		strings args;
	} cases[] = {
		{noadd_in, "3", &NOADD, 3, {"./druv", "dat", "-add", "3"}},
		{noadd_in, "adders", &NOADD, 0, {"./druv", "dat"}},   // a word gives 0
		{nosub_in, "4x", &NOSUB, 4, {"./druv", "dat", "-sub", "4"}},
		{nomul_in, "1", &NOMUL, 1, {"./druv", "dat"}},
		{nomul_in, "10", &NOMUL, 10, {"./druv", "dat", "-mul", "10"}},
	};
	for (const auto& c : cases) {
		NOADD = NOSUB = NOMUL = 1;
		c.field->value(c.text);
		c.field->do_callback();
		EXPECT_EQ(*c.global, c.value) << c.text;
		EXPECT_EQ(engine_command(), c.args) << c.text;
	}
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
	fake_engine("echo \"$@\" >> args\nprintf 'f            \\ng            \\n' > funcs\n");
	for (int round = 1; round <= 2; round++) {
		pipeop_cb(nullptr, nullptr);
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
}

TEST_F(options, pipeline_without_funcs_shows_nothing_and_a_long_name_is_one_row)
{
	fake_engine("exit 0\n");
	Fl_Window* before = wpipe;
	pipeop_cb(nullptr, nullptr);
	EXPECT_EQ(wpipe, before);
	EXPECT_EQ(fun_start, nullptr);

	const std::string name(90, 'q');
	fake_engine("printf '" + name + "            \\nshort            \\n' > funcs\n");
	pipeop_cb(nullptr, nullptr);
	EXPECT_EQ(count(fun_start), 2);
	EXPECT_EQ(fun_start->name, name + "            \n");
	EXPECT_EQ(fun_last->name, "short            \n");
}

TEST_F(options, pipeline_never_lists_the_functions_of_an_earlier_design)
{
	dir.write("funcs", "old            \n");
	fake_engine("echo 'cannot open file' >&2\nexit 1\n");
	Fl_Window* before = wpipe;
	pipeop_cb(nullptr, nullptr);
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
	EXPECT_STREQ(wtask->label(), "View Options");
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
	sched_cb(nullptr, nullptr);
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
	comp_cb(nullptr, nullptr);
	ASSERT_EQ(pane(), "Compilation successful !\n");
	pipeop_cb(nullptr, nullptr);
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
	sched_cb(nullptr, nullptr);
	ASSERT_TRUE(dir.exists("dat1")) << pane();
	EXPECT_EQ(pane(), dir.read("dat1"));
	// The engine knew the names: the global control net has the cells of
	// pipeline stage 1 (a name with the funcs padding would match nothing).
	synth_cb(nullptr, nullptr);
	EXPECT_NE(dir.read("outdc").find("\np1_dc"), std::string::npos);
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
