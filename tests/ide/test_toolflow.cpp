// The tool flow of the tool buttons: the commands the environment runs,
// the scratch files results, results1 and sdat1, and what the output pane
// shows.  The engine is the built druv (linked as ./druv) or a small shell
// script standing in for it where the test is about the environment alone.
#include "ide/shell/run.h"
#include "ide/shell/toolflow.h"
#include "support/ide_fixture.h"

#include <memory>

using strings = std::vector<std::string>;

class toolflow : public ide_fixture {
protected:
	void add_function(const std::string& line, bool checked)
	{
		addliststore(line, &fun_start, &fun_last);
		int i = 0;
		for (addlist* f = fun_start; f; f = f->next)
			i++;
		buttons.push_back(std::make_unique<Fl_Check_Button>(0, 0, 10, 10));
		pchoice[i] = buttons.back().get();
		pchoice[i]->value(checked);
	}

	std::vector<std::unique_ptr<Fl_Check_Button>> buttons;
};

const char* const clean_tb = "module tb_top;\n  initial $display(\"sim ok\");\nendmodule\n";
const char* const design = "module m(a, y);\n  input [3:0] a;\n  output [3:0] y;\n  reg [3:0] y;\n"
                           "  always @(a) y = a + 1;\nendmodule\n";

TEST_F(toolflow, source_path_keeps_dotted_and_absolute_names_and_puts_the_project_before_bare_ones)
{
	struct {
		const char* project;
		const char* file;
		const char* path;
	} cases[] = {
		{"alu", "main.v", "./alu/main.v"},        // bare name from the file list
		{"alu", "./x/y.v", "./x/y.v"},            // begins with '.'
		{"alu", "/home/u/alu/main.v", "/home/u/alu/main.v"}, // from Open File
	};
	for (const auto& c : cases) {
		pname = c.project;
		filename = c.file;
		EXPECT_EQ(source_path(), c.path) << c.file;
	}
}

TEST_F(toolflow, engine_command_passes_counts_above_one_and_the_bare_names_of_checked_functions)
{
	use_engine();
	struct {
		int add, sub, mul, pipe;
		strings args;
	} cases[] = {
		{1, 1, 1, 0, {"./druv", "dat"}},                       // all counts at 1: nothing else
		{0, 0, 0, 0, {"./druv", "dat"}},                       // start values are not passed
		{12, 1, 1, 0, {"./druv", "dat", "-add", "12"}},        // passed as it is
		{2, 1, 3, 1, {"./druv", "dat", "-add", "2", "-mul", "3", "-P", "f", "h"}},
		{1, 4, 1, 1, {"./druv", "dat", "-sub", "4", "-P", "f", "h"}},
	};
	add_function("f            \n", true);
	add_function("g            \n", false);
	add_function("h            \n", true);
	for (const auto& c : cases) {
		NOADD = c.add;
		NOSUB = c.sub;
		NOMUL = c.mul;
		pipeline = c.pipe;
		EXPECT_EQ(engine_command(), c.args) << c.add << " " << c.sub << " " << c.mul;
	}
}

TEST_F(toolflow, engine_is_the_working_directory_druv_else_the_one_beside_the_program)
{
	// The test program has no druv beside it, so without ./druv the
	// engine is looked up in PATH.
	EXPECT_EQ(engine_program(), "druv");
	use_engine();
	EXPECT_EQ(engine_program(), "./druv");
}

TEST_F(toolflow, schedule_shows_the_engine_refusal_of_twelve_adders_and_no_stale_report)
{
	use_engine();
	dir.write("dat1", "old report\n");
	NOADD = 12;
	sched_cb(nullptr, nullptr);
	EXPECT_NE(pane().find("-add"), std::string::npos) << pane();
	EXPECT_NE(pane().find("12"), std::string::npos) << pane();
	EXPECT_EQ(pane().find("old report"), std::string::npos);
	EXPECT_FALSE(dir.exists("dat1"));
}

TEST_F(toolflow, schedule_loads_dat1_written_by_the_engine)
{
	fake_engine("echo \"$@\" > args\necho 'step 1' > dat1\n");
	NOADD = NOSUB = NOMUL = 1;
	sched_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "step 1\n");
	EXPECT_EQ(dir.read("args"), "dat\n");
}

TEST_F(toolflow, synthesise_lists_the_nets_written_in_sdat1)
{
	fake_engine("touch outlc outdc\n");
	dir.write("outdn", "stale\n");
	dir.write("sdat1", "stale summary\n");
	VIEWTST = 1;
	synth_cb(nullptr, nullptr);
	const char* want = "Local control nets generated successfully.\n\n"
	                   "Global control nets generated successfully.\n\n";
	EXPECT_EQ(dir.read("sdat1"), want);
	EXPECT_EQ(pane(), want);
	EXPECT_FALSE(dir.exists("outdn")) << "an old data net is removed before the run";
	EXPECT_EQ(VIEWTST, 0);
}

TEST_F(toolflow, synthesise_without_a_dump_shows_the_engine_message)
{
	use_engine();
	dir.write("outlc", "stale\n");
	synth_cb(nullptr, nullptr);
	EXPECT_NE(pane().find("cannot open file"), std::string::npos) << pane();
	EXPECT_FALSE(dir.exists("outlc"));
	EXPECT_FALSE(dir.exists("sdat1"));
}

TEST_F(toolflow, simulate_runs_a_testbench_of_a_tb_project_and_again_on_the_second_press)
{
	ASSERT_EQ(mkdir(dir.file("tb_x").c_str(), 0755), 0);
	dir.write("tb_x/test.v", clean_tb);
	pname = "tb_x";
	filename = "test.v";
	for (int run = 1; run <= 2; run++) {
		sim_cb(nullptr, nullptr);
		EXPECT_EQ(pane(), "//Simulation results\nsim ok\n") << "run " << run;
		EXPECT_EQ(dir.read("results"), "//Simulation results\nsim ok\n");
		EXPECT_EQ(dir.read("results1"), "") << "made, and left empty after a clean compile";
	}
}

TEST_F(toolflow, simulate_refuses_a_source_without_tb_in_its_path)
{
	ASSERT_EQ(mkdir(dir.file("alu").c_str(), 0755), 0);
	dir.write("alu/test.v", clean_tb);
	pname = "alu";
	filename = "test.v";
	sim_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "Testbench file must start with \"tb_\"\n");
	EXPECT_EQ(dir.read("results"), "Testbench file must start with \"tb_\"\n");
}

TEST_F(toolflow, simulate_of_a_broken_testbench_asks_to_compile)
{
	dir.write("tb_bad.v", "module tb_bad; initial begin $display(1) end endmodule\n");
	dir.write("a.out", "#!/bin/sh\necho old simulation\n");
	filename = "./tb_bad.v";
	sim_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "Need to compile !\n");
	EXPECT_FALSE(dir.exists("results"));
	EXPECT_FALSE(dir.exists("results1"));
}

TEST_F(toolflow, simulate_includes_a_design_relative_to_the_testbench_folder)
{
	ASSERT_EQ(mkdir(dir.file("proj").c_str(), 0755), 0);
	dir.write("proj/dut.v", "module dut; initial $display(\"dut here\"); endmodule\n");
	dir.write("proj/tb_dut.v", "`include \"dut.v\"\nmodule tb_dut; dut d(); endmodule\n");
	pname = "proj";
	filename = "tb_dut.v";
	sim_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "//Simulation results\ndut here\n");
}

TEST_F(toolflow, a_file_name_with_blanks_quotes_and_semicolon_is_one_argument)
{
	ASSERT_EQ(mkdir(dir.file("tb_p").c_str(), 0755), 0);
	const std::string name = "it's; touch hacked; $(touch hacked2) `touch hacked3`.v";
	dir.write("tb_p/" + name, clean_tb);
	pname = "tb_p";
	filename = name;
	sim_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "//Simulation results\nsim ok\n");
	use_compiler();
	dir.write("tb_p/" + name, design);
	comp_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "Compilation successful !\n");
	EXPECT_EQ(dir.read("dat").substr(0, 10), "#module m\n");
	EXPECT_FALSE(dir.exists("hacked"));
	EXPECT_FALSE(dir.exists("hacked2"));
	EXPECT_FALSE(dir.exists("hacked3"));
	EXPECT_EQ(command_text({"iverilog", "./tb_p/" + name}),
	          "iverilog './tb_p/it'\\''s; touch hacked; $(touch hacked2) `touch hacked3`.v'");
}

TEST_F(toolflow, compile_of_a_clean_source_replaces_dat_and_resets_the_settings)
{
	use_compiler();
	dir.write("m.v", design);
	dir.write("tasks", "t\n");
	dir.write("dat", "old design\n");
	filename = "./m.v";
	NOADD = 3;
	NOMUL = 2;
	pipeline = 1;
	VIEWTST = 1;
	addliststore("f            \n", &fun_start, &fun_last);
	addliststore("t", &tsk_start, &tsk_last);
	comp_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "Compilation successful !\n");
	ASSERT_TRUE(dir.exists("a.out"));
	EXPECT_EQ(dir.read("dat"), dir.read("a.out"));
	EXPECT_EQ(dir.read("dat").substr(0, 10), "#module m\n") << "the design dump";
	for (const char* gone : {"tasks", "results", "results1"})
		EXPECT_FALSE(dir.exists(gone)) << gone;
	EXPECT_EQ(NOADD, 1);
	EXPECT_EQ(NOSUB, 1);
	EXPECT_EQ(NOMUL, 1);
	EXPECT_EQ(pipeline, 0);
	EXPECT_EQ(VIEWTST, 0);
	EXPECT_EQ(fun_start, nullptr);
	EXPECT_EQ(tsk_start, nullptr);
}

TEST_F(toolflow, failed_compile_shows_the_messages_and_leaves_no_dat)
{
	use_compiler();
	dir.write("bad.v", "module bad; initial begin a = ; end endmodule\n");
	dir.write("a.out", "simulation build\n");
	dir.write("dat", "old design\n");
	filename = "./bad.v";
	comp_cb(nullptr, nullptr);
	EXPECT_NE(pane().find("bad.v"), std::string::npos) << pane();
	EXPECT_EQ(pane().find("Compilation successful"), std::string::npos);
	EXPECT_FALSE(dir.exists("a.out"));
	EXPECT_FALSE(dir.exists("dat"));
	EXPECT_FALSE(dir.exists("results"));
}

TEST_F(toolflow, compile_shows_the_dump_target_refusal)
{
	use_compiler();
	dir.write("tb_top.v", clean_tb);
	filename = "./tb_top.v";
	comp_cb(nullptr, nullptr);
	EXPECT_NE(pane().find("$display"), std::string::npos) << pane();
	EXPECT_EQ(pane().find("Compilation successful"), std::string::npos);
	EXPECT_FALSE(dir.exists("dat"));
}

TEST_F(toolflow, compile_schedule_and_synthesise_the_bundled_gcd_with_the_built_tools)
{
	use_compiler();
	use_engine();
	ASSERT_EQ(mkdir(dir.file("gcd").c_str(), 0755), 0);
	dir.write("gcd/gcd.v", read_file(EXAMPLES_DIR "/gcd/gcd.v"));
	pname = "gcd";
	filename = "gcd.v";
	comp_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "Compilation successful !\n");
	sched_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), dir.read("dat1"));
	EXPECT_EQ(pane().substr(0, 21), "//scheduling complete");
	synth_cb(nullptr, nullptr);
	EXPECT_EQ(pane(), "Local control nets generated successfully.\n\n"
	                  "Global control nets generated successfully.\n\n"
	                  "Data nets generated successfully.\n\n");
}
