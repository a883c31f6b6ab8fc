// The main window "QUILBOR": tool bar with menus and tool buttons, the
// project panel, the source editor and the output pane; the project
// commands of the Project menu and the file list.
#pragma once

class Fl_Widget;
struct Fl_Menu_Item;

// The menu table of the main window (labels and shortcuts as shown).
extern Fl_Menu_Item menutable[];

// Makes the main window, its panes, the hidden option, Replace and View
// Text windows, and the text buffers.  Does not show anything.
void make_window();

// New Project: asks for a name and shows it as the project label.
void prjname_cb(Fl_Widget*, void*);
// Open Project: chooses a directory; its last path component becomes the
// project name and its files (relative to the working directory) the list.
void prjopen_cb(Fl_Widget*, void*);
// A file picked in the file list is loaded into the editor.
void brw_cb(Fl_Widget*, void*);
