// The option dialogs: Schedule Options (unit counts), Pipeline Options
// (functions to pipeline, asked from the engine), Optimize Options, the task
// choice window and View Options (which net, text or diagram).
#pragma once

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

// Schedule Options field callbacks: the field's text as an integer (leading
// digits; none give 0) becomes NOADD, NOSUB or NOMUL.
void scadd_cb(Fl_Widget*, void*);
void scsub_cb(Fl_Widget*, void*);
void scmul_cb(Fl_Widget*, void*);

// Options menu items.
void schedop_cb(Fl_Widget*, void*);
void pipeop_cb(Fl_Widget*, void*);
void optop_cb(Fl_Widget*, void*);

// Builds the Pipeline Options window wpipe from the engine's "funcs".
void createpipeoptions();

// The "View" tool button: the task choice window when the design has tasks,
// then View Options.
void wview_cb(Fl_Widget*, void*);
