// What the engine cannot read as the source means is refused: a message in
// the compiler's usual form (file:line: error: ...) on standard error, a
// non-zero exit, and no output file (a stale one is removed).
#include "ivltest.h"

namespace {

// One design that must be refused, with the message it must draw. Rows are filled in by position
// and the three fields have the same type, so a row with source and message swapped would still
// compile and fail only when the test runs.
struct refusal {
	const char* title;
	const char* source;
	const char* message; // the whole message line, "d.v:<line>: error: ..."
};

// The module frame of most cases: ports a, b (inputs) and y (output), a
// spare register x; the body starts on line 6.
#define FRAME(decls, body)                                  \
	"module m(a, b, y);\n"                              \
	"\tinput [7:0] a, b;\n"                             \
	"\toutput [7:0] y;\n"                               \
	"\treg [7:0] y, x;\n" decls                         \
	"\talways @(a or b) begin\n" body "\tend\n"         \
	"endmodule\n"

const refusal cases[] = {
	// Outside the subset.
	{"non-blocking assignment", FRAME("", "\t\ty <= a;\n"),
	 "d.v:6: error: a non-blocking assignment (<=) is not supported: use a blocking assignment (=)"},
	{"division", FRAME("", "\t\ty = a / b;\n"),
	 "d.v:6: error: operator '/' is not supported (only +, - and * and function calls)"},
	{"two operations in one assignment", FRAME("", "\t\tx = a;\n\t\ty = a + b * x;\n"),
	 "d.v:7: error: only one operation per assignment is supported: assign the inner result to a variable first"},
	{"delay inside the body", FRAME("", "\t\t#1 y = a;\n"),
	 "d.v:6: error: a delay inside the body is not supported"},
	{"event control inside the body", FRAME("", "\t\t@(b) y = a;\n"),
	 "d.v:6: error: an event control inside the body is not supported"},
	{"system task", FRAME("", "\t\t$display(\"%d\", a);\n"),
	 "d.v:6: error: system task $display is not supported in the design module"},
	{"condition that is no comparison", FRAME("", "\t\tif (a > 1 && b > 1) y = b;\n"),
	 "d.v:6: error: condition must be one comparison (>=, ==, !=, <, >, <=) of two operands"},
	{"select with a variable bound", FRAME("\tinteger i;\n", "\t\ty = a[i];\n"),
	 "d.v:7: error: select of 'a' must have constant bounds"},
	{"two processes",
	 "module m(a, y);\n\tinput [7:0] a;\n\toutput [7:0] y;\n\treg [7:0] y;\n"
	 "\talways @(a) y = a;\n\talways @(a) y = a;\nendmodule\n",
	 "d.v:6: error: the module has 2 processes (always, initial, or initial values of declarations); only one is supported"},
	{"an initial value of a declaration (a process of its own)",
	 "module m(a, y);\n\tinput [7:0] a;\n\toutput [7:0] y;\n\treg [7:0] y;\n\treg [7:0] z = 0;\n"
	 "\talways @(a) y = a;\nendmodule\n",
	 "d.v:5: error: the module has 2 processes (always, initial, or initial values of declarations); only one is supported"},
	{"a variable of a named block", FRAME("", "\t\tbegin : blk\n\t\t\treg [7:0] t;\n\t\t\tt = a;\n\t\tend\n"),
	 "d.v:8: error: variable 't' of m.blk is not supported: use variables of the module"},
	{"a part select as target", FRAME("", "\t\ty[7:4] = a;\n"),
	 "d.v:6: error: a part select of 'y' as target is not supported (a bit select is)"},
	{"casex", FRAME("", "\t\tcasex (a) 1: y = b; endcase\n"),
	 "d.v:6: error: casex, casez and real case statements are not supported"},
	{"repeat", FRAME("", "\t\trepeat (3) y = b;\n"),
	 "d.v:6: error: repeat is not supported: use while or for"},
	{"a concatenation", FRAME("", "\t\ty = {a[3:0], b[3:0]};\n"),
	 "d.v:6: error: a concatenation is not supported (only +, - and * and function calls)"},
	{"continuous assignment",
	 "module m(a, y);\n\tinput [7:0] a;\n\toutput [7:0] y;\n\twire [7:0] w;\n\treg [7:0] y;\n"
	 "\tassign w = a + 1;\n\talways @(a) y = a;\nendmodule\n",
	 "d.v:6: error: continuous assignments are not supported: assign in the process"},
	{"a module instance (a testbench compiled with the target)",
	 "module m(a, y);\n\tinput [7:0] a;\n\toutput [7:0] y;\n\treg [7:0] y;\n\talways @(a) y = a;\nendmodule\n"
	 "module tb;\n\treg [7:0] a;\n\twire [7:0] y;\n\tm dut(a, y);\n\tinitial a = 1;\nendmodule\n",
	 "d.v:10: error: module instance 'dut' is not supported: compile the one design module on its own"},

	// Names the engine would misread.
	{"a variable beginning with cmp", FRAME("\treg [7:0] cmpx;\n", "\t\tcmpx = a;\n"),
	 "d.v:7: error: variable name 'cmpx' begins with \"cmp\", which druv reads as a comparison"},
	{"an operand beginning with cmp",
	 "module m(cmpin, y);\n\tinput [7:0] cmpin;\n\toutput [7:0] y;\n\treg [7:0] y;\n"
	 "\talways @(cmpin) y = cmpin + 1;\nendmodule\n",
	 "d.v:5: error: variable name 'cmpin' begins with \"cmp\", which druv reads as a comparison"},
	// Names of the forms the nets give their own elements: druv names a
	// variable's places after it (p1 would be constant place p1) and a
	// selected part after the variable and a number (d[3] reads d3, step
	// 3's done place); a unit after its function or task.
	{"a variable named like a constant place", FRAME("\treg [7:0] p1;\n", "\t\tp1 = a;\n"),
	 "d.v:7: error: variable name 'p1' has the form of the nets' own names of steps, slots, selects, "
	 "comparisons, cells and constants (c, ca, cb, d, dc, dd, ddc, o, od, p, pv or v followed by a digit, "
	 "like p1), so druv would merge the variable with that net element: rename it"},
	{"an operand named like a comparison outcome", FRAME("\treg [7:0] ca2;\n", "\t\ty = ca2 + a;\n"),
	 "d.v:7: error: variable name 'ca2' has the form of the nets' own names of steps, slots, selects, "
	 "comparisons, cells and constants (c, ca, cb, d, dc, dd, ddc, o, od, p, pv or v followed by a digit, "
	 "like ca1), so druv would merge the variable with that net element: rename it"},
	{"a select of a variable named like a done place", FRAME("\treg [7:0] d;\n", "\t\td = a;\n\t\ty = d[3];\n"),
	 "d.v:8: error: a select of 'd' is not supported: druv names the selected bits 'd' and a number, which "
	 "has the form of the nets' own names of steps, slots, selects, comparisons, cells and constants (c, ca, "
	 "cb, d, dc, dd, ddc, o, od, p, pv or v followed by a digit, like d1); rename the variable"},
	{"a variable named like an adder's place", FRAME("\treg [7:0] addc;\n", "\t\taddc = a + b;\n"),
	 "d.v:7: error: variable name 'addc' has the form of the names of the adder, subtractor and multiplier "
	 "units (add, sub or mul, then a unit digit and a, b, c or out, or m and a digit, like addc), so druv "
	 "would merge the variable with that net element: rename it"},
	{"a variable named like a function's unit place",
	 FRAME("\treg [7:0] sqc;\n\tfunction [7:0] sq;\n\t\tinput [7:0] v;\n\t\tsq = v * v;\n\tendfunction\n",
	       "\t\tsqc = sq(a);\n"),
	 "d.v:11: error: variable name 'sqc' has the form of the unit names of function 'sq', so druv would merge "
	 "the variable with that unit's place: rename it"},
	{"a task variable named like the task's entry place",
	 FRAME("\ttask inc;\n\t\tinput [7:0] i;\n\t\toutput [7:0] o;\n\t\to = i + 1;\n\tendtask\n", "\t\tinc(a, x);\n"),
	 "d.v:8: error: variable name 'o' inside a task is the name of the task's entry place o, so druv would "
	 "merge the two: rename it"},
	{"a function named like a done place",
	 FRAME("\tfunction [7:0] d;\n\t\tinput [7:0] v;\n\t\td = v + 1;\n\tendfunction\n", "\t\ty = d(a);\n"),
	 "d.v:5: error: function name 'd' has the form of the nets' own names of steps, slots, selects, "
	 "comparisons, cells and constants (c, ca, cb, d, dc, dd, ddc, o, od, p, pv or v followed by a digit, "
	 "like d1), so druv would merge its unit with that net element: rename it"},
	{"a task named like a start place",
	 FRAME("\ttask c1;\n\t\toutput [7:0] r;\n\t\tr = 1;\n\tendtask\n", "\t\tc1(x);\n"),
	 "d.v:5: error: task name 'c1' has the form of the nets' own names of steps, slots, selects, "
	 "comparisons, cells and constants (c, ca, cb, d, dc, dd, ddc, o, od, p, pv or v followed by a digit, "
	 "like c1), so druv would merge its unit with that net element: rename it"},
	{"a variable whose name contains a task's name",
	 FRAME("\treg [7:0] old;\n\ttask ld;\n\t\toutput [7:0] r;\n\t\tr = 1;\n\tendtask\n",
	       "\t\tld(x);\n\t\told = a;\n"),
	 "d.v:12: error: variable name 'old' contains the name of task 'ld', so druv would read its assignments as calls of that task"},
	{"a variable whose name ends a port's name",
	 "module m(a, xy);\n\tinput [7:0] a;\n\toutput [7:0] xy;\n\treg [7:0] xy, y;\n"
	 "\talways @(a) begin\n\t\ty = a;\n\t\txy = y;\n\tend\nendmodule\n",
	 "d.v:6: error: variable name 'y' ends the name of port 'xy', so druv would take the variable for a port"},
	{"a task whose name contains another task's name",
	 FRAME("\ttask ld;\n\t\toutput [7:0] r;\n\t\tr = 1;\n\tendtask\n"
	       "\ttask ldx;\n\t\toutput [7:0] r;\n\t\tr = 2;\n\tendtask\n",
	       "\t\tld(x);\n"),
	 "d.v:9: error: task name 'ldx' contains the name of task 'ld', so druv would mistake calls of one for the other"},
	{"a function whose name contains a task's name",
	 FRAME("\ttask ld;\n\t\toutput [7:0] r;\n\t\tr = 1;\n\tendtask\n"
	       "\tfunction [7:0] ldf;\n\t\tinput [7:0] v;\n\t\tldf = v;\n\tendfunction\n",
	       "\t\tld(x);\n\t\ty = ldf(a);\n"),
	 "d.v:15: error: function name 'ldf' contains the name of task 'ld', so druv would read its calls as calls of that task"},
	{"a task without ports",
	 FRAME("\ttask go;\n\t\tx = 1;\n\tendtask\n", "\t\tgo;\n"),
	 "d.v:5: error: task 'go' has no ports: druv recognises a call only by the task's inputs and outputs"},
	{"a one-operand operation inside a task",
	 FRAME("\ttask neg;\n\t\tinput [7:0] i;\n\t\toutput [7:0] r;\n\t\tr = -i;\n\tendtask\n", "\t\tneg(a, x);\n"),
	 "d.v:8: error: a one-operand operation inside a task is not supported: druv reads two operands there"},
	{"a one-argument function call inside a task",
	 FRAME("\tfunction [7:0] f;\n\t\tinput [7:0] v;\n\t\tf = v;\n\tendfunction\n"
	       "\ttask tk;\n\t\tinput [7:0] i;\n\t\toutput [7:0] r;\n\t\tr = f(i);\n\tendtask\n",
	       "\t\ttk(a, x);\n"),
	 "d.v:12: error: a one-argument function call ('f') inside a task is not supported: druv reads two operands there"},
	{"a select on the operand of a one-operand operation", FRAME("", "\t\ty = -a[7:4];\n"),
	 "d.v:6: error: a select on the operand of a one-operand operation is not supported: druv would read its bound as a second operand"},
	{"a select on the only argument of a function",
	 FRAME("\tfunction [7:0] f;\n\t\tinput [7:0] v;\n\t\tf = v;\n\tendfunction\n", "\t\ty = f(a[3:0]);\n"),
	 "d.v:10: error: a select on the only argument of 'f' is not supported: druv would read its bound as a second operand"},
	{"a select on the third argument of a function",
	 FRAME("\tfunction [7:0] f;\n\t\tinput [7:0] u, v, w;\n\t\tf = u + v + w;\n\tendfunction\n", "\t\ty = f(a, b, a[3:0]);\n"),
	 "d.v:10: error: a bit or part select in the third or a later argument is not supported"},
	// A constant select outside the declared range: Verilog ignores a bit
	// written there and reads x from there, which the nets cannot carry; the
	// compiler gives such a position as a negative or too large offset.
	{"a bit written below the range", FRAME("", "\t\ty[-1] = a;\n"),
	 "d.v:6: error: a constant bit select of 'y' outside its range [7:0] is not supported"},
	{"a bit written above a range declared [0:7]", FRAME("\treg [0:7] v;\n", "\t\tv[8] = a;\n\t\ty = a;\n"),
	 "d.v:7: error: a constant bit select of 'v' outside its range [0:7] is not supported"},
	{"a part select reaching above the range", FRAME("", "\t\ty = a[8:1] + b;\n"),
	 "d.v:6: error: select [8:1] of 'a' reaches outside its range [7:0], which is not supported"},
	{"a part select reaching below a range declared [8:1]",
	 FRAME("\treg [8:1] w;\n", "\t\tw = a;\n\t\ty = w[4:0] + b;\n"),
	 "d.v:8: error: select [4:0] of 'w' reaches outside its range [8:1], which is not supported"},
	// A signed variable in a wider signed expression is widened with its
	// sign (the sum with the signed constant 1, a copy into a wider
	// variable); the dump's values are unsigned.
	{"a signed variable widened in a sum", FRAME("\treg signed [3:0] s;\n", "\t\ts = a;\n\t\ty = s + 1;\n"),
	 "d.v:8: error: signed operand 's' widened with its sign is not supported: druv reads every value as unsigned"},
	{"a signed variable widened in a copy",
	 FRAME("\treg signed [3:0] s;\n\treg signed [7:0] t;\n", "\t\ts = a;\n\t\tt = s;\n\t\ty = t;\n"),
	 "d.v:9: error: signed operand 's' widened with its sign is not supported: druv reads every value as unsigned"},
	{"a task call inside a task",
	 FRAME("\ttask inner;\n\t\toutput [7:0] r;\n\t\tr = 1;\n\tendtask\n"
	       "\ttask outer;\n\t\toutput [7:0] r;\n\t\tinner(r);\n\tendtask\n",
	       "\t\touter(x);\n"),
	 "d.v:11: error: a task call ('inner') inside a task is not supported"},
};

// Gives each row its own compile. The checks are EXPECT, not ASSERT, so a failing row does not
// stop the rows after it and one run shows every wrong message. A new row needs no change here.
TEST(RefusalTest, EachGivesItsMessageAndNoOutput)
{
	for (const refusal& c : cases) {
		SCOPED_TRACE(c.title);
		// Declared inside the loop so that each row works in its own scratch directory and meets
		// no file of the row before.
		workdir w;
		// Placed before the compile, under the name that compile passes to -o by default, so the
		// last check proves that a refused compile removes an old dump. Without this line that
		// check would also pass if the command merely wrote nothing, and a user could then take an
		// outdated dump for that of the refused design.
		w.write("dat", "stale dump\n");
		// The default arguments apply here, which is where the name dat comes from. Every expected
		// message begins with d.v, so another file name here would mean changing the whole table.
		run_result r = compile(w, "d.v", c.source);
		EXPECT_NE(r.status, 0);
		// This is a search and not an equality test, because the compiler adds a closing line with
		// the error count and a source may draw further messages. The appended newline pins the
		// end of the message: an expected text ending in "use while or for" does not match a line
		// that goes on after those words. On a failure the whole error stream is printed, which
		// shows what was reported instead.
		EXPECT_NE(r.err.find(std::string(c.message) + "\n"), std::string::npos) << r.err;
		EXPECT_FALSE(w.exists("dat"));
	}
}

// Several refusals in one design are all reported, each once.
TEST(RefusalTest, ReportsEveryRefusalOnce)
{
	workdir w;
	run_result r = compile(w, "d.v", FRAME("\treg [7:0] cmpx;\n",
	                                       "\t\tcmpx = a;\n\t\tcmpx = b;\n\t\ty <= a;\n\t\ty = a / b;\n"));
	EXPECT_NE(r.status, 0);
	EXPECT_EQ(r.err,
	          "d.v:7: error: variable name 'cmpx' begins with \"cmp\", which druv reads as a comparison\n"
	          "d.v:9: error: a non-blocking assignment (<=) is not supported: use a blocking assignment (=)\n"
	          "d.v:10: error: operator '/' is not supported (only +, - and * and function calls)\n"
	          "error: Code generation had 3 error(s).\n");
	// No stale dat was placed in this directory, so this shows only that a design with several
	// errors leaves no dump; removal of an old one is covered by the table test.
	EXPECT_FALSE(w.exists("dat"));
}

// Compiling a testbench instead of its design is told once, not by every
// process and statement of the testbench.
TEST(RefusalTest, TestbenchGetsOneMessage)
{
	workdir w;
	// Runs the command directly, since compile would write a copy of the source into the scratch
	// directory. The testbench has to stay in its own folder, where -grelative-include lets it
	// find the design that it includes by a path relative to itself.
	run_result r = w.run({DRUV_IVERILOG, "-grelative-include", "-o", "dat", std::string(EXAMPLES_DIR) + "/gcd/tb_gcd.v"});
	EXPECT_NE(r.status, 0);
	// Must be the same text as the path on the command line, because messages repeat the file name
	// as it was passed.
	std::string file = std::string(EXAMPLES_DIR) + "/gcd/tb_gcd.v";
	EXPECT_EQ(r.err, file + ":8: error: module instance 'dut' is not supported: compile the one design module on its own\n"
	                 "error: Code generation had 1 error(s).\n");
	// The include brings the gcd design into the same compile, yet the refusal holds for the whole
	// run, so no dump of that design appears either.
	EXPECT_FALSE(w.exists("dat"));
}

} // namespace
