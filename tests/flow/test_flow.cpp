// druv-flow: the schedule summary read from dat1 (hand-made reports), and
// the whole flow end to end: its stages, summary and exit status, the
// output directory replacing an older run, the directories it refuses,
// and the first failing stage ending the run.
#include "tests/check/netfiles.h"
#include "tests/support/workdir.h"
#include "tools/flow/flow.h"
#include "tools/netio/netio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A dr line: the cell's name in 13 characters, then step, cells,
// inputs, outputs.
std::string dr_line(const std::string& cell, int step)
{
	std::string name = cell.size() >= 13 ? cell : cell + std::string(13 - cell.size(), ' ');
	std::string n = std::to_string(step);
	return name + n + std::string(n.size() > 1 ? 11 : 12, ' ') + "1            2            2             \n";
}

const std::string DR_HEAD = "//dc draw\ntrans        step         nocells      noinputs     nooutputs\n";

TEST(FlowSummary, StepsFromTheCells)
{
	const struct {
		std::string what;
		std::string dr;
		int steps;
	} cases[] = {
	    {"no cells", DR_HEAD, 0},
	    // the largest step, wherever it stands; branch cells share steps
	    {"cells", DR_HEAD + dr_line("m_dc1", 1) + dr_line("m_dc4_1", 4) + dr_line("m_dc4_2", 4) + dr_line("m_dc3", 3), 4},
	    // the dummy cell closing a two-step ring stands at step 3 and is
	    // no step of the schedule
	    {"dummy", DR_HEAD + dr_line("m_dc1", 1) + dr_line("m_dc2", 2) + dr_line("m_ddc2", 3), 2},
	    // two digits; a pipeline cell
	    {"wide", DR_HEAD + dr_line("m_dc12", 12) + dr_line("p1_dc13", 13) + dr_line("m_ddc2", 2), 13},
	    // a name that fills its column runs into the step: that line is
	    // skipped, not misread
	    {"run together", DR_HEAD + dr_line("m_dc2", 2) + dr_line("m_ddc12_1_2_3", 99), 2},
	    {"no dr", "//data net output\n", -1},
	    {"empty", "", -1},
	};
	for (const auto& c : cases)
		EXPECT_EQ(flow::read_steps(c.dr), c.steps) << c.what;
	EXPECT_EQ(flow::output_dir_for("examples/gcd/gcd.v"), "gcd-nets");
	EXPECT_EQ(flow::output_dir_for("/x/my.design"), "my.design-nets");
}

// Units are the main module's data-net transitions of fn +, - and *: two
// adders and a subtractor here; the comparison, the function, the task's
// adder (outdn1) and a '+' that stands only in the local control net are
// no units of the main module.
TEST(FlowSummary, UnitsOfTheMainDataNet)
{
	workdir w;
	write_outio(w, {}, {});
	w.write("tasks", "tk\n");
	write_main(w,
	           "m_add1 m_a i d mark=V fn=+ cncr=1\nm_add1 m_c1a i c\nm_add1 m_addc o c\n"
	           "m_add2 m_b i d fn=+ cncr=1\nm_add2 m_b i d fn=+\n"
	           "m_sub m_a i d fn=- cncr=2\nm_cmp m_a i d fn=!= cncr=2\nm_f m_a i d fn=f\n",
	           "m_odd m_c1 i c fn=+\n", "m_dc1 m_o1 i c\n");
	w.write("outdn1", net_text("outdn1", "t1_add t1_p i d fn=+ cncr=1\nt1_mul t1_p i d fn=*\n"));
	w.write("outlc1", net_text("outlc1", ""));
	w.write("outdc1", net_text("outdc1", ""));
	netio::design d;
	std::string error;
	ASSERT_TRUE(netio::read_design(w.path(), d, error)) << error;
	flow::units u = flow::count_units(d);
	EXPECT_EQ(u.adders, 2);
	EXPECT_EQ(u.subtractors, 1);
	EXPECT_EQ(u.multipliers, 0);
}

// t = a + b and y = t * c: y reads t, so two steps, one adder and one
// multiplier.
const char* const TINY =
    "module tiny(a, b, c, y);\n"
    "  input [7:0] a, b, c;\n"
    "  output [7:0] y;\n"
    "  reg [7:0] y, t;\n"
    "  always @(a or b or c) begin\n"
    "    t = a + b;\n"
    "    y = t * c;\n"
    "  end\n"
    "endmodule\n";

run_result flow_in(const workdir& w, std::vector<std::string> args)
{
	args.insert(args.begin(), DRUV_FLOW);
	return w.run(args);
}

std::vector<std::string> lines_of(const std::string& s)
{
	std::vector<std::string> v;
	std::istringstream in(s);
	std::string l;
	while (std::getline(in, l))
		v.push_back(l);
	return v;
}

// Entries of the work directory other than the given ones: nothing of a
// run may be left beside its output directory.
std::vector<std::string> others(const workdir& w, const std::vector<std::string>& known)
{
	std::vector<std::string> v;
	for (const auto& e : fs::directory_iterator(w.path())) {
		std::string n = e.path().filename().string();
		if (std::find(known.begin(), known.end(), n) == known.end())
			v.push_back(n);
	}
	return v;
}

TEST(Flow, WholeFlowAndItsSummary)
{
	workdir w;
	w.write("tiny.v", TINY);
	run_result r = flow_in(w, {"tiny.v"});
	ASSERT_LE(r.status, 1) << r.out << r.err;
	EXPECT_EQ(r.err, "");
	// The default directory, and the run's files in it.
	ASSERT_TRUE(w.exists("tiny-nets"));
	for (const char* f : {"dat", "dat1", "outdn", "outlc", "outdc", "outio", "check.txt", "druv.log", "flow.log",
	                      "tiny.main.pnml", "tiny.main.dot", "tiny.main.svg"})
		EXPECT_TRUE(w.exists(std::string("tiny-nets/") + f)) << f;
	EXPECT_EQ(others(w, {"tiny.v", "tiny-nets"}), std::vector<std::string>{});
	// One line per stage, in order, then the summary.
	std::vector<std::string> out = lines_of(r.out);
	ASSERT_GE(out.size(), 13u) << r.out;
	EXPECT_EQ(out[0], "druv-flow tiny.v -o tiny-nets");
	EXPECT_EQ(out[1], "compile   druv-iverilog -o dat tiny.v");
	EXPECT_EQ(out[2], "synthesis druv dat");
	EXPECT_EQ(out[3], "check     druv-check");
	EXPECT_EQ(out[4], "export    druv-export --pnml tiny.pnml --dot tiny.dot --svg tiny.svg");
	EXPECT_EQ(out[5], "summary");
	EXPECT_EQ(out[6], "  design         tiny.v");
	EXPECT_EQ(out[7], "  steps          2");
	EXPECT_EQ(out[8], "  units used     1 adder, 0 subtractors, 1 multiplier");
	// Places and transitions of the joined net, as netio counts them.
	netio::design d;
	std::string error;
	ASSERT_TRUE(netio::read_design(w.file("tiny-nets"), d, error)) << error;
	EXPECT_EQ(out[9], "  places         " + std::to_string(d.places.size()));
	EXPECT_EQ(out[10], "  transitions    " + std::to_string(d.transitions.size()));
	// The verdict is druv-check's on the same files, and so is the status.
	run_result c = w.run({DRUV_CHECK, "tiny-nets"});
	if (c.status == 0) {
		EXPECT_EQ(r.status, 0);
		EXPECT_EQ(out[11], "  check          sound");
	} else {
		EXPECT_EQ(r.status, 1);
		EXPECT_EQ(out[11].rfind("  check          not sound: " + std::to_string(lines_of(c.out).size()) + " finding", 0),
		          0u)
		    << out[11];
	}
	EXPECT_EQ(w.read("tiny-nets/check.txt"), c.out);
	EXPECT_EQ(out[12].rfind("  files written  tiny-nets/: check.txt dat dat1", 0), 0u) << out[12];
	// flow.log holds what was printed.
	EXPECT_EQ(w.read("tiny-nets/flow.log"), r.out);

	// A second run replaces the first: a file of the older run is gone.
	w.write("tiny-nets/outdn1", "left over\n");
	r = flow_in(w, {"tiny.v", "-mul", "2", "-o", "tiny-nets"});
	ASSERT_LE(r.status, 1) << r.out << r.err;
	EXPECT_FALSE(w.exists("tiny-nets/outdn1"));
	EXPECT_NE(r.out.find("synthesis druv dat -mul 2\n"), std::string::npos) << r.out;
	EXPECT_NE(r.out.find("  design         tiny.v (-mul 2)\n"), std::string::npos) << r.out;
	EXPECT_EQ(others(w, {"tiny.v", "tiny-nets"}), std::vector<std::string>{});
}

TEST(Flow, FirstFailingStageEndsTheRun)
{
	workdir w;
	w.write("tiny.v", TINY);
	w.write("bad.v", "module bad(a, y);\n  input [7:0] a;\n  output [7:0] y;\n  reg [7:0] y;\n"
	                 "  always @(a) y = a / 2;\nendmodule\n");
	ASSERT_LE(flow_in(w, {"tiny.v", "-o", "out"}).status, 1);
	ASSERT_TRUE(w.exists("out/outdn"));

	// The compiler refuses the design: the run stops there, and the
	// older run's files are gone from out (flow.log says what happened).
	run_result r = flow_in(w, {"bad.v", "-o", "out"});
	EXPECT_EQ(r.status, 2);
	EXPECT_NE(r.out.find("compile   druv-iverilog -o dat bad.v\ndruv-flow: compile failed (exit status"),
	          std::string::npos)
	    << r.out;
	EXPECT_NE(r.out.find("bad.v:5: error:"), std::string::npos) << r.out;
	EXPECT_EQ(r.out.find("synthesis"), std::string::npos);
	EXPECT_NE(r.err.find("stopped at compile"), std::string::npos);
	EXPECT_FALSE(w.exists("out/outdn"));
	EXPECT_FALSE(w.exists("out/dat1"));
	EXPECT_EQ(w.read("out/flow.log"), r.out);

	// druv refuses an option: the message of druv is shown.
	r = flow_in(w, {"tiny.v", "-add", "0", "-o", "out"});
	EXPECT_EQ(r.status, 2);
	EXPECT_NE(r.out.find("druv-flow: synthesis failed (exit status 2):\ndruv: option -add"), std::string::npos)
	    << r.out;
	EXPECT_EQ(r.out.find("check     druv-check"), std::string::npos);
	EXPECT_FALSE(w.exists("out/outdn"));
	EXPECT_EQ(others(w, {"tiny.v", "bad.v", "out"}), std::vector<std::string>{});
}

TEST(Flow, DirectoriesItDoesNotOwnAndWrongCommandLines)
{
	workdir w;
	w.write("tiny.v", TINY);
	fs::create_directories(w.file("mine"));
	w.write("mine/notes.txt", "keep me\n");
	w.write("afile", "keep me too\n");
	const struct {
		std::vector<std::string> args;
		std::string message;
	} cases[] = {
	    {{"tiny.v", "-o", "mine"}, "mine holds files that druv-flow did not write"},
	    {{"tiny.v", "-o", "mine/"}, "mine holds files that druv-flow did not write"},
	    {{"tiny.v", "-o", "afile"}, "afile exists and is no directory"},
	    {{}, "usage: druv-flow design.v"},
	    {{"-o", "x", "tiny.v"}, "usage: druv-flow design.v"},
	    {{"tiny.v", "-o"}, "usage: druv-flow design.v"},
	    {{"missing.v"}, "missing.v: no such design file"},
	    {{"tiny.v", "-*"}, "-* only lists the functions"},
	};
	for (const auto& c : cases) {
		run_result r = flow_in(w, c.args);
		EXPECT_EQ(r.status, 2) << c.message;
		EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
		EXPECT_EQ(r.out, "") << c.message;
	}
	EXPECT_EQ(w.read("mine/notes.txt"), "keep me\n");
	EXPECT_EQ(w.read("afile"), "keep me too\n");
	EXPECT_EQ(others(w, {"tiny.v", "mine", "afile"}), std::vector<std::string>{});
	// An empty directory is taken.
	fs::create_directories(w.file("empty"));
	EXPECT_LE(flow_in(w, {"tiny.v", "-o", "empty"}).status, 1);
	EXPECT_TRUE(w.exists("empty/tiny.main.pnml"));
}

// A design whose nets druv-check finds faults in (an empty while body inside
// an if) and that calls a task, run with -P: every
// stage still runs, every module is exported, and the status says "not
// sound".
TEST(Flow, FindingsAreAVerdict)
{
	workdir w;
	w.write("tn.v",
		"// A while loop with an empty body inside an if: its nets are not\n"
		"// sound yet.\n"
		"module tn(a, b, c, y);\n"
		"\tinput [7:0] a, b, c;\n"
		"\toutput [15:0] y;\n"
		"\treg [15:0] y, u, v, k;\n"
		"\tfunction [15:0] sq;\n"
		"\t\tinput [7:0] x;\n"
		"\t\tsq = x * x;\n"
		"\tendfunction\n"
		"\ttask prod;\n"
		"\t\tinput [7:0] p, q;\n"
		"\t\toutput [15:0] r;\n"
		"\t\tr = p * q;\n"
		"\tendtask\n"
		"\talways @(a or b or c) begin\n"
		"\t\tk = 0;\n"
		"\t\tif (a > b)\n"
		"\t\t\twhile (k < 2) begin\n"
		"\t\t\tend\n"
		"\t\tv = sq(c);\n"
		"\t\tprod(a, b, u);\n"
		"\t\ty = u + v;\n"
		"\tend\n"
		"endmodule\n");
	run_result r = flow_in(w, {"tn.v", "-P", "sq"});
	run_result c = w.run({DRUV_CHECK, "tn-nets"});
	ASSERT_EQ(c.status, 1) << "the design is sound now: choose another unsound design for this test";
	EXPECT_EQ(r.status, 1) << r.out << r.err;
	size_t n = lines_of(c.out).size();
	EXPECT_NE(r.out.find("  check          not sound: " + std::to_string(n) + " findings ("), std::string::npos)
	    << r.out;
	EXPECT_NE(r.out.find("(main module and 1 task, joined)"), std::string::npos) << r.out;
	for (const char* f : {"tn.main.pnml", "tn.task1.pnml", "tn.task1.svg", "outdn1"})
		EXPECT_TRUE(w.exists(std::string("tn-nets/") + f)) << f;
}

} // namespace
