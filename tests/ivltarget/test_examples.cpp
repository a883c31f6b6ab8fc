// The bundled examples: each design compiles with the target module, and the
// engine reads from its dump the records its source means (worked by hand
// from the reader's rules); each testbench simulates with plain iverilog.
#include "ivltest.h"

#include "engine/reader/reader.h"

namespace {

std::string example(const std::string& name, const std::string& file)
{
	return std::string(EXAMPLES_DIR) + "/" + name + "/" + file;
}

// Compiles examples/<name>/<name>.v into w's dat and reads it.
void compile_and_read(const workdir& w, const std::string& name)
{
	run_result r = w.run({DRUV_IVERILOG, "-o", "dat", example(name, name + ".v")});
	ASSERT_EQ(r.status, 0) << r.err;
	ASSERT_EQ(r.err, "");
	read_design(w.file("dat"));
}

class ExampleTest : public TargetTest {};

// A comparison record: target "cmp", no unit.
rec comparison(const std::string& fn, const std::string& a, const std::string& b)
{
	rec r{"cmp", fn, a, b};
	r.fu = 0;
	return r;
}

// gcd: the while gives loop 1 to its comparison and to everything inside;
// the if has an else, so it gives a comparison record (level 0) and the two
// branches paths 1 and 2 at level 1; the copy after the loop is outside.
TEST_F(ExampleTest, Gcd)
{
	workdir w;
	compile_and_read(w, "gcd");
	EXPECT_EQ(io_lines(), (std::vector<std::string>{"#module gcd\n", "input [7:0] a\n", "input [7:0] b\n",
	                                                "output [7:0] y\n", "#endscope\n"}));
	rec loopcmp = comparison("!=\n", "x\n", "z\n");
	loopcmp.loop = 1;
	rec ifcmp = comparison(">=", "x\n", "z\n");
	ifcmp.loop = 1;
	rec sub1{"x\n", "-\n", "x\n", "z\n"};
	sub1.path = 1, sub1.level = 1, sub1.loop = 1;
	rec sub2{"z\n", "-\n", "z\n", "x\n"};
	sub2.path = 2, sub2.level = 1, sub2.loop = 1;
	expect_records(a_start, {
		{"x\n", "", "a\n"},
		{"z\n", "", "b\n"},
		loopcmp,
		ifcmp,
		sub1,
		sub2,
		{"y\n", "", "x\n"},
	});
	EXPECT_EQ(tkla_start, nullptr);
	EXPECT_EQ(fun_start, nullptr);
}

// fir: seven operations, each with two operands, all on unit 1 when read.
TEST_F(ExampleTest, Fir)
{
	workdir w;
	compile_and_read(w, "fir");
	expect_records(a_start, {
		{"q0\n", "*\n", "x0\n", "3\n"},
		{"q1\n", "*\n", "x1\n", "5\n"},
		{"q2\n", "*\n", "x2\n", "5\n"},
		{"q3\n", "*\n", "x3\n", "3\n"},
		{"s0\n", "+\n", "q0\n", "q1\n"},
		{"s1\n", "+\n", "q2\n", "q3\n"},
		{"y\n", "+\n", "s0\n", "s1\n"},
	});
}

// One dat1 row: text cells padded to their widths, numbers followed by
// their fixed spaces.
std::string row(const std::string& lhs, const std::string& rhs1, const std::string& fn,
                const std::string& rhs2, const std::string& trans, int step, int cnct, int fu = 1, int path = 0,
                int level = 0)
{
	auto text = [](const std::string& s, size_t w) { return s + std::string(w > s.size() ? w - s.size() : 0, ' '); };
	auto num = [](int v, int sp) { return std::to_string(v) + std::string(sp, ' '); };
	// step, fu, path, fork, level, loop, cnct, pipe
	return text(lhs, 10) + text(rhs1, 10) + text(fn, 10) + text(rhs2, 10) + text(trans, 9) + num(step, 7) +
	       num(fu, 7) + num(path, 8) + num(0, 7) + num(level, 8) + num(0, 7) + num(cnct, 7) + num(0, 7) + "\n";
}

const std::string dat1_header = "//scheduling complete\n"
                                "lhs       rhs1      fn        rhs2      trans    step    fu      path     fork    "
                                "level    loop    cnct    pipe    \n";

// fir through druv with one unit of each kind, worked by hand: the
// multiplications queue on the one multiplier (connections 1 to 4); s0
// needs q1 (2) and goes to 3, s1 needs q3 (4) and goes to 5, y to 6; the
// reordering moves s0 in front of q3.  (Its products were once named p0 to
// p3, which merged with the constant places p1 to p3 of the data net.)
TEST_F(ExampleTest, FirScheduleReport)
{
	workdir w;
	compile_and_read(w, "fir");
	run_result r = w.druv({"dat"});
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("dat1"), dat1_header +
	                                  row("q0", "x0", "*", "3", "q0a", 1, 1) +
	                                  row("q1", "x1", "*", "5", "q1a", 2, 2) +
	                                  row("q2", "x2", "*", "5", "q2a", 3, 3) +
	                                  row("s0", "q0", "+", "q1", "s0a", 3, 3) +
	                                  row("q3", "x3", "*", "3", "q3a", 4, 4) +
	                                  row("s1", "q2", "+", "q3", "s1a", 5, 5) +
	                                  row("y", "s0", "+", "s1", "ya", 6, 6) + "\n");
	EXPECT_TRUE(w.exists("outdn"));
	EXPECT_TRUE(w.exists("outdc"));
	EXPECT_TRUE(w.exists("outlc"));
	EXPECT_EQ(w.read("outio"), "//inputs & outputs\n#module fir\ninput [7:0] x0\ninput [7:0] x1\n"
	                           "input [7:0] x2\ninput [7:0] x3\noutput [15:0] y\n#endscope\n");
}

// butterfly: the task has two inputs and two outputs; each call is one
// record with the two inputs in rhs1/rhs2 and the two outputs in lhs/lhs2.
TEST_F(ExampleTest, Butterfly)
{
	workdir w;
	compile_and_read(w, "butterfly");
	rec call1{"u\n", "bfly", "a\n", "b\n"};
	call1.lhs2 = "v\n";
	rec call2{"w\n", "bfly", "c\n", "d\n"};
	call2.lhs2 = "x\n";
	expect_records(a_start, {
		call1,
		call2,
		{"s\n", "+\n", "u\n", "w\n"},
		{"t\n", "-\n", "v\n", "x\n"},
	});
	ASSERT_NE(tsk_start, nullptr);
	EXPECT_EQ(tsk_start->name, "bfly");
	EXPECT_EQ(tsk_start->ival1, 2);
	EXPECT_EQ(tsk_start->ival2, 2);
	EXPECT_EQ(tsk_start->next, nullptr);
	ASSERT_NE(tkla_start, nullptr);
	EXPECT_EQ(tkla_start->name, "bfly");
	EXPECT_EQ(tkla_start->taskno, 1);
	expect_records(static_cast<assign*>(tkla_start->start), {
		{"sum\n", "+\n", "p\n", "q\n"},
		{"dif\n", "-\n", "p\n", "q\n"},
	});
}

// pipeline: two function calls, the first with one argument (no second
// operand), the second with two; both functions are registered, and
// "druv dat -*" lists them as called by the main module.
TEST_F(ExampleTest, Pipeline)
{
	workdir w;
	compile_and_read(w, "pipeline");
	expect_records(a_start, {
		{"q\n", "square\n", "x\n", ""},
		{"y\n", "addk\n", "q\n", "k\n"},
	});
	ASSERT_NE(fun_start, nullptr);
	EXPECT_EQ(fun_start->name, "square");
	ASSERT_NE(fun_start->next, nullptr);
	EXPECT_EQ(fun_start->next->name, "addk");
	EXPECT_EQ(tkla_start, nullptr);

	run_result r = w.druv({"dat", "-*"});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(w.read("funcs"), "square            \naddk            \n");
}

// alu: the case is written as the chain of ifs it means, one comparison per
// label (op == 0, op == 1, op == 2) and the default in the last else.  Each
// comparison after the first stands in the else branch of the one before,
// one depth down; each if numbers its branches above every number handed
// out before it (1 and 2, 3 and 4, 5 and 6): the items take the
// then-branches 1, 3 and 5, the comparisons the else-branches 2 and 4, the
// default the last else-branch 6.
TEST_F(ExampleTest, Alu)
{
	workdir w;
	compile_and_read(w, "alu");
	rec add{"y\n", "+\n", "a\n", "b\n"};
	add.path = 1, add.level = 1;
	rec cmp1 = comparison("==", "op\n", "1\n");
	cmp1.path = 2, cmp1.level = 1;
	rec sub{"y\n", "-\n", "a\n", "b\n"};
	sub.path = 3, sub.level = 2;
	rec cmp2 = comparison("==", "op\n", "2\n");
	cmp2.path = 4, cmp2.level = 2;
	rec mul{"y\n", "*\n", "a\n", "b\n"};
	mul.path = 5, mul.level = 3;
	rec dflt{"y\n", "", "a\n"};
	dflt.path = 6, dflt.level = 3;
	expect_records(a_start, {comparison("==", "op\n", "0\n"), add, cmp1, sub, cmp2, mul, dflt});
}

// alu through druv, worked by hand: op == 0 at connection 1; its then
// branch (y = a + b) and the comparison op == 1 in its else branch both one
// after it (2); y = a - b and op == 2 one after op == 1 (3); y = a * b and
// the default copy one after op == 2 (4).  The items stand on different
// paths or depths, so each takes unit 1.  Each if of the chain numbers its
// branches above all numbers before it: 1 and 2, then 3 and 4, then 5 and 6.  y has four writers (+, -, *, the
// copy of a): ya1 to ya4.  Once a single comparison op == 0 at 1 was
// followed by all four items at 2, which the nets could not tell apart.
TEST_F(ExampleTest, AluScheduleReport)
{
	workdir w;
	compile_and_read(w, "alu");
	run_result r = w.druv({"dat"});
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("dat1"), dat1_header +
	                                  row("cmp", "op", "==", "0", "cmp", 1, 1, 0, 0, 0) +
	                                  row("y", "a", "+", "b", "ya1", 2, 2, 1, 1, 1) +
	                                  row("cmp", "op", "==", "1", "cmp1", 2, 2, 0, 2, 1) +
	                                  row("y", "a", "-", "b", "ya2", 3, 3, 1, 3, 2) +
	                                  row("cmp", "op", "==", "2", "cmp2", 3, 3, 0, 4, 2) +
	                                  row("y", "a", "*", "b", "ya3", 4, 4, 1, 5, 3) +
	                                  row("y", "a", "", "", "ya4", 4, 4, 1, 6, 3) + "\n");
}

// parallel: the two additions are in fork branches 1 and 2 and get adders
// 1 and 2; after the join the multiplication is outside the fork.
TEST_F(ExampleTest, Parallel)
{
	workdir w;
	compile_and_read(w, "parallel");
	rec e{"e\n", "+\n", "a\n", "b\n"};
	e.fork = 1;
	rec f{"f\n", "+\n", "c\n", "d\n"};
	f.fork = 2, f.fu = 2;
	expect_records(a_start, {e, f, {"y\n", "*\n", "e\n", "f\n"}});
	EXPECT_EQ(NOADD, 1);
}

// Every testbench includes its design by a path relative to its own folder
// and prints the values the design computes next to the expected ones.
TEST(ExampleSimulation, EveryTestbenchGivesTheExpectedValues)
{
	struct sim {
		const char* name;
		std::vector<std::string> lines;
	};
	const sim sims[] = {
		{"gcd", {"gcd(12, 18) = 6\n", "gcd(35, 14) = 7\n", "gcd(17, 5) = 1\n", "gcd(9, 9) = 9\n"}},
		{"fir", {"y = 3 (3)\n", "y = 40 (40)\n", "y = 4080 (4080)\n"}},
		{"butterfly", {"s = 25 (25), t = 3 (3)\n", "s = 26 (26), t = 18 (18)\n"}},
		{"pipeline", {"y = 10 (10)\n", "y = 151 (151)\n", "y = 65280 (65280)\n"}},
		{"alu", {"op 0: y = 17 (17)\n", "op 1: y = 7 (7)\n", "op 2: y = 60 (60)\n", "op 3: y = 12 (12)\n"}},
		{"parallel", {"y = 21 (21)\n", "y = 105 (105)\n"}},
	};
	for (const sim& s : sims) {
		SCOPED_TRACE(s.name);
		workdir w;
		run_result c = w.run({IVERILOG_PROGRAM, "-grelative-include", "-o", "sim",
		                      example(s.name, std::string("tb_") + s.name + ".v")});
		ASSERT_EQ(c.status, 0) << c.err;
		EXPECT_EQ(c.err, "");
		run_result r = w.run({VVP_PROGRAM, "-n", "sim"});
		EXPECT_EQ(r.status, 0);
		size_t at = 0;
		for (const std::string& l : s.lines) {
			size_t found = r.out.find(l, at);
			EXPECT_NE(found, std::string::npos) << l << " in\n" << r.out;
			if (found != std::string::npos)
				at = found + l.size();
		}
	}
}

} // namespace
