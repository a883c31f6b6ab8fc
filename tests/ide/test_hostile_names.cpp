// Hostile project and file names in the tool flow: names with blanks,
// quotes, ';', '$(...)', back quotes or a leading '-' are one argument of
// the tool they name.  Each compiles or fails as itself; nothing else runs
// and no name is read as an option.
#include "ide/shell/run.h"
#include "ide/shell/toolflow.h"
#include "support/ide_fixture.h"

#include <sys/stat.h>

namespace {

const char* const design = "module m(a, y);\n  input [3:0] a;\n  output [3:0] y;\n  reg [3:0] y;\n"
                           "  always @(a) y = a + 1;\nendmodule\n";
const char* const testbench = "module tb_top;\n  initial $display(\"sim ok\");\nendmodule\n";

const char* const planted[] = {"hacked", "hacked2", "hacked3", "o", "a.v"};

class hostile_names : public ide_fixture {
protected:
	void expect_nothing_else_ran() const
	{
		for (const char* name : planted)
			EXPECT_FALSE(dir.exists(name)) << name;
	}
};

struct named {
	const char* project;
	const char* file;
};

const named names[] = {
	{"-o", "-a.v"},                          // leading '-': project and file
	{"my project", "a b.v"},                 // blanks
	{"it's \"q\"", "\"x\" 'y'.v"},           // quotes
	{"p; touch hacked", "f; touch hacked.v"}, // ';'
	{"$(touch hacked2)", "$(touch hacked2).v"},
	{"`touch hacked3`", "-o a.v; `touch hacked3`.v"},
};

} // namespace

// A design under each name compiles, and its dump becomes dat.
TEST_F(hostile_names, a_design_compiles_as_itself)
{
	use_compiler();
	for (const named& n : names) {
		SCOPED_TRACE(std::string(n.project) + " / " + n.file);
		ASSERT_EQ(mkdir(dir.file(n.project).c_str(), 0755), 0);
		dir.write(std::string(n.project) + "/" + n.file, design);
		pname = n.project;
		filename = n.file;
		remove_file("dat");
		press(comp_cb);
		EXPECT_EQ(pane(), "Compilation successful !\n");
		EXPECT_EQ(dir.read("dat").substr(0, 10), "#module m\n");
		expect_nothing_else_ran();
	}
}

// A missing file under each name fails as itself: the compiler's message
// names that file, no dat is left, and nothing else runs.
TEST_F(hostile_names, a_missing_file_fails_as_itself)
{
	use_compiler();
	for (const named& n : names) {
		SCOPED_TRACE(std::string(n.project) + " / " + n.file);
		pname = n.project;
		filename = n.file;
		dir.write("dat", "old design\n");
		press(comp_cb);
		EXPECT_NE(pane().find(n.file), std::string::npos) << pane();
		EXPECT_EQ(pane().find("Compilation successful"), std::string::npos);
		EXPECT_FALSE(dir.exists("dat"));
		expect_nothing_else_ran();
	}
}

// A testbench in each project simulates as itself.  In a project whose
// name holds a double quote the simulator cannot read back its own script
// (the compiler writes the source's path into it unescaped): that run must
// show its failure in the pane, not an empty result that passes for success.
TEST_F(hostile_names, a_testbench_simulates_as_itself)
{
	for (const named& n : names) {
		SCOPED_TRACE(n.project);
		ASSERT_EQ(mkdir(dir.file(n.project).c_str(), 0755), 0);
		dir.write(std::string(n.project) + "/tb_top.v", testbench);
		pname = n.project;
		filename = "tb_top.v";
		press(sim_cb);
		if (std::string(n.project).find('"') != std::string::npos) {
			EXPECT_EQ(pane().rfind("//Simulation results\n", 0), 0u) << pane();
			EXPECT_EQ(pane().find("sim ok"), std::string::npos) << pane();
			EXPECT_NE(pane().find("\nSimulation ended with status 1.\n"), std::string::npos) << pane();
		} else {
			EXPECT_EQ(pane(), "//Simulation results\nsim ok\n");
		}
		expect_nothing_else_ran();
	}
}
