/*
 * Turns a button press into a background tool run, and the files the tool leaves into text for the
 * output pane. Each callback that starts a tool returns at once while another runs, deletes
 * leftovers of earlier runs, and passes start_logged a lambda that handles the result later from
 * the event loop. The stages meet through files in the working directory: Compile copies a.out to
 * dat, which Schedule and Synthesise give to the engine. Simulate chains two runs, the build and
 * then ./a.out.
 */
#include "toolflow.h"

#include "dialogs.h"
#include "run.h"
#include "shell.h"
#include "ide/editor/editor.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Text_Buffer.H>

#include <climits>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int sim_limit = 60;

namespace {

void empty_lists()
{
	fun_start = fun_last = nullptr;
	tsk_start = tsk_last = nullptr;
}

// A funcs line without the blanks and newline that follow the name.
std::string bare_name(const std::string& line)
{
	// "add1 \n" gives "add1"; a line of nothing but blanks gives an empty string, since npos must
	// not reach substr.
	size_t end = line.find_last_not_of(" \t\r\n");
	return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Shows why the engine gave no result: its own message, or its status.
void show_engine_failure(const std::string& err, int status, const char* wanted)
{
	std::string text = err;
	if (text.empty())
		text = "druv ended with status " + std::to_string(status) + " and wrote no " + wanted + ".\n";
	textbuf1->text(text.c_str());
}

// A tool ended by Stop or by its time limit: the pane says so.
bool show_if_stopped(const tool_result& r, const char* what)
{
	// The note is appended, so it must come after any show_file or text() call, which would
	// replace it. The time limit is tested first and wins if both flags are set.
	std::string text;
	if (r.timed_out)
		text = std::string("Stopped: ") + what + " ran longer than the time limit of "
		       + std::to_string(sim_limit) + " s (Options > Simulation Time Limit).\n";
	else if (r.stopped)
		text = std::string("Stopped: ") + what + " was ended by Stop.\n";
	else
		return false;
	textbuf1->append(text.c_str());
	return true;
}

// Sched and Synth read the dump that Compile writes.
bool have_dump()
{
	if (file_exists("dat"))
		return true;
	textbuf1->text("No compiled design (dat): Compile first (Compi).\n");
	return false;
}

void sim_run(bool testbench, const tool_result& build);

} // namespace

std::string source_path()
{
	if (!filename.empty() && (filename[0] == '.' || filename[0] == '/'))
		return filename;
	return "./" + pname + "/" + filename;
}

std::string log_path()
{
	// The folder is checked on each call, so the log falls back to the working directory when
	// pname names no existing directory.
	struct stat st;
	if (!pname.empty() && stat(pname.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
		return "./" + pname + "/quilbor.log";
	return "./quilbor.log";
}

std::string tool_program(const std::string& name)
{
	if (access(("./" + name).c_str(), X_OK) == 0)
		return "./" + name;
	char self[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
	// readlink adds no terminating zero, so the string is built from the returned length. Cutting
	// after the last '/' turns "/opt/q/bin/quilbor" into "/opt/q/bin/", ready for the tool's name.
	if (n > 0) {
		std::string dir(self, static_cast<size_t>(n));
		dir.erase(dir.rfind('/') + 1);
		if (access((dir + name).c_str(), X_OK) == 0)
			return dir + name;
	}
	return name;
}

std::string engine_program()
{
	return tool_program("druv");
}

std::vector<std::string> engine_command()
{
	std::vector<std::string> cmd = {engine_program(), "dat"};
	const struct {
		const char* option;
		int count;
	} units[] = {{"-add", NOADD}, {"-sub", NOSUB}, {"-mul", NOMUL}};
	for (const auto& u : units) {
		// A count of 1 or less adds no option: counts of 2, 1 and 3 give "-add 2 -mul 3".
		if (u.count > 1) {
			cmd.push_back(u.option);
			cmd.push_back(std::to_string(u.count));
		}
	}
	if (optchoice && optchoice->value())
		cmd.push_back("-opt");
	if (pipeline == 1) {
		std::vector<std::string> names;
		// The list and the check buttons are walked in step: record n belongs to pchoice[n],
		// counted from 1. The bound of 100 keeps the index inside the array, so later records are
		// ignored.
		int i = 1;
		for (addlist* f = fun_start; f && i < 100; f = f->next, i++) {
			if (pchoice[i] && pchoice[i]->value())
				names.push_back(bare_name(f->name));
		}
		// With nothing checked nothing is pipelined: "-P" alone would be
		// refused by the engine.
		if (!names.empty()) {
			cmd.push_back("-P");
			cmd.insert(cmd.end(), names.begin(), names.end());
		}
	}
	return cmd;
}

std::vector<std::string> compile_command(const std::string& source)
{
	return {tool_program("druv-iverilog"), source};
}

std::vector<std::string> simulate_command(const std::string& source)
{
	return {"iverilog", "-grelative-include", source};
}

void show_file(const char* name)
{
	textbuf1->loadfile(name);
}

bool save_for_tool()
{
	if (!changed)
		return true;
	int r = dialogs.choice("The current file has not been saved.\n"
	                       "Save it before the tool reads it?",
	                       "Cancel", "Save", "Use File on Disk");
	if (r == 1) {
		save_cb();
		// The tool goes ahead only if the save cleared the changed flag; otherwise it would read
		// an older text from the disk.
		return !changed;
	}
	return r == 2;
}

bool start_logged(const std::vector<std::string>& argv, double limit,
                  std::function<void(const tool_result&)> done)
{
	// The path is taken once and captured by value: the lambda runs after this function has
	// returned, and the messages must join their header line even if another project has been
	// opened meanwhile.
	std::string log = log_path();
	write_text(log, "$ " + command_text(argv) + "\n", true);
	run_io io;
	io.out_append = log;
	return start_tool(argv, io, true, limit, [log, done](const tool_result& r) {
		// The log keeps the messages too; the pane shows them.
		if (!r.err.empty())
			write_text(log, r.err, true);
		done(r);
	});
}

void comp_cb(Fl_Widget*, void*)
{
	if (tool_running())
		return;
	if (filename.empty()) {
		textbuf1->text("Open a Verilog file first: pick one in the project's file list "
		               "or use File > Open File.\n");
		return;
	}
	if (!save_for_tool())
		return;
	// Unit counts, pipelining and the function and task lists belong to the previous design, so a
	// new compile starts them afresh.
	NOADD = NOSUB = NOMUL = 1;
	VIEWTST = 0;
	pipeline = 0;
	empty_lists();
	remove_file("tasks");
	remove_file("results");
	// A stale a.out must not become dat when the compiler writes nothing.
	remove_file("a.out");
	textbuf1->text("Compiling...\n");
	start_logged(compile_command(source_path()), 0, [](const tool_result& r) {
		write_text("results", r.err, false);
		show_file("./results");
		// A compiler that was ended may have left a partial a.out, so neither it nor an older dat
		// is kept for the engine.
		if (show_if_stopped(r, "the compiler")) {
			remove_file("a.out");
			remove_file("dat");
			remove_file("results");
			return;
		}
		// Only a dump the compiler just wrote may become dat; after a
		// failed compile there is no dat, so the engine cannot run an old
		// design.
		if (file_exists("a.out"))
			copy_file("a.out", "dat");
		else
			remove_file("dat");
		// The verdict rests on the messages alone: an empty results file counts as success, and
		// any text on standard error stays in the pane instead.
		bool ok = file_empty_or_missing("results");
		write_text("results1", ok ? "Compilation successful !\n" : "", false);
		if (ok) {
			show_file("./results1");
			remove_file("results1");
		}
		remove_file("results");
	});
}

namespace {

// Second half of Simulate, called when the build has ended. It shows the build's messages and goes
// on to run ./a.out only for a testbench whose build printed nothing.
void sim_run(bool testbench, const tool_result& build)
{
	write_text("results", build.err, false);
	show_file("./results");
	if (show_if_stopped(build, "the simulation build")) {
		remove_file("results");
		return;
	}
	bool clean = file_empty_or_missing("results");
	write_text("results1", clean ? "" : "Need to compile !\n", false);
	if (!clean) {
		show_file("./results1");
		remove_file("results1");
	}
	remove_file("results");
	if (!testbench) {
		write_text("results", "Testbench file must start with \"tb_\"\n", false);
		show_file("./results");
		return;
	}
	if (!clean)
		return;
	write_text("results", "//Simulation results\n", false);
	// A simulation that fails says so in the pane: its messages follow its
	// output, and a status line follows when it ended badly.
	run_io simio;
	// Both streams are appended to the one file, so the heading written above stays at its top.
	// Standard error is therefore not collected, and r.err is not used below.
	simio.out_append = "results";
	simio.err_append = "results";
	textbuf1->text("//Simulation results\nSimulating... (Stop or Escape ends it)\n");
	start_tool({"./a.out"}, simio, false, sim_limit, [](const tool_result& r) {
		show_file("./results");
		if (show_if_stopped(r, "the simulation"))
			return;
		// Reached only when the run ended by itself. The status line goes into the file, which is
		// then loaded again so that the pane shows it below the output.
		if (r.status != 0) {
			write_text("results", "Simulation ended with status " + std::to_string(r.status) + ".\n", true);
			show_file("./results");
		}
	});
}

} // namespace

void sim_cb(Fl_Widget*, void*)
{
	if (tool_running())
		return;
	if (filename.empty()) {
		textbuf1->text("Open a testbench (a tb_ file) first.\n");
		return;
	}
	if (!save_for_tool())
		return;
	VIEWTST = 0;
	fun_start = fun_last = nullptr;
	// Left over from an earlier run, these would pass for compiler
	// messages or be run as this testbench's simulation.
	remove_file("results");
	remove_file("a.out");
	std::vector<std::string> cmd = simulate_command(source_path());
	std::string text = command_text(cmd) + " 2>> results";
	bool testbench = text.find("tb_") != std::string::npos;
	textbuf1->text("Building the simulation...\n");
	start_logged(cmd, 0, [testbench](const tool_result& r) { sim_run(testbench, r); });
}

void sched_cb(Fl_Widget*, void*)
{
	if (tool_running())
		return;
	VIEWTST = 0;
	// With the old dat1 gone, finding one after the run means that this run wrote it.
	remove_file("dat1");
	if (!have_dump())
		return;
	textbuf1->text("Scheduling...\n");
	start_logged(engine_command(), 0, [](const tool_result& r) {
		if (r.status == 0 && file_exists("dat1"))
			show_file("./dat1");
		else
			show_engine_failure(r.err, r.status, "dat1");
		show_if_stopped(r, "the engine");
	});
}

// Runs the same engine command as Schedule; the difference is which outputs are looked for and
// shown.
void synth_cb(Fl_Widget*, void*)
{
	if (tool_running())
		return;
	VIEWTST = 0;
	remove_file("./outlc");
	remove_file("./outdc");
	remove_file("./outdn");
	remove_file("dat1");
	// The summary is built by appending, so lines from an earlier run must go first.
	remove_file("sdat1");
	if (!have_dump())
		return;
	textbuf1->text("Synthesising...\n");
	start_logged(engine_command(), 0, [](const tool_result& r) {
		const struct {
			const char* file;
			const char* line;
		} nets[] = {{"outlc", "Local control nets generated successfully.\n\n"},
		            {"outdc", "Global control nets generated successfully.\n\n"},
		            {"outdn", "Data nets generated successfully.\n\n"}};
		bool any = false;
		for (const auto& n : nets)
			any = any || file_exists(n.file);
		// One net file is enough for success, provided the status is 0.
		if (r.status != 0 || !any) {
			show_engine_failure(r.err, r.status, "net file");
			show_if_stopped(r, "the engine");
			return;
		}
		// Each net found adds its line and the pane is reloaded: with outlc and outdn present,
		// sdat1 ends with two lines of text, local control first.
		for (const auto& n : nets) {
			if (file_exists(n.file)) {
				write_text("sdat1", n.line, true);
				show_file("./sdat1");
			}
		}
	});
}

void stop_cb(Fl_Widget*, void*)
{
	// The pane is not touched here: the tool's own done callback sees the stopped flag and adds
	// the note.
	stop_tool();
}
