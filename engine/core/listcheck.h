// Searches over a scheduled assign list that all three net builders share,
// and the number texts of net names.
//
// Every number in a net name is written in decimal, whatever its size: step
// numbers N(x) (one character for 0 to 9, the two characters of intascii for
// 10 to 99, which are the same, and the full decimal text from 100 on), and
// the path, fork, level, unit, use, select, comparison, stage and writer
// numbers D(x), which were once the single character 48 + x (so that 10 gave
// ':' and 208 a NUL that cut the name).  Below 10 both give one digit, so the
// names of designs whose numbers stay below 10 are what they always were.
//
// How names stay apart with numbers of any width: in every name a number is
// followed by a letter, an underscore or the end of the name, never by
// another number, with one exception below.  The letters and underscores
// between the numbers say which number is which:
//   - a step number is followed by "_" + path, "_" + fork, a slot letter or
//     the end; a level by "_" or the end;
//   - a unit's multiplexer {fn}{u}a{j} / {fn}{u}b{j}: the operand letter a or
//     b stands between the unit number u and the use number j, so use 1 of
//     unit 11 (add11a1) and use 11 of unit 1 (add1a11) differ, and neither
//     is the multiplexer's output place {fn}{u}a (it has no use number);
//   - a writer number ends the name of a target's transition {lhs}a{k},
//     whose 'a' stands between the name and the number, so the register
//     place {lhs}a is the transition's name without its trailing digits;
//   - the one place where two numbers meet is the operand-ready place
//     {fn}m{u}{d}: its operand number d is always the single digit 1 or 2,
//     so the unit number is everything between the 'm' and the last digit.
// What a name cannot tell apart is where no number is involved: a path part
// and a fork part look alike ("_1"), as they always did.
#pragma once

#include "common/records.h"

#include <string>
#include <string_view>

// Both N(x) and D(x) are x in decimal: the net builders that put their
// names together in a name_buffer (tstring.h) write them with its decimal().
std::string num_n(int x); // N(x)
// N(x) of a step, nothing for step 0 (the place before a loop whose
// condition is the first step: "d", "o").
std::string num_step(int x);
std::string num_d(int x); // D(x)

// Cuts s at its terminator t and appends n in decimal: s's text, then n.
std::string& app_num(std::string& s, int n, int t);

// While a list_index_scope exists (the local control net and the data net
// builders hold one while they build a net), cntfu_assignlist, lookaheadcmp
// find_endcnct, findnoend_cnct (from any record of a_start or of the list
// named when the scope began), checkfu_assignlist, cntlhs_assignlist and
// the lhs-list functions answer from
// indexes instead of walking: the
// same answers, made once per pass (a_start's records, their fn, fu, cnct
// and fork must not change meanwhile; the lhs list is changed only through
// the functions below).
class list_index_scope {
public:
	// a_start is indexed, and also the list that begins with also.
	explicit list_index_scope(const assign* also = nullptr);
	~list_index_scope();
	list_index_scope(const list_index_scope&) = delete;
	list_index_scope& operator=(const list_index_scope&) = delete;
};

// The largest cnct of the list (0 for an empty list).
int findend_cnct(const assign* list);

// One more than the cnct of the last record from list on whose loop is l;
// 1 when there is none.
int find_endcnct(const assign* list, int l);

// 1 when the first record that carries the list's largest cnct is inside a
// loop; the result is also left in the global noend.
int findnoend_cnct(const assign* list);

// 1 when no later record of r's run of records with r's path (the run ends at
// the first record with another path) has r's level; otherwise 0.
int checkpathend(const assign* r);

// 1 when more than one record of the list has cnct k and fork f.
int lookaheadcmp(const assign* list, int k, int f);

// Number of records of a_start with this fn (the same text up to its
// newline) and this unit.
int cntfu_assignlist(const std::string& fn, int fu);

// True when the record is a comparison: its target begins with "cmp".
bool is_cmp(const assign* r);

// 1 when q is a comparison that opens a loop: its loop number is above
// that of the record before it.  (Two inner loops in a row inside one
// loop share their number, so the second is not seen as opening.)
bool opens_loop_cmp(const assign* q);

// 1 when comparison h opens an if: the record after it starts the
// then-branch.  The reader numbers the branches over the whole body:
// then-branches get odd paths, else-branches even ones (each if the next
// pair above all numbers before it), and the branches are one level below
// their comparison.  A loop's comparison (its loop number above that of
// the record before it) opens no if, also when the loop stands in a
// then-branch.
bool opens_if(const assign* h);

// 1 when the loop whose comparison stands at step L (the first comparison
// there that opens a loop) lies inside branch p on level lvl: its
// comparison is on that path and level, p not 0.
bool loop_in_branch(int L, int p, int lvl);

// The first comparison at step L that opens a loop, on path p when there
// is one there (p -1: any path); nullptr when none.
const assign* loop_cmp_at(int L, int p = -1);

// The walks of the net builders over a_start.  While a list_index_scope
// over a_start is in force they answer from an index of it, made once
// (a_start's records, their targets, cnct, path, level, loop and fork must
// not change meanwhile); else they walk.  A record not in a_start counts
// as standing after all of its records.
//
// The last comparison before r that opens an if one level up from r;
// nullptr when none.
const assign* if_before(const assign* r);
// The comparisons of a_start from its head through h; 0 when h is not in
// a_start.
int cmps_through(const assign* h);
// The first comparison inside a loop at step L, on path p when there is
// one there (p -1: any path); nullptr when none.
const assign* cmp_in_loop_at(int L, int p = -1);
// The first comparison whose loop is l; nullptr when none.
const assign* first_cmp_of_loop(int l);
// 1 when no record before r stands at r's step.
bool first_at_step(const assign* r);
// 1 when no record before r has r's path and level: r opens its branch.
bool first_of_branch(const assign* r);
// 1 when a record at this step, path and fork is no comparison.
bool work_at_step(int cnct, int path, int fork);

// The comparison of a loop that opens at the end step of the loop whose
// comparison stands at step L, on the same path and level: two loops with
// no statement between them.  nullptr when none.
const assign* loop_right_after(int L, int p = -1);

// The input mode of the first cell of a branch with path p: 1 (the
// comparison's true outcome ca) for a then-branch, 2 (cb) for an
// else-branch, 0 outside branches.
int arm_mode(int path);

// Select number of r's target in the lhs list: the position of the entry
// with the same name (compared up to the newline), appended when absent; the
// entry's pending flag (ival1) is set.  0 for a comparison.
int checkaddlhs_list(const assign* r);

// Same, for a name that is not a record's target (a task's second output).
int checkaddlhs_name(const std::string& name);

// Position of the first lhs-list entry whose pending flag is set, clearing
// the flag; 0 when none is pending.
int checklhs_assignlist();

// Records of a_start whose fn begins with fn's text (cut at a space) and
// whose unit is u, counted up to 2.  0 or 1: the operation has its unit to
// itself; 2: the unit is shared.
int checkfu_assignlist(const std::string& fn, int u);

// Records of a_start whose target begins with r's target (cut at a space).
int cntlhs_assignlist(const assign* r);

// 1 when a record before r in the list has r's trans and fn.
int checksamefnmux(const assign* r, const assign* list);

// 1 when a record of a_start has r's fn and unit but another target.
int checkonefnlhs(const assign* r);

// Position of the first task of the tsk list whose name occurs in text; 0
// if none.
int findnmtsklist(std::string_view text);

// A call of a task: fn begins with a letter and names a task.
bool is_task_call(const assign* r);

// 1 when the last character of r's transition name is a digit: its target
// has several writers.
bool trans_digit(const assign* r);

// Writers of a task call's second output: the records of a_start whose
// target is r's lhs2 plus those whose lhs2 is r's lhs2.
int second_writers(const assign* r);

// 1 when the operations of a_start that use fn (cut at a space) on unit u
// have two or more distinct operands op (1: rhs1, 2: rhs2), compared as
// the multiplexer lists of the shared unit compare them: the unit needs a
// multiplexer on that operand.
int unit_mux(const std::string& fn, int u, int op);

// The start-place slots (c{k}a, c{k}b, ...) that r's sub-net in the data
// net takes from its step group, in the data net's order; the local
// control net hands out exactly these:
// - a copy: 1; a comparison: 1 when another record shares its cnct and
//   fork, else 0 (it reads the step's start place itself);
// - an operation on a unit of its own, a function call, a task called
//   once: 1 (the unit's start, the task's entry);
// - an operation on a shared unit: 1 for operand 1, 1 for operand 2 when
//   the unit has a multiplexer there or the operation has a second
//   operand, then for a task call 1 per connected output (the output's
//   return slot), else 1 when it builds its output transition, reports to
//   its step or its target's merge, and the unit also writes another
//   target.
int data_slots(const assign* r);

// The if whose branch r is in: the step where its branches end (the largest
// cnct of the records after the if's comparison whose level is at least
// r's, up to the first record outside them); when the if is the last
// statement of the branch it stands in, the end of the enclosing if, if
// that is later.  r's own cnct when r is in no branch.
int find_ifend(const assign* r);

// 1 when the step group that h heads (the records from h on with h's cnct
// and path) is the last step of h's branch: checkpathend of the group's
// last record; 0 when that record is a comparison that opens a nested
// if (the branch goes on into it).
int branch_ends(const assign* h);

// 2 when the list spans exactly two steps (largest cnct - smallest cnct + 1
// is 2; the smallest starts at 1000), else 0.
int checkmodulelength(const assign* list);
