// Globals of the environment quilbor.
//
// The main window, its panes, the option dialogs and the view windows are
// made once at start-up (make_window, mainwin.h) and live for the whole run;
// the option values below are set by the option dialogs and read by the tool
// flow and by the net viewer.  Every pointer is null until make_window ran.
//
// What the net viewer (ide/viewer) uses from here: the View Text window
// `wtext` with its buffer `textbuf2`, the output pane `outwin`/`textbuf1`,
// the view choices `datav`, `localv`, `globalv`, `textv`, `diagv`, the task
// choice `tchoice` with the task list `tsk_start`, and `VIEWTST`.  The
// "View" button of View Options calls `viewtd_cb`, which the viewer defines.
#pragma once

#include <string>

#include "common/records.h"

class Fl_Widget;
class Fl_Window;
class Fl_Double_Window;
class Fl_Text_Buffer;
class Fl_Text_Editor;
class Fl_Text_Display;
class Fl_Box;
class Fl_File_Browser;
class Fl_Button;
class Fl_Check_Button;
class Fl_Round_Button;
class Fl_Input;

// Text buffers: the source being edited (editor `w`), the output pane
// `outwin`, the View Text window `wtext`.
extern Fl_Text_Buffer* textbuf;
extern Fl_Text_Buffer* textbuf1;
extern Fl_Text_Buffer* textbuf2;

// The current project's name (Open Project) and the current file: the bare
// name picked in the project's file list, or a path from the editor's file
// commands.
extern std::string pname;
extern std::string filename;

// Main window and its panes.
extern Fl_Double_Window* mainwin;
extern Fl_Box* box;               // project name in the project panel
extern Fl_Box* box_;              // the "files" heading
extern Fl_File_Browser* filelist; // the project's files
extern Fl_Text_Editor* w;         // the source editor
extern Fl_Text_Display* outwin;   // the output pane
extern Fl_Button* b1;             // "Compi"
extern Fl_Button* b2;             // "Simul"
extern Fl_Button* b3;             // "Sched"
extern Fl_Button* b4;             // "Synth"
extern Fl_Button* b5;             // "View"
extern Fl_Button* b6;             // "Map"
extern Fl_Button* bstop;          // "Stop": ends the running tool
extern Fl_Box* fname_box;         // the current file's name, " (modified)"

// The text size of the editor, the output pane, the file list and the View
// Text window (a setting kept between runs, 14 by default).
extern int text_size;

// Dialog windows: Schedule Options, Optimize Options, View Options, the
// View Text window (all made hidden at start-up), and the Pipeline Options
// and task choice windows (made when first needed; null before).
extern Fl_Window* wschd;
extern Fl_Window* wopti;
extern Fl_Window* wview;
extern Fl_Window* wtext;
extern Fl_Window* wpipe;
extern Fl_Window* wtask;

// Option values.
extern int NOADD, NOSUB, NOMUL;    // unit counts for the engine command
extern int pipeline;               // 1: pass the checked functions with -P
extern Fl_Check_Button* optchoice; // "optimize" of Optimize Options: pass -opt when checked
extern int VIEWTST;                // 1 while wtask matches the tasks file
extern int datav, localv, globalv; // net to view (at most one is 1)
extern int textv, diagv;           // view as text or as a diagram

// The function list (one record per line of "funcs", the whole line) with
// its check buttons pchoice[1..99], and the task list (one record per line
// of "tasks", the name without its newline) with its radio buttons
// tchoice[1..99]; tchoice[0] is the main module.
extern addlist* fun_start;
extern addlist* fun_last;
extern addlist* tsk_start;
extern addlist* tsk_last;
extern Fl_Check_Button* pchoice[100];
extern Fl_Check_Button* tchoice[100];

// The "View" button of View Options: shows the chosen net as text in wtext
// or draws the global control net.  Defined by the net viewer.
void viewtd_cb(Fl_Widget*, void*);
