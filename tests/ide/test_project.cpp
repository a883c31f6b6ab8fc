// The main window and the project commands: New Project, Open Project and
// picking a file from the project's list.
#include "support/ide_fixture.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Text_Display.H>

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
	EXPECT_EQ(mainwin->w(), 630);
	EXPECT_EQ(mainwin->h(), 430);
	struct {
		Fl_Button* b;
		int x;
		const char* label;
	} buttons[] = {{b1, 7, "Compi"}, {b2, 65, "Simul"}, {b3, 123, "Sched"},
	               {b4, 181, "Synth"}, {b5, 239, "View"}, {b6, 297, "Map"}};
	for (const auto& b : buttons) {
		EXPECT_EQ(b.b->x(), b.x);
		EXPECT_EQ(b.b->y(), 30);
		EXPECT_EQ(b.b->w(), 51);
		EXPECT_EQ(b.b->h(), 18);
		EXPECT_STREQ(b.b->label(), b.label);
	}
	EXPECT_STREQ(box->label(), "Project");
	EXPECT_STREQ(box_->label(), "files");
	EXPECT_EQ(w->x(), 100);
	EXPECT_EQ(w->y(), 52);
	EXPECT_EQ(w->textfont(), FL_COURIER);
	EXPECT_EQ(w->textsize(), 14);
	EXPECT_EQ(outwin->y(), 324);
	EXPECT_FALSE(wtext->shown());
	EXPECT_EQ(Fl::get_color(FL_BACKGROUND_COLOR), fl_rgb_color(192, 192, 192));
}

TEST_F(project, resizing_the_window_grows_the_output_pane_and_keeps_the_tool_bar)
{
	mainwin->size(630, 530);
	EXPECT_EQ(b1->y(), 30);
	EXPECT_EQ(b1->h(), 18);
	EXPECT_EQ(w->y(), 52);
	EXPECT_EQ(w->h(), 272);
	EXPECT_EQ(outwin->y(), 324);
	EXPECT_EQ(outwin->h(), 206);
	mainwin->size(630, 430);
	EXPECT_EQ(outwin->h(), 106);
}

TEST_F(project, menus_carry_their_labels_and_shortcuts_with_the_duplicates)
{
	struct {
		const char* label;
		int shortcut;
	} items[] = {
		{"&Open Project...", FL_CTRL + 'o'}, {"&Open File...", FL_CTRL + 'o'},
		{"&Insert File...", FL_CTRL + 'i'}, {"Save File &As...", FL_CTRL + FL_SHIFT + 's'},
		{"New &View", FL_ALT + 'v'}, {"E&xit", FL_CTRL + 'q'}, {"Cu&t", FL_CTRL + 'x'},
		{"&Find...", FL_CTRL + 'f'}, {"&Schedule", FL_CTRL + 'f'}, {"F&ind Again", FL_CTRL + 'g'},
		{"&Pipeline", FL_CTRL + 'g'}, {"&Replace...", FL_CTRL + 'r'}, {"&Optimize", FL_CTRL + 'r'},
		{"Re&place Again", FL_CTRL + 't'}, {"&Delete", 0}, {"&New Project", 0},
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

TEST_F(project, open_project_lists_the_directory_by_its_last_component_in_numeric_order)
{
	make_project("alu", {"x10.v", "main.v", "x9.v"});
	script.answers = {dir.path() + "/alu/"};
	prjopen_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.at(0), "dir:Open Project?");
	EXPECT_EQ(pname, "alu");
	EXPECT_STREQ(box->label(), "alu");
	EXPECT_TRUE(box->visible());
	EXPECT_EQ(listed(), (std::vector<std::string>{"../", "main.v", "x9.v", "x10.v"}));

	prjopen_cb(nullptr, nullptr); // cancelled
	EXPECT_FALSE(box->visible());
	EXPECT_EQ(pname, "alu");
	EXPECT_EQ(listed().size(), 4u);
}

TEST_F(project, picking_a_file_loads_it_and_keeps_the_bare_name)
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
	EXPECT_EQ(filename, "main.v");
	EXPECT_EQ(changed, 0);
	EXPECT_STREQ(w->label(), "main.v");

	// Typed work is not dropped silently by picking another file.
	textbuf->insert(0, "typed ");
	pick("other.v");
	script.choices = {0}; // Cancel
	brw_cb(nullptr, nullptr);
	EXPECT_EQ(source(), "typed // main.v\n");
	EXPECT_EQ(filename, "main.v");
	script.choices = {2}; // Discard
	brw_cb(nullptr, nullptr);
	EXPECT_EQ(source(), "// other.v\n");
	EXPECT_EQ(filename, "other.v");
}
