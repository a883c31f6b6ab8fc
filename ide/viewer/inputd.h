// Reading the drawing information and the global control net back.
//
// Before the environment draws a global control net it reads the two files
// the engine wrote in the working directory: "dr", one line per Rodov cell,
// and "outdc", one line per arc.  input_d rebuilds them as the environment's
// cell list (draw records) and arc list (passigns records).  The files are
// read word by word, regardless of lines.
#pragma once

#include <string>

#include "common/netrecords.h"

// The environment's cell and arc lists, replaced by every input_d.  Records
// are never freed while the environment runs, so a diagram window keeps the
// heads it was built from and its labels stay valid.
extern draw* dr_start;
extern draw* dr_last;
extern passigns* dc_start;
extern passigns* dc_last;

// "./dr" and "./outdc" for the main module (k 0 or below); for the task with
// ordinal k the same names followed by the character '0' + k.
std::string dr_file(int k);
std::string outdc_file(int k);

// Reads the drawing information and the global control net of task k (0 =
// main module) into the cell and arc lists.  Returns 1 when both files were
// read; 0 when one could not be opened: then its name is put into unopened
// (the caller says so), and nothing further is read (a missing "dr" leaves
// both lists as they were).
int input_d(int k, std::string& unopened);
