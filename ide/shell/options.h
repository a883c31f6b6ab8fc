// The option dialogs: Schedule Options (unit counts), Pipeline Options
// (functions to pipeline, asked from the engine), Optimize Options, the task
// choice window and View Options (which net, text or diagram).
#pragma once

#include <functional>

class Fl_Widget;
class Fl_Input;
class Fl_Round_Button;

// Schedule Options fields and the View Options choices.
extern Fl_Input* noadd_in;
extern Fl_Input* nosub_in;
extern Fl_Input* nomul_in;
extern Fl_Round_Button* vdata;
extern Fl_Round_Button* vlocal;
extern Fl_Round_Button* vglobal;
extern Fl_Round_Button* vtext;
extern Fl_Round_Button* vdiag;

// Makes the hidden windows wschd, wopti and wview.
void make_option_windows();

// Schedule Options field callbacks: Enter in a field is OK, which takes the
// three counts when each is a whole number from 1 to 10 and otherwise names
// the first wrong one in an alert, keeping the dialog.  Cancel puts back
// what the next run uses; opening the dialog shows it.
void scadd_cb(Fl_Widget*, void*);
void scsub_cb(Fl_Widget*, void*);
void scmul_cb(Fl_Widget*, void*);

// Options menu items.
void schedop_cb(Fl_Widget*, void*);
void pipeop_cb(Fl_Widget*, void*);
void optop_cb(Fl_Widget*, void*);

// Asks the engine (in the background) for the functions the design calls,
// then builds the Pipeline Options window wpipe from its "funcs" and runs
// then.  False when nothing was started (a tool runs, or no dat).
bool createpipeoptions(std::function<void()> then);

// The "View" tool button: the task choice window when the design has tasks,
// then View Options.
void wview_cb(Fl_Widget*, void*);
