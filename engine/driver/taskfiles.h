// The driver's task files: the list of the design's tasks that the
// environment offers for viewing (tasks), and the list of the main module's
// task calls (nm) that the net builders number the calls by.
#pragma once

// Removes an old tasks file, if there is one (no shell is involved).
void remove_tasks();

// Creates (or truncates) tasks and writes one line per task of the tkla
// list, in order: the task's name and a newline.  A tasks file that cannot
// be created or written ends the run with a message naming it.
void write_tasks();

// Builds the task call list nm from the main module's list a_start: one
// record per record whose fn begins with a letter and contains the name of
// a known task, with name = fn, ival1 = the position of the task whose name
// equals fn (0 if none) and ival2 = the record's cnct.
void tsknameliststore();
