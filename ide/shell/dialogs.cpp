#include "dialogs.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cstdlib>

namespace {

const char* fltk_input(const char* label, const char* deflt)
{
	return fl_input("%s", deflt, label);
}

int fltk_choice(const char* question, const char* b0, const char* b1, const char* b2)
{
	return fl_choice("%s", b0, b1, b2, question);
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
                       fltk_file_chooser, fltk_dir_chooser, exit_program};

void default_dialogs()
{
	dialogs = {fltk_input, fltk_choice, fltk_alert, fltk_message,
	           fltk_file_chooser, fltk_dir_chooser, exit_program};
}
