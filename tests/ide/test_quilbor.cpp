// quilbor driven as a person would: the real program under Xvfb, keyboard
// and mouse events from xdotool, through Open Project, picking the source,
// Compile, Schedule, Synthesise and Exit on the bundled gcd example.  The
// output pane is read back through the clipboard (click, Ctrl+A, Ctrl+C).
// quilbor is started from its build folder, beside druv and druv-iverilog,
// and the working directory has neither, so the tools are found there.
#include <gtest/gtest.h>

#include "support/xvfb.h"
#include "tests/support/workdir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The path of a program from PATH (workdir::run does not search).
std::string program(const std::string& name)
{
	std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
	size_t from = 0;
	while (from <= path.size()) {
		size_t to = path.find(':', from);
		if (to == std::string::npos)
			to = path.size();
		std::string candidate = path.substr(from, to - from) + "/" + name;
		if (access(candidate.c_str(), X_OK) == 0)
			return candidate;
		from = to + 1;
	}
	return name;
}

class quilbor_session : public ::testing::Test {
protected:
	void TearDown() override
	{
		if (pid > 0) {
			kill(pid, SIGTERM);
			waitpid(pid, nullptr, 0);
		}
	}

	void start()
	{
		std::string out = logs.file("stdout"), err = logs.file("stderr");
		pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0) {
			if (chdir(dir.path().c_str()) != 0)
				_exit(126);
			int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			dup2(o, 1);
			dup2(e, 2);
			execl(QUILBOR_BIN, "quilbor", static_cast<char*>(nullptr));
			_exit(127);
		}
		ASSERT_TRUE(wait_until([&] { return !window("^QUILBOR$").empty(); }, 30s))
		    << "no main window; stderr: " << logs.read("stderr");
		main = window("^QUILBOR$");
	}

	static bool wait_until(const std::function<bool()>& ready, std::chrono::seconds limit)
	{
		auto end = std::chrono::steady_clock::now() + limit;
		while (std::chrono::steady_clock::now() < end) {
			if (ready())
				return true;
			std::this_thread::sleep_for(100ms);
		}
		return ready();
	}

	run_result xdo(const std::vector<std::string>& args) const
	{
		std::vector<std::string> argv = {program("xdotool")};
		argv.insert(argv.end(), args.begin(), args.end());
		return logs.run(argv);
	}

	// The id of the first window whose name matches, or "".
	std::string window(const std::string& name) const
	{
		run_result r = xdo({"search", "--name", name});
		std::string id = r.out.substr(0, r.out.find('\n'));
		return r.status == 0 ? id : "";
	}

	// A shown window of quilbor other than the main window, or "".
	std::string other_window() const
	{
		run_result r = xdo({"search", "--onlyvisible", "--pid", std::to_string(pid)});
		size_t from = 0;
		while (from < r.out.size()) {
			size_t to = r.out.find('\n', from);
			if (to == std::string::npos)
				to = r.out.size();
			std::string id = r.out.substr(from, to - from);
			if (!id.empty() && id != main)
				return id;
			from = to + 1;
		}
		return "";
	}

	void click_in(const std::string& win, int x, int y) const
	{
		xdo({"mousemove", "--window", win, std::to_string(x), std::to_string(y)});
		xdo({"click", "1"});
	}

	void click(int x, int y) const
	{
		click_in(main, x, y);
	}

	// Copies the text of the text display under (x, y) of a window.
	std::string copy_text(const std::string& win, int x, int y) const
	{
		click_in(win, x, y);
		key("ctrl+a");
		key("ctrl+c");
		std::this_thread::sleep_for(300ms);
		return logs.run({program("timeout"), "10", program("xclip"), "-o", "-selection", "clipboard"}).out;
	}

	// Opens the project folder name with Project > Open Project (Ctrl+O):
	// type the folder, Enter goes into it, Enter again chooses it.
	void open_project(const std::string& name)
	{
		xdo({"windowfocus", "--sync", main});
		key("ctrl+o");
		ASSERT_TRUE(wait_until([&] { return !window("Open Project").empty(); }, 20s));
		std::this_thread::sleep_for(300ms);
		xdo({"type", name});
		key("Return");
		std::this_thread::sleep_for(500ms);
		key("Return");
		ASSERT_TRUE(wait_until([&] { return window("Open Project").empty(); }, 20s));
	}

	// The program ends by itself; its exit status.
	int wait_for_end()
	{
		int status = -1;
		if (!wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30s))
			return -1;
		pid = -1;
		return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	}

	void key(const std::string& k) const
	{
		xdo({"key", k});
	}

	// The text of the output pane, copied to the clipboard by the pane.
	std::string output_pane() const
	{
		return copy_text(main, 300, 380);
	}

	// Presses a tool button and waits for the file it makes.
	void press_tool(int x, const std::string& made)
	{
		click(x, 39);
		ASSERT_TRUE(wait_until([&] { return dir.exists(made); }, 60s))
		    << made << " not written; stderr: " << logs.read("stderr");
		std::this_thread::sleep_for(500ms);
	}

	workdir dir;
	workdir logs;
	pid_t pid = -1;
	std::string main;
};

TEST_F(quilbor_session, open_project_compile_schedule_synthesise_and_exit_on_gcd)
{
	ASSERT_EQ(mkdir(dir.file("gcd").c_str(), 0755), 0);
	dir.write("gcd/gcd.v", read_file(EXAMPLES_DIR "/gcd/gcd.v"));
	ASSERT_NO_FATAL_FAILURE(start());

	ASSERT_NO_FATAL_FAILURE(open_project("gcd"));

	// The file list shows "../" and gcd.v: click the first row, Down picks
	// gcd.v and loads it.
	click(30, 111);
	key("Down");
	std::this_thread::sleep_for(300ms);

	ASSERT_NO_FATAL_FAILURE(press_tool(32, "dat")); // Compi
	EXPECT_EQ(dir.read("dat").substr(0, 12), "#module gcd\n");
	EXPECT_EQ(output_pane(), "Compilation successful !\n");
	EXPECT_FALSE(dir.exists("results"));

	ASSERT_NO_FATAL_FAILURE(press_tool(148, "dat1")); // Sched
	std::string report = dir.read("dat1");
	EXPECT_EQ(report.substr(0, 22), "//scheduling complete\n");
	EXPECT_EQ(output_pane(), report);

	ASSERT_NO_FATAL_FAILURE(press_tool(206, "sdat1")); // Synth
	const std::string summary = "Local control nets generated successfully.\n\n"
	                            "Global control nets generated successfully.\n\n"
	                            "Data nets generated successfully.\n\n";
	EXPECT_EQ(dir.read("sdat1"), summary);
	EXPECT_EQ(output_pane(), summary);
	for (const char* net : {"outlc", "outdc", "outdn", "dr"})
		EXPECT_TRUE(dir.exists(net)) << net;

	// View: the design has no tasks, so View Options opens; "text" and
	// "local", then its View button shows outlc in the View Text window.
	click(264, 39);
	std::string options;
	ASSERT_TRUE(wait_until([&] { return !(options = other_window()).empty(); }, 20s));
	click_in(options, 90, 115);  // text
	click_in(options, 240, 132); // local
	click_in(options, 276, 215); // View
	std::string text_window;
	ASSERT_TRUE(wait_until([&] { return !(text_window = window("^View Text$")).empty(); }, 20s));
	std::this_thread::sleep_for(300ms);
	EXPECT_EQ(copy_text(text_window, 300, 200), dir.read("outlc"));

	// File > Exit (Ctrl+Q): nothing was typed, so the program ends at once
	// with status 0 (the sanitizers' leak check included).
	xdo({"windowfocus", "--sync", main});
	key("ctrl+q");
	EXPECT_EQ(wait_for_end(), 0) << logs.read("stderr");
}

TEST_F(quilbor_session, typed_text_is_asked_about_at_exit_and_saved_into_its_project)
{
	ASSERT_EQ(mkdir(dir.file("gcd").c_str(), 0755), 0);
	const std::string original = read_file(EXAMPLES_DIR "/gcd/gcd.v");
	dir.write("gcd/gcd.v", original);
	ASSERT_NO_FATAL_FAILURE(start());
	ASSERT_NO_FATAL_FAILURE(open_project("gcd"));
	click(30, 111);
	key("Down");
	std::this_thread::sleep_for(300ms);

	// Type a line at the top of the source.
	click(110, 62);
	key("ctrl+Home");
	xdo({"type", "// typed"});
	key("Return");

	// Exit asks; Escape is Cancel and the program goes on.
	key("ctrl+q");
	std::string question;
	ASSERT_TRUE(wait_until([&] { return !(question = other_window()).empty(); }, 20s));
	std::this_thread::sleep_for(300ms);
	xdo({"windowfocus", "--sync", question});
	key("Escape");
	ASSERT_TRUE(wait_until([&] { return other_window().empty(); }, 20s));
	EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "still running";
	EXPECT_EQ(dir.read("gcd/gcd.v"), original);

	// Exit again; Enter is Save: the text goes back into ./gcd/gcd.v and
	// the program ends.
	xdo({"windowfocus", "--sync", main});
	key("ctrl+q");
	ASSERT_TRUE(wait_until([&] { return !(question = other_window()).empty(); }, 20s));
	std::this_thread::sleep_for(300ms);
	xdo({"windowfocus", "--sync", question});
	key("Return");
	EXPECT_EQ(wait_for_end(), 0) << logs.read("stderr");
	EXPECT_EQ(dir.read("gcd/gcd.v"), "// typed\n" + original);
}

} // namespace
