// Nested ifs and ifs without else through the whole engine: one design's
// global control net byte for byte, worked by hand from the branch rules,
// and a table of small designs that druv-check finds sound and druv-equiv
// finds computing what vvp computes, with the default units and with
// -add 2 -mul 2.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line of outdc: trans, place, i/o, d/c in columns of 13, then the G/L
// column and the empty ini column.
std::string dc_line(const std::string& t, const std::string& p, char io, char gl)
{
	auto col = [](std::string s) {
		s.resize(13, ' ');
		return s;
	};
	return col(t) + col(p) + col(std::string(1, io)) + col("c") + gl + std::string(51, ' ') + "\n";
}

// u = a; if (a > b) u = a - b; y = u + b;
//
// Reader: the if has no else; its comparison is read as for any if (it
// used to be dropped, so that u = a - b ran on every input), the branch is
// path 1.  Schedule: u = a and the comparison at step 1, u = a - b at 2, y
// at 3.  Global control net, rule by rule:
// - dc1 waits for the ring's last places o3, d3 and starts step 1;
// - the skip cell of the empty else, ddc2_2 (step of the then-branch's
//   first record, path 2), takes the false outcome cb1 with o1 and d1 (step
//   1 holds u = a besides the comparison) and fills d2 and o2, the places
//   of the if's last step;
// - the then-branch's cell dc2_1 takes ca1 with o1, d1; as the branch's
//   last cell it writes o2 (its branch join moves d2_1 into d2);
// - dc3 waits for o2 and d2, whichever way the comparison went.
// The skip cell is built with the comparison's step group, so it stands
// before the branch's cell.
TEST(Branches, IfWithoutElseSkipCellByteForByte)
{
	workdir w;
	w.write("design.v", "module if_only(a, b, y);\n"
	                    "\tinput [7:0] a, b;\n"
	                    "\toutput [7:0] y;\n"
	                    "\treg [7:0] y, u;\n"
	                    "\talways @(a or b) begin\n"
	                    "\t\tu = a;\n"
	                    "\t\tif (a > b)\n"
	                    "\t\t\tu = a - b;\n"
	                    "\t\ty = u + b;\n"
	                    "\tend\n"
	                    "endmodule\n");
	ASSERT_EQ(w.run({DRUV_IVERILOG, "-o", "dat", "design.v"}).status, 0);
	ASSERT_EQ(w.druv({"dat"}).status, 0);
	std::string want = "//global control net output\n"
	                   "trans        place        i/o          d/c          G/L          ini          \n";
	want += dc_line("m_dc1", "m_o3", 'i', 'G') + dc_line("m_dc1", "m_d3", 'i', 'L') +
	        dc_line("m_dc1", "m_c1", 'o', 'L') + dc_line("m_dc1", "m_o1", 'o', 'G');
	want += dc_line("m_ddc2_2", "m_o1", 'i', 'G') + dc_line("m_ddc2_2", "m_cb1", 'i', 'L') +
	        dc_line("m_ddc2_2", "m_d1", 'i', 'L') + dc_line("m_ddc2_2", "m_d2", 'o', 'L') +
	        dc_line("m_ddc2_2", "m_o2", 'o', 'G');
	want += dc_line("m_dc2_1", "m_o1", 'i', 'G') + dc_line("m_dc2_1", "m_ca1", 'i', 'L') +
	        dc_line("m_dc2_1", "m_d1", 'i', 'L') + dc_line("m_dc2_1", "m_c2_1", 'o', 'L') +
	        dc_line("m_dc2_1", "m_o2", 'o', 'G');
	want += dc_line("m_dc3", "m_o2", 'i', 'G') + dc_line("m_dc3", "m_d2", 'i', 'L') +
	        dc_line("m_dc3", "m_c3", 'o', 'L') + dc_line("m_dc3", "m_o3", 'o', 'G');
	EXPECT_EQ(w.read("outdc"), want);
	run_result c = w.run({DRUV_CHECK});
	EXPECT_EQ(c.status, 0) << c.out;
	EXPECT_EQ(c.out, "sound\n");
}

struct branch_design {
	const char* name;
	const char* body; // the statements of the always block
};

std::string module_of(const branch_design& d)
{
	return std::string("module ") + d.name +
	       "(a, b, c, y);\n"
	       "\tinput [7:0] a, b, c;\n"
	       "\toutput [7:0] y;\n"
	       "\treg [7:0] y, u, k;\n"
	       "\talways @(a or b or c) begin\n" +
	       d.body + "\tend\nendmodule\n";
}

// Each design's nets are sound, and druv-sim gives vvp's values, under
// both unit settings.
TEST(Branches, NestedAndSkippedBranchesAreSoundAndMatchVvp)
{
	const std::vector<branch_design> designs = {
	    // An if in the then-branch: the inner comparison's cell read d1,
	    // which nothing writes, instead of ca1, and the inner branches read
	    // d2_1 ("dead place m_d1: read by m_dc2_1").
	    {"then_if",
	     "\t\ty = a;\n\t\tif (a < b) begin\n\t\t\tif (b < c)\n\t\t\t\ty = a + c;\n"
	     "\t\t\telse\n\t\t\t\ty = a - c;\n\t\tend else\n\t\t\ty = b + c;\n"},
	    // An else holding an if (a case is dumped so): the inner branches
	    // waited for o2_1, the other branch's place ("dead place m_o2_1").
	    {"else_if",
	     "\t\tif (a < b)\n\t\t\ty = a + c;\n\t\telse if (b < c)\n\t\t\ty = a - c;\n"
	     "\t\telse\n\t\t\ty = b * c;\n"},
	    // An if in both branches: the second inner if has paths 3 and 4,
	    // which no cell took for a branch ("sink place m_ca3").
	    {"both_if",
	     "\t\tif (a < b) begin\n\t\t\tif (b < c)\n\t\t\t\ty = a + c;\n\t\t\telse\n"
	     "\t\t\t\ty = a - c;\n\t\tend else begin\n\t\t\tif (a < c)\n\t\t\t\ty = b + c;\n"
	     "\t\t\telse\n\t\t\t\ty = b - c;\n\t\tend\n"},
	    // Ifs without else: the reader dropped their comparison, so the
	    // branch ran on every input (druv-sim's values differed from vvp's).
	    {"only_end", "\t\ty = a;\n\t\tif (a > b)\n\t\t\ty = a - b;\n"},
	    {"two_only",
	     "\t\tu = a;\n\t\tif (a > b)\n\t\t\tu = a - b;\n\t\tif (u > c)\n\t\t\tu = u - c;\n"
	     "\t\ty = u + b;\n"},
	    {"only_in_then",
	     "\t\tu = a;\n\t\tif (a > b) begin\n\t\t\tif (b > c)\n\t\t\t\tu = b - c;\n"
	     "\t\tend else\n\t\t\tu = c;\n\t\ty = u + b;\n"},
	    // In a loop body, before a statement and at the body's end (there
	    // the skip cell fills the places the loop condition's cell reads).
	    {"loop_mid",
	     "\t\tk = 0;\n\t\tu = a;\n\t\twhile (k < 2) begin\n\t\t\tif (u > b)\n"
	     "\t\t\t\tu = u - b;\n\t\t\tk = k + 1;\n\t\tend\n\t\ty = u;\n"},
	    {"loop_end",
	     "\t\tk = 0;\n\t\tu = a;\n\t\twhile (k < 2) begin\n\t\t\tk = k + 1;\n"
	     "\t\t\tif (u > b)\n\t\t\t\tu = u - b;\n\t\tend\n\t\ty = u;\n"},
	};
	const std::vector<std::vector<std::string>> runs = {{}, {"-add", "2", "-mul", "2"}};
	for (const branch_design& d : designs) {
		for (const auto& opts : runs) {
			SCOPED_TRACE(std::string(d.name) + (opts.empty() ? " default" : " -add 2 -mul 2"));
			workdir w;
			w.write("design.v", module_of(d));
			ASSERT_EQ(w.run({DRUV_IVERILOG, "-o", "dat", "design.v"}).status, 0);
			std::vector<std::string> args{"dat"};
			args.insert(args.end(), opts.begin(), opts.end());
			ASSERT_EQ(w.druv(args).status, 0);
			run_result c = w.run({DRUV_CHECK});
			EXPECT_EQ(c.out, "sound\n");
			EXPECT_EQ(c.status, 0);
			std::vector<std::string> eq{DRUV_EQUIV, "--vectors", "8", "design.v"};
			eq.insert(eq.end(), opts.begin(), opts.end());
			run_result e = w.run(eq);
			EXPECT_EQ(e.out, "match\n") << e.err;
			EXPECT_EQ(e.status, 0);
		}
	}
}

} // namespace
