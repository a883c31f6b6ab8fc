// Operation scheduling.
//
// schedule() gives every record of one body (a task's list or the main
// module's list) its connection number cnct, its control step step and, for
// additions, subtractions and multiplications outside forks, its unit fu,
// under the limits NOADD, NOSUB and NOMUL.  Records with equal cnct start
// together.  It runs three passes: connection numbering with unit binding
// (schedule1), steps (schedule2) and reordering (reordersched).  In the
// first pass every record is raised, before its unit is bound, to the
// earliest number at which it keeps the order of its source around forks,
// branches and loops and after the writers of its indexes (order.h).
//
// The scheduler state in globals.h (forkno ... lp) is shared between the
// passes; cmprel, lp and forkprevcnct carry over from one call to the next.
//
// Reordering relinks next links only: prev keeps the order in which the
// records were stored, and the list's tail may no longer be its last record
// (find_last gives the new one).
#pragma once

#include "common/name_ids.h"
#include "common/records.h"

#include <map>
#include <string>
#include <vector>

// Connection and step numbers stay within -STEP_LIMIT to STEP_LIMIT.  The
// numbers grow by one step at most per record, but a number that would
// pass the limit is held at it and step_overflow is set, and the driver
// refuses such a design.  The limit leaves room for the small sums the net
// builders make of step numbers.
constexpr int STEP_LIMIT = 1000000000;

// a + b + c, held within the limits (setting step_overflow when it was
// not): every sum the scheduler makes of step numbers goes through it.
int step_sum(long long a, long long b, long long c = 0);

// Busy tables of the adders, subtractors and multipliers: the entry of unit
// u holds the connection number up to which the unit is taken (0 = free).
// Units beyond 10, which the reader can give inside a fork, get entries of
// their own rather than overrunning a fixed table.
struct busy_tables {
	std::map<int, int> add, sub, mul;
	// The additions and subtractions numbered so far, by operator, unit
	// and cnct (served), and the calls of functions and tasks by name and
	// cnct (calls).  The bytes of a key, taken as a name, number a chain
	// of links from the newest record with that key (-1 ends a chain and
	// stands for none).
	struct link {
		const assign* r;
		int next;
	};
	name_ids served_keys, call_keys;
	std::vector<int> served, calls;
	std::vector<link> links;
	std::string key; // a key's bytes, put together
};

// Schedules the list that begins with list.  taskflag is 1 for a task body
// and 0 for the main module; the task's ordinal k is not used.
void schedule(assign* list, int taskflag, int k = 0);

// The three passes.
void schedule1(assign* list, int taskflag);
void schedule2(assign* list);
void reordersched(assign* list);
// The same reordering as the plain walk it was first written as, which
// passes every record again after each move: slow on long lists, kept so
// that tests can hold reordersched to it.
void reordersched_walk(assign* list);

// Rules of schedule1 for a record r that is not the list's first record.
// Both return the new running number.
int schnoloop(assign* list, assign* r, int loopflag, int running, int taskflag);
int schloop(assign* list, assign* r, int running);

// The dependency connection number of r: the walk runs from the record from
// up to r, r excluded, starting with initial: the largest cnct of the
// earlier records r depends on, those that write r's operands or target
// (read after write, write after write) and those that read r's target or
// second output (write after read).
int checkdependencies(const assign* from, const assign* r, int initial);

// checkdependencies as schedule1 answers it while it runs: from indexes of
// list (the whole list from and r stand in), built for this one call.  It
// must give the walk's answer; tests hold the two to each other.
int checkdependencies_indexed(assign* list, const assign* from, const assign* r, int initial);

// cnct of the last comparison of the list whose successor has r's level.
int getcnctprelevel(const assign* list, const assign* r);

// r is the last record of a fork branch.
bool checkforkpend(const assign* r);
// A fork has just joined at r.
bool checkforkjoinend(const assign* r);

// The unit chosen for r (1 when none is free).
int calcschd(const assign* r, busy_tables& busy, int noadd, int nosub, int nomul);

// cnct of the last record before r with r's unit and path; 0 if none.
int chkbackschd(const assign* list, const assign* r);

// Binds r to a unit and returns r's final cnct.  A call of a function or
// a task (fn beginning with a letter) keeps unit 1 and moves one step on
// while an earlier call of the same fn has its cnct, unless the two are in
// two branches of one if or case.
int adjustschfu(assign* list, assign* r, busy_tables& busy, int noadd, int nosub, int nomul);

// The reordering steps: r is put in front of the first record, counted from
// from (the list's first record when from is 0), whose cnct is greater than
// r's (reposition) or equal to it (repositionl).  reordersched counts from
// the first record of r's stretch (order.h), so a record never moves into
// another branch, fork branch or loop body.  r must already be unlinked.
// Both return 0 and leave the list alone when r cannot go there (no such
// record, or it is the list's first record, whose place the caller holds),
// 1 after the move.
int reposition(assign* list, assign* r, assign* from = nullptr);
int repositionl(assign* list, assign* r, assign* from = nullptr);

// The last record of a list (0 for an empty list).
assign* find_last(assign* list);
