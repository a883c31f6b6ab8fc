// Sub-nets of operations on a function unit of their own: an arithmetic
// operation on an adder, subtractor or multiplier that no other operation
// uses, a function call, a task call, and a task's second output.
//
// A task call joins the caller to the task's nets in the data net: the
// call's unit (the task's transition, tag "t_") takes the actuals and the
// call's slot and writes the task's formal inputs and its entry places "o"
// and "d"; each output's transition takes the task's formal output when
// the task's end has come (its end places d{e} and o{e}, or the end fork's
// copy d{e}ra / d{e}rb for two outputs).
#pragma once

#include "common/records.h"

#include <string>
#include <string_view>

// The sub-net of r with slot counter s.  outonly 1 builds the operation's
// transition only (a task's second output); second is 0 or the task output
// (1, 2) whose letter goes on the task's end place; end is the end
// connection of the net.  Returns the advanced slot counter.
int pfun_assign(assign* r, int s, int main, int outonly, int second, int end);

// Second output of a call of task t with n outputs (n >= 2): the end fork
// once per task and net, and (on the task's own unit) the second output's
// transition.  end is the end connection of the net being built.
void tskoutputs(assign* r, int s, int main, int n, int t, int end);

// One element of the end fork d{e}r of task t: i = 0 builds its inputs,
// the task's end places d{e} and o{e}; i >= 1 its copy d{e}r + letter i.
void create_dtcntrl_net(assign* r, const std::string& a, int i, int t, int unused);

// Task start: the call's unit writes the task's entry places "o" and "d".
void find_cntrl_connections(const std::string& fn, int t);
// The call's unit writes the formal inputs of task t that the task reads.
void task_formals_in(const std::string& fn, int t);
// Writes the called task's end place d{e} (tag "t_", number t) into the
// last element built.
void find_last_cntrl_connection1(const std::string& fn, int t);
// The transition reads the called task's end place o{e}.
void task_end_o(std::string_view trans, int t);
// N(e): the end connection of task t (search_task_end).
std::string task_end(int t);
// Task t's formal of output 1 or 2 when the task writes it, else "".
std::string task_output_formal(int t, int output);

// Records of a_start whose target equals r's lhs2.
int cntlhsname(const assign* r);
// Records of a_start whose lhs2 equals r's lhs2.
int cntlhs1name(const assign* r, int unused);
// 1 when a task entry whose name begins with r's whole fn has its
// outputs-built flag set.
int checktsklist1(const assign* r, const addlist* tasks);
// Sets the outputs-built flag of every such entry.
void ticktsklist(const assign* r, addlist* tasks);
