// fork/join through the whole engine: one design's three nets and dr byte
// for byte, worked by hand, and a table of fork designs (at the start of
// the process, branches of several steps, forks in a row, at the end of the
// module, inside and at the end of a loop body, a loop body that is one
// fork, forks with units shared across the join) that druv-check finds
// sound with the default units and with -add 2 -mul 2.  Each design's
// comment quotes what druv-check found before the fork mends.
//
// The designs keep clear of faults outside fork/join: no fork follows a
// statement it could be scheduled beside (every fork is at the start, after
// another fork or at a loop body's start), no if/case, no task.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

run_result check_in(const workdir& w)
{
	return w.run({DRUV_CHECK});
}

// fork e = a + b; begin f = a - b; g = f * a; end join y = e * g;
//
// Reader: e in branch 1 on adder 1; f and g in branch 2, where each kind
// of unit takes a unit of its own (subtractor 2, multiplier 2); after the
// join the units are 1 again.  Schedule: e and f at 1, g (reads f) at 2;
// the join is after 2, the last step of the branches, so y (multiplier 1)
// is at 3.  Names: ea, fa, ga, ya (one writer each); the multipliers are
// mul1 and mul2 (the function runs on two units), the adder and the
// subtractor keep no digit.
//
// Local control net, one step group per cnct, path and fork, one slot
// each: c1_1 into c1_1a, c1_2 into c1_2a, c2_2 into c2_2a, c3 into c3a; each
// group's one operation writes the group's done place itself (d1_1, d1_2,
// d2_2, d3), so no done transition is built.
//
// Global control net: dc1 ("fi2", inputs o3, d3) starts branch 1 (c1_1,
// o1_1) and the fork cell adds branch 2 (c1_2, o1_2); dc2_2 goes on in
// branch 2 from o1_2, d1_2.  Branch 2 ends at step 2 and branch 1 at step 1
// (after e comes a record of branch 2): the join list holds o2_2 and o1_1,
// the higher step first, and the join cell ddc2 ("dm2", drawn at step 3)
// waits for them and for d2_2, d1_1 and writes d2 and o2, which dc3 reads.
//
// Data net: each operation on its own unit reads its start place with the
// branch's fork part (c1_1a, c1_2a, c2_2a, c3a) and reports to its group's
// done place.
//
// Before the mends the nets were: one fan-out c1_1 into c1_1a and c1_1b
// for both branches, y at step 2 beside g, and the join cell ddc2_2 into
// ddd2_2 and odd2_2; druv-check found "dead place m_c1_2b: read by m_sub,
// written by nothing", "dead place m_c2b: read by m_mul1, written by
// nothing", "dead place m_d1_2: read by m_dc2_2, written by nothing" and
// nine more.
TEST(ForkNets, BranchesOfSeveralStepsByteForByteAndSound)
{
	const std::string folder = std::string(FIXTURES_DIR) + "/fork_branches";
	workdir w;
	w.write("dat", read_file(folder + "/dat"));
	run_result r = w.druv({"dat"});
	ASSERT_EQ(r.status, 0) << r.err;
	for (const char* f : {"outlc", "outdc", "outdn", "dr"})
		EXPECT_EQ(w.read(f), read_file(folder + "/" + f)) << f;
	r = check_in(w);
	EXPECT_EQ(r.status, 0) << r.out;
	EXPECT_EQ(r.out, "sound\n");
}

struct fork_design {
	const char* name;
	const char* body; // the statements of the always block
};

// Ports a, b, c in, y, z out; registers e to j and the counter k.
std::string module_of(const fork_design& d)
{
	return std::string("module ") + d.name +
	       "(a, b, c, y, z);\n"
	       "\tinput [7:0] a, b, c;\n"
	       "\toutput [15:0] y, z;\n"
	       "\treg [15:0] y, z, e, f, g, h, i, j;\n"
	       "\treg [7:0] k;\n"
	       "\talways @(a or b or c) begin\n" +
	       d.body + "\tend\nendmodule\n";
}

TEST(ForkNets, ForkDesignsAreSound)
{
	const std::vector<fork_design> designs = {
	    // Two branches of one step, then a chain after the join.  The join
	    // used to add its offset to the chain's own dependency numbers: y
	    // at 4 after g at 2 ("dead place m_d3: read by m_dc4, written by
	    // nothing"), and no join cell was built ("dead place m_d1: read by
	    // m_dc2").
	    {"after_join",
	     "\t\tfork\n\t\t\te = a + b;\n\t\t\tf = a - b;\n\t\tjoin\n"
	     "\t\tg = e + f;\n\t\ty = g + a;\n\t\tz = g;\n"},
	    // Three forks in a row, the last one ending the module: each join
	    // cell starts the next fork ("dead place m_c3_2b: read by m_add2a1",
	    // "dead place m_d2: read by m_dc3").
	    {"forks_in_a_row",
	     "\t\tfork\n\t\t\te = a + b;\n\t\t\tf = a - b;\n\t\tjoin\n"
	     "\t\tfork\n\t\t\tg = e * f;\n\t\t\th = e + f;\n\t\tjoin\n"
	     "\t\tfork\n\t\t\ty = g - h;\n\t\t\tz = g + h;\n\t\tjoin\n"},
	    // A module that is one fork of single steps: "dead place m_d1_2:
	    // read by m_ddc1, written by nothing" (branch 2 had no fan-out).
	    {"fork_only", "\t\tfork\n\t\t\ty = a + b;\n\t\t\tz = a - b;\n\t\tjoin\n"},
	    // A module of two steps ending in a fork whose branch 1 takes both:
	    // the two-step dummy cell of branch 1's second cell wrote places
	    // nothing reads ("sink place m_ddd2_1: written by m_ddc2_1").
	    {"two_steps",
	     "\t\tfork\n\t\t\tbegin\n\t\t\t\te = a + b;\n\t\t\t\ty = e * a;\n\t\t\tend\n"
	     "\t\t\tz = a - b;\n\t\tjoin\n"},
	    // Branches of three and two steps; the additions after the join
	    // share adder 1 with branch 1's first addition (multiplexers).  y
	    // and z used to be scheduled beside the branches ("dead place m_c2d:
	    // read by m_adda2", "dead place m_d3: read by m_dc4").
	    {"long_branches",
	     "\t\tfork\n\t\t\tbegin\n\t\t\t\te = a + b;\n\t\t\t\tf = e * c;\n\t\t\t\tg = f - a;\n\t\t\tend\n"
	     "\t\t\tbegin\n\t\t\t\th = a - c;\n\t\t\t\ti = h * b;\n\t\t\tend\n\t\tjoin\n"
	     "\t\ty = g * i;\n\t\tz = e + h;\n"},
	    // Branch 2's third statement (no dependency) is scheduled at step
	    // 1 after its step-2 statement; the reordering moved it in front of
	    // the first later record of the whole list, i, into branch 1
	    // ("dead place m_d3_2: read by m_dc1_2", "dead place m_d2: read by
	    // m_dc3"); it now goes in front of g, in its own branch.  The adder
	    // of branch 1 is shared with y after the join (the check needs the
	    // shared unit to count for its own branch only).
	    {"reordered_branch",
	     "\t\tfork\n\t\t\tbegin\n\t\t\t\te = a + b;\n\t\t\t\ti = e * c;\n\t\t\tend\n"
	     "\t\t\tbegin\n\t\t\t\tf = a - b;\n\t\t\t\tg = f * a;\n\t\t\t\th = a + c;\n\t\t\tend\n"
	     "\t\tjoin\n\t\ty = g + e;\n\t\tz = h - i;\n"},
	    // A fork at the start of a loop body, a statement after the join,
	    // and statements after the loop: no join cell ("dead place m_d3:
	    // read by m_dc4"), one fan-out for both branches ("dead place
	    // m_c3_2d: read by m_sub").
	    {"loop_body_start",
	     "\t\tk = 0;\n\t\te = a;\n\t\twhile (k < 2) begin\n"
	     "\t\t\tfork\n\t\t\t\te = e + a;\n\t\t\t\tf = b - c;\n\t\t\tjoin\n"
	     "\t\t\tk = k + 1;\n\t\tend\n\t\ty = e * f;\n\t\tz = y + 1;\n"},
	    // A fork at the end of a loop body: its join cell goes back to the
	    // loop condition's places (it wrote dd5 and od5: "sink place m_dd5:
	    // written by m_ddc4"), and the statement after the loop follows the
	    // longer branch ("dead place m_cb0: read by m_dc5").
	    {"loop_body_end",
	     "\t\tk = 0;\n\t\te = a;\n\t\tf = b;\n\t\twhile (k < 2) begin\n\t\t\tk = k + 1;\n"
	     "\t\t\tfork\n\t\t\t\te = e + a;\n\t\t\t\tf = f - c;\n\t\t\tjoin\n\t\tend\n"
	     "\t\ty = e * f;\n\t\tz = y + 1;\n"},
	    // A loop body that is one fork of three branches; adder 1 is shared
	    // by k = k + 1 and z = y + 1, whose pass transition read c3b, with
	    // no fork part ("dead place m_c3b: read by m_addm23").
	    {"loop_body_fork",
	     "\t\tk = 0;\n\t\te = a;\n\t\tf = b;\n\t\twhile (k < 2)\n"
	     "\t\t\tfork\n\t\t\t\tk = k + 1;\n\t\t\t\te = e + a;\n\t\t\t\tf = f - c;\n\t\t\tjoin\n"
	     "\t\ty = e * f;\n\t\tz = y + 1;\n"},
	    // A loop of one fork that ends the module: the join goes back to
	    // the condition, the exit cell leaves ("dead place m_c3_2d: read by
	    // m_sub", "dead place m_d3: read by m_dc4").
	    {"loop_end",
	     "\t\tk = 0;\n\t\twhile (k < 2) begin\n"
	     "\t\t\tfork\n\t\t\t\te = a + b;\n\t\t\t\tf = a - c;\n\t\t\tjoin\n"
	     "\t\t\tk = k + 1;\n\t\tend\n"},
	};
	for (const fork_design& d : designs) {
		SCOPED_TRACE(d.name);
		workdir w;
		w.write("design.v", module_of(d));
		run_result r = w.run({DRUV_IVERILOG, "-o", "dat", "design.v"});
		ASSERT_EQ(r.status, 0) << r.err;
		for (const std::vector<std::string>& opts :
		     {std::vector<std::string>{}, std::vector<std::string>{"-add", "2", "-mul", "2"}}) {
			SCOPED_TRACE(opts.empty() ? "default units" : "-add 2 -mul 2");
			std::vector<std::string> args{"dat"};
			args.insert(args.end(), opts.begin(), opts.end());
			r = w.druv(args);
			ASSERT_EQ(r.status, 0) << r.err;
			r = check_in(w);
			EXPECT_EQ(r.out, "sound\n");
			EXPECT_EQ(r.status, 0);
		}
	}
}

} // namespace
