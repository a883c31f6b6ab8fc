// Small designs whose schedule was plainly wrong, each compiled with
// druv-iverilog and scheduled by druv: dat1 compared byte for byte with the
// rows worked by hand, and druv-check finds no operation that reads a value
// written in its own step.  Every case names the fault it once showed; the
// rules are the connection rules with the order around forks, branches and
// loops (the scheduler's order.h) and the reader's context rules.
#include "ivltest.h"

namespace {

// A design: ports a, b, op and y, the registers y and decls, the body in
// one always block.
std::string design(const std::string& decls, const std::string& body)
{
	return "module m(a, b, op, y);\n"
	       "\tinput [7:0] a, b;\n"
	       "\tinput [1:0] op;\n"
	       "\toutput [7:0] y;\n"
	       "\treg [7:0] y" + decls + ";\n"
	       "\talways @(a or b or op) begin\n" + body + "\tend\n"
	       "endmodule\n";
}

// One dat1 row: text cells padded to their widths, numbers followed by
// their fixed spaces; pipe is always 0.
struct row {
	std::string lhs, rhs1, fn, rhs2, trans;
	int step, fu, path, fork, level, loop, cnct;
};

std::string dat1_of(const std::vector<row>& rows)
{
	auto text = [](const std::string& s, size_t w) { return s + std::string(w > s.size() ? w - s.size() : 0, ' '); };
	auto num = [](int v, int sp) { return std::to_string(v) + std::string(static_cast<size_t>(sp), ' '); };
	std::string out = "//scheduling complete\n"
	                  "lhs       rhs1      fn        rhs2      trans    step    fu      path     fork    "
	                  "level    loop    cnct    pipe    \n";
	for (const row& r : rows)
		out += text(r.lhs, 10) + text(r.rhs1, 10) + text(r.fn, 10) + text(r.rhs2, 10) + text(r.trans, 9) +
		       num(r.step, 7) + num(r.fu, 7) + num(r.path, 8) + num(r.fork, 7) + num(r.level, 8) +
		       num(r.loop, 7) + num(r.cnct, 7) + num(0, 7) + "\n";
	return out + "\n";
}

struct schedule_case {
	const char* what;
	std::string source;
	std::vector<row> rows; // lhs rhs1 fn rhs2 trans | step fu path fork level loop cnct
};

const schedule_case cases[] = {
	// The fork follows s = a + b: both branches start one step after it,
	// d reading s; y after the join reads both branches.  Once d stood in
	// step 1 beside s (the dependency search skipped records outside the
	// fork branch).
	{"a fork after a statement starts after it",
	 design(", s, d, e", "\t\ts = a + b;\n\t\tfork\n\t\t\td = s - b;\n\t\t\te = a * b;\n\t\tjoin\n\t\ty = d + e;\n"),
	 {{"s", "a", "+", "b", "sa", 1, 1, 0, 0, 0, 0, 1},
	  {"d", "s", "-", "b", "da", 2, 1, 0, 1, 0, 0, 2},
	  {"e", "a", "*", "b", "ea", 2, 2, 0, 2, 0, 0, 2},
	  {"y", "d", "+", "e", "ya", 3, 1, 0, 0, 0, 0, 3}}},
	// z after the join at 2, y reading z at 3.  Once the join added the
	// steps reached so far (1) to everything after it: y stood at 4 and
	// no record at 3.
	{"a chain after a join leaves no step out",
	 design(", e, f, z", "\t\tfork\n\t\t\te = a + b;\n\t\t\tf = a - b;\n\t\tjoin\n\t\tz = e * f;\n\t\ty = z + 1;\n"),
	 {{"e", "a", "+", "b", "ea", 1, 1, 0, 1, 0, 0, 1},
	  {"f", "a", "-", "b", "fa", 1, 2, 0, 2, 0, 0, 1},
	  {"z", "e", "*", "f", "za", 2, 1, 0, 0, 0, 0, 2},
	  {"y", "z", "+", "1", "ya", 3, 1, 0, 0, 0, 0, 3}}},
	// g = f * 2 ends branch 2 at step 2; y reads g: 3.  Once y stood at
	// 2 beside g (the join offset came from the running number before
	// the branch's last record).
	{"what follows a join reads every branch",
	 design(", e, f, g", "\t\tfork\n\t\t\te = a + b;\n\t\t\tbegin f = a - b; g = f * 2; end\n\t\tjoin\n"
	                     "\t\ty = e * g;\n"),
	 {{"e", "a", "+", "b", "ea", 1, 1, 0, 1, 0, 0, 1},
	  {"f", "a", "-", "b", "fa", 1, 2, 0, 2, 0, 0, 1},
	  {"g", "f", "*", "2", "ga", 2, 2, 0, 2, 0, 0, 2},
	  {"y", "e", "*", "g", "ya", 3, 1, 0, 0, 0, 0, 3}}},
	// m[i] reads its index i: 2; y reads m[i]: 3.  Once m[i] = a * 2
	// stood in step 1 beside i = 2.
	{"an array word written through an index follows the index",
	 design(", i;\n\treg [7:0] m [0:3]", "\t\ti = 2;\n\t\tm[i] = a * 2;\n\t\ty = m[i] + b;\n"),
	 {{"i", "2", "", "", "ia", 1, 1, 0, 0, 0, 0, 1},
	  {"m[i]", "a", "*", "2", "m[i]a", 2, 1, 0, 0, 0, 0, 2},
	  {"y", "m[i]", "+", "b", "ya", 3, 1, 0, 0, 0, 0, 3}}},
	// The then branch is a chain: x, z, y at 2, 3, 4; the else branch
	// starts one after the comparison too (2) and shares the subtractor
	// on its own path.  Every operation is a writer of its own, so the
	// two writers of y, both "-", are ya1 and ya2.  Once the whole chain
	// stood at 2 (a branch record went one after the comparison whatever
	// it read).
	{"a chain in an if branch takes one step per operation",
	 design(", x, z", "\t\tif (a == b) begin\n\t\t\tx = a + b;\n\t\t\tz = x * 2;\n\t\t\ty = z - a;\n"
	                  "\t\tend else\n\t\t\ty = a - b;\n"),
	 {{"cmp", "a", "==", "b", "cmp", 1, 0, 0, 0, 0, 0, 1},
	  {"x", "a", "+", "b", "xa", 2, 1, 1, 0, 1, 0, 2},
	  {"z", "x", "*", "2", "za", 3, 1, 1, 0, 1, 0, 3},
	  {"y", "z", "-", "a", "ya1", 4, 1, 1, 0, 1, 0, 4},
	  {"y", "a", "-", "b", "ya2", 2, 1, 2, 0, 1, 0, 2}}},
	// The branches of the first if one after its comparison (2), the
	// second comparison reads x (3), its branches (paths 3 and 4 of depth
	// 1) at 4.  Once the first if's branches stood at 1 beside their
	// comparison: the level lookup took the second comparison, not yet
	// scheduled (0).
	{"the branches of an if follow its comparison when another if follows",
	 design(", x, z", "\t\tif (a == b) x = a + b; else x = a - b;\n\t\tif (x == b) z = x + b; else z = a * b;\n"
	                  "\t\ty = z;\n"),
	 {{"cmp", "a", "==", "b", "cmp", 1, 0, 0, 0, 0, 0, 1},
	  {"x", "a", "+", "b", "xa1", 2, 1, 1, 0, 1, 0, 2},
	  {"x", "a", "-", "b", "xa2", 2, 1, 2, 0, 1, 0, 2},
	  {"cmp", "x", "==", "b", "cmp1", 3, 0, 0, 0, 0, 0, 3},
	  {"z", "x", "+", "b", "za1", 4, 1, 3, 0, 1, 0, 4},
	  {"z", "a", "*", "b", "za2", 4, 1, 4, 0, 1, 0, 4},
	  {"y", "z", "", "", "ya", 5, 1, 0, 0, 0, 0, 5}}},
	// z = x * 2 at 2; the comparison, which reads neither, may share that
	// step (2); the branch reading z one after it (3).  Once the
	// comparison stood at 1 and y = z + 1 at 2 beside z.
	{"an if follows the statements before it",
	 design(", x, z", "\t\tx = a * b;\n\t\tz = x * 2;\n\t\tif (a == b) y = z + 1; else y = a;\n"),
	 {{"x", "a", "*", "b", "xa", 1, 1, 0, 0, 0, 0, 1},
	  {"z", "x", "*", "2", "za", 2, 1, 0, 0, 0, 0, 2},
	  {"cmp", "a", "==", "b", "cmp", 2, 0, 0, 0, 0, 0, 2},
	  {"y", "z", "+", "1", "ya1", 3, 1, 1, 0, 1, 0, 3},
	  {"y", "a", "", "", "ya2", 3, 1, 2, 0, 1, 0, 3}}},
	// The loop comparison after z (2): 3; the body at 4; y after the loop
	// at 5 (its step, the entry comparison plus one, is 4).  Reordering
	// puts w = a + 1 (1) in front of z.  Once the loop comparison stood at
	// 2 beside z, which the loop then ran again every pass.
	{"a loop starts after the statements before it",
	 design(", x, z, w", "\t\tx = a * b;\n\t\tz = x * 2;\n\t\tw = a + 1;\n\t\twhile (w != 0) w = w - 1;\n"
	                     "\t\ty = z + w;\n"),
	 {{"x", "a", "*", "b", "xa", 1, 1, 0, 0, 0, 0, 1},
	  {"w", "a", "+", "1", "wa1", 1, 1, 0, 0, 0, 0, 1},
	  {"z", "x", "*", "2", "za", 2, 1, 0, 0, 0, 0, 2},
	  {"cmp", "w", "!=", "0", "cmp", 3, 0, 0, 0, 0, 1, 3},
	  {"w", "w", "-", "1", "wa2", 4, 1, 0, 0, 0, 1, 4},
	  {"y", "z", "+", "w", "ya", 4, 1, 0, 0, 0, 0, 5}}},
	// The then branch holds a loop (its comparison at 3 keeps the branch:
	// path 1, depth 1), the else branch x = a - b starts one after the
	// if's comparison (2); y after the if at 6.  Once the else branch took
	// the loop exit's step (6, as if it followed the loop) and the loop
	// comparison stood outside the branch.
	{"an else branch after a loop in the then branch starts with the then branch",
	 design(", x, i", "\t\tx = a;\n\t\tif (a == b) begin\n\t\t\ti = 0;\n"
	                  "\t\t\twhile (i < 3) begin x = x + b; i = i + 1; end\n"
	                  "\t\tend else\n\t\t\tx = a - b;\n\t\ty = x * 2;\n"),
	 {{"x", "a", "", "", "xa1", 1, 1, 0, 0, 0, 0, 1},
	  {"cmp", "a", "==", "b", "cmp", 1, 0, 0, 0, 0, 0, 1},
	  {"i", "0", "", "", "ia1", 2, 1, 1, 0, 1, 0, 2},
	  {"cmp", "i", "<", "3", "cmp1", 3, 0, 1, 0, 1, 1, 3},
	  {"x", "x", "+", "b", "xa2", 4, 1, 1, 0, 1, 1, 4},
	  {"i", "i", "+", "1", "ia2", 5, 1, 1, 0, 1, 1, 5},
	  {"x", "a", "-", "b", "xa3", 2, 1, 2, 0, 1, 0, 2},
	  {"y", "x", "*", "2", "ya", 6, 1, 0, 0, 0, 0, 6}}},
	// x = b writes what y = x + b (2) read before it: 3, after the read.
	// Once x = b stood at 2 beside y, which could then read the new x.
	{"a write after a read of its target follows the read",
	 design(", x", "\t\tx = a;\n\t\ty = x + b;\n\t\tx = b;\n"),
	 {{"x", "a", "", "", "xa1", 1, 1, 0, 0, 0, 0, 1},
	  {"y", "x", "+", "b", "ya", 2, 1, 0, 0, 0, 0, 2},
	  {"x", "b", "", "", "xa2", 3, 1, 0, 0, 0, 0, 3}}},
	// A loop counter: re = a * k reads k (3), the increment after it (4);
	// y after the loop at 5 (step 3, the entry comparison plus one).  Once
	// the increment stood at 3 beside the multiplication.
	{"a loop counter is raised after the body reads it",
	 design(", re, k", "\t\tk = 0;\n\t\twhile (k < 2) begin\n\t\t\tre = a * k;\n\t\t\tk = k + 1;\n\t\tend\n"
	                   "\t\ty = re;\n"),
	 {{"k", "0", "", "", "ka1", 1, 1, 0, 0, 0, 0, 1},
	  {"cmp", "k", "<", "2", "cmp", 2, 0, 0, 0, 0, 1, 2},
	  {"re", "a", "*", "k", "rea", 3, 1, 0, 0, 0, 1, 3},
	  {"k", "k", "+", "1", "ka2", 4, 1, 0, 0, 0, 1, 4},
	  {"y", "re", "", "", "ya", 3, 1, 0, 0, 0, 0, 5}}},
	// y = x[3:0] * b reads x through a select (its operand is "x3"): 2,
	// after x = a + 1.  Once it stood at 1 beside the write of x.
	{"an operation on a select of a variable follows the write of the variable",
	 design(", x, z", "\t\tx = a + 1;\n\t\ty = x[3:0] * b;\n\t\tz = x[2];\n"),
	 {{"x", "a", "+", "1", "xa", 1, 1, 0, 0, 0, 0, 1},
	  {"y", "x3", "*", "b", "ya", 2, 1, 0, 0, 0, 0, 2},
	  {"z", "x", "", "2", "za", 2, 1, 0, 0, 0, 0, 2}}},
	// z = x * 2 after the inner if/else stays in the outer then branch
	// (path 1, depth 1) and follows the inner branches (4); the else
	// branch z = b starts one after the outer comparison (2).  Once z =
	// x * 2 lost its path after the inner else.  The inner branches are 3
	// and 4: a then-branch takes the next odd number above every branch
	// number handed out (the outer then-branch's 1).
	{"a statement after an inner if stays in its branch",
	 design(", x, z", "\t\tif (a == b) begin\n\t\t\tif (op == 1) x = a + 1; else x = a - 1;\n"
	                  "\t\t\tz = x * 2;\n\t\tend else\n\t\t\tz = b;\n\t\ty = z + 1;\n"),
	 {{"cmp", "a", "==", "b", "cmp", 1, 0, 0, 0, 0, 0, 1},
	  {"cmp", "op", "==", "1", "cmp1", 2, 0, 1, 0, 1, 0, 2},
	  {"x", "a", "+", "1", "xa1", 3, 1, 3, 0, 2, 0, 3},
	  {"x", "a", "-", "1", "xa2", 3, 1, 4, 0, 2, 0, 3},
	  {"z", "x", "*", "2", "za1", 4, 1, 1, 0, 1, 0, 4},
	  {"z", "b", "", "", "za2", 2, 1, 2, 0, 1, 0, 2},
	  {"y", "z", "+", "1", "ya", 5, 1, 0, 0, 0, 0, 5}}},
};

TEST(ScheduleOrder, EachDesignIsScheduledInTheOrderOfItsSource)
{
	for (const schedule_case& c : cases) {
		SCOPED_TRACE(c.what);
		workdir w;
		run_result r = compile(w, "d.v", c.source);
		ASSERT_EQ(r.status, 0) << r.err;
		r = w.druv({"dat"});
		ASSERT_EQ(r.status, 0) << r.err;
		EXPECT_EQ(w.read("dat1"), dat1_of(c.rows));
		r = w.run({DRUV_CHECK});
		EXPECT_EQ(r.out.find("same step"), std::string::npos) << r.out;
	}
}

} // namespace
