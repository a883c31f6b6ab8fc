/*
 * Finds and replaces text in textbuf, starting from the insert position of the editor w. Find and
 * Find Again share searchstr, while the Replace commands read the fields of the dialog that
 * make_editor_state builds. A successful search leaves the insert position after its match or its
 * replacement, so the next one goes on from there. A search ends at the end of the text and does
 * not wrap round.
 */
#include "editor.h"

#include "ide/shell/dialogs.h"
#include "ide/shell/shell.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>

std::string searchstr;
Fl_Window* replace_dlg = nullptr;
Fl_Input* replace_find = nullptr;
Fl_Input* replace_with = nullptr;

namespace {

void not_found(const char* what)
{
	std::string text = std::string("No occurrences of '") + what + "' found!";
	dialogs.alert(text.c_str());
}

// Searches forward from the insert position, ignoring case; the position
// found, or -1.
int search_from_insert(const char* what)
{
	int pos = w->insert_position();
	int found = 0;
	if (textbuf->search_forward(pos, what, &found, 0))
		return found;
	return -1;
}

// Replaces len characters at pos with rep.
void replace_at(int pos, int len, const char* rep)
{
	textbuf->select(pos, pos + len);
	textbuf->remove_selection();
	textbuf->insert(pos, rep);
}

// Selects pos..end and puts the insert position at its end, in view.
void select_found(int pos, int end)
{
	textbuf->select(pos, end);
	w->insert_position(end);
	w->show_insert_position();
}

// The Find and Replace texts of the Replace dialog.  With an empty Find
// the dialog stays up and the answer is false; else the dialog closes.
bool take_replace_fields(std::string& find, std::string& rep)
{
	find = replace_find->value();
	rep = replace_with->value();
	if (find.empty()) {
		// The dialog may be hidden here, since Replace Again in the menu calls replace2_cb
		// directly.
		replace_dlg->show();
		return false;
	}
	replace_dlg->hide();
	return true;
}

} // namespace

void make_editor_state()
{
	// Widgets made between this constructor and end() become children of the dialog.
	replace_dlg = new Fl_Window(300, 105, "Replace");
	replace_find = new Fl_Input(80, 10, 210, 25, "Find:");
	replace_find->align(FL_ALIGN_LEFT);
	replace_with = new Fl_Input(80, 40, 210, 25, "Replace:");
	replace_with->align(FL_ALIGN_LEFT);
	Fl_Button* all = new Fl_Button(10, 70, 90, 25, "Replace All");
	all->callback(replall_cb);
	Fl_Return_Button* next = new Fl_Return_Button(105, 70, 120, 25, "Replace Next");
	next->callback(replace2_cb);
	Fl_Button* cancel = new Fl_Button(230, 70, 60, 25, "Cancel");
	cancel->callback(replcan_cb);
	replace_dlg->end();
	replace_dlg->set_non_modal();
	textbuf->add_modify_callback(changed_cb, w);
	// Registering the callback does not run it, so the first label is set here.
	set_title();
}

void find_cb(Fl_Widget*, void*)
{
	const char* val = dialogs.input("Search String:", searchstr.c_str());
	if (!val)
		return;
	searchstr = val;
	find2_cb();
}

void find2_cb(Fl_Widget*, void*)
{
	if (searchstr.empty()) {
		// find_cb calls back here with the answer, so an empty string asks again until text is
		// given or the input is cancelled.
		find_cb();
		return;
	}
	int pos = search_from_insert(searchstr.c_str());
	if (pos < 0) {
		not_found(searchstr.c_str());
		return;
	}
	select_found(pos, pos + static_cast<int>(searchstr.size()));
}

void replace_cb(Fl_Widget*, void*)
{
	replace_dlg->show();
}

void replace2_cb(Fl_Widget*, void*)
{
	std::string find, rep;
	if (!take_replace_fields(find, rep))
		return;
	int pos = search_from_insert(find.c_str());
	if (pos < 0) {
		not_found(find.c_str());
		return;
	}
	replace_at(pos, static_cast<int>(find.size()), rep.c_str());
	select_found(pos, pos + static_cast<int>(rep.size()));
}

void replall_cb(Fl_Widget*, void*)
{
	std::string find, rep;
	if (!take_replace_fields(find, rep))
		return;
	// Starts at the top so that matches before the insert position are replaced too.
	w->insert_position(0);
	int times = 0;
	for (;;) {
		int pos = search_from_insert(find.c_str());
		if (pos < 0)
			break;
		replace_at(pos, static_cast<int>(find.size()), rep.c_str());
		// Going on after the inserted text keeps a replacement that contains the find text from
		// matching for ever: with "a" replaced by "aa" at 0, the next search starts at 2.
		w->insert_position(pos + static_cast<int>(rep.size()));
		w->show_insert_position();
		times++;
	}
	if (times) {
		std::string text = "Replaced " + std::to_string(times) + " occurrences.";
		dialogs.message(text.c_str());
	} else {
		not_found(find.c_str());
	}
}

void replcan_cb(Fl_Widget*, void*)
{
	replace_dlg->hide();
}
