#include "dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>

#include <cstdlib>
#include <string>

namespace {

const char* fltk_input(const char* label, const char* deflt)
{
	return fl_input("%s", deflt, label);
}

// The three-button question: the answer, and what each button answers.
// The window's own close (Escape or the window manager) answers 0.
struct choice_answer {
	Fl_Window* win;
	int value;
};

struct choice_button {
	choice_answer* answer;
	int value;
};

void choice_button_cb(Fl_Widget*, void* data)
{
	choice_button* b = static_cast<choice_button*>(data);
	b->answer->value = b->value;
	b->answer->win->hide();
}

void choice_close_cb(Fl_Widget*, void* data)
{
	choice_answer* answer = static_cast<choice_answer*>(data);
	answer->value = 0;
	answer->win->hide();
}

// The buttons stand b0, b1, b2 from left to right (FLTK's fl_choice puts
// them right to left); b1 is the default (Enter), Escape answers 0.
int fltk_choice(const char* question, const char* b0, const char* b1, const char* b2)
{
	Fl_Window win(410, 103);
	choice_answer answer = {&win, 0};
	Fl_Box icon(10, 10, 50, 50, "?");
	icon.box(FL_THIN_UP_BOX);
	icon.labelfont(FL_TIMES_BOLD);
	icon.labelsize(34);
	icon.color(FL_WHITE);
	icon.labelcolor(FL_BLUE);
	Fl_Box text(70, 10, 330, 50, question);
	text.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
	text.labelsize(14);
	Fl_Button first(130, 70, 85, 23, b0);
	Fl_Return_Button second(220, 70, 85, 23, b1);
	Fl_Button third(310, 70, 90, 23, b2);
	Fl_Button* buttons[3] = {&first, &second, &third};
	const char* labels[3] = {b0, b1, b2};
	choice_button data[3];
	for (int i = 0; i < 3; i++) {
		data[i] = {&answer, i};
		buttons[i]->labelsize(14);
		buttons[i]->callback(choice_button_cb, &data[i]);
		if (!labels[i])
			buttons[i]->hide();
	}
	win.end();
	win.callback(choice_close_cb, &answer);
	win.set_modal();
	// Under the mouse, as the toolkit's own questions appear.
	win.hotspot(&second);
	win.show();
	while (win.shown())
		Fl::wait();
	return answer.value;
}

void fltk_alert(const char* text)
{
	fl_alert("%s", text);
}

void fltk_message(const char* text)
{
	fl_message("%s", text);
}

const char* fltk_file_chooser(const char* title, const char* pattern, const char* start)
{
	return fl_file_chooser(title, pattern, start);
}

// A chooser for a new file (kept for the whole run, as the toolkit keeps
// its own).  It starts in the folder of start, made absolute and ending in
// '/' with no name typed: the toolkit's chooser mangles a name typed over
// a relative or preselected one.
// The text field of a chooser window, found among its widgets.
Fl_File_Input* name_field(Fl_Group* g)
{
	for (int i = 0; g && i < g->children(); i++) {
		if (Fl_File_Input* in = dynamic_cast<Fl_File_Input*>(g->child(i)))
			return in;
		if (Fl_File_Input* in = name_field(g->child(i)->as_group()))
			return in;
	}
	return nullptr;
}

const char* fltk_save_chooser(const char* title, const char* pattern, const char* start)
{
	static Fl_File_Chooser* fc = nullptr;
	static std::string chosen;
	char abs[FL_PATH_MAX];
	std::string dir = start ? start : "";
	size_t slash = dir.rfind('/');
	dir = slash == std::string::npos ? "." : dir.substr(0, slash + 1);
	fl_filename_absolute(abs, sizeof abs, dir.c_str());
	std::string folder = abs;
	if (folder.empty() || folder.back() != '/')
		folder += '/';
	if (!fc)
		fc = new Fl_File_Chooser(folder.c_str(), pattern, Fl_File_Chooser::CREATE, title);
	fc->filter(pattern);
	fc->label(title);
	fc->value(folder.c_str());
	fc->show();
	// Typing goes after the folder, not before it.
	if (Fl_File_Input* in = name_field(Fl::first_window())) {
		in->position(in->size());
		in->take_focus();
	}
	while (fc->shown())
		Fl::wait();
	if (!fc->value() || !*fc->value())
		return nullptr;
	chosen = fc->value();
	return chosen.c_str();
}

const char* fltk_dir_chooser(const char* title, const char* start)
{
	return fl_dir_chooser(title, start);
}

void exit_program(int status)
{
	std::exit(status);
}

} // namespace

ide_dialogs dialogs = {fltk_input, fltk_choice, fltk_alert, fltk_message,
                       fltk_file_chooser, fltk_save_chooser, fltk_dir_chooser, exit_program};

void default_dialogs()
{
	dialogs = {fltk_input, fltk_choice, fltk_alert, fltk_message,
	           fltk_file_chooser, fltk_save_chooser, fltk_dir_chooser, exit_program};
}
