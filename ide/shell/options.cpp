#include "options.h"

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
#include <FL/Fl_Window.H>

#include <cstdio>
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
	std::ifstream in(name);
	if (!in)
		return false;
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return true;
}

// One row of a choice window: the button and the name beside it.
Fl_Check_Button* choice_row(int y, const std::string& text, bool radio)
{
	Fl_Check_Button* b = new Fl_Check_Button(30, y, 70, 30);
	b->down_box(FL_DOWN_BOX);
	if (radio)
		b->type(FL_RADIO_BUTTON);
	Fl_Output* o = new Fl_Output(54, y + 4, 85, 20);
	o->box(FL_PLASTIC_UP_BOX);
	o->value(text.c_str());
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
	Fl::delete_widget(win);
	win = nullptr;
}

Fl_Input* count_field(int y, const char* label, Fl_Callback* cb)
{
	Fl_Input* in = new Fl_Input(100, y, 35, 20, label);
	in->labelsize(13);
	in->value("1");
	in->callback(cb);
	// Taken on Enter and when the field is left.
	in->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
	return in;
}

} // namespace

void scadd_cb(Fl_Widget* wd, void*)
{
	NOADD = std::atoi(static_cast<Fl_Input*>(wd)->value());
}

void scsub_cb(Fl_Widget* wd, void*)
{
	NOSUB = std::atoi(static_cast<Fl_Input*>(wd)->value());
}

void scmul_cb(Fl_Widget* wd, void*)
{
	NOMUL = std::atoi(static_cast<Fl_Input*>(wd)->value());
}

void make_option_windows()
{
	wschd = new Fl_Window(180, 180, "Schedule Options");
	new Fl_Box(FL_ENGRAVED_FRAME, 15, 15, 150, 150, nullptr);
	noadd_in = count_field(25, "NOADD    ", scadd_cb);
	nosub_in = count_field(57, "NOSUB    ", scsub_cb);
	nomul_in = count_field(89, "NOMUL    ", scmul_cb);
	small_button(25, 135, 60, 22, "Cancel", hide_window_cb, wschd);
	small_button(118, 135, 38, 22, "OK", hide_window_cb, wschd);
	wschd->end();

	wopti = new Fl_Window(200, 200, "Optimize Options");
	new Fl_Box(FL_DOWN_FRAME, 25, 25, 130, 100, nullptr);
	optchoice = new Fl_Check_Button(30, 30, 70, 30, "optimize");
	optchoice->down_box(FL_DOWN_BOX);
	Fl_Button* cancel = new Fl_Button(25, 148, 60, 22, "Cancel");
	cancel->callback(hide_window_cb, wopti);
	Fl_Button* ok = new Fl_Button(118, 148, 38, 22, "OK");
	ok->callback(hide_window_cb, wopti);
	wopti->end();

	wview = new Fl_Window(400, 290);
	Fl_Box* frame = new Fl_Box(FL_ENGRAVED_FRAME, 25, 27, 355, 230, "View Options");
	frame->align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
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
}

void schedop_cb(Fl_Widget*, void*)
{
	wschd->show();
}

void optop_cb(Fl_Widget*, void*)
{
	wopti->show();
}

void createpipeoptions()
{
	// An old funcs (an earlier design's) must not be listed when the engine
	// fails to write a new one.
	remove_file("funcs");
	run_program({engine_program(), "dat", "-*"});
	std::vector<std::string> lines;
	if (!read_lines("funcs", lines))
		return;
	int n = static_cast<int>(lines.size());
	fun_start = fun_last = nullptr;
	drop_window(wpipe);
	for (Fl_Check_Button*& b : pchoice)
		b = nullptr;
	int height = n * 22 + 97;
	wpipe = new Fl_Window(180, height, "Pipeline Options");
	new Fl_Box(FL_DOWN_FRAME, 25, 25, 130, height - 70, nullptr);
	int y = 10;
	for (int i = 1; i <= n && i <= max_rows; i++) {
		y += 23;
		addliststore(lines[i - 1] + "\n", &fun_start, &fun_last);
		fun_last->ival1 = 0;
		pchoice[i] = choice_row(y, lines[i - 1], false);
	}
	small_button(25, height - 30, 60, 22, "Cancel", hide_window_cb, wpipe);
	small_button(118, height - 30, 38, 22, "OK", pipe_ok_cb, wpipe);
	wpipe->end();
}

void pipeop_cb(Fl_Widget*, void*)
{
	createpipeoptions();
	if (wpipe)
		wpipe->show();
}

void wview_cb(Fl_Widget*, void*)
{
	std::printf("diagv=%i textv=%i\n", diagv, textv);
	std::printf("datav=%i localv=%i globalv=%i\n", datav, localv, globalv);
	std::vector<std::string> lines;
	if (!read_lines("tasks", lines)) {
		wview->show();
		return;
	}
	if (VIEWTST == 0) {
		drop_window(wtask);
		for (Fl_Check_Button*& b : tchoice)
			b = nullptr;
		wtask = new Fl_Window(180, 180, "View Options");
		new Fl_Box(FL_DOWN_FRAME, 25, 25, 130, 110, nullptr);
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
		tchoice[0] = choice_row(y, "main", true);
		small_button(25, 148, 60, 22, "Cancel", hide_window_cb, wtask);
		small_button(118, 148, 38, 22, "OK", task_ok_cb, wtask);
		wtask->end();
		VIEWTST = 1;
	}
	wtask->show();
}
