// List scheduling within straight-line regions (druv -opt).
//
// listsched() runs inside schedule(), after the connection numbering of
// schedule1 and before the step pass, when OPTON is set.  It takes the
// connection numbers schedule1 gave as the frame and improves them region
// by region:
//
// - A region is a run of two or more consecutive records (in the order the
//   reader stored them) with the same path, level, loop and fork that are
//   neither comparisons nor task calls.  Comparisons and task calls stay
//   where schedule1 put them and end a region.
// - Inside a region the records are scheduled anew, step by step from the
//   region's first connection number: a record is ready once every earlier
//   record of the region that writes one of its operands (read after
//   write), reads its target (write after read) or writes its target (write
//   after write) stands in an earlier step; of the ready records, those
//   with the longest chain of dependent records still ahead of them in the
//   region go first.  Adders, subtractors and multipliers are bound as
//   schedule1 binds them, to the lowest unit number that is free in the
//   step, at most NOADD, NOSUB and NOMUL of them (inside a fork a record
//   keeps the unit the reader gave it); a function is one unit, used by at
//   most one call per step; copies need no unit.  Units that records
//   outside the region use in a step are taken.
// - The region keeps its place among the other records: a record that
//   stood in a later step than some record outside the region stays later
//   than it, one in the same step stays in the same step or earlier, and
//   the other way round.  The list's first record keeps the first step.
// - A region whose new schedule would be longer than schedule1's, or would
//   break one of these orders, keeps schedule1's numbers; one whose new
//   schedule puts every record in the step schedule1 gave it keeps
//   schedule1's units too.
// - Afterwards every connection number that no record uses any more is
//   closed up (the numbers above it move down).  The list itself is not
//   relinked: the step pass and reordersched then run on the new numbers
//   as on schedule1's, and reordersched puts the records in the order of
//   their numbers as it always does.
//
// Every net builder works on the result as on any schedule.  With -P the main module's order
// decides the pipeline stages, so schedule() leaves the main module alone
// then.
#pragma once

#include "common/records.h"

#include <utility>
#include <vector>

// Schedules the regions of the list anew (see above).  Writes one trace
// line per region on standard output.
void listsched(assign* list);

// The regions of the list: for each, the position of its first record and
// the position after its last, counted from 0 in stored order.
std::vector<std::pair<int, int>> find_regions(const assign* list);
