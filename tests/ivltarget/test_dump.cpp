// The dump the target module writes, line for line.  Every expected dump is
// worked by hand from the dump format: the io lines, the statement keywords
// and the number of lines after each, operands as "<scope>.<name>",
// constants whole, select groups, targets without the module name, task
// and function scopes (a function's body after its ports when it can be
// written as the process's statements are: not f3's, of two operations),
// and the scope "registers" with every variable no io or function port
// line declares (arrays left out; the compiler lists a scope's variables
// by name; an integer is [31:0]).  The dump follows the design as the compiler
// elaborated it: a for loop is a block holding the start assignment and a
// while, and a begin/end around a single statement is gone.
#include "ivltest.h"

#include <filesystem>
#include <tuple>

namespace {

struct dump_case {
	const char* title;
	const char* source;
	const char* dump;
};

const dump_case cases[] = {
	{"io lines: one per port, in port order, each with a range; no scopes",
	 R"(module m(a, b, y, c, e);
	input [7:0] a;
	input b;
	output [0:3] y;
	inout [3:0] c;
	output e;
	reg [0:3] y;
	reg e;
	always @(a) y = a;
endmodule
)",
	 "#module m\n"
	 "input [7:0] a\n"
	 "input [0:0] b\n"
	 "output [0:3] y\n"
	 "inout [3:0] c\n"
	 "output [0:0] e\n"
	 "#endscope\n"
	 "#scope registers\n"
	 "#endscope\n"
	 "#always\n"
	 "#assign\ny\nm.a\n#end\n"},

	{"assignments: constants, operations, selects, one operand, three arguments, arrays, bit targets",
	 R"(module ops(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, x;
	reg [7:0] mem [1:4];
	reg [3:0] n;
	integer i;
	function [7:0] f3;
		input [7:0] p, q, r;
		f3 = p + q + r;
	endfunction
	always @(a or b) begin
		x = 5;
		y = a - b;
		y = a[7:4] * b[2];
		n = a[5:2];
		y = -a;
		y = f3(a[1:0], b, x);
		mem[i] = a;
		mem[2] = mem[i];
		x[6] = b[1];
	end
endmodule
)",
	 "#module ops\n"
	 "input [7:0] a\n"
	 "input [7:0] b\n"
	 "output [7:0] y\n"
	 "#endscope\n"
	 "#scope .f3 function\n"
	 "output [7:0] f3\n"
	 "input [7:0] p\n"
	 "input [7:0] q\n"
	 "input [7:0] r\n"
	 "#endscope\n"
	 "#scope registers\n"
	 "reg [31:0] i\n"
	 "reg [3:0] n\n"
	 "reg [7:0] x\n"
	 "#endscope\n"
	 "#always\n"
	 "#begin\n"
	 "#assign\nx\n5\n#end\n"
	 "#assign\ny\n-\nops.a\nops.b\n#end\n"
	 "#assign\ny\n*\nops.a\n.amsb=7\n.alsb=4\nops.b\n.amsb=2\n.alsb=2\n#end\n"
	 "#assign\nn\nops.a\n.amsb=5\n.alsb=2\n#end\n"
	 "#assign\ny\n-\nops.a\n#end\n"
	 "#assign\ny\nf@ops.f3\nops.a\n.amsb=1\n.alsb=0\nops.b\nops.x\n#end\n"
	 "#assign\nmem[\nops.i\n]\nops.a\n#end\n"
	 "#assign\nmem[\n2\n]\nops.mem[i]\n#end\n"
	 "#assign\nx[\n6\n]\nops.b\n.amsb=1\n.alsb=1\n#end\n"
	 "#end\n"},

	{"control: if/else, if without else, for as a while, case with an empty default as an if/else, fork",
	 R"(module ctl(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y;
	integer i;
	always @(a or b) begin
		if (a >= b) y = a; else y = b;
		if (a == b) y = 0;
		for (i = 0; i < 4; i = i + 1)
			y = y + a;
		case (a)
			1: y = b;
			default: ;
		endcase
		fork
			y = a;
			begin y = b; end
		join
	end
endmodule
)",
	 "#module ctl\n"
	 "input [7:0] a\n"
	 "input [7:0] b\n"
	 "output [7:0] y\n"
	 "#endscope\n"
	 "#scope registers\n"
	 "reg [31:0] i\n"
	 "#endscope\n"
	 "#always\n"
	 "#begin\n"
	 "#if\nG\nctl.a\nctl.b\n"
	 "#assign\ny\nctl.a\n#end\n"
	 "#else\n"
	 "#assign\ny\nctl.b\n#end\n"
	 "#endif\n"
	 "#if\ne\nctl.a\nctl.b\n"
	 "#assign\ny\n0\n#end\n"
	 "#endif\n"
	 "#begin\n"
	 "#assign\ni\n0\n#end\n"
	 "#while\nwhile\n<\nctl.i\n4\n"
	 "#begin\n"
	 "#assign\ny\n+\nctl.y\nctl.a\n#end\n"
	 "#assign\ni\n+\nctl.i\n1\n#end\n"
	 "#end\n"
	 "#endwhile\n"
	 "#end\n"
	 "#if\ne\nctl.a\n1\n"
	 "#assign\ny\nctl.b\n#end\n"
	 "#else\n"
	 "#endif\n"
	 "#fork\n"
	 "#assign\ny\nctl.a\n#end\n"
	 "#fkbranch\n"
	 "#assign\ny\nctl.b\n#end\n"
	 "#join\n"
	 "#end\n"},

	// A case is the chain of ifs it means, one comparison per label: an
	// item with two labels is written once for each; without a default the
	// last if has an empty else (no item runs when no label matches); a
	// default stands in the last else wherever it stands among the items.
	{"case: one if per label, in label order, the default last",
	 R"(module sel(op, a, b, y);
	input [1:0] op;
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y;
	always @(op or a or b) begin
		case (op)
			0: y = a;
			1, 2: y = b;
		endcase
		case (op)
			default: y = b;
			3: y = a;
		endcase
	end
endmodule
)",
	 "#module sel\n"
	 "input [1:0] op\n"
	 "input [7:0] a\n"
	 "input [7:0] b\n"
	 "output [7:0] y\n"
	 "#endscope\n"
	 "#scope registers\n"
	 "#endscope\n"
	 "#always\n"
	 "#begin\n"
	 "#if\ne\nsel.op\n0\n#assign\ny\nsel.a\n#end\n#else\n"
	 "#if\ne\nsel.op\n1\n#assign\ny\nsel.b\n#end\n#else\n"
	 "#if\ne\nsel.op\n2\n#assign\ny\nsel.b\n#end\n#else\n"
	 "#endif\n#endif\n#endif\n"
	 "#if\ne\nsel.op\n3\n#assign\ny\nsel.a\n#end\n#else\n"
	 "#assign\ny\nsel.b\n#end\n"
	 "#endif\n"
	 "#end\n"},

	{"tasks before functions; port lines inputs, outputs, inouts; calls; a function named with task",
	 R"(module tk(a, b, y, z);
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z;
	task both;
		inout [7:0] acc;
		output [3:0] q1;
		input [7:0] i1;
		begin
			acc = acc + i1;
			q1 = i1;
		end
	endtask
	task swap;
		inout [7:0] u;
		inout [7:0] v;
		begin
			u = v;
		end
	endtask
	task put;
		input [7:0] k;
		begin
			y = k;
		end
	endtask
	function [7:0] retask;
		input [7:0] r;
		retask = r;
	endfunction
	always @(a or b) begin
		both(y, z, a);
		swap(y, z);
		put(7);
		z = retask(b);
	end
endmodule
)",
	 "#module tk\n"
	 "input [7:0] a\n"
	 "input [7:0] b\n"
	 "output [7:0] y\n"
	 "output [7:0] z\n"
	 "#endscope\n"
	 "#scope .both task\n"
	 "#begin\n"
	 "#assign\nacc\n+\nboth.acc\nboth.i1\n#end\n"
	 "#assign\nq1\nboth.i1\n#end\n"
	 "#end\n"
	 "reg [7:0] input\n"
	 "reg [3:0] output\n"
	 "reg [7:0] inout\n"
	 "#endscope\n"
	 "#scope .swap task\n"
	 "#assign\nu\nswap.v\n#end\n"
	 "reg\n"
	 "reg [7:0] inout\n"
	 "reg [7:0] inout\n"
	 "#endscope\n"
	 "#scope .put task\n"
	 "#assign\ny\nput.k\n#end\n"
	 "reg [7:0] input\n"
	 "#endscope\n"
	 "#scope\n"
	 "#endscope\n"
	 "#scope .retask function\n"
	 "output [7:0] retask\n"
	 "input [7:0] r\n"
	 "#assign\nretask\nretask.r\n#end\n"
	 "#endscope\n"
	 "#scope registers\n"
	 "reg [7:0] both.acc\n"
	 "reg [7:0] both.i1\n"
	 "reg [3:0] both.q1\n"
	 "reg [7:0] swap.u\n"
	 "reg [7:0] swap.v\n"
	 "reg [7:0] put.k\n"
	 "#endscope\n"
	 "#always\n"
	 "#begin\n"
	 "#assign\n.both.\ntk.y\nboth.acc\ninput\n,\ntk.a\nboth.i1\ninput\n"
	 "tk.y\nboth.acc\noutput\n,\ntk.z\nboth.q1\noutput\n#end\n"
	 "#assign\n.swap.\ntk.y\nswap.u\ninput\n,\ntk.z\nswap.v\ninput\n"
	 "tk.y\nswap.u\noutput\n,\ntk.z\nswap.v\noutput\n#end\n"
	 "#assign\n.put.\n7\nput.k\ninput\n#end\n"
	 "#assign\nz\nf@tk.retask\ntk.b\n#end\n"
	 "#end\n"},

	{"ports declared in the header, an automatic task, a clocked process",
	 R"(module w4(input [7:0] a, input clk, output reg [7:0] y, output reg done);
	reg [7:0] s;
	task automatic step(input [7:0] p, output [7:0] q);
		q = p + 1;
	endtask
	always @(posedge clk) begin
		step(a, s);
		y = s;
		done = 1;
	end
endmodule
)",
	 "#module w4\n"
	 "input [7:0] a\n"
	 "input [0:0] clk\n"
	 "output [7:0] y\n"
	 "output [0:0] done\n"
	 "#endscope\n"
	 "#scope .step task\n"
	 "#assign\nq\n+\nstep.p\n1\n#end\n"
	 "reg [7:0] input\n"
	 "reg [7:0] output\n"
	 "#endscope\n"
	 "#scope registers\n"
	 "reg [7:0] s\n"
	 "reg [7:0] step.p\n"
	 "reg [7:0] step.q\n"
	 "#endscope\n"
	 "#always\n"
	 "#begin\n"
	 "#assign\n.step.\nw4.a\nstep.p\ninput\nw4.s\nstep.q\noutput\n#end\n"
	 "#assign\ny\nw4.s\n#end\n"
	 "#assign\ndone\n1\n#end\n"
	 "#end\n"},

	// A signed variable beside an unsigned one is widened with zeros (the
	// sum is unsigned), as druv reads every value: it is written as it is.
	{"a signed variable in an unsigned sum",
	 R"(module sg(a, y);
	input [7:0] a;
	output [15:0] y;
	reg [15:0] y;
	reg signed [7:0] s;
	always @(a) begin
		s = a;
		y = s + a;
	end
endmodule
)",
	 "#module sg\n"
	 "input [7:0] a\n"
	 "output [15:0] y\n"
	 "#endscope\n"
	 "#scope registers\n"
	 "reg [7:0] s\n"
	 "#endscope\n"
	 "#always\n"
	 "#begin\n"
	 "#assign\ns\nsg.a\n#end\n"
	 "#assign\ny\n+\nsg.s\nsg.a\n#end\n"
	 "#end\n"},
};

TEST(DumpTest, EachCaseLineForLine)
{
	for (const dump_case& c : cases) {
		SCOPED_TRACE(c.title);
		workdir w;
		run_result r = compile(w, "d.v", c.source);
		EXPECT_EQ(r.status, 0);
		EXPECT_EQ(r.err, ""); // an empty message stream means success
		EXPECT_EQ(w.read("dat"), c.dump);
	}
}

// The engine reads back from these dumps the records their sources mean,
// worked by hand from the reader's rules.
class ReadBackTest : public TargetTest {
protected:
	void read_case(int i)
	{
		run_result r = compile(w, "d.v", cases[i].source);
		ASSERT_EQ(r.status, 0) << r.err;
		read_design(w.file("dat"));
	}
	workdir w;
};

rec with(rec r, int path, int level, int loop, int fork)
{
	r.path = path, r.level = level, r.loop = loop, r.fork = fork;
	return r;
}

// Selects: an operation's operand carries its upper bound ("a7"); a copy's
// range select gives the array occurrence (0 the first time) and the bound
// in rhs2; a single-bit select gives the bit as ind1 and counts in countn.
// A one-operand operation has no rhs2; a third argument goes to par.
TEST_F(ReadBackTest, Assignments)
{
	read_case(1);
	rec range{"n\n", "", "a\n", "5\n"};
	range.ind1 = 0;
	rec bit{"x[6]\n", "", "b\n", "1\n"};
	bit.ind1 = 1;
	rec call{"y\n", "f3\n", "a1\n", "b\n"};
	call.par = {"x\n"};
	expect_records(a_start, {
		{"x\n", "", "5\n"},
		{"y\n", "-\n", "a\n", "b\n"},
		{"y\n", "*\n", "a7\n", "b2\n"},
		range,
		{"y\n", "-\n", "a\n", ""},
		call,
		{"mem[i]\n", "", "a\n"},
		{"mem[2]\n", "", "mem[i]\n"},
		bit,
	});
	EXPECT_EQ(countn, 1);
}

// The if with else gives a comparison and branches 1 and 2; the if without
// else gives a comparison too, and its statement the next then-branch of
// depth 1 (3: its empty else counts as 4); the for loop's start assignment
// is outside the loop, its comparison and body in loop 1; the case, an if
// with an empty else, gives a comparison on depth 0 and its item the next
// then-branch (5); the fork branches are forks 1 and 2.
TEST_F(ReadBackTest, Control)
{
	read_case(2);
	rec ifcmp{"cmp", ">=", "a\n", "b\n"};
	ifcmp.fu = 0;
	rec loopcmp{"cmp", "<\n", "i\n", "4\n"};
	loopcmp.fu = 0, loopcmp.loop = 1;
	rec eqcmp{"cmp", "==", "a\n", "b\n"};
	eqcmp.fu = 0;
	rec casecmp{"cmp", "==", "a\n", "1\n"};
	casecmp.fu = 0;
	expect_records(a_start, {
		ifcmp,
		with({"y\n", "", "a\n"}, 1, 1, 0, 0),
		with({"y\n", "", "b\n"}, 2, 1, 0, 0),
		eqcmp,
		with({"y\n", "", "0\n"}, 3, 1, 0, 0),
		{"i\n", "", "0\n"},
		loopcmp,
		with({"y\n", "+\n", "y\n", "a\n"}, 0, 0, 1, 0),
		with({"i\n", "+\n", "i\n", "1\n"}, 0, 0, 1, 0),
		casecmp,
		with({"y\n", "", "b\n"}, 5, 1, 0, 0),
		with({"y\n", "", "a\n"}, 0, 0, 0, 1),
		with({"y\n", "", "b\n"}, 0, 0, 0, 2),
	});
}

// Every port counts (the inout-only task too), the function named with
// "task" stays a function, calls keep inputs and outputs in port order, a
// call without outputs has an empty target, and task bodies name their
// variables without scope.
TEST_F(ReadBackTest, TasksAndFunctions)
{
	read_case(4);
	std::vector<std::tuple<std::string, int, int>> tasks;
	for (addlist* t = tsk_start; t; t = t->next)
		tasks.emplace_back(t->name, t->ival1, t->ival2);
	EXPECT_EQ(tasks, (std::vector<std::tuple<std::string, int, int>>{{"both", 2, 2}, {"swap", 2, 2}, {"put", 1, 0}}));
	ASSERT_NE(fun_start, nullptr);
	EXPECT_EQ(fun_start->name, "retask");
	EXPECT_EQ(fun_start->next, nullptr);

	rec both{"y\n", "both", "y\n", "a\n"};
	both.lhs2 = "z\n";
	rec swap{"y\n", "swap", "y\n", "z\n"};
	swap.lhs2 = "z\n";
	expect_records(a_start, {both, swap, {"", "put", "7\n", ""}, {"z\n", "retask\n", "b\n", ""}});

	std::vector<assign*> bodies;
	for (tasklist* t = tkla_start; t; t = t->next)
		bodies.push_back(static_cast<assign*>(t->start));
	ASSERT_EQ(bodies.size(), 3u);
	expect_records(bodies[0], {{"acc\n", "+\n", "acc\n", "i1\n"}, {"q1\n", "", "i1\n"}});
	expect_records(bodies[1], {{"u\n", "", "v\n"}});
	expect_records(bodies[2], {{"y\n", "", "k\n"}});
}

// Like any iverilog target, the dump goes to a.out without -o.
TEST(DumpTest, WritesAOutByDefault)
{
	workdir w;
	run_result r = compile(w, "d.v", cases[0].source, {});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(w.read("a.out"), cases[0].dump);
}

// An output file that cannot be written is an error, not a silent success.
TEST(DumpTest, UnwritableOutputFails)
{
	workdir w;
	run_result r = compile(w, "d.v", cases[0].source, {"-o", "no/such/dir/dat"});
	EXPECT_NE(r.status, 0);
	EXPECT_NE(r.err.find("error: cannot write no/such/dir/dat\n"), std::string::npos) << r.err;
}

// The command finds its target module beside itself, from any working
// directory, through a link, and in a directory whose path has blanks
// (iverilog itself runs its parts unquoted through the shell).
TEST(DumpTest, CommandWorksFromElsewhere)
{
	namespace fs = std::filesystem;
	workdir w;
	fs::path bin = fs::path(DRUV_IVERILOG).parent_path();
	fs::path spaced = fs::path(w.path()) / "my tools";
	fs::create_directory(spaced);
	fs::copy(bin / "druv-iverilog", spaced / "druv-iverilog");
	fs::copy(bin / "druv-ivl", spaced / "druv-ivl", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
	fs::create_symlink(spaced / "druv-iverilog", fs::path(w.path()) / "link");
	fs::create_directory(fs::path(w.path()) / "sub dir");
	w.write("sub dir/d.v", cases[0].source);

	for (std::string cmd : {std::string(DRUV_IVERILOG), (spaced / "druv-iverilog").string(), w.file("link")}) {
		SCOPED_TRACE(cmd);
		fs::remove(w.file("sub dir/x.dat"));
		run_result r = w.run({cmd, "-o", "sub dir/x.dat", "sub dir/d.v"});
		EXPECT_EQ(r.status, 0) << r.err;
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(w.read("sub dir/x.dat"), cases[0].dump);
	}
}

} // namespace
