#include "mainwin.h"

#include "dialogs.h"
#include "logo.xpm.h"
#include "options.h"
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

#include <cstring>
#include <string>

Fl_Menu_Item menutable[] = {
	{"&Project", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"&New Project", 0, prjname_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Open Project...", FL_CTRL + 'o', prjopen_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"New &View", FL_ALT + 'v', view_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Close View", FL_CTRL + 'w', close_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
	{"E&xit", FL_CTRL + 'q', quit_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

	{"&File", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
	{"&New File", 0, new_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Open File...", FL_CTRL + 'o', open_cb, nullptr, 0, 0, 0, 0, 0},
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
	{"&Schedule", FL_CTRL + 'f', schedop_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Pipeline", FL_CTRL + 'g', pipeop_cb, nullptr, 0, 0, 0, 0, 0},
	{"&Optimize", FL_CTRL + 'r', optop_cb, nullptr, 0, 0, 0, 0, 0},
	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

	{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

namespace {

Fl_Button* tool_button(int x, const char* label, Fl_Callback* cb)
{
	Fl_Button* b = new Fl_Button(x, 30, 51, 18, label);
	b->labelsize(13);
	if (cb)
		b->callback(cb);
	return b;
}

void make_text_window()
{
	wtext = new Fl_Double_Window(640, 480, "View Text");
	Fl_Text_Display* view = new Fl_Text_Display(0, 0, 640, 480);
	view->textfont(FL_COURIER);
	view->textsize(13);
	view->buffer(textbuf2);
	wtext->resizable(view);
	wtext->end();
}

} // namespace

void make_window()
{
	textbuf = new Fl_Text_Buffer();
	textbuf1 = new Fl_Text_Buffer();
	textbuf2 = new Fl_Text_Buffer();
	Fl::set_color(FL_BACKGROUND_COLOR, 192, 192, 192);
	FL_NORMAL_SIZE = 8;

	mainwin = new Fl_Double_Window(630, 430, "QUILBOR");
	// Closing the window is Exit: unsaved text is asked about first.
	mainwin->callback(quit_cb);

	Fl_Box* toolbar = new Fl_Box(FL_DOWN_BOX, 0, 0, 635, 52, nullptr);
	toolbar->color(49);
	Fl_Pixmap* logo = new Fl_Pixmap(quilbor_logo_xpm);
	Fl_Image* greyed = logo->copy();
	greyed->inactive();
	toolbar->image(logo);
	toolbar->deimage(greyed);
	toolbar->align(FL_ALIGN_TOP_RIGHT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);

	Fl_Menu_Bar* menubar = new Fl_Menu_Bar(5, 3, 600, 20);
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

	Fl_Tile* tile = new Fl_Tile(0, 52, 630, 378);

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
	panel->end();

	Fl_Box* editbg = new Fl_Box(FL_DOWN_BOX, 100, 52, 530, 272, nullptr);
	editbg->color(255);
	w = new Fl_Text_Editor(100, 52, 530, 272);
	w->textfont(FL_COURIER);
	w->textsize(14);
	w->buffer(textbuf);
	w->labelsize(12);
	w->align(FL_ALIGN_TOP_RIGHT);

	Fl_Box* outbg = new Fl_Box(FL_DOWN_BOX, 100, 324, 530, 106, nullptr);
	outbg->color(49);
	outwin = new Fl_Text_Display(100, 324, 530, 106);
	outwin->textfont(FL_COURIER);
	outwin->color(49);
	outwin->buffer(textbuf1);

	tile->end();
	tile->resizable(outwin);
	mainwin->resizable(tile);
	mainwin->end();

	make_editor_state();
	make_option_windows();
	make_text_window();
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
	box->hide();
	const char* dir = dialogs.dir_chooser("Open Project?", filename.c_str());
	if (!dir)
		return;
	std::string path = dir;
	// A chooser may end the path with '/'; the name is the last component.
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	pname = path.substr(path.rfind('/') + 1);
	box->copy_label(pname.c_str());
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
	std::string picked = text;
	std::string path = "./" + pname + "/" + picked;
	load_file(path.c_str(), -1);
	// The list gives the bare name; Save puts the project in front again.
	if (filename == path) {
		filename = picked;
		set_title();
	}
}
