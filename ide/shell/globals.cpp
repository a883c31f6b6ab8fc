/*
 * Defines the variables that the shell and the editor share; the main window's buffers and widgets
 * stay null until make_window creates them.
 */
#include "shell.h"

Fl_Text_Buffer* textbuf = nullptr;
Fl_Text_Buffer* textbuf1 = nullptr;
Fl_Text_Buffer* textbuf2 = nullptr;

// Empty until a project is opened; save_path then leaves out the project folder.
std::string pname;
// Empty for untitled text, which makes save_cb ask for a name.
std::string filename;

Fl_Double_Window* mainwin = nullptr;
Fl_Box* box = nullptr;
Fl_Box* box_ = nullptr;
Fl_File_Browser* filelist = nullptr;
Fl_Text_Editor* w = nullptr;
Fl_Text_Display* outwin = nullptr;
Fl_Button* b1 = nullptr;
Fl_Button* b2 = nullptr;
Fl_Button* b3 = nullptr;
Fl_Button* b4 = nullptr;
Fl_Button* b5 = nullptr;
Fl_Button* b6 = nullptr;
Fl_Button* bstop = nullptr;
Fl_Box* fname_box = nullptr;
int text_size = 14;

Fl_Window* wschd = nullptr;
Fl_Window* wopti = nullptr;
Fl_Window* wview = nullptr;
Fl_Window* wtext = nullptr;
Fl_Window* wpipe = nullptr;
Fl_Window* wtask = nullptr;

int NOADD = 0, NOSUB = 0, NOMUL = 0;
int pipeline = 0;
Fl_Check_Button* optchoice = nullptr;
int VIEWTST = 0;
int datav = 0, localv = 0, globalv = 0;
int textv = 0, diagv = 0;

addlist* fun_start = nullptr;
addlist* fun_last = nullptr;
addlist* tsk_start = nullptr;
addlist* tsk_last = nullptr;
Fl_Check_Button* pchoice[100] = {};
Fl_Check_Button* tchoice[100] = {};
