/*
 * Builds the option dialogs and turns what is clicked or typed in them into global settings.
 * make_option_windows must run first, since the callbacks use its widgets without a null check.
 * The pipeline and task windows are built on demand from the text files funcs and tasks, where
 * line i becomes check button i and the i-th list entry, up to 99. The pipeline window needs a
 * background engine run, so it is built and shown from that run's completion callback.
 */
#include "options.h"

#include "dialogs.h"
#include "run.h"
#include "shell.h"
#include "toolflow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

Fl_Input* noadd_in = nullptr;
Fl_Input* nosub_in = nullptr;
Fl_Input* nomul_in = nullptr;
Fl_Round_Button* vdata = nullptr;
Fl_Round_Button* vlocal = nullptr;
Fl_Round_Button* vglobal = nullptr;
Fl_Round_Button* vtext = nullptr;
Fl_Round_Button* vdiag = nullptr;

namespace {

// The most rows the choice arrays hold (index 1 to 99).
const int max_rows = 99;

void hide_window_cb(Fl_Widget*, void* win)
{
	static_cast<Fl_Window*>(win)->hide();
}

void pipe_ok_cb(Fl_Widget*, void* win)
{
	pipeline = 1;
	static_cast<Fl_Window*>(win)->hide();
}

void task_ok_cb(Fl_Widget*, void* win)
{
	static_cast<Fl_Window*>(win)->hide();
	wview->show();
}

// These three callbacks keep exactly one of datav, localv and globalv at 1; the radio buttons by
// themselves change only their own look.
void data_cb(Fl_Widget*, void*)
{
	datav = 1;
	localv = globalv = 0;
}

void local_cb(Fl_Widget*, void*)
{
	localv = 1;
	datav = globalv = 0;
}

void global_cb(Fl_Widget*, void*)
{
	globalv = 1;
	datav = localv = 0;
}

void text_cb(Fl_Widget*, void*)
{
	textv = 1;
	diagv = 0;
	vdata->activate();
	vlocal->activate();
}

void diag_cb(Fl_Widget*, void*)
{
	diagv = 1;
	textv = 0;
	vdata->deactivate();
	vlocal->deactivate();
}

// Every line of a file, whole, without its newline; false when the file
// cannot be opened.
bool read_lines(const char* name, std::vector<std::string>& lines)
{
	// Lines are added to what the vector already holds. An empty file succeeds with no lines.
	std::ifstream in(name);
	if (!in)
		return false;
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return true;
}

// One row of a choice window: a button labelled with the name, so that a
// click on the name sets it too.
Fl_Check_Button* choice_row(int y, const std::string& text, bool radio)
{
	Fl_Check_Button* b = new Fl_Check_Button(30, y, 120, 30);
	b->down_box(FL_DOWN_BOX);
	if (radio)
		b->type(FL_RADIO_BUTTON);
	// The label is copied because the caller's string dies while the button lives on. The tooltip
	// points at that copy and shows in full a name that the button's width clips.
	b->copy_label(text.c_str());
	b->labelsize(13);
	b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
	b->tooltip(b->label());
	return b;
}

Fl_Button* small_button(int x, int y, int w, int h, const char* label, Fl_Callback* cb, void* data)
{
	Fl_Button* b = new Fl_Button(x, y, w, h, label);
	b->labelsize(13);
	b->callback(cb, data);
	return b;
}

// Replaces a window that is built anew: the old one goes away hidden.
void drop_window(Fl_Window*& win)
{
	if (!win)
		return;
	win->hide();
	// FLTK puts the deletion off until control is back in the event loop and deletes the children
	// with the window. Button pointers kept in pchoice and tchoice would then dangle, so the
	// callers null them.
	Fl::delete_widget(win);
	win = nullptr;
}

Fl_Input* count_field(int y, const char* label, Fl_Callback* cb)
{
	Fl_Input* in = new Fl_Input(100, y, 35, 20, label);
	in->labelsize(13);
	in->textsize(13);
	in->value("1");
	in->callback(cb);
	// Enter in a field is OK.
	in->when(FL_WHEN_ENTER_KEY_ALWAYS);
	return in;
}

// The count a field holds: a whole number from 1 to 10, else 0.
int field_count(Fl_Input* in)
{
	std::string t = in->value();
	size_t a = t.find_first_not_of(' ');
	size_t b = t.find_last_not_of(' ');
	if (a == std::string::npos)
		return 0;
	// Examples: " 7 " gives 7, "10" gives 10, while "11", "0" and "007" give 0. The two-character
	// limit also keeps atoi far from overflow.
	t = t.substr(a, b - a + 1);
	if (t.empty() || t.size() > 2)
		return 0;
	for (char c : t)
		if (!std::isdigit(static_cast<unsigned char>(c)))
			return 0;
	int n = std::atoi(t.c_str());
	return n >= 1 && n <= 10 ? n : 0;
}

// The field shows a count as the next run uses it (0, never set, is 1).
void show_count(Fl_Input* in, int n)
{
	in->value(std::to_string(n < 1 ? 1 : n).c_str());
}

void show_counts()
{
	show_count(noadd_in, NOADD);
	show_count(nosub_in, NOSUB);
	show_count(nomul_in, NOMUL);
}

void sched_cancel_cb(Fl_Widget*, void*)
{
	show_counts();
	wschd->hide();
}

// Every field must hold 1 to 10; the first that does not is named and
// keeps the dialog open.
void sched_ok_cb(Fl_Widget*, void*)
{
	const struct {
		Fl_Input* in;
		const char* name;
	} fields[] = {{noadd_in, "adders (NOADD)"}, {nosub_in, "subtractors (NOSUB)"},
	              {nomul_in, "multipliers (NOMUL)"}};
	for (const auto& f : fields) {
		if (!field_count(f.in)) {
			std::string text = std::string("The number of ") + f.name + " must be a whole number from 1 to 10, not '"
			                   + f.in->value() + "'.";
			dialogs.alert(text.c_str());
			f.in->take_focus();
			return;
		}
	}
	// Stored only after all three fields passed, so a wrong NOMUL cannot leave NOADD and NOSUB
	// already changed.
	NOADD = field_count(noadd_in);
	NOSUB = field_count(nosub_in);
	NOMUL = field_count(nomul_in);
	wschd->hide();
}

void build_pipe_window();

} // namespace

void scadd_cb(Fl_Widget*, void*)
{
	sched_ok_cb(nullptr, nullptr);
}

void scsub_cb(Fl_Widget*, void*)
{
	sched_ok_cb(nullptr, nullptr);
}

void scmul_cb(Fl_Widget*, void*)
{
	sched_ok_cb(nullptr, nullptr);
}

void make_option_windows()
{
	// Making a window or group opens it as the current group: widgets made before its end() become
	// its children, so each end() must stay.
	wschd = new Fl_Window(180, 180, "Schedule Options");
	new Fl_Box(FL_ENGRAVED_FRAME, 15, 15, 150, 150, nullptr);
	noadd_in = count_field(25, "NOADD    ", scadd_cb);
	nosub_in = count_field(57, "NOSUB    ", scsub_cb);
	nomul_in = count_field(89, "NOMUL    ", scmul_cb);
	small_button(25, 135, 60, 22, "Cancel", sched_cancel_cb, nullptr);
	small_button(118, 135, 38, 22, "OK", sched_ok_cb, nullptr);
	wschd->end();
	// Closing the window is Cancel.
	wschd->callback(sched_cancel_cb);

	wopti = new Fl_Window(200, 200, "Optimize Options");
	new Fl_Box(FL_DOWN_FRAME, 25, 25, 130, 100, nullptr);
	optchoice = new Fl_Check_Button(30, 30, 70, 30, "optimize");
	optchoice->down_box(FL_DOWN_BOX);
	Fl_Button* cancel = new Fl_Button(25, 148, 60, 22, "Cancel");
	cancel->callback(hide_window_cb, wopti);
	Fl_Button* ok = new Fl_Button(118, 148, 38, 22, "OK");
	ok->callback(hide_window_cb, wopti);
	wopti->end();

	wview = new Fl_Window(400, 290, "View Options");
	Fl_Box* frame = new Fl_Box(FL_ENGRAVED_FRAME, 25, 27, 355, 230, "View Options");
	frame->align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
	// Net type and View are separate groups because a radio button clears only its siblings; in
	// one group, picking text would clear the net choice.
	Fl_Group* nettype = new Fl_Group(230, 90, 95, 85, "Net type");
	nettype->box(FL_ENGRAVED_FRAME);
	vdata = new Fl_Round_Button(231, 97, 105, 25, "data");
	vdata->type(FL_RADIO_BUTTON);
	vdata->down_box(FL_DIAMOND_DOWN_BOX);
	vdata->labelcolor(1);
	vdata->callback(data_cb);
	vlocal = new Fl_Round_Button(231, 120, 105, 25, "local");
	vlocal->type(FL_RADIO_BUTTON);
	vlocal->selection_color(56);
	vlocal->labelcolor(56);
	vlocal->callback(local_cb);
	vglobal = new Fl_Round_Button(231, 143, 105, 25, "global");
	vglobal->type(FL_RADIO_BUTTON);
	vglobal->selection_color(56);
	vglobal->labelcolor(56);
	vglobal->callback(global_cb);
	nettype->end();
	Fl_Group* view = new Fl_Group(80, 90, 95, 85, "View");
	view->box(FL_ENGRAVED_FRAME);
	vtext = new Fl_Round_Button(83, 100, 70, 30, "text");
	vtext->type(FL_RADIO_BUTTON);
	vtext->callback(text_cb);
	vdiag = new Fl_Round_Button(83, 130, 70, 30, "diagram");
	vdiag->type(FL_RADIO_BUTTON);
	vdiag->callback(diag_cb);
	view->end();
	small_button(246, 204, 65, 23, "View", viewtd_cb, nullptr);
	small_button(94, 204, 65, 23, "Cancel", hide_window_cb, wview);
	wview->end();
	// Chosen before anything is: the diagram of the global control net.
	vglobal->setonly();
	// setonly does not run the button's callback, so the callbacks are called by hand to bring the
	// flags into line with the buttons.
	global_cb(nullptr, nullptr);
	vdiag->setonly();
	diag_cb(nullptr, nullptr);
}

void schedop_cb(Fl_Widget*, void*)
{
	show_counts();
	wschd->show();
}

void optop_cb(Fl_Widget*, void*)
{
	wopti->show();
}

namespace {

void build_pipe_window()
{
	std::vector<std::string> lines;
	// Without a readable funcs nothing is touched: an earlier wpipe, its buttons and the function
	// list stay as they were.
	if (!read_lines("funcs", lines))
		return;
	int n = static_cast<int>(lines.size());
	fun_start = fun_last = nullptr;
	drop_window(wpipe);
	for (Fl_Check_Button*& b : pchoice)
		b = nullptr;
	int height = n * 22 + 97;
	if (n > max_rows)
		height = max_rows * 22 + 97;
	wpipe = new Fl_Window(180, height, "Pipeline Options");
	new Fl_Box(FL_DOWN_FRAME, 25, 25, 130, height - 70, nullptr);
	int y = 10;
	for (int i = 1; i <= n && i <= max_rows; i++) {
		y += 23;
		// Row i shows lines[i - 1]; index 0 of pchoice stays null. The name is stored with its
		// newline put back, unlike the task names in wview_cb. fun_last must be the new entry
		// afterwards, as its ival1 is cleared next.
		addliststore(lines[i - 1] + "\n", &fun_start, &fun_last);
		fun_last->ival1 = 0;
		pchoice[i] = choice_row(y, lines[i - 1], false);
	}
	small_button(25, height - 30, 60, 22, "Cancel", hide_window_cb, wpipe);
	small_button(118, height - 30, 38, 22, "OK", pipe_ok_cb, wpipe);
	wpipe->end();
}

} // namespace

bool createpipeoptions(std::function<void()> then)
{
	if (tool_running())
		return false;
	if (!file_exists("dat")) {
		textbuf1->text("No compiled design (dat): Compile first (Compi).\n");
		return false;
	}
	// An old funcs (an earlier design's) must not be listed when the engine
	// fails to write a new one.
	remove_file("funcs");
	// The completion callback holds its own copy of then, because it runs after this function has
	// returned. It calls then whether or not the engine succeeded.
	return start_logged({engine_program(), "dat", "-*"}, 0, [then](const tool_result& r) {
		build_pipe_window();
		if (r.status != 0 && !r.err.empty())
			textbuf1->text(r.err.c_str());
		if (then)
			then();
	});
}

void pipeop_cb(Fl_Widget*, void*)
{
	if (tool_running() || !save_for_tool())
		return;
	createpipeoptions([] {
		if (wpipe)
			wpipe->show();
	});
}

void wview_cb(Fl_Widget*, void*)
{
	std::vector<std::string> lines;
	// Without a readable tasks file there is no task to choose, so View Options opens directly.
	// Otherwise it opens from the OK of the task window, through task_ok_cb.
	if (!read_lines("tasks", lines)) {
		wview->show();
		return;
	}
	// While VIEWTST is nonzero the existing window is shown again with its earlier choice still
	// set; 0 makes it be rebuilt from the tasks file.
	if (VIEWTST == 0) {
		drop_window(wtask);
		for (Fl_Check_Button*& b : tchoice)
			b = nullptr;
		// The extra row is for main. Six tasks make 7 rows and 10 + 161 + 70 = 241 pixels; three
		// tasks make 172, raised to the minimum of 180.
		int rows = std::min(static_cast<int>(lines.size()), max_rows) + 1;
		int height = std::max(180, 10 + 23 * rows + 70);
		wtask = new Fl_Window(180, height, "Choose Task");
		wtask->copy_label(pname.empty() ? "Choose Task" : ("Choose Task - " + pname).c_str());
		new Fl_Box(FL_DOWN_FRAME, 25, 25, 130, height - 70, nullptr);
		tsk_start = tsk_last = nullptr;
		int y = 10;
		int i = 1;
		for (; i <= static_cast<int>(lines.size()) && i <= max_rows; i++) {
			y += 23;
			addliststore(lines[i - 1], &tsk_start, &tsk_last);
			tsk_last->ival1 = 0;
			tchoice[i] = choice_row(y, lines[i - 1], true);
		}
		y += 23;
		// The main row comes last on screen but has index 0, so the indexes from 1 up still match
		// the lines of tasks.
		tchoice[0] = choice_row(y, "main", true);
		// Chosen before anything is: the main module.
		tchoice[0]->setonly();
		small_button(25, height - 32, 60, 22, "Cancel", hide_window_cb, wtask);
		small_button(118, height - 32, 38, 22, "OK", task_ok_cb, wtask);
		wtask->end();
		VIEWTST = 1;
	}
	wtask->show();
}
