/*
 * Moves text between files and textbuf and keeps filename, changed and the label in step with it.
 * Edits reach changed_cb through the buffer's modify callbacks, and loading masks the edits that a
 * load makes itself. New, Open and Exit go through check_save before the text is dropped. Code
 * that sets filename or changed by hand calls the modify callbacks afterwards, so that the label
 * is rebuilt. Saving runs from save_cb through save_path, or from saveas_cb, into save_file.
 */
#include "editor.h"

#include "ide/shell/dialogs.h"
#include "ide/shell/run.h"
#include "ide/shell/shell.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_File_Browser.H>
#include <FL/fl_draw.H>
#include <FL/filename.H>

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

int changed = 0;
int loading = 0;
std::string title;

namespace {

// err is an errno value that the caller saves right after the failed call, before other calls can
// overwrite it.
void alert_file(const char* what, const char* path, int err)
{
	std::string text = std::string("Error ") + what + " file '" + path + "':\n" + std::strerror(err) + ".";
	dialogs.alert(text.c_str());
}

} // namespace

void set_title()
{
	if (filename.empty())
		title = "Untitled";
	else
		title = filename.substr(filename.rfind('/') + 1);
	if (changed)
		title += " (modified)";
	if (!fname_box)
		return;
	// Cut from the left to fit the field: the end of the name and the
	// modified mark matter most.
	std::string shown = title;
	// fl_width() measures in the current font, so the label's font has to be set first.
	fl_font(fname_box->labelfont(), fname_box->labelsize());
	int room = fname_box->w() - 6;
	// The first pass trades four characters for the dots, later passes drop one more each:
	// "abcdefgh" becomes "...efgh", then "...fgh".
	while (shown.size() > 4 && fl_width(shown.c_str()) > room)
		shown = "..." + shown.substr(4);
	fname_box->copy_label(shown.c_str());
	fname_box->tooltip(nullptr);
	fname_box->copy_tooltip(filename.empty() ? "Untitled" : filename.c_str());
	fname_box->redraw();
}

namespace {

// A file written into the open project shows up in its list at once.
void refresh_filelist()
{
	if (!filelist || pname.empty())
		return;
	// The name is copied because load() rebuilds the lines, and a new file can shift the line
	// numbers.
	std::string picked;
	int line = filelist->value();
	if (line > 0 && filelist->text(line))
		picked = filelist->text(line);
	filelist->load(pname.c_str(), fl_numericsort);
	std::string current = filename.substr(filename.rfind('/') + 1);
	std::string in_project = "./" + pname + "/" + current;
	if (filename == in_project)
		picked = current;
	for (int i = 1; i <= filelist->size(); i++)
		if (picked == filelist->text(i))
			filelist->value(i);
}

} // namespace


void changed_cb(int, int inserted, int deleted, int, const char*, void*)
{
	// call_modify_callbacks() reports nothing inserted or deleted, so it refreshes the label
	// without marking the text changed.
	if ((inserted || deleted) && !loading)
		changed = 1;
	set_title();
	if (loading && w)
		w->show_insert_position();
}

int check_save()
{
	if (!changed)
		return 1;
	int r = dialogs.choice("The current file has not been saved.\nWould you like to save it now?",
	                       "Cancel", "Save", "Discard");
	if (r == 1) {
		save_cb();
		// The save can fail or its chooser be cancelled; changed is then still 1 and the caller
		// must keep the text.
		return !changed;
	}
	return r == 2 ? 1 : 0;
}

void load_file(const char* path, int position)
{
	std::string file = path;
	loading = 1;
	int insert = position != -1;
	int r;
	int err = 0;
	if (insert) {
		// changed_cb ignores edits while loading is 1, so an insert has to mark the text itself.
		changed = 1;
		r = textbuf->insertfile(file.c_str(), position);
		err = errno;
	} else {
		// Read into a scratch buffer first, so a file that cannot be read
		// leaves the text, its name and its modified mark as they were.
		Fl_Text_Buffer scratch;
		r = scratch.loadfile(file.c_str());
		err = errno;
		if (!r) {
			changed = 0;
			char* text = scratch.text();
			textbuf->text(text);
			// Fl_Text_Buffer::text() returns a malloc'ed copy that the caller owns.
			free(text);
			filename = file;
		}
	}
	if (r)
		alert_file("reading from", file.c_str(), err);
	loading = 0;
	// Setting the text rebuilt the label while filename still held the old name; this rebuilds it
	// with the new one.
	textbuf->call_modify_callbacks();
}

void save_file(const char* path)
{
	std::string file = path;
	if (textbuf->savefile(file.c_str())) {
		int err = errno;
		alert_file("writing to", file.c_str(), err);
	} else {
		filename = file;
		changed = 0;
		refresh_filelist();
	}
	textbuf->call_modify_callbacks();
}

std::string save_path()
{
	if (filename[0] == '.' || filename[0] == '/')
		return filename;
	if (pname.empty())
		return "./" + filename;
	return "./" + pname + "/" + filename;
}

void new_cb(Fl_Widget*, void*)
{
	if (!check_save())
		return;
	filename.clear();
	textbuf->select(0, textbuf->length());
	textbuf->remove_selection();
	// Removing the text runs changed_cb, which sets changed, so the reset has to come after it.
	changed = 0;
	textbuf->call_modify_callbacks();
}

void open_cb(Fl_Widget*, void*)
{
	if (!check_save())
		return;
	const char* newfile = dialogs.file_chooser("Open File?", "*", filename.c_str());
	if (newfile)
		load_file(newfile, -1);
}

void insert_cb(Fl_Widget*, void*)
{
	const char* newfile = dialogs.file_chooser("Insert File?", "*", filename.c_str());
	if (newfile)
		load_file(newfile, w->insert_position());
}

void save_cb(Fl_Widget*, void*)
{
	if (filename.empty()) {
		saveas_cb();
		return;
	}
	save_file(save_path().c_str());
}

void saveas_cb(Fl_Widget*, void*)
{
	const char* newfile = dialogs.save_chooser("Save File As?", "*", filename.c_str());
	if (newfile)
		save_file(newfile);
}

void view_cb(Fl_Widget*, void*)
{
}

void close_cb(Fl_Widget* wd, void* v)
{
	quit_cb(wd, v);
}

void quit_cb(Fl_Widget*, void*)
{
	// The question comes before the tool is stopped, so Cancel leaves the tool running.
	if (changed && !check_save())
		return;
	// A running tool ends with the environment.
	if (tool_running()) {
		stop_tool();
		wait_for_tool();
	}
	dialogs.end_program(0);
}

void cut_cb(Fl_Widget*, void*)
{
	Fl_Text_Editor::kf_cut(0, w);
}

void copy_cb(Fl_Widget*, void*)
{
	Fl_Text_Editor::kf_copy(0, w);
}

void paste_cb(Fl_Widget*, void*)
{
	Fl_Text_Editor::kf_paste(0, w);
}

void delete_cb(Fl_Widget*, void*)
{
	textbuf->remove_selection();
}
