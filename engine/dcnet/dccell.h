// Global control net: Rodov cells.
//
// A Rodov cell is one transition dc{N} with two inputs (the o-place of the
// cell before it and a done place, or a comparison's outcome place) and two
// outputs (its step's start place c{N} and its own fired place o{N}).  The
// builders append the cell's elements to dc_start/dc_last; they keep no
// state of their own, the engine globals (forkend, forkmaxcnct, the tags)
// carry what passes from cell to cell.
#pragma once

#include "common/records.h"

#include <string>

// One Rodov cell dc{N} for record r: o-input o{A} (o{L} for mode 3), d-input
// d{B} (mode 0), ca/cb plus the comparison digit (modes 1, 2 and 3; "d" plus
// the digit from 4 on), an extra done input d{B} when X is set, c-output
// c{N} and o-output o{O}.  A cell has no element of a task call: the call
// is joined to its task in the data net; T is not used.
void create_dc_cell_net(const assign* r, int N, int A, int B, int O, int M,
                        int X, int L, int p, int f, const std::string& label,
                        int W, int T);

// A fork branch that the schedule starts at step N, later than the fork's
// first step F (its unit was busy at F in a branch of an enclosing if, or
// in another branch of the fork): the fork's cell dc{F} hands the branch
// the place o{F}{p}{f}, and the branch's first cell dc{N}{p}{f} waits for
// it alone (no step of the branch before it has work), then writes c{N}
// and o{N} with the path and fork parts as any cell of a fork branch.
// opening: also build the output o{F}{p}{f} of dc{F}{p} (when the cell at
// F was built by another branch).
// When the branch waits for a unit that an earlier branch g of the fork
// uses and g ends at step E before N (se = E, sf = g), the cell waits for
// g's end, o{E}{p}{g} and d{E}{p}{g}, instead: g's end is taken off the
// join list, and the join waits for g through this branch.
// When such a branch g goes on and has a cell at N (mf = g), g's cell
// dc{N}{p}{g}, which fires once g's step before N is done, starts this
// branch too: it writes c{N}{p}{f} and o{N}{p}{f}, and this branch has no
// cell of its own at N.
void create_fork_late_cell(const assign* r, int F, int N, int p, int f, bool opening,
                           int se = 0, int sf = 0, int mf = 0);

// While one lives, create_dc_cell_net builds only the fork's cell at its
// first step for a branch that starts later: the inputs and the o-output
// with the path and fork parts, no c-output, nothing for the join.
struct fork_opening_scope {
	fork_opening_scope();
	~fork_opening_scope();
	fork_opening_scope(const fork_opening_scope&) = delete;
	fork_opening_scope& operator=(const fork_opening_scope&) = delete;
};
bool in_fork_opening();

// The exit cell of a net that ends inside a loop: inputs o{L} and cb1,
// outputs d{N} and o{N}.
void create_dc_exit_cell(int N, int A, int B, int O, int M, int L, int p,
                         int f, const std::string& label, int W);

// A second done input of dc{N}: d{B} (mode 0), with fork and level parts.
void dcpassigndinput(const assign* r, int N, int B, int M, int p, int f, int W);

// The largest cnct among the records whose level is at least the largest
// level of the records before them.
int checktotalpathend(const assign* list);

// The largest cnct of task T's list, plus 1 when that list ends inside a
// loop; noend is left alone.  0 when no task has the number T.
int search_task_end(int T);

// The comparison that opens the if whose branch r is in: the last
// comparison before r, one level up, that is followed by its then-branch;
// nullptr outside branches.
const assign* branch_parent(const assign* r);

// The number n of comparison h in a_start (its outcome places ca{n},
// cb{n}): comparisons counted in list order from 1.
int cmp_ordinal(const assign* h);

// The number in list order (cmp_ordinal) of the comparison that opens the
// loop starting at step L: the loop's exit takes its false outcome cb{n}.
// fallback when no loop comparison stands at L.  Loops in two branches of
// one if may have their conditions at the same step: the one on path p is
// taken when there is one (p -1: the first).
int loop_cmp_ordinal(int L, int fallback, int p = -1);

// 1 when h's step group (its cnct, path and fork) in a_start holds a record
// that is no comparison, so that the group has a done place.
bool step_holds_work(const assign* h);
