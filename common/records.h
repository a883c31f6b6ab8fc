// Record lists and the assignment record.
//
// All engine data lives in singly linked lists of records, appended at the
// tail and walked from the head.  A list is a pair of pointers, a head whose
// name ends in _start and a tail whose name ends in _last.  One store function
// per record kind makes a zeroed record, links it at the tail and moves the
// tail; the caller then fills the new record through the tail pointer:
//
//     assign_store(&a_start, &a_last);
//     a_last->lhs = "x\n";
//
// Records are owned by the pool of their kind, never by a list: passes may
// relink records, park lists in slots and drop list heads without leaking
// anything.  release_records() gives every record back at once.
#pragma once

#include <string>
#include <string_view>

struct parlist;

// One operation of the behaviour: an assignment, a comparison that controls
// a while, if or case, or a task call.  Texts keep the newline of the dump
// line they came from unless a pass cut it.
struct assign {
	std::string lhs;     // target; "cmp" on a comparison; first output of a task call
	std::string lhs2;    // second output of a task call
	int lhs2no = 0;      // instance number of lhs2 when it has several writers
	std::string rhs1;    // first operand (select bound appended to the name)
	int ind1 = -1;       // bit or array index of rhs1 on a plain copy; -1 = none
	std::string fn;      // operator line, function, comparison or task name
	std::string rhs2;    // second operand
	parlist* par = nullptr; // third and later operands
	std::string trans;   // transition name in the nets
	std::string done;    // done place the operation reports to, when the local
	                     // control net has named it (empty: the data net's own rule)
	std::string done2;   // the same for the second output of a task call
	int path = 0;        // branch number inside an if/else or case
	int level = 0;       // if nesting level
	int loop = 0;        // innermost open while loop
	int fork = 0;        // fork branch number
	int cnct = 0;        // connection number (scheduler)
	int step = 0;        // control step (scheduler)
	int fu = 0;          // functional unit number
	int cmp = 0;         // comparison nesting number
	int pipe1 = 0;       // pipeline stage count (printed, never set)
	assign* prev = nullptr; // the record stored before this one
	assign* next = nullptr;
};

// Name record: names with counters and an optional list of its own.
struct addlist {
	std::string name;
	int ival1 = 0;
	int ival2 = 0;
	int ival3 = 0;
	addlist* sublist = nullptr;
	addlist* next = nullptr;
};

// Short name record: the -P names and the task call list.
struct namelist {
	std::string name;
	int ival1 = 0;
	int ival2 = 0;
	namelist* next = nullptr;
};

// Extra operand line of an operation (third and later arguments).
struct parlist {
	std::string name;
	parlist* next = nullptr;
};

// Task list record: a task's name and number with the head and tail of one
// of its lists.  The list kind depends on the list the record is in.
struct tasklist {
	std::string name;
	int taskno = 0;
	void* start = nullptr;
	void* last = nullptr;
	tasklist* next = nullptr;
};

// Io line record: the module line and its port lines, as read.
struct dlist {
	std::string line;
	dlist* next = nullptr;
	dlist* prev = nullptr;
};

void assign_store(assign** head, assign** tail);
void addliststore(std::string_view name, addlist** head, addlist** tail);
void nameliststore(namelist** head, namelist** tail);
void parliststore(parlist** head, parlist** tail);
void taska_store(tasklist** head, tasklist** tail);
void taskpa_store(tasklist** head, tasklist** tail);
void dlstore(std::string_view line, dlist** head, dlist** tail);

// Gives every record of every kind back.  Every list head and tail that
// pointed into them must be reset by the caller.
void release_records();

// An allocation failed: prints "\nout of memory" on standard output and
// "druv: out of memory" on standard error, and ends the run with status 3.
[[noreturn]] void out_of_memory();
