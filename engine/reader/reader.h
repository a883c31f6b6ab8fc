// The design reader: reads the design dump into one assign list for the main
// module (a_start) and one per task (the tkla list), registers the functions
// (fun list), resolves task calls, prepares the conditionals, counts the
// writers of every name and names the transitions.
//
// The dump is read line by line; every line is read whole, whatever its
// length, and keeps its newline.  Texts taken from the dump keep their
// newline too, except where the reader cuts them (task names, "cmp", ">=",
// "==", the name of a called task).
//
// The dump as the reader takes it (keywords are recognised by their first
// letters, see input.cpp; tests/reader/fixtures holds worked examples):
//   "#module ..." and the io lines up to and including "#endscope";
//   task scopes: "#scope top.t task", the body, "reg ... input|output|inout"
//     port lines (the first one ends the body), "#endscope";
//   other scopes: "#scope top.f function" ... "#endscope" (functions);
//   one line after the scopes (dropped: "#always"), then the behaviour:
//   "#assign", target line, then a source line, or an operator line ("+",
//     "-", "*", or "x@ top.f" for a call of function f) and two operand
//     lines; a select after an operand is ".amsb=N" and ".alsb=M"; further
//     lines up to "#end" are extra operands; "#end" closes the assignment;
//   a task call is an "#assign" whose target line contains a task's name
//     ("top.t.<any>"): per input a value line and two ignored lines (one
//     more ignored line before every input after the first), then per
//     output a value line and three ignored lines, except that the third
//     line after the last output is the call's "#end";
//   "#while", one ignored line, a condition; "#endwhile";
//   "#if" + condition, "#else", "#endif"; "#case" + condition, "#when" and
//     one ignored line, then one plain line per branch, "#endcase";
//   "#fork", "#fkbranch", "#join"; "#begin", "#end";
//   a condition is a comparison line ("G..." for >=, "e..." for ==, other
//     text kept as it is) and two operand lines.
// Names are hierarchical ("top.x"); module lines keep the text after the
// first point, task targets and operation operands the text after the last
// one; a line beginning with a digit is a constant, taken whole.
//
// Context: a statement stands in the branch of the innermost if around it
// that made a comparison (path = that depth's branch counter, level = its
// depth), in the case branch around it, in its fork branch and loop.  The
// comparison of an if stands one depth above its branches; those of a case
// and of a loop stand where the case or loop stands.  An "#else" belongs
// to the innermost if still open.
#pragma once

#include "common/records.h"

#include <cstdio>
#include <string>
#include <string_view>

// ---- conditional preprocessing (preprocess.cpp) -----------------------------
//
// An if list has one entry per "#if" line, in dump order: name "if",
// ival1 = 1 when an else was attributed to it, ival2 = its nesting depth
// (1 = outermost), ival3 = the branch counter of its depth.

// What preprocessif found.
enum dump_check {
	DUMP_READ = 0,        // read; the module's if list is built
	DUMP_CANNOT_OPEN = 1, // no file name, or the file cannot be opened
	DUMP_NOT_A_DUMP = 2,  // no line begins "#module"
};

// Opens the dump named by argv[1], builds the module's if list (if_start)
// from the main module's behaviour (the lines after an "#endscope" directly
// followed by "#always"), closes the dump.
int preprocessif(int argc, const char* const* argv);

// Empties the task if list (ift_start) and builds it from the current
// position of the open dump up to the first line beginning "#endscope".
void preprocessiftk(std::FILE* dump);

// ival1 of the n-th entry (from 1) of the module's if list; 0 past its end.
int checkifelse(int n);

// Moves the branch counter of every entry of depth d on: from an even
// number to the next odd number above all the list's counters (a
// then-branch), from an odd one to the even number after it (its else).
void setifpath(addlist* list, int d);

// Branch counter of the last entry of depth d whose counter is above 0; 0.
int searchifpath(const addlist* list, int d);

// ---- module body reader (input.cpp) -------------------------------------------

// Reads the dump from its current position to its end: the module line and
// its io lines (iostart), the task and function scopes, and the main
// module's behaviour into a_start; then numbers its comparisons.
void process_file(std::FILE* dump);

// Occurrence count of an array name: raises and returns ival1 of the arr
// entries whose text (up to a space) begins name; appends an entry with 0
// and returns 0 when there is none.
int checkaddarr_list(std::string_view name);

// ---- tasks, functions and calls (itask.cpp) -----------------------------------
//
// A task name "occurs" in a text when it is a substring of it; positions in
// the task list (tsk) count from 1.

// Task header reader: given one scope line, reads a task scope (body into
// its own list, a tkla record, a tsk entry) and returns 1; returns 0 when
// the line is no task scope header.  Counts every call in taskno_.
int get_tasks(std::FILE* dump, const std::string& line);

// Task body reader: the task's if list, then its body into at_start up to
// its first "reg" line, then instance counting, transition naming and
// comparison numbering over the task's list (and freeaddlist).
void process_task(std::FILE* dump);

// Function scope reader: registers every function scope from line on and
// reads the scopes' lines; the first line after them is dropped.
void get_functions(std::FILE* dump, const std::string& line);

// Reads a task call whose target line is target into r (fn, rhs1, rhs2, lhs,
// lhs2); noinputs and nooutputs hold the called task's counts.  At the
// task's first call it also keeps the task's ports (task_formal).  line is
// left holding the last line read.
void processtaskcalls(std::FILE* dump, assign* r, const std::string& target, std::string& line);

// The i-th (from 0) input (output = 0) or output (output = 1) port of task
// number t, as the task's own names keep it (the text after the port
// line's last point, newline included); "" when no call of the task has
// been read or the task has fewer ports.  The reader keeps the ports, in
// call order, in the sublist of the task's tsk entry (ival1 = 0 for an
// input, 1 for an output) when it reads the task's first call.
std::string task_formal(int t, int output, int i);

// First task occurring in text: sets noinputs, nooutputs to its counts and
// returns their sum; 0 when none occurs.
int checktsklist(std::string_view text);

// Position of the task whose name is exactly name; 0 if none.
int checktsklistno(std::string_view name);

// Output count of the last task occurring in text; 0 if none.
int findnotskoutputs(std::string_view text);

// findnmtsklist (engine/core/listcheck.h) of the record's fn (prints
// "notestfortask=%i").
int checktaskcall(const assign* r);

// Position of the tsk entry whose text (up to a space) begins name; appends
// an entry with the two counts when there is none.
int checkaddtsk_list(std::string_view name, int inputs, int outputs);

// The same on the function list: a found entry gets ival1 = 1, a new one 0.
int checkaddfun_list(std::string_view name);

// Writes funcs: every function the main module calls (fn equal to the
// function's name), in function list order, each followed by twelve spaces
// and a newline.
void write_funcs();

// ---- instance counting and transition naming (naming.cpp) ----------------------
//
// The instance list addl has one entry per target name: ival1 = distinct
// writers counted, ival2 = records named so far, sublist = the name's
// operator list.  An operator list entry holds either an operator (a
// record's non-empty fn; the entry's ival3 is then 1) or a source (the
// record's rhs1; ival3 0) in its name, and its position (1, 2, ...) in ival2.

// Counts the distinct writers of every target of the list into addl.
void cnt_instances(assign* list);

// Gives every record of the list its transition name trans (and lhs2no).
void create_trans_names(assign* list);

// The same two without the index that cnt_instances and create_trans_names
// keep of the instance list (by whole text and by text cut at the newline):
// every name walks the list.  Slow on long lists; kept so that tests can
// hold the two above to them.
void cnt_instances_walk(assign* list);
void create_trans_names_walk(assign* list);

// Gives every record of the list its comparison nesting number cmp.
void process_cmp(assign* list);

// Appends an operator list entry for r to the entry's list.
void fnliststore(const assign* r, addlist* entry);

// 1 (and r recorded as a writer) when r is a new writer of the entry's name.
int function_add_test(addlist* entry, const assign* r);

// Writer number of r among the entry's operator list; 0 if none.
int accessn1(const assign* r, const addlist* entry);
