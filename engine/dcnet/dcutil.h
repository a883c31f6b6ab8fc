// Global control net: the list predicates of the net walk and the pieces
// every cell builder shares (name parts and the element store).
//
// Names of the global control net: a step number is N(x) (listcheck.h); the
// path part is "_" and the path digit, the fork part "_" and the fork digit,
// the level part "_" and the character 47 + level (the level minus one).
#pragma once

#include "common/netrecords.h"
#include "common/records.h"
#include "engine/lcnet/listcheck.h"

#include <string>

// c when the largest cnct of the list is c, else 0.
int checkmoduleend(const assign* list, int c);

// 1 when some record of the list with cnct r.cnct - 1 is not a comparison.
int searchinpnorm(const assign* list, const assign* r);

// "_" + D(p) when p is not 0, else nothing (also for fork numbers).
std::string path_part(int p);
// "_" + the character 47 + level.
std::string level_part(int level);

// dc{N}, the path part, and the fork part while the same branch goes on.
std::string cell_trans(int N, int p, int f);
// The fork part of a cell's input places while the same branch goes on.
std::string fork_in(int f);
// Prefix of a cell's done input by its input mode M: "ca" (true outcome),
// "cb" (false outcome, loop exit), else "d".
std::string dinput_prefix(int M);
// The comparison digit D(cmpcntr) of a done input.
std::string cmp_digit();
// The tag of pipeline stage k: "p" + D(k).
std::string stage_tag(int k);

// Appends one element to the global control list: trans, place, io, the
// control kind 'c', the current tags, the cell step and the building label.
passigns* dc_element(const std::string& trans, const std::string& place,
                     char io, int step, const std::string& cfun);
