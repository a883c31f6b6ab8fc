// Sub-nets of operations on a function unit of their own: an arithmetic
// operation on an adder, subtractor or multiplier that no other operation
// uses, a function call, a task call, and a task's second output.
#pragma once

#include "common/records.h"

#include <string>

// The sub-net of r with slot counter s.  outonly 1 builds the operation's
// transition only (a task's second output); second is 0 or the task output
// (1, 2) whose letter goes on the task's end place; end is the end
// connection of the net.  Returns the advanced slot counter.
int pfun_assign(assign* r, int s, int main, int outonly, int second, int end);

// Second output of a call of task t with n outputs (n >= 2): the task's
// second result and end-token fork once per task and net, and the second
// output's transition.  end is the end connection of the net being built.
void tskoutputs(assign* r, int s, int main, int n, int t, int end);

// The element "pfuna": the task writes the result place of its second output.
void create_task_output(assign* r, const std::string& a, int w, int t);

// One element of the fork d{e} that copies the task's end token per output.
void create_dtcntrl_net(assign* r, const std::string& a, int i, int t, int unused);

// Task start: the task transition reads the task's places "o" and "d".
void find_cntrl_connections(const std::string& fn, int t);
// Task end: the task transition writes d{e} and o{e}.
void find_last_cntrl_connection2(const std::string& fn, int t);
// Writes the called task's end place d{e} (tag "t_", number t) into the
// last element built.
void find_last_cntrl_connection1(const std::string& fn, int t);

// Records of a_start whose target equals r's lhs2.
int cntlhsname(const assign* r);
// Records of a_start whose lhs2 equals r's lhs2.
int cntlhs1name(const assign* r, int unused);
// 1 when a task entry whose name begins with r's whole fn has its
// outputs-built flag set.
int checktsklist1(const assign* r, const addlist* tasks);
// Sets the outputs-built flag of every such entry.
void ticktsklist(const assign* r, addlist* tasks);
