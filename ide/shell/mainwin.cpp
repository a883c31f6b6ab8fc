#include "mainwin.h"

#include "dialogs.h"
#include "logo.xpm.h"
#include "options.h"
#include "run.h"
#include "settings.h"
#include "shell.h"
#include "toolflow.h"
#include "ide/editor/editor.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Tile.H>
#include <FL/filename.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

Fl_Menu_Item menutable[] = {
	{"&Project", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"&New Project", 0, prjname_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Open Project...", FL_CTRL + 'o', prjopen_cb, nullptr, 0, 0, 0, 0, 0},
	{"View &Log", FL_CTRL + 'l', viewlog_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"New &View", FL_ALT + 'v', view_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Close View", FL_CTRL + 'w', close_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"E&xit", FL_CTRL + 'q', quit_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

	{"&File", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"&New File", 0, new_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Open File...", FL_CTRL + FL_SHIFT + 'o', open_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Insert File...", FL_CTRL + 'i', insert_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"&Save File", FL_CTRL + 's', save_cb, nullptr, 0, 0, 0, 0, 0},
	{"Save File &As...", FL_CTRL + FL_SHIFT + 's', saveas_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"New &View", FL_ALT + 'v', view_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Close View", FL_CTRL + 'w', close_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"E&xit", FL_CTRL + 'q', quit_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

	{"&Edit", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"Cu&t", FL_CTRL + 'x', cut_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Copy", FL_CTRL + 'c', copy_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Paste", FL_CTRL + 'v', paste_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Delete", 0, delete_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

	{"&Search", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"&Find...", FL_CTRL + 'f', find_cb, nullptr, 0, 0, 0, 0, 0},
	{"F&ind Again", FL_CTRL + 'g', find2_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Replace...", FL_CTRL + 'r', replace_cb, nullptr, 0, 0, 0, 0, 0},
	{"Re&place Again", FL_CTRL + 't', replace2_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

	{"&Options", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"&Schedule...", 0, schedop_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Pipeline...", 0, pipeop_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Optimize...", 0, optop_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"&Larger Text", FL_CTRL + '=', larger_text_cb, nullptr, 0, 0, 0, 0, 0},
	{"S&maller Text", FL_CTRL + '-', smaller_text_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"Simulation &Time Limit...", 0, simlimit_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

Fl_Tile* tile = nullptr;

namespace {

// The main window: Escape ends a running tool and never closes the
// window; Ctrl and the keypad's or the main keyboard's plus/minus change
// the text size.
class main_window : public Fl_Double_Window {
public:
	main_window(int W, int H, const char* L) : Fl_Double_Window(W, H, L) {}
	int handle(int event) override
	{
		if (event == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
			stop_tool();
			return 1;
		}
		if (event == FL_SHORTCUT && Fl::event_state(FL_CTRL)) {
			int key = Fl::event_key();
			const char* text = Fl::event_text();
			if (key == FL_KP + '+' || (text && text[0] == '+')) {
				larger_text_cb(nullptr, nullptr);
				return 1;
			}
			if (key == FL_KP + '-') {
				smaller_text_cb(nullptr, nullptr);
				return 1;
			}
		}
		return Fl_Double_Window::handle(event);
	}
};

// The tile of the panes: a resize keeps the panel's width and gives the
// room to the editor and the output pane in the proportion the splitter
// sets.  (FLTK's tile moves only the edges beyond its resizable box, which
// must span the splitter's travel.)
class pane_tile : public Fl_Tile {
public:
	pane_tile(int X, int Y, int W, int H) : Fl_Tile(X, Y, W, H) {}
	Fl_Widget* panel = nullptr;
	Fl_Widget* limits = nullptr;
	void resize(int X, int Y, int W, int H) override
	{
		if (!panel || !::w || !outwin || !limits || h() <= 0) {
			Fl_Tile::resize(X, Y, W, H);
			return;
		}
		int pw = std::min(panel->w(), std::max(20, W - 60));
		double share = static_cast<double>(::w->h()) / h();
		int eh = std::clamp(static_cast<int>(share * H + 0.5), std::min(30, H), std::max(0, H - 30));
		Fl_Widget::resize(X, Y, W, H);
		panel->resize(X, Y, pw, H);
		::w->resize(X + pw, Y, W - pw, eh);
		outwin->resize(X + pw, Y + eh, W - pw, H - eh);
		limits->resize(X + pw + 60, Y + 60, std::max(1, W - pw - 100), std::max(1, H - 100));
	}
};

// The output pane: a click on a "file:line:" message opens the file there.
class output_pane : public Fl_Text_Display {
public:
	output_pane(int X, int Y, int W, int H) : Fl_Text_Display(X, Y, W, H) {}
	int handle(int event) override
	{
		int r = Fl_Text_Display::handle(event);
		if (event == FL_RELEASE && Fl::event_button() == FL_LEFT_MOUSE && Fl::event_is_click()
		    && buffer()) {
			int pos = xy_to_position(Fl::event_x(), Fl::event_y());
			int start = buffer()->line_start(pos);
			int end = buffer()->line_end(pos);
			char* text = buffer()->text_range(start, end);
			std::string line = text ? text : "";
			free(text);
			if (open_message_line(line))
				return 1;
		}
		return r;
	}
};

Fl_Button* tool_button(int x, const char* label, Fl_Callback* cb)
{
	Fl_Button* b = new Fl_Button(x, 30, 51, 18, label);
	b->labelsize(13);
	if (cb)
		b->callback(cb);
	return b;
}

Fl_Text_Display* textview = nullptr;

void make_text_window()
{
	wtext = new Fl_Double_Window(640, 480, "View Text");
	textview = new Fl_Text_Display(0, 0, 640, 480);
	textview->textfont(FL_COURIER);
	textview->textsize(text_size);
	textview->buffer(textbuf2);
	wtext->resizable(textview);
	wtext->end();
}

// Closing the main window is Exit; Escape only ends a running tool.
void main_cb(Fl_Widget* wd, void* v)
{
	if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
		stop_tool();
		return;
	}
	quit_cb(wd, v);
}

bool is_directory(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void make_window()
{
	// Text is measured (the file name field) before anything is shown.
	fl_open_display();
	load_settings();
	textbuf = new Fl_Text_Buffer();
	textbuf1 = new Fl_Text_Buffer();
	textbuf2 = new Fl_Text_Buffer();
	Fl::set_color(FL_BACKGROUND_COLOR, 192, 192, 192);
	// Dialogs, choosers and messages: a readable size.
	FL_NORMAL_SIZE = 13;
	Fl_Window::default_xclass("quilbor");
	tool_busy_hook = show_busy;

	mainwin = new main_window(630, 430, "QUILBOR");
	mainwin->xclass("quilbor");
	// Closing the window is Exit: unsaved text is asked about first.
	mainwin->callback(main_cb);

	// The tool bar keeps its height and its buttons their size; a wider
	// window widens the file name field.
	Fl_Group* bar = new Fl_Group(0, 0, 630, 52);
	Fl_Box* toolbar = new Fl_Box(FL_DOWN_BOX, 0, 0, 630, 52, nullptr);
	toolbar->color(49);
	Fl_Pixmap* logo = new Fl_Pixmap(quilbor_logo_xpm);
	Fl_Image* greyed = logo->copy();
	greyed->inactive();
	toolbar->image(logo);
	toolbar->deimage(greyed);
	toolbar->align(FL_ALIGN_TOP_RIGHT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);

	Fl_Menu_Bar* menubar = new Fl_Menu_Bar(5, 3, 305, 20);
	menubar->box(FL_NO_BOX);
	menubar->textsize(13);
	menubar->menu(menutable);

	new Fl_Box(FL_ENGRAVED_FRAME, 4, 24, 508, 2, nullptr);
	new Fl_Box(FL_ENGRAVED_FRAME, 355, 27, 2, 21, nullptr);

	b1 = tool_button(7, "Compi", comp_cb);
	b2 = tool_button(65, "Simul", sim_cb);
	b3 = tool_button(123, "Sched", sched_cb);
	b4 = tool_button(181, "Synth", synth_cb);
	b5 = tool_button(239, "View", wview_cb);
	b6 = tool_button(297, "Map", nullptr);
	bstop = tool_button(363, "Stop", stop_cb);
	bstop->tooltip("Ends the running tool (Escape)");
	bstop->deactivate();

	// The file name: a flat box repaints all of itself, so a shorter name
	// leaves nothing of a longer one; the name is cut to fit.
	fname_box = new Fl_Box(FL_FLAT_BOX, 315, 4, 200, 18, nullptr);
	fname_box->color(49);
	fname_box->labelsize(12);
	fname_box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
	// The room of a wider window goes right of the buttons (a group
	// stretches every child that reaches into its resizable's columns).
	Fl_Box* room = new Fl_Box(420, 26, 95, 26);
	room->box(FL_NO_BOX);
	room->clear_visible();
	bar->resizable(room);
	bar->end();

	pane_tile* panes = new pane_tile(0, 52, 630, 378);
	tile = panes;

	Fl_Group* panel = new Fl_Group(0, 52, 100, 378);
	panel->box(FL_DOWN_BOX);
	panel->color(49);
	box = new Fl_Box(1, 52, 99, 29, "Project");
	box->box(FL_NO_BOX);
	box->labelsize(13);
	new Fl_Box(FL_ENGRAVED_FRAME, 2, 78, 96, 2, nullptr);
	box_ = new Fl_Box(1, 81, 99, 25, "files");
	box_->labelsize(13);
	filelist = new Fl_File_Browser(0, 105, 100, 271);
	filelist->type(FL_HOLD_BROWSER);
	filelist->callback(brw_cb);
	filelist->textsize(text_size);
	panel->resizable(filelist);
	panel->end();

	w = new Fl_Text_Editor(100, 52, 530, 272);
	w->box(FL_DOWN_BOX);
	w->color(255);
	w->textfont(FL_COURIER);
	w->textsize(text_size);
	w->buffer(textbuf);

	outwin = new output_pane(100, 324, 530, 106);
	outwin->box(FL_DOWN_BOX);
	outwin->textfont(FL_COURIER);
	outwin->textsize(text_size);
	outwin->color(49);
	outwin->buffer(textbuf1);
	outwin->tooltip("Click a \"file:line:\" message to open the file there");

	// The tile's resizable is an invisible box: the space a resize gives
	// goes to the editor and the output pane (the panel keeps its width),
	// and the borders are dragged within it, so no pane vanishes.  (FLTK's
	// tile never moves its resizable, so it must not be a pane.)
	Fl_Box* limits = new Fl_Box(160, 52 + 60, 630 - 160 - 40, 378 - 60 - 40);
	limits->box(FL_NO_BOX);
	limits->clear_visible();
	tile->resizable(limits);
	panes->panel = panel;
	panes->limits = limits;
	tile->end();
	mainwin->resizable(tile);
	mainwin->end();

	make_editor_state();
	make_option_windows();
	make_text_window();
}

void show_busy(bool running)
{
	Fl_Button* tools[] = {b1, b2, b3, b4, b5};
	for (Fl_Button* b : tools) {
		if (!b)
			continue;
		if (running)
			b->deactivate();
		else
			b->activate();
	}
	if (bstop) {
		if (running)
			bstop->activate();
		else
			bstop->deactivate();
	}
	if (mainwin && mainwin->shown())
		mainwin->cursor(running ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
}

void prjname_cb(Fl_Widget*, void*)
{
	const char* name = dialogs.input("Project name:", "");
	if (!name)
		return;
	box->copy_label(name);
	box->show();
	box->redraw();
}

void prjopen_cb(Fl_Widget*, void*)
{
	if (!check_save())
		return;
	// The chooser starts in the folder of the projects with no name typed.
	char cwd[4096];
	std::string start = getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : "./";
	const char* dir = dialogs.dir_chooser("Open Project?", start.c_str());
	if (!dir)
		return;
	std::string path = dir;
	// A chooser may end the path with '/'; the name is the last component.
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	std::string name = path.substr(path.rfind('/') + 1);
	if (name.empty() || name == "." || name == ".." || !is_directory(name)) {
		std::string text = "'" + path + "' is no project: a project is a folder directly "
		                   "in the working directory.";
		dialogs.alert(text.c_str());
		return;
	}
	if (name != pname) {
		// The text of the old project's file was saved or discarded above;
		// the editor starts empty in the new one.
		loading = 1;
		textbuf->text("");
		loading = 0;
		filename.clear();
		changed = 0;
		textbuf->call_modify_callbacks();
	}
	pname = name;
	box->copy_label(pname.c_str());
	box->tooltip(box->label());
	box->show();
	box->redraw();
	filelist->load(pname.c_str(), fl_numericsort);
}

void brw_cb(Fl_Widget*, void*)
{
	int line = filelist->value();
	if (line <= 0)
		return;
	const char* text = filelist->text(line);
	// Directories ("../", "sub/") are listed too; they are not sources.
	if (!text || !*text || text[std::strlen(text) - 1] == '/' || !check_save())
		return;
	std::string path = "./" + pname + "/" + text;
	load_file(path.c_str(), -1);
}

void viewlog_cb(Fl_Widget*, void*)
{
	std::string log = log_path();
	if (!file_exists(log)) {
		std::string text = "No log yet (" + log + "): it holds what the tools print while they run.";
		dialogs.message(text.c_str());
		return;
	}
	textbuf2->loadfile(log.c_str());
	std::string t = "Log " + log;
	wtext->copy_label(t.c_str());
	wtext->show();
	if (textview)
		textview->scroll(textbuf2->count_lines(0, textbuf2->length()), 0);
}

void set_text_size(int size)
{
	if (size < MIN_TEXT_SIZE)
		size = MIN_TEXT_SIZE;
	if (size > MAX_TEXT_SIZE)
		size = MAX_TEXT_SIZE;
	text_size = size;
	w->textsize(size);
	outwin->textsize(size);
	filelist->textsize(size);
	if (textview)
		textview->textsize(size);
	// The displays measure their lines again at the new size.
	Fl_Text_Display* displays[] = {w, outwin, textview};
	for (Fl_Text_Display* d : displays) {
		if (!d)
			continue;
		d->resize(d->x(), d->y(), d->w(), d->h());
		d->redraw();
	}
	filelist->redraw();
	save_settings();
}

void larger_text_cb(Fl_Widget*, void*)
{
	set_text_size(text_size + 2);
}

void smaller_text_cb(Fl_Widget*, void*)
{
	set_text_size(text_size - 2);
}

void simlimit_cb(Fl_Widget*, void*)
{
	std::string now = std::to_string(sim_limit);
	const char* answer = dialogs.input("Simulation time limit in seconds:", now.c_str());
	if (!answer)
		return;
	char* end = nullptr;
	long v = std::strtol(answer, &end, 10);
	while (end && *end == ' ')
		end++;
	if (end == answer || (end && *end) || v < 1 || v > MAX_SIM_LIMIT) {
		std::string text = std::string("The time limit must be a whole number of seconds from 1 to ")
		                   + std::to_string(MAX_SIM_LIMIT) + ", not '" + answer + "'.";
		dialogs.alert(text.c_str());
		return;
	}
	sim_limit = static_cast<int>(v);
	save_settings();
}

bool open_message_line(const std::string& line)
{
	// "path:N:" with a path of no blanks and N digits.
	size_t colon = line.find(':');
	while (colon != std::string::npos && colon > 0) {
		size_t digits = colon + 1;
		size_t end = digits;
		while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
			end++;
		if (end > digits && end < line.size() && line[end] == ':' && end - digits < 9) {
			std::string path = line.substr(0, colon);
			if (path.find_first_of(" \t") != std::string::npos)
				return false;
			int number = std::atoi(line.substr(digits, end - digits).c_str());
			if (!file_exists(path) || is_directory(path))
				return false;
			std::string same = filename;
			bool open = same == path;
			if (!open) {
				if (!check_save())
					return true;
				load_file(path.c_str(), -1);
				if (filename != path)
					return false;
			}
			int pos = textbuf->skip_lines(0, number > 1 ? number - 1 : 0);
			w->insert_position(pos);
			textbuf->select(pos, textbuf->line_end(pos));
			w->show_insert_position();
			w->take_focus();
			return true;
		}
		colon = line.find(':', colon + 1);
	}
	return false;
}
