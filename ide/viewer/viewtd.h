// The "View" button of View Options: the text view of a net file, or the
// diagram of the global control net with its cell statistics.
#pragma once

#include <string>

#include "common/netrecords.h"

class Fl_Widget;

// Cell counts over a cell list.  A cell is a dummy cell when its name has
// '_' as second and 'd' as fourth character ('m_ddc4'), or 'd' as second.
int countdccells(draw* cells);      // every cell
int countfrkcells(draw* cells);     // more than 3 outputs
int countn1dccells(draw* cells);    // 2 inputs, at most 3 outputs, not dummy
int countn2dccells(draw* cells);    // 3 inputs, at most 3 outputs, not dummy
int countddccells(draw* cells);     // dummy, at most 3 inputs
int countddjoincells(draw* cells);  // more than 3 inputs

// The statistics text of the diagram's output field.
std::string dc_statistics(draw* cells);

// The task ordinal chosen in the task choice dialog: the last task whose
// button is set, 0 (the main module) when none is.
int view_task();

// The net file the text view loads for task k: "./outdn", "./outlc" or
// "./outdc" after datav, localv, globalv, followed by '0' + k for a task;
// empty when no net is chosen.
std::string view_file(int k);

// The View Text window's title for a net file of task k: the file, which
// net of what, and the project.
std::string view_title(const std::string& file, int k);

// Shows the chosen net file in the View Text window (a missing file is
// named in an alert), or opens the diagram of the global control net with
// its statistics.
void viewtd_cb(Fl_Widget*, void*);
