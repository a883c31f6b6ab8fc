// The source editor: the text state of the editor pane `w` and the commands
// of the File, Edit and Search menus (the file commands also sit in the
// Project menu).  The editor shows `textbuf`; `filename` (shell.h) is the
// current file.
#pragma once

#include <string>

class Fl_Widget;
class Fl_Window;
class Fl_Input;

extern int changed;         // 1: the text holds changes not yet saved
extern int loading;         // 1 while a file is read into the buffer
extern std::string title;   // the editor's label: file name, " (modified)"

// Search state: the last search string and the non-modal Replace dialog.
extern std::string searchstr;
extern Fl_Window* replace_dlg;
extern Fl_Input* replace_find;
extern Fl_Input* replace_with;

// Makes the Replace dialog (hidden) and registers changed_cb with textbuf;
// the main window calls it once the editor `w` exists.
void make_editor_state();

// Modify callback of textbuf: typing marks the text changed; the editor's
// label is rebuilt.
void changed_cb(int pos, int inserted, int deleted, int restyled, const char* deleted_text, void* v);
void set_title();

// 1 when the current text may be dropped (saved, discarded or unchanged),
// 0 when the user cancelled.
int check_save();
// Open (position -1) or insert a file at a position.
void load_file(const char* path, int position);
void save_file(const char* path);

// The path Save File writes: filename itself when it begins with '.' or
// '/', "./" + project + "/" + filename inside a project, "./" + filename
// before any project is open.
std::string save_path();

void new_cb(Fl_Widget*, void*);
void open_cb(Fl_Widget*, void*);
void insert_cb(Fl_Widget*, void*);
void save_cb(Fl_Widget* = nullptr, void* = nullptr);
void saveas_cb(Fl_Widget* = nullptr, void* = nullptr);
void view_cb(Fl_Widget*, void*);
void close_cb(Fl_Widget*, void*);
void quit_cb(Fl_Widget*, void*);
void cut_cb(Fl_Widget*, void*);
void copy_cb(Fl_Widget*, void*);
void paste_cb(Fl_Widget*, void*);
void delete_cb(Fl_Widget*, void*);

void find_cb(Fl_Widget* = nullptr, void* = nullptr);
void find2_cb(Fl_Widget* = nullptr, void* = nullptr);
void replace_cb(Fl_Widget* = nullptr, void* = nullptr);
void replace2_cb(Fl_Widget* = nullptr, void* = nullptr);
void replall_cb(Fl_Widget* = nullptr, void* = nullptr);
void replcan_cb(Fl_Widget* = nullptr, void* = nullptr);
