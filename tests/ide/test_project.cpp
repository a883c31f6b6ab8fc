// The main window and the project commands: New Project, Open Project and
// picking a file from the project's list.
#include "support/ide_fixture.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Preferences.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tile.H>
#include <FL/fl_draw.H>

#include "ide/shell/settings.h"
#include "ide/shell/toolflow.h"

#include <map>
#include <set>

class project : public ide_fixture {
protected:
	void make_project(const std::string& name, const std::vector<std::string>& files)
	{
		ASSERT_EQ(mkdir(dir.file(name).c_str(), 0755), 0);
		for (const std::string& f : files)
			dir.write(name + "/" + f, "// " + f + "\n");
	}

	void pick(const std::string& name)
	{
		for (int i = 1; i <= filelist->size(); i++)
			if (name == filelist->text(i))
				filelist->value(i);
	}

	std::vector<std::string> listed() const
	{
		std::vector<std::string> names;
		for (int i = 1; i <= filelist->size(); i++)
			names.push_back(filelist->text(i));
		return names;
	}
};

TEST_F(project, main_window_layout)
{
	EXPECT_STREQ(mainwin->label(), "QUILBOR");
	EXPECT_STREQ(mainwin->xclass(), "quilbor");
	EXPECT_EQ(mainwin->w(), 630);
	EXPECT_EQ(mainwin->h(), 430);
	struct {
		Fl_Button* b;
		int x;
		const char* label;
	} buttons[] = {{b1, 7, "Compi"}, {b2, 65, "Simul"}, {b3, 123, "Sched"},
	               {b4, 181, "Synth"}, {b5, 239, "View"}, {b6, 297, "Map"}, {bstop, 363, "Stop"}};
	for (const auto& b : buttons) {
		EXPECT_EQ(b.b->x(), b.x);
		EXPECT_EQ(b.b->y(), 30);
		EXPECT_EQ(b.b->w(), 51);
		EXPECT_EQ(b.b->h(), 18);
		EXPECT_STREQ(b.b->label(), b.label);
	}
	EXPECT_FALSE(bstop->active()) << "nothing runs";
	EXPECT_STREQ(box->label(), "Project");
	EXPECT_STREQ(box_->label(), "files");
	EXPECT_EQ(w->x(), 100);
	EXPECT_EQ(w->y(), 52);
	EXPECT_EQ(w->textfont(), FL_COURIER);
	EXPECT_EQ(w->textsize(), 14);
	EXPECT_EQ(outwin->textsize(), 14);
	EXPECT_EQ(filelist->textsize(), 14);
	EXPECT_EQ(FL_NORMAL_SIZE, 13) << "dialogs and messages";
	EXPECT_EQ(outwin->y(), 324);
	EXPECT_FALSE(wtext->shown());
	EXPECT_EQ(Fl::get_color(FL_BACKGROUND_COLOR), fl_rgb_color(192, 192, 192));
}

// Dragging the border between editor and output pane moves both panes
// (the output pane used to stay where it was, drawn over the editor).
TEST_F(project, the_splitter_moves_the_editor_and_the_output_pane)
{
	tile->position(100, 324, 100, 374);
	EXPECT_EQ(w->y(), 52);
	EXPECT_EQ(w->h(), 322);
	EXPECT_EQ(outwin->y(), 374);
	EXPECT_EQ(outwin->h(), 56);
	tile->position(100, 374, 100, 324);
	EXPECT_EQ(outwin->y(), 324);
	EXPECT_EQ(outwin->h(), 106);
}

// A larger window keeps the tool bar's height and the buttons' size; the
// room goes to the editor and the output pane, not to the project panel.
TEST_F(project, resizing_keeps_the_buttons_and_grows_the_editor_and_the_output_pane)
{
	mainwin->size(830, 630);
	for (Fl_Button* b : {b1, b5, bstop}) {
		EXPECT_EQ(b->y(), 30);
		EXPECT_EQ(b->w(), 51);
		EXPECT_EQ(b->h(), 18);
	}
	EXPECT_EQ(b1->x(), 7);
	EXPECT_EQ(filelist->w(), 100);
	EXPECT_EQ(w->x(), 100);
	EXPECT_EQ(w->w(), 730);
	EXPECT_EQ(outwin->w(), 730);
	EXPECT_EQ(w->y(), 52);
	EXPECT_GT(w->h(), 272);
	EXPECT_GT(outwin->h(), 106);
	EXPECT_EQ(w->y() + w->h(), outwin->y());
	EXPECT_EQ(outwin->y() + outwin->h(), 630);
	EXPECT_EQ(fname_box->w(), 400) << "the file name field takes the width";
	mainwin->size(630, 430);
	EXPECT_EQ(w->h(), 272);
	EXPECT_EQ(outwin->h(), 106);
	EXPECT_EQ(outwin->y(), 324);
}

TEST_F(project, menus_carry_their_labels_and_shortcuts_without_clashes)
{
	struct {
		const char* label;
		int shortcut;
	} items[] = {
		{"&Open Project...", FL_CTRL + 'o'}, {"&Open File...", FL_CTRL + FL_SHIFT + 'o'},
		{"View &Log", FL_CTRL + 'l'},
		{"&Insert File...", FL_CTRL + 'i'}, {"Save File &As...", FL_CTRL + FL_SHIFT + 's'},
		{"New &View", FL_ALT + 'v'}, {"E&xit", FL_CTRL + 'q'}, {"Cu&t", FL_CTRL + 'x'},
		{"&Find...", FL_CTRL + 'f'}, {"&Schedule...", 0}, {"F&ind Again", FL_CTRL + 'g'},
		{"&Pipeline...", 0}, {"&Replace...", FL_CTRL + 'r'}, {"&Optimize...", 0},
		{"Re&place Again", FL_CTRL + 't'}, {"&Delete", 0}, {"&New Project", 0},
		{"&Larger Text", FL_CTRL + '='}, {"S&maller Text", FL_CTRL + '-'},
		{"Simulation &Time Limit...", 0},
	};
	for (const auto& it : items) {
		bool found = false;
		for (const Fl_Menu_Item* m = menutable; m->text || (m + 1)->text; m++) {
			if (m->text && std::string(m->text) == it.label) {
				found = true;
				EXPECT_EQ(m->shortcut_, it.shortcut) << it.label;
			}
		}
		EXPECT_TRUE(found) << it.label;
	}
	// One key, one command (New View, Close View and Exit stand in two
	// menus with the same command).
	std::map<int, std::set<Fl_Callback*>> by_key;
	for (const Fl_Menu_Item* m = menutable; m->text || (m + 1)->text; m++)
		if (m->text && m->shortcut_)
			by_key[m->shortcut_].insert(m->callback_);
	for (const auto& k : by_key)
		EXPECT_EQ(k.second.size(), 1u) << "key " << k.first;
}

TEST_F(project, new_project_shows_the_name_and_cancel_keeps_the_label)
{
	script.answers = {std::string("alu")};
	prjname_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.at(0), "input:Project name:|");
	EXPECT_STREQ(box->label(), "alu");
	prjname_cb(nullptr, nullptr);
	EXPECT_STREQ(box->label(), "alu");
	EXPECT_TRUE(pname.empty()) << "no project is opened by naming one";
}

// The chooser starts in the working directory (where the projects are)
// with no name typed, also after a file was picked; Cancel changes
// nothing.
TEST_F(project, open_project_starts_in_the_projects_folder_and_cancel_changes_nothing)
{
	make_project("alu", {"x10.v", "main.v", "x9.v"});
	filename = "main.v";
	script.answers = {dir.path() + "/alu/"};
	prjopen_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.at(0), "dir:Open Project?");
	EXPECT_EQ(script.starts.at(0), dir.path() + "/");
	EXPECT_EQ(pname, "alu");
	EXPECT_STREQ(box->label(), "alu");
	EXPECT_TRUE(box->visible());
	EXPECT_EQ(listed(), (std::vector<std::string>{"../", "main.v", "x9.v", "x10.v"}));

	pick("main.v");
	brw_cb(nullptr, nullptr);
	prjopen_cb(nullptr, nullptr); // cancelled
	EXPECT_EQ(script.starts.at(1), dir.path() + "/");
	EXPECT_TRUE(box->visible());
	EXPECT_STREQ(box->label(), "alu");
	EXPECT_EQ(pname, "alu");
	EXPECT_EQ(listed().size(), 4u);
	EXPECT_EQ(filename, "./alu/main.v");

	// A folder that is no project of the working directory is refused.
	script.answers = {std::string("/")};
	prjopen_cb(nullptr, nullptr);
	EXPECT_EQ(pname, "alu");
	EXPECT_EQ(script.alerts.size(), 1u);
}

TEST_F(project, picking_a_file_loads_it_and_keeps_its_project)
{
	make_project("alu", {"main.v", "other.v"});
	script.answers = {dir.path() + "/alu"};
	prjopen_cb(nullptr, nullptr);
	textbuf->text("kept");
	changed = 0;
	pick("../"); // a directory entry is not loaded
	brw_cb(nullptr, nullptr);
	EXPECT_EQ(source(), "kept");
	EXPECT_TRUE(script.alerts.empty());
	pick("main.v");
	brw_cb(nullptr, nullptr);
	EXPECT_EQ(source(), "// main.v\n");
	EXPECT_EQ(filename, "./alu/main.v");
	EXPECT_EQ(changed, 0);
	EXPECT_STREQ(fname_box->label(), "main.v");

	// Typed work is not dropped silently by picking another file.
	textbuf->insert(0, "typed ");
	pick("other.v");
	script.choices = {0}; // Cancel
	brw_cb(nullptr, nullptr);
	EXPECT_EQ(source(), "typed // main.v\n");
	EXPECT_EQ(filename, "./alu/main.v");
	script.choices = {2}; // Discard
	brw_cb(nullptr, nullptr);
	EXPECT_EQ(source(), "// other.v\n");
	EXPECT_EQ(filename, "./alu/other.v");
}

// Typed text in gcd's tb_gcd.v, then Open Project pipeline: the question
// comes first.  Cancel keeps everything; Save writes gcd/tb_gcd.v (never
// pipeline/tb_gcd.v) and the editor starts empty in the new project.  A
// file is saved where it was opened from, whatever project is open.
TEST_F(project, switching_projects_with_typed_text_asks_and_saves_where_the_file_came_from)
{
	make_project("gcd", {"gcd.v", "tb_gcd.v"});
	make_project("pipeline", {"pipeline.v"});
	script.answers = {dir.path() + "/gcd"};
	prjopen_cb(nullptr, nullptr);
	pick("tb_gcd.v");
	brw_cb(nullptr, nullptr);
	textbuf->insert(0, "// typed\n");

	script.answers = {dir.path() + "/pipeline"};
	script.choices = {0}; // Cancel
	prjopen_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.back(), "choice:The current file has not been saved.\nWould you like to save it now?");
	EXPECT_EQ(pname, "gcd");
	EXPECT_EQ(source(), "// typed\n// tb_gcd.v\n");
	EXPECT_EQ(script.answers.size(), 1u) << "no chooser after Cancel";

	script.choices = {1}; // Save
	prjopen_cb(nullptr, nullptr);
	EXPECT_EQ(dir.read("gcd/tb_gcd.v"), "// typed\n// tb_gcd.v\n");
	EXPECT_FALSE(dir.exists("pipeline/tb_gcd.v"));
	EXPECT_EQ(pname, "pipeline");
	EXPECT_EQ(source(), "");
	EXPECT_EQ(filename, "");
	EXPECT_EQ(changed, 0);
	EXPECT_EQ(listed(), (std::vector<std::string>{"../", "pipeline.v"}));

	// A path of another project stays that project's file.
	filename = "./gcd/gcd.v";
	textbuf->text("module g;\nendmodule\n");
	save_cb();
	EXPECT_EQ(dir.read("gcd/gcd.v"), "module g;\nendmodule\n");
	EXPECT_FALSE(dir.exists("pipeline/gcd.v"));
}

// A file saved into the open project appears in its list at once, picked.
TEST_F(project, a_file_saved_into_the_project_is_listed)
{
	make_project("alu", {"main.v"});
	script.answers = {dir.path() + "/alu"};
	prjopen_cb(nullptr, nullptr);
	textbuf->text("module n;\nendmodule\n");
	script.answers = {std::string("./alu/new.v")};
	saveas_cb();
	EXPECT_EQ(listed(), (std::vector<std::string>{"../", "main.v", "new.v"}));
	ASSERT_GT(filelist->value(), 0);
	EXPECT_STREQ(filelist->text(filelist->value()), "new.v");
}

// The file name field repaints all of itself: after a long name, a short
// one leaves nothing of it; a name too long for the field is cut from the
// left, keeping the end and the modified mark.
TEST_F(project, the_file_name_field_leaves_no_stale_text_and_is_not_clipped)
{
	auto settle = [] {
		for (int i = 0; i < 30; i++)
			Fl::wait(0.01);
		Fl::flush();
	};
	mainwin->position(0, 0);
	mainwin->show();
	for (int i = 0; i < 100 && !mainwin->visible(); i++)
		Fl::wait(0.01);
	settle();
	filename = "./p/averyveryverylongname_of_a_file.v";
	changed = 1;
	set_title();
	EXPECT_EQ(std::string(fname_box->label()).substr(0, 3), "...");
	EXPECT_NE(std::string(fname_box->label()).find("(modified)"), std::string::npos);
	fl_font(fname_box->labelfont(), fname_box->labelsize());
	EXPECT_LE(fl_width(fname_box->label()), fname_box->w());
	settle();
	changed = 0;
	filename = "./p/a.v";
	set_title();
	EXPECT_STREQ(fname_box->label(), "a.v");
	settle();
	mainwin->make_current();
	int x0 = fname_box->x() + 30, y0 = fname_box->y() + 2;
	int ww = fname_box->w() - 32, hh = fname_box->h() - 4;
	unsigned char* data = fl_read_image(nullptr, x0, y0, ww, hh);
	ASSERT_NE(data, nullptr);
	unsigned char r, g, b;
	Fl::get_color(fname_box->color(), r, g, b);
	int stale = 0;
	for (int i = 0; i < ww * hh; i++)
		if (data[3 * i] != r || data[3 * i + 1] != g || data[3 * i + 2] != b)
			stale++;
	delete[] data;
	EXPECT_EQ(stale, 0) << "pixels of the old name right of \"a.v\"";
}

// The text size: Options > Larger Text and Smaller Text change the editor,
// the output pane and the file list, within 8 to 40, and the size is kept
// in the preferences for the next run.
TEST_F(project, text_size_is_set_for_the_panes_and_remembered)
{
	larger_text_cb(nullptr, nullptr);
	EXPECT_EQ(text_size, 16);
	EXPECT_EQ(w->textsize(), 16);
	EXPECT_EQ(outwin->textsize(), 16);
	EXPECT_EQ(filelist->textsize(), 16);
	{
		Fl_Preferences prefs(Fl_Preferences::USER, "quilbor", "quilbor");
		int size = 0;
		prefs.get("text_size", size, 0);
		EXPECT_EQ(size, 16);
	}
	for (int i = 0; i < 30; i++)
		smaller_text_cb(nullptr, nullptr);
	EXPECT_EQ(text_size, 8);
	set_text_size(100);
	EXPECT_EQ(text_size, 40);
	set_text_size(14);
	text_size = 0;
	load_settings();
	EXPECT_EQ(text_size, 14);
}

// The simulation time limit: asked in seconds, kept; a wrong answer is
// refused with a message.
TEST_F(project, simulation_time_limit_setting)
{
	script.answers = {std::string("5")};
	simlimit_cb(nullptr, nullptr);
	EXPECT_EQ(sim_limit, 5);
	EXPECT_EQ(script.asked.at(0), "input:Simulation time limit in seconds:|60");
	for (const char* wrong : {"0", "-3", "ten", "5s", ""}) {
		script.answers = {std::string(wrong)};
		simlimit_cb(nullptr, nullptr);
		EXPECT_EQ(sim_limit, 5) << wrong;
	}
	EXPECT_EQ(script.alerts.size(), 5u);
	sim_limit = 0;
	load_settings();
	EXPECT_EQ(sim_limit, 5);
	sim_limit = 60;
	save_settings();
}
