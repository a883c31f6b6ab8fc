// The tool flow of the tool buttons: the commands the environment runs,
// the scratch files results, results1 and sdat1, and what the output pane
// shows.  The engine is the built druv (linked as ./druv) or a small shell
// script standing in for it where the test is about the environment alone.
#include "ide/shell/run.h"
#include "ide/shell/toolflow.h"
#include "support/ide_fixture.h"

#include <chrono>
#include <csignal>
#include <memory>

#include "ide/shell/mainwin.h"
#include <FL/Fl_Button.H>

using strings = std::vector<std::string>;

class toolflow : public ide_fixture {
protected:
	// Appends the function first and then counts the list, so i is the new entry's position from
	// 1: the first function's button goes to pchoice[1]. The fixture owns the button and pchoice
	// only points at it.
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

	// Held by pointer, so that growth of the vector does not move the buttons pchoice points at.
	std::vector<std::unique_ptr<Fl_Check_Button>> buttons;
};

// Simulates cleanly with one line of output, but its $display makes the compile for the engine
// fail, so the compile tests use the design below instead.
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
	// The names are stored padded with blanks and a newline, and the command must carry them bare.
	// f and h stay checked for all the rows, so the rows without -P show that pipeline decides
	// whether they are passed.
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
	// The same call now gives another answer, so the lookup has to be made anew each time and not
	// remembered.
	use_engine();
	EXPECT_EQ(engine_program(), "./druv");
}

TEST_F(toolflow, schedule_shows_the_engine_refusal_of_twelve_adders_and_no_stale_report)
{
	use_engine();
	dir.write("dat", "#module top\n#endscope\n");
	// Planted so that a refused run can be told from a good one: the old report must be neither
	// shown nor left on disk.
	dir.write("dat1", "old report\n");
	NOADD = 12;
	press(sched_cb);
	EXPECT_NE(pane().find("-add"), std::string::npos) << pane();
	EXPECT_NE(pane().find("12"), std::string::npos) << pane();
	EXPECT_EQ(pane().find("old report"), std::string::npos);
	EXPECT_FALSE(dir.exists("dat1"));
}

TEST_F(toolflow, schedule_loads_dat1_written_by_the_engine)
{
	dir.write("dat", "#module top\n");
	// The script records its arguments and writes the report. With the three counts at 1 and no
	// pipeline, "dat" is the whole argument list.
	fake_engine("echo \"$@\" > args\necho 'step 1' > dat1\n");
	NOADD = NOSUB = NOMUL = 1;
	press(sched_cb);
	EXPECT_EQ(pane(), "step 1\n");
	EXPECT_EQ(dir.read("args"), "dat\n");
}

TEST_F(toolflow, synthesise_lists_the_nets_written_in_sdat1)
{
	dir.write("dat", "#module top\n");
	// Empty files are enough, as the summary goes by which net files exist after the run: outlc
	// gives the local line, outdc the global one. This script makes no outdn, so a data line could
	// only come from the stale file planted next.
	fake_engine("touch outlc outdc\n");
	dir.write("outdn", "stale\n");
	dir.write("sdat1", "stale summary\n");
	VIEWTST = 1;
	press(synth_cb);
	const char* want = "Local control nets generated successfully.\n\n"
	                   "Global control nets generated successfully.\n\n";
	EXPECT_EQ(dir.read("sdat1"), want);
	EXPECT_EQ(pane(), want);
	EXPECT_FALSE(dir.exists("outdn")) << "an old data net is removed before the run";
	EXPECT_EQ(VIEWTST, 0);
}

// Sched and Synth before any Compile say what to do, not "cannot open
// file"; old results are not shown as new.
TEST_F(toolflow, schedule_and_synthesise_without_a_dump_say_compile_first)
{
	use_engine();
	dir.write("outlc", "stale\n");
	dir.write("dat1", "stale\n");
	press(synth_cb);
	EXPECT_EQ(pane(), "No compiled design (dat): Compile first (Compi).\n");
	EXPECT_FALSE(dir.exists("outlc"));
	EXPECT_FALSE(dir.exists("sdat1"));
	// Both commands give the same message, so the pane is emptied to prove that the second one
	// wrote it.
	textbuf1->text("");
	press(sched_cb);
	EXPECT_EQ(pane(), "No compiled design (dat): Compile first (Compi).\n");
	EXPECT_FALSE(dir.exists("dat1"));
}

TEST_F(toolflow, compile_and_simulate_with_no_file_open_say_open_a_file_first)
{
	use_compiler();
	press(comp_cb);
	EXPECT_EQ(pane(), "Open a Verilog file first: pick one in the project's file list "
	                  "or use File > Open File.\n");
	press(sim_cb);
	EXPECT_EQ(pane(), "Open a testbench (a tb_ file) first.\n");
	// This refusal comes before any file is written, unlike the one for a missing "tb_", which is
	// also stored in results.
	EXPECT_FALSE(dir.exists("results"));
}

// Typed text before "module", not saved, then Compile: the question comes
// first.  Cancel runs nothing; "Use File on Disk" compiles the saved file;
// Save writes the text and compiles it (and fails on it).
TEST_F(toolflow, compile_saves_the_typed_text_first_or_asks)
{
	use_compiler();
	ASSERT_EQ(mkdir(dir.file("p").c_str(), 0755), 0);
	dir.write("p/m.v", design);
	pname = "p";
	filename = "./p/m.v";
	textbuf->text(design);
	// Cleared after the text is loaded, so that the 1 checked below comes from the insert alone.
	changed = 0;
	textbuf->insert(0, "junk ");
	ASSERT_EQ(changed, 1);

	script.choices = {0}; // Cancel
	press(comp_cb);
	EXPECT_EQ(script.asked.back(), "choice:The current file has not been saved.\n"
	                               "Save it before the tool reads it?");
	EXPECT_EQ(pane(), "");
	EXPECT_FALSE(dir.exists("dat"));

	// Cancel left changed at 1, so the same question comes again without another edit.
	script.choices = {2}; // use the file on disk
	press(comp_cb);
	EXPECT_EQ(pane(), "Compilation successful !\n");
	EXPECT_EQ(dir.read("p/m.v"), design);
	// The typed text is still unsaved, so the mark must stay; otherwise the next compile would not
	// ask.
	EXPECT_EQ(changed, 1);

	script.choices = {1}; // Save
	press(comp_cb);
	EXPECT_EQ(dir.read("p/m.v"), std::string("junk ") + design);
	EXPECT_EQ(changed, 0);
	EXPECT_NE(pane().find("m.v"), std::string::npos) << pane();
	EXPECT_EQ(pane().find("Compilation successful"), std::string::npos);
	// The second compile had made dat; the failed third one must take it away, or the engine would
	// work on a design that no longer matches the source.
	EXPECT_FALSE(dir.exists("dat"));
}

// The tools run in the background: while one runs the tool buttons are
// off and Stop is on; Stop ends a testbench that never finishes and says
// so; the time limit ends it by itself.
TEST_F(toolflow, a_hanging_testbench_is_ended_by_stop_and_by_the_time_limit)
{
	ASSERT_EQ(mkdir(dir.file("tb_h").c_str(), 0755), 0);
	// The always block flips x at each time step and nothing calls $finish, so the simulation
	// cannot end by itself.
	dir.write("tb_h/tb_hang.v", "module tb_hang;\n  reg x;\n  initial begin x = 0; $display(\"started\"); end\n"
	                            "  always #1 x = ~x;\nendmodule\n");
	pname = "tb_h";
	filename = "tb_hang.v";

	// Called directly and not through press, so that the buttons can be checked while the tool is
	// still running.
	sim_cb(nullptr, nullptr);
	EXPECT_TRUE(tool_running());
	EXPECT_FALSE(b1->active());
	EXPECT_FALSE(b2->active());
	EXPECT_TRUE(bstop->active());
	// Wait until the simulation itself runs (its build is done).
	for (int i = 0; i < 600 && pane().find("Simulating") == std::string::npos; i++)
		Fl::wait(0.05);
	ASSERT_NE(pane().find("Simulating"), std::string::npos) << pane();
	// Up to half a second more of the event loop, to see that the simulation keeps running until
	// Stop is pressed.
	for (int i = 0; i < 10; i++)
		Fl::wait(0.05);
	ASSERT_TRUE(tool_running()) << pane();
	stop_cb(nullptr, nullptr);
	wait_for_tool();
	EXPECT_NE(pane().find("Stopped: the simulation was ended by Stop.\n"), std::string::npos) << pane();
	EXPECT_EQ(pane().substr(0, 21), "//Simulation results\n");
	EXPECT_TRUE(b1->active());
	EXPECT_FALSE(bstop->active());

	sim_limit = 1;
	auto start = std::chrono::steady_clock::now();
	press(sim_cb);
	double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	// sim_limit outlives this test, so it is put back before the checks.
	sim_limit = 60;
	EXPECT_NE(pane().find("Stopped: the simulation ran longer than the time limit of 1 s"),
	          std::string::npos) << pane();
	EXPECT_LT(took, 60) << "ended by the limit, not by the test's time out";
}

// What the engine prints on its standard output goes to quilbor.log in
// the project folder, after a line with the command; the environment
// prints nothing of its own.
TEST_F(toolflow, the_engine_console_output_goes_to_the_project_log)
{
	use_compiler();
	use_engine();
	ASSERT_EQ(mkdir(dir.file("gcd").c_str(), 0755), 0);
	dir.write("gcd/gcd.v", read_file(EXAMPLES_DIR "/gcd/gcd.v"));
	pname = "gcd";
	filename = "gcd.v";
	// The capture redirects the file descriptor itself, so output of a child process that
	// inherited it would be caught too.
	testing::internal::CaptureStdout();
	press(comp_cb);
	press(sched_cb);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "");
	EXPECT_EQ(log_path(), "./gcd/quilbor.log");
	std::string log = dir.read("gcd/quilbor.log");
	// No options follow "dat", because a successful compile sets the counts back to 1 and pipeline
	// to 0.
	size_t engine = log.find("$ ./druv dat\n");
	ASSERT_NE(engine, std::string::npos) << log;
	EXPECT_EQ(log.find("$ "), 0u) << "the compile command comes first";
	// The command line takes 13 characters with its newline, so this asks for at least 8
	// characters of trace after it.
	EXPECT_GT(log.size(), engine + 20) << "the engine's trace follows its command";
	pname.clear();
	EXPECT_EQ(log_path(), "./quilbor.log");
}

// A "file:line:" message of the compiler, clicked in the output pane,
// opens that file at that line.
TEST_F(toolflow, a_compiler_message_opens_its_file_at_its_line)
{
	use_compiler();
	ASSERT_EQ(mkdir(dir.file("p").c_str(), 0755), 0);
	dir.write("p/bad.v", "module bad;\n  reg a;\n  initial begin a = ; end\nendmodule\n");
	dir.write("p/other.v", "// other\n");
	pname = "p";
	filename = "./p/other.v";
	textbuf->text("// other\n");
	changed = 0;
	// The broken file is compiled while the editor still holds other.v; changed is 0, so no
	// question about saving comes in between.
	filename = "./p/bad.v";
	press(comp_cb);
	std::string first = pane().substr(0, pane().find('\n'));
	ASSERT_EQ(first.substr(0, 12), "./p/bad.v:3:") << pane();
	// Set back to the other file, so that the name checked below must come from the clicked
	// message.
	filename = "./p/other.v";
	EXPECT_TRUE(open_message_line(first));
	EXPECT_EQ(filename, "./p/bad.v");
	EXPECT_EQ(source().substr(0, 11), "module bad;");
	EXPECT_EQ(textbuf->count_lines(0, w->insert_position()), 2) << "the start of line 3";
	// Three texts that open nothing: one with no position in it, one whose file does not exist,
	// and the plain success message.
	EXPECT_FALSE(open_message_line("no message here"));
	EXPECT_FALSE(open_message_line("./p/missing.v:3: error"));
	EXPECT_FALSE(open_message_line("Compilation successful !"));
}

TEST_F(toolflow, simulate_runs_a_testbench_of_a_tb_project_and_again_on_the_second_press)
{
	ASSERT_EQ(mkdir(dir.file("tb_x").c_str(), 0755), 0);
	dir.write("tb_x/test.v", clean_tb);
	// The file name has no "tb_" itself; the project folder supplies it in ./tb_x/test.v. The same
	// file name under alu is refused in the next test.
	pname = "tb_x";
	filename = "test.v";
	// The second round starts with the files of the first still there, and must give the same
	// output without adding to it.
	for (int run = 1; run <= 2; run++) {
		press(sim_cb);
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
	press(sim_cb);
	EXPECT_EQ(pane(), "Testbench file must start with \"tb_\"\n");
	EXPECT_EQ(dir.read("results"), "Testbench file must start with \"tb_\"\n");
}

TEST_F(toolflow, simulate_of_a_broken_testbench_asks_to_compile)
{
	dir.write("tb_bad.v", "module tb_bad; initial begin $display(1) end endmodule\n");
	// If the failed build did not stop the flow, this old program would run and its text would
	// show up in the pane.
	dir.write("a.out", "#!/bin/sh\necho old simulation\n");
	filename = "./tb_bad.v";
	press(sim_cb);
	EXPECT_EQ(pane(), "Need to compile !\n");
	EXPECT_FALSE(dir.exists("results"));
	EXPECT_FALSE(dir.exists("results1"));
}

TEST_F(toolflow, simulate_includes_a_design_relative_to_the_testbench_folder)
{
	ASSERT_EQ(mkdir(dir.file("proj").c_str(), 0755), 0);
	dir.write("proj/dut.v", "module dut; initial $display(\"dut here\"); endmodule\n");
	// The tool is started from the folder above proj, so "dut.v" is found only if includes are
	// looked up beside the testbench.
	dir.write("proj/tb_dut.v", "`include \"dut.v\"\nmodule tb_dut; dut d(); endmodule\n");
	pname = "proj";
	filename = "tb_dut.v";
	press(sim_cb);
	EXPECT_EQ(pane(), "//Simulation results\ndut here\n");
}

TEST_F(toolflow, a_file_name_with_blanks_quotes_and_semicolon_is_one_argument)
{
	ASSERT_EQ(mkdir(dir.file("tb_p").c_str(), 0755), 0);
	// If a shell read this name, each touch could create its file; the three checks for "hacked"
	// files below would then fail.
	const std::string name = "it's; touch hacked; $(touch hacked2) `touch hacked3`.v";
	dir.write("tb_p/" + name, clean_tb);
	pname = "tb_p";
	filename = name;
	press(sim_cb);
	EXPECT_EQ(pane(), "//Simulation results\nsim ok\n");
	use_compiler();
	// The same name now needs a synthesisable source, since the testbench text would be refused
	// for its $display.
	dir.write("tb_p/" + name, design);
	press(comp_cb);
	EXPECT_EQ(pane(), "Compilation successful !\n");
	EXPECT_EQ(dir.read("dat").substr(0, 10), "#module m\n");
	EXPECT_FALSE(dir.exists("hacked"));
	EXPECT_FALSE(dir.exists("hacked2"));
	EXPECT_FALSE(dir.exists("hacked3"));
	// command_text gives the text form for reading and quotes only the argument that needs it. A
	// single quote inside becomes '\'': close the quotes, add an escaped quote, open them again.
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
	// Settings of an earlier design, chosen away from the defaults so that the reset shows. The
	// counts go back to 1, not 0, and both lists must end up empty, as their names belong to the
	// old design.
	NOADD = 3;
	NOMUL = 2;
	pipeline = 1;
	VIEWTST = 1;
	addliststore("f            \n", &fun_start, &fun_last);
	addliststore("t", &tsk_start, &tsk_last);
	press(comp_cb);
	EXPECT_EQ(pane(), "Compilation successful !\n");
	ASSERT_TRUE(dir.exists("a.out"));
	// dat is a copy of the compiler's output file, which is left in place.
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
	// Leftovers of an earlier good run. Both must go, so that a later Sched or Synth asks for a
	// compile and does not use the old design.
	dir.write("a.out", "simulation build\n");
	dir.write("dat", "old design\n");
	filename = "./bad.v";
	press(comp_cb);
	EXPECT_NE(pane().find("bad.v"), std::string::npos) << pane();
	EXPECT_EQ(pane().find("Compilation successful"), std::string::npos);
	EXPECT_FALSE(dir.exists("a.out"));
	EXPECT_FALSE(dir.exists("dat"));
	EXPECT_FALSE(dir.exists("results"));
}

TEST_F(toolflow, compile_shows_the_dump_target_refusal)
{
	use_compiler();
	// Valid Verilog that simulates well, so the failure comes from the dump step; its message
	// names the construct it refused.
	dir.write("tb_top.v", clean_tb);
	filename = "./tb_top.v";
	press(comp_cb);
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
	// The order matters: Sched and Synth refuse to run until this compile has written dat.
	press(comp_cb);
	EXPECT_EQ(pane(), "Compilation successful !\n");
	press(sched_cb);
	EXPECT_EQ(pane(), dir.read("dat1"));
	EXPECT_EQ(pane().substr(0, 21), "//scheduling complete");
	press(synth_cb);
	EXPECT_EQ(pane(), "Local control nets generated successfully.\n\n"
	                  "Global control nets generated successfully.\n\n"
	                  "Data nets generated successfully.\n\n");
}

// Escape in the main window ends the running tool and never closes the
// window (FLTK's windows close on Escape by default); with no tool it does
// nothing.
TEST_F(toolflow, escape_ends_the_running_tool_and_keeps_the_window)
{
	// The callback writes to these two locals by reference, so the tool must have ended before the
	// test returns; wait_for_tool sees to that.
	tool_result got;
	bool ended = false;
	ASSERT_TRUE(start_tool({"sleep", "60"}, run_io(), true, 0, [&](const tool_result& r) {
		got = r;
		ended = true;
	}));
	EXPECT_TRUE(bstop->active());
	// No real key is pressed: the key is set by hand and the shortcut event is then sent straight
	// to the window.
	Fl::e_keysym = FL_Escape;
	EXPECT_EQ(mainwin->handle(FL_SHORTCUT), 1);
	wait_for_tool();
	EXPECT_TRUE(ended);
	EXPECT_TRUE(got.stopped);
	// The status follows the shell's convention for a process ended by a signal: 128 + 15 = 143
	// for SIGTERM.
	EXPECT_EQ(got.status, 128 + SIGTERM);
	EXPECT_EQ(script.ended, -1) << "the environment goes on";
	EXPECT_EQ(mainwin->handle(FL_SHORTCUT), 1) << "Escape with no tool is taken too";
	EXPECT_EQ(script.ended, -1);
	EXPECT_TRUE(script.asked.empty());
}
