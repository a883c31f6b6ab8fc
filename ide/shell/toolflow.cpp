#include "toolflow.h"

#include "run.h"
#include "shell.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Text_Buffer.H>

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void empty_lists()
{
	fun_start = fun_last = nullptr;
	tsk_start = tsk_last = nullptr;
}

// A funcs line without the blanks and newline that follow the name.
std::string bare_name(const std::string& line)
{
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

} // namespace

std::string source_path()
{
	if (!filename.empty() && (filename[0] == '.' || filename[0] == '/'))
		return filename;
	return "./" + pname + "/" + filename;
}

std::string tool_program(const std::string& name)
{
	if (access(("./" + name).c_str(), X_OK) == 0)
		return "./" + name;
	char self[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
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
		if (u.count > 1) {
			cmd.push_back(u.option);
			cmd.push_back(std::to_string(u.count));
		}
	}
	if (optchoice && optchoice->value())
		cmd.push_back("-opt");
	if (pipeline == 1) {
		cmd.push_back("-P");
		int i = 1;
		for (addlist* f = fun_start; f && i < 100; f = f->next, i++) {
			if (pchoice[i] && pchoice[i]->value())
				cmd.push_back(bare_name(f->name));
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

void comp_cb(Fl_Widget*, void*)
{
	NOADD = NOSUB = NOMUL = 1;
	VIEWTST = 0;
	pipeline = 0;
	empty_lists();
	remove_file("tasks");
	remove_file("results");
	// A stale a.out must not become dat when the compiler writes nothing.
	remove_file("a.out");
	run_io io;
	io.err_append = "results";
	run_program(compile_command(source_path()), io);
	show_file("./results");
	// Only a dump the compiler just wrote may become dat; after a failed
	// compile there is no dat, so the engine cannot run an old design.
	if (file_exists("a.out"))
		copy_file("a.out", "dat");
	else
		remove_file("dat");
	bool ok = file_empty_or_missing("results");
	write_text("results1", ok ? "Compilation successful !\n" : "", false);
	if (ok) {
		show_file("./results1");
		remove_file("results1");
	}
	remove_file("results");
}

void sim_cb(Fl_Widget*, void*)
{
	VIEWTST = 0;
	fun_start = fun_last = nullptr;
	// Left over from an earlier run, these would pass for compiler
	// messages or be run as this testbench's simulation.
	remove_file("results");
	remove_file("a.out");
	std::vector<std::string> cmd = simulate_command(source_path());
	std::string text = command_text(cmd) + " 2>> results";
	std::printf("%s\n", text.c_str());
	bool testbench = text.find("tb_") != std::string::npos;
	run_io io;
	io.err_append = "results";
	run_program(cmd, io);
	show_file("./results");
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
	simio.out_append = "results";
	simio.err_append = "results";
	int status = run_program({"./a.out"}, simio);
	if (status != 0)
		write_text("results", "Simulation ended with status " + std::to_string(status) + ".\n", true);
	show_file("./results");
}

void sched_cb(Fl_Widget*, void*)
{
	VIEWTST = 0;
	remove_file("dat1");
	std::string err;
	run_io io;
	io.err_text = &err;
	int status = run_program(engine_command(), io);
	if (status == 0 && file_exists("dat1"))
		show_file("./dat1");
	else
		show_engine_failure(err, status, "dat1");
}

void synth_cb(Fl_Widget*, void*)
{
	VIEWTST = 0;
	remove_file("./outlc");
	remove_file("./outdc");
	remove_file("./outdn");
	remove_file("dat1");
	remove_file("sdat1");
	std::string err;
	run_io io;
	io.err_text = &err;
	int status = run_program(engine_command(), io);
	const struct {
		const char* file;
		const char* line;
	} nets[] = {{"outlc", "Local control nets generated successfully.\n\n"},
	            {"outdc", "Global control nets generated successfully.\n\n"},
	            {"outdn", "Data nets generated successfully.\n\n"}};
	bool any = false;
	for (const auto& n : nets)
		any = any || file_exists(n.file);
	if (status != 0 || !any) {
		show_engine_failure(err, status, "net file");
		return;
	}
	for (const auto& n : nets) {
		if (file_exists(n.file)) {
			write_text("sdat1", n.line, true);
			show_file("./sdat1");
		}
	}
}
