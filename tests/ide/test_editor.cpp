// The editor's file commands: the save path, the save question, the
// modified mark and the file error alerts.
#include "support/ide_fixture.h"

#include <FL/Fl_Button.H>

#include <algorithm>

class editor : public ide_fixture {
protected:
	// Takes the route of a user: the directory chooser is answered with the project, the matching
	// row of filelist is selected and brw_cb opens it. Browser rows count from 1. The dialogs
	// asked on the way are forgotten at the end, so a test sees only those it causes itself.
	void open_from_project(const std::string& project, const std::string& file, const std::string& text)
	{
		mkdir(dir.file(project).c_str(), 0755);
		dir.write(project + "/" + file, text);
		script.answers.push_back(dir.path() + "/" + project);
		prjopen_cb(nullptr, nullptr);
		for (int i = 1; i <= filelist->size(); i++)
			if (file == filelist->text(i))
				filelist->value(i);
		brw_cb(nullptr, nullptr);
		script.asked.clear();
	}
};

TEST_F(editor, save_after_picking_main_v_in_alu_writes_alu_main_v_and_again_the_same_path)
{
	open_from_project("alu", "main.v", "module m;\n");
	textbuf->append("endmodule\n");
	EXPECT_EQ(changed, 1);
	save_cb();
	EXPECT_EQ(dir.read("alu/main.v"), "module m;\nendmodule\n");
	EXPECT_EQ(filename, "./alu/main.v");
	EXPECT_EQ(changed, 0);
	// The second save starts from a name that already holds the project. Adding it again would
	// give ./alu/alu/main.v, and alu/main.v would keep the old text.
	textbuf->append("// more\n");
	save_cb();
	EXPECT_EQ(dir.read("alu/main.v"), "module m;\nendmodule\n// more\n");
	EXPECT_EQ(filename, "./alu/main.v");
	EXPECT_TRUE(script.asked.empty()) << "no file chooser for a named file";
}

TEST_F(editor, an_opened_absolute_path_is_saved_in_place)
{
	const std::string path = dir.file("abs.v");
	dir.write("abs.v", "one\n");
	// A project is set on purpose: the absolute path must win over it, for the name as well as for
	// the place written.
	pname = "alu";
	script.answers = {path};
	open_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.at(0), "file:Open File?");
	EXPECT_EQ(filename, path);
	EXPECT_EQ(source(), "one\n");
	textbuf->append("two\n");
	save_cb();
	EXPECT_EQ(dir.read("abs.v"), "one\ntwo\n");
	EXPECT_EQ(changed, 0);
	EXPECT_TRUE(script.alerts.empty());
}

TEST_F(editor, save_before_any_project_writes_to_the_working_directory)
{
	// SetUp left pname empty, so the bare name gets only "./" in front.
	filename = "loose.v";
	textbuf->text("x\n");
	save_cb();
	EXPECT_EQ(dir.read("loose.v"), "x\n");
	EXPECT_EQ(filename, "./loose.v");
}

TEST_F(editor, a_failed_write_alerts_with_the_system_text_and_keeps_the_text_modified)
{
	textbuf->text("work\n");
	EXPECT_EQ(changed, 1);
	// The directories do not exist, so the file cannot be created, and the alert has to carry the
	// system's reason for that.
	filename = "./no/such/dir/x.v";
	save_cb();
	ASSERT_EQ(script.alerts.size(), 1u);
	EXPECT_EQ(script.alerts[0], "Error writing to file './no/such/dir/x.v':\nNo such file or directory.");
	EXPECT_EQ(changed, 1);
	EXPECT_EQ(filename, "./no/such/dir/x.v");
	// Exit still asks; Cancel keeps the program running.
	script.choices = {0};
	quit_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.back(),
	          "choice:The current file has not been saved.\nWould you like to save it now?");
	// A fresh script holds -1; a call of end_program would have replaced it with the exit status.
	EXPECT_EQ(script.ended, -1);
}

TEST_F(editor, save_with_an_empty_name_goes_to_save_as)
{
	textbuf->text("new text\n");
	script.answers = {dir.file("chosen.v")};
	save_cb();
	EXPECT_EQ(script.asked, (std::vector<std::string>{"file:Save File As?"}));
	EXPECT_EQ(dir.read("chosen.v"), "new text\n");
	EXPECT_EQ(filename, dir.file("chosen.v"));
	EXPECT_STREQ(fname_box->label(), "chosen.v");
}

TEST_F(editor, insert_marks_the_text_changed_and_the_next_new_file_asks)
{
	dir.write("part.v", "inserted\n");
	textbuf->text("ab");
	// Setting the text above has already marked it changed, so the mark is cleared to show that
	// the insert sets it again.
	changed = 0;
	// Position 1 lies between "a" and "b", so the file's text lands there: "a" + "inserted\n" +
	// "b".
	w->insert_position(1);
	script.answers = {dir.file("part.v")};
	insert_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.at(0), "file:Insert File?");
	EXPECT_EQ(source(), "ainserted\nb");
	EXPECT_EQ(changed, 1);
	EXPECT_STREQ(fname_box->label(), "Untitled (modified)");

	script.choices = {2}; // Discard
	new_cb(nullptr, nullptr);
	EXPECT_EQ(script.asked.at(1),
	          "choice:The current file has not been saved.\nWould you like to save it now?");
	EXPECT_EQ(source(), "");
	// Emptying the buffer is an edit too, yet New File must end with the mark cleared.
	EXPECT_EQ(changed, 0);

	// After Open File nothing is asked.
	script.answers = {dir.file("part.v")};
	open_cb(nullptr, nullptr);
	EXPECT_EQ(changed, 0);
	script.asked.clear();
	new_cb(nullptr, nullptr);
	EXPECT_TRUE(script.asked.empty());
}

// An insert marks the text changed before the file is read, so even an
// insert that fails (alert, text as it was) leaves the mark set.
TEST_F(editor, a_failed_insert_alerts_and_still_marks_the_text_changed)
{
	textbuf->text("ab");
	changed = 0;
	const std::string missing = dir.file("missing.v");
	script.answers = {missing};
	insert_cb(nullptr, nullptr);
	ASSERT_EQ(script.alerts.size(), 1u);
	EXPECT_EQ(script.alerts[0], "Error reading from file '" + missing + "':\nNo such file or directory.");
	EXPECT_EQ(source(), "ab");
	EXPECT_EQ(changed, 1);
	EXPECT_STREQ(fname_box->label(), "Untitled (modified)");
}

TEST_F(editor, cancel_in_the_save_question_keeps_text_and_name)
{
	filename = "./keep.v";
	textbuf->text("typed\n");
	// Each question uses up one entry of choices, so the answer is queued anew for each command.
	// The text, name and mark must survive every turn, since the next command needs unsaved text
	// to ask about.
	for (auto command : {new_cb, open_cb, quit_cb, close_cb}) {
		script.choices = {0};
		command(nullptr, nullptr);
		EXPECT_EQ(source(), "typed\n");
		EXPECT_EQ(filename, "./keep.v");
		EXPECT_EQ(changed, 1);
		EXPECT_EQ(script.ended, -1);
	}
	// Save in the question writes, then Exit goes on.
	script.choices = {1};
	quit_cb(nullptr, nullptr);
	EXPECT_EQ(dir.read("keep.v"), "typed\n");
	EXPECT_EQ(script.ended, 0);
}

TEST_F(editor, a_read_error_alerts_and_leaves_text_name_and_mark)
{
	filename = "./mine.v";
	textbuf->text("mine\n");
	const std::string missing = dir.file("missing.v");
	// Discard lets open_cb go on to the chooser, where the read fails. Giving up the old text in
	// the question must not lose it before the new file has been read.
	script.choices = {2};
	script.answers = {missing};
	open_cb(nullptr, nullptr);
	ASSERT_EQ(script.alerts.size(), 1u);
	EXPECT_EQ(script.alerts[0], "Error reading from file '" + missing + "':\nNo such file or directory.");
	EXPECT_EQ(source(), "mine\n");
	EXPECT_EQ(filename, "./mine.v");
	EXPECT_EQ(changed, 1);
}

TEST_F(editor, typing_marks_the_text_modified_in_the_title)
{
	filename = "./alu/main.v";
	// Assigning filename does not touch the label, so the title is refreshed by hand. It shows
	// only the last part of the path.
	set_title();
	EXPECT_STREQ(fname_box->label(), "main.v");
	textbuf->insert(0, "x");
	EXPECT_EQ(changed, 1);
	EXPECT_EQ(title, "main.v (modified)");
	EXPECT_STREQ(fname_box->label(), "main.v (modified)");
	EXPECT_STREQ(mainwin->label(), "QUILBOR");
}

TEST_F(editor, delete_removes_the_selection)
{
	textbuf->text("abcdef");
	// The end of a selection is exclusive: 1 to 3 covers "bc", and "d" stays.
	textbuf->select(1, 3);
	delete_cb(nullptr, nullptr);
	EXPECT_EQ(source(), "adef");
}

TEST_F(editor, closing_the_main_window_is_exit_and_asks_first)
{
	textbuf->text("typed\n");
	script.choices = {0}; // Cancel
	// FLTK runs this callback when the window manager closes the window. The cancelled first try
	// leaves the text modified, so the second one asks again and takes the 2.
	mainwin->do_callback();
	EXPECT_EQ(script.asked.size(), 1u);
	EXPECT_EQ(script.ended, -1);
	script.choices = {2}; // Discard
	mainwin->do_callback();
	EXPECT_EQ(script.ended, 0);
}

namespace {

// Looks at the modal question window once it is up: the labels of its
// buttons from left to right and its message; then presses the button
// labelled press, or closes the window (as Escape does) when press is null.
struct question_probe {
	const char* press;
	std::vector<std::string> buttons;
	std::vector<std::string> texts;
};

// Runs as a timeout inside the dialog's own event loop, the only place where code can act while
// the call that opened the dialog is blocked.
void probe_question(void* data)
{
	question_probe* p = static_cast<question_probe*>(data);
	Fl_Window* win = Fl::first_window();
	while (win && !win->modal())
		win = Fl::next_window(win);
	if (!win) {
		// The dialog may not be up yet. A timeout fires once, so it is armed again until a modal
		// window is found.
		Fl::repeat_timeout(0.05, probe_question, data);
		return;
	}
	std::vector<Fl_Button*> bs;
	for (int i = 0; i < win->children(); i++) {
		Fl_Widget* c = win->child(i);
		if (Fl_Button* b = dynamic_cast<Fl_Button*>(c)) {
			if (b->visible())
				bs.push_back(b);
		} else if (c->label()) {
			p->texts.push_back(c->label());
		}
	}
	// Children come in the order they were added, which need not be their order on the screen, so
	// the buttons are sorted by their x position.
	std::sort(bs.begin(), bs.end(), [](Fl_Button* a, Fl_Button* b) { return a->x() < b->x(); });
	// The window itself is the target unless a button's label matches, which is how a null press
	// closes the dialog.
	Fl_Widget* target = win;
	for (Fl_Button* b : bs) {
		p->buttons.push_back(b->label());
		if (p->press && p->buttons.back() == p->press)
			target = b;
	}
	target->do_callback();
}

} // namespace

// The save question of the real toolkit dialog: "Cancel", "Save" and
// "Discard" from left to right, each answering its place in check_save
// (0, 1, 2); closing the window (Escape) answers Cancel.
TEST_F(editor, the_save_question_shows_cancel_save_discard_from_left_to_right)
{
	default_dialogs();
	const struct {
		const char* press;
		int answer;
	} cases[] = {{"Cancel", 0}, {"Save", 1}, {"Discard", 2}, {nullptr, 0}};
	for (const auto& c : cases) {
		question_probe p = {c.press, {}, {}};
		// The probe is armed first because the call below returns only once the dialog is
		// answered. Until then p stays in scope, so the pointer given to the timeout remains
		// valid.
		Fl::add_timeout(0.05, probe_question, &p);
		int r = dialogs.choice("The current file has not been saved.\nWould you like to save it now?",
		                       "Cancel", "Save", "Discard");
		EXPECT_EQ(r, c.answer) << (c.press ? c.press : "closed");
		EXPECT_EQ(p.buttons, (std::vector<std::string>{"Cancel", "Save", "Discard"}));
		EXPECT_NE(std::find(p.texts.begin(), p.texts.end(),
		                    "The current file has not been saved.\nWould you like to save it now?"),
		          p.texts.end());
	}
	script_dialogs();
}
