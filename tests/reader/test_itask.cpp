// Tasks, functions and calls: the scope section, the task bodies with their
// own name rules, task call records, and the task list searches.
#include "reader_test.h"

#include "engine/core/listcheck.h"

#include <string>
#include <vector>

namespace {

using Tasks = ReaderTest;

std::vector<std::string> trans_of(assign* list)
{
	std::vector<std::string> out;
	for (const assign* r = list; r; r = r->next)
		out.push_back(r->trans);
	return out;
}

// tasks.dat: two task scopes and three function scopes (f declared twice),
// then a main module that calls both tasks, the function g, and t1 again
// through a target that merely contains "t1".
TEST_F(Tasks, TwoTasksAndFunctions)
{
	read_dump(fixture("tasks.dat"));

	// Task list: ports counted from the "reg" lines; the first "reg" line of
	// t2 ("inout") ends its body and counts nothing, later inout lines count
	// an input and an output.
	ASSERT_NE(tsk_start, nullptr);
	ASSERT_NE(tsk_start->next, nullptr);
	EXPECT_EQ(tsk_start->name, "t1");
	EXPECT_EQ(tsk_start->ival1, 2);
	EXPECT_EQ(tsk_start->ival2, 1);
	EXPECT_EQ(tsk_start->next->name, "t2");
	EXPECT_EQ(tsk_start->next->ival1, 2);
	EXPECT_EQ(tsk_start->next->ival2, 2);
	EXPECT_EQ(tsk_start->next->next, nullptr);

	// Function list in scope order; f was declared again.
	ASSERT_NE(fun_start, nullptr);
	ASSERT_NE(fun_start->next, nullptr);
	EXPECT_EQ(fun_start->name, "f");
	EXPECT_EQ(fun_start->ival1, 1);
	EXPECT_EQ(fun_start->next->name, "g");
	EXPECT_EQ(fun_start->next->ival1, 0);
	EXPECT_EQ(fun_start->next->next, nullptr);

	// Task bodies, numbered in dump order; every header read counts.
	ASSERT_NE(tkla_start, nullptr);
	tasklist* t1 = tkla_start;
	tasklist* t2 = tkla_start->next;
	ASSERT_NE(t2, nullptr);
	EXPECT_EQ(t2->next, nullptr);
	EXPECT_EQ(t1->name, "t1");
	EXPECT_EQ(t1->taskno, 1);
	EXPECT_EQ(t2->name, "t2");
	EXPECT_EQ(t2->taskno, 2);
	EXPECT_EQ(taskno_, 3);
	EXPECT_EQ(at_start, nullptr);
	EXPECT_EQ(at_last, nullptr);

	// t1: target and operation operands after the last point, copy sources
	// and comparison operands after the first point; every if makes a
	// comparison.  Names and comparison numbers are given per task.
	assign* t1list = static_cast<assign*>(t1->start);
	expect_records(t1list, {
		{.lhs = "x\n", .fn = "+\n", .rhs1 = "a\n", .rhs2 = "b\n", .fu = 1},
		{.lhs = "y\n", .rhs1 = "t1.x\n", .fu = 1},
		{.lhs = "cmp", .fn = "==", .rhs1 = "t1.a\n", .rhs2 = "0\n"},
		{.lhs = "y\n", .rhs1 = "t1.a\n", .path = 1, .level = 1, .fu = 1, .cmp = 1},
	});
	EXPECT_EQ(static_cast<assign*>(t1->last), records(t1list).back());
	EXPECT_EQ(trans_of(t1list), (std::vector<std::string>{"xa", "ya1", "cmp", "ya2"}));

	assign* t2list = static_cast<assign*>(t2->start);
	expect_records(t2list, {
		{.lhs = "q\n", .fn = "*\n", .rhs1 = "p\n", .rhs2 = "p\n", .fu = 1},
		{.lhs = "r\n", .fn = "f\n", .rhs1 = "p\n", .rhs2 = "p\n", .fu = 1},
	});
	EXPECT_EQ(trans_of(t2list), (std::vector<std::string>{"qa", "ra"}));
	EXPECT_EQ(addl_start, nullptr); // freed after each task

	// Main module: task calls keep two inputs and two outputs, values after
	// the last point (a constant whole); fn is the task name up to the next
	// point, or the whole rest when there is none.
	expect_records(a_start, {
		{.lhs = "y\n", .fn = "t1", .rhs1 = "a\n", .rhs2 = "b\n", .fu = 1},
		{.lhs = "z\n", .fn = "g\n", .rhs1 = "a\n", .rhs2 = "b\n", .fu = 1},
		{.lhs = "u\n", .fn = "t2", .rhs1 = "5\n", .rhs2 = "c\n", .fu = 1, .lhs2 = "v\n"},
		{.lhs = "w\n", .fn = "st1x\n", .rhs1 = "a\n", .rhs2 = "b\n", .fu = 1},
	});
	for (assign* r : records(a_start)) {
		EXPECT_EQ(r->par, nullptr);
		EXPECT_EQ(r->trans, ""); // the main module is named after scheduling
	}
	EXPECT_EQ(if_start, nullptr); // t1's if is not the module's
}

// Inside a task an operation always has two operands, whatever follows the
// first one, and a task without ports is never taken as called.
TEST_F(Tasks, TaskOperationsTakeTwoOperandsAndPortlessTasksAreNotCalled)
{
	read_text("#module top\n#endscope\n"
	          "#scope top.t task\n#assign\ntop.t.x\n-\ntop.t.a\n#end\n#assign\ntop.t.y\ntop.t.b\n#end\n"
	          "reg top.t.k\n#endscope\n"
	          "#always\n#assign\ntop.t.call\ntop.a\n#end\n");
	ASSERT_NE(tkla_start, nullptr);
	assign* body = static_cast<assign*>(tkla_start->start);
	expect_records(body, {{.lhs = "x\n", .fn = "-\n", .rhs1 = "a\n", .rhs2 = "#end\n", .fu = 1}});
	EXPECT_EQ(par_names(body), (std::vector<std::string>{"#assign\n", "t.y\n", "t.b\n"}));
	ASSERT_NE(tsk_start, nullptr);
	EXPECT_EQ(tsk_start->ival1, 0);
	EXPECT_EQ(tsk_start->ival2, 0);
	expect_records(a_start, {{.lhs = "t.call\n", .rhs1 = "a\n", .fu = 1}});
}

// A task scope without a "reg" line is body up to the end of the file.
TEST_F(Tasks, TaskWithoutRegLineReadsToTheEnd)
{
	read_text("#module top\n#endscope\n#scope top.tk task\n#assign\ntop.tk.x\ntop.tk.y\n#end\n"
	          "#always\n#assign\ntop.z\ntop.a\n#end\n");
	ASSERT_NE(tkla_start, nullptr);
	assign* body = static_cast<assign*>(tkla_start->start);
	expect_records(body, {
		{.lhs = "x\n", .rhs1 = "tk.y\n", .fu = 1},
		{.lhs = "z\n", .rhs1 = "a\n", .fu = 1},
	});
	EXPECT_EQ(a_start, nullptr);
}

// Searches of the task list: names occur as substrings, positions from 1.
TEST_F(Tasks, TaskListSearches)
{
	EXPECT_EQ(checkaddtsk_list("a", 1, 0), 1);
	EXPECT_EQ(checkaddtsk_list("ab", 1, 1), 2);
	EXPECT_EQ(checkaddtsk_list("a", 5, 5), 1); // known: counts stay
	EXPECT_EQ(tsk_start->ival1, 1);
	EXPECT_EQ(checkaddtsk_list("c", 0, 2), 3);

	struct search {
		const char* text;
		int nm;      // findnmtsklist
		int outputs; // findnotskoutputs
		int sum;     // checktsklist
	};
	const search cases[] = {
		{"top.ab.x\n", 1, 1, 1}, // a comes first, ab is the last that occurs
		{"top.a.x\n", 1, 0, 1},
		{"xc", 3, 2, 2},
		{"top.z\n", 0, 0, 0},
	};
	for (const search& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(findnmtsklist(c.text), c.nm);
		EXPECT_EQ(findnotskoutputs(c.text), c.outputs);
		noinputs = nooutputs = 9;
		EXPECT_EQ(checktsklist(c.text), c.sum);
		if (c.nm == 0) {
			EXPECT_EQ(noinputs, 9);
		} else {
			EXPECT_EQ(noinputs + nooutputs, c.sum);
		}
	}

	EXPECT_EQ(checktsklistno("ab"), 2);
	EXPECT_EQ(checktsklistno("c"), 3);
	EXPECT_EQ(checktsklistno("ab\n"), 0);
	EXPECT_EQ(checktsklistno("b"), 0);

	assign r;
	r.fn = "ab";
	EXPECT_EQ(checktaskcall(&r), 1);
	r.fn = "+\n";
	EXPECT_EQ(checktaskcall(&r), 0);
}

TEST_F(Tasks, FunctionListRegistersOnce)
{
	EXPECT_EQ(checkaddfun_list("f"), 1);
	EXPECT_EQ(checkaddfun_list("g"), 2);
	EXPECT_EQ(fun_start->ival1, 0);
	EXPECT_EQ(checkaddfun_list("f"), 1);
	EXPECT_EQ(fun_start->ival1, 1);
	EXPECT_EQ(fun_start->next->ival1, 0);
	EXPECT_EQ(fun_last, fun_start->next);
}

} // namespace
