// The main window "QUILBOR": tool bar with menus and tool buttons, the
// project panel, the source editor and the output pane; the project
// commands of the Project menu and the file list.
#pragma once

#include <string>

class Fl_Widget;
class Fl_Tile;
struct Fl_Menu_Item;

// The menu table of the main window (labels and shortcuts as shown).
extern Fl_Menu_Item menutable[];

// The tile that holds the project panel, the editor and the output pane.
extern Fl_Tile* tile;

// Makes the main window, its panes, the hidden option, Replace and View
// Text windows, and the text buffers; reads the settings.  Does not show
// anything.
void make_window();

// New Project: asks for a name and shows it as the project label.
void prjname_cb(Fl_Widget*, void*);
// Open Project: chooses a directory, starting in the working directory
// (where the projects are); its last path component becomes the project
// name and its files (relative to the working directory) the list.  Typed
// text is asked about first; Cancel changes nothing.
void prjopen_cb(Fl_Widget*, void*);
// A file picked in the file list is loaded into the editor; the file name
// keeps its project ("./project/file"), so it is saved where it came from.
void brw_cb(Fl_Widget*, void*);
// Project > View Log: the log file in the View Text window.
void viewlog_cb(Fl_Widget*, void*);

// The text size of the editor, output pane, file list and View Text
// window: set, one step larger, one step smaller (remembered).
void set_text_size(int size);
void larger_text_cb(Fl_Widget*, void*);
void smaller_text_cb(Fl_Widget*, void*);
// Options > Simulation Time Limit: asks for the seconds.
void simlimit_cb(Fl_Widget*, void*);

// A line of the output pane that begins "file:line:" (a compiler message)
// opens that file in the editor at that line.  False when the line has no
// such beginning or the file cannot be read.
bool open_message_line(const std::string& line);

// Shows whether a tool runs: busy cursor, Stop active, tool buttons not.
void show_busy(bool running);
