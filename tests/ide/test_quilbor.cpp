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
#include <cstring>
#include <functional>
#include <png.h>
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

// A PNG file read back with libpng, as RGB.
struct picture {
	int w = 0, h = 0;
	std::vector<unsigned char> rgb;
	bool black(int x, int y) const
	{
		if (x < 0 || y < 0 || x >= w || y >= h)
			return false;
		const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
		return p[0] < 40 && p[1] < 40 && p[2] < 40;
	}
};

picture read_png(const std::string& path)
{
	picture pic;
	png_image image;
	std::memset(&image, 0, sizeof image);
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return pic;
	image.format = PNG_FORMAT_RGB;
	pic.rgb.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) {
		png_image_free(&image);
		return picture();
	}
	pic.w = static_cast<int>(image.width);
	pic.h = static_cast<int>(image.height);
	return pic;
}

// The value of the first attribute name="..." in text.
std::string svg_attribute(const std::string& text, const std::string& name)
{
	size_t at = text.find(" " + name + "=\"");
	if (at == std::string::npos)
		return "";
	at += name.size() + 3;
	return text.substr(at, text.find('"', at) - at);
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
			// The settings live in a scratch home.
			setenv("HOME", logs.path().c_str(), 1);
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
	ASSERT_TRUE(wait_until([&] { return !(text_window = window("^outlc: local control net of the main module - gcd$")).empty(); }, 20s));
	std::this_thread::sleep_for(300ms);
	EXPECT_EQ(copy_text(text_window, 300, 200), dir.read("outlc"));

	// File > Exit (Ctrl+Q): nothing was typed, so the program ends at once
	// with status 0 (the sanitizers' leak check included).
	xdo({"windowfocus", "--sync", main});
	key("ctrl+q");
	EXPECT_EQ(wait_for_end(), 0) << logs.read("stderr");
	// The tools' console output is in the project's log; the environment
	// printed nothing of its own.
	EXPECT_EQ(logs.read("stdout"), "");
	EXPECT_NE(dir.read("gcd/quilbor.log").find("$ "), std::string::npos);
}

// A design of 50 chained additions: 50 steps, one cell each.  View opens
// the diagram (diagram of the global net is chosen before anything is);
// Ctrl+Shift+E exports it as SVG and Ctrl+E as PNG, through the file
// chooser.  Every cell of dr is in the SVG, and the PNG, as large as the
// SVG, shows every cell's box (its black border) where the SVG puts it.
TEST_F(quilbor_session, a_50_step_diagram_is_exported_whole_with_every_cell)
{
	ASSERT_EQ(mkdir(dir.file("chain").c_str(), 0755), 0);
	std::string v = "module chain(a, b, y);\n  input [7:0] a, b;\n  output [7:0] y;\n"
	                "  reg [7:0] y;\n  reg [7:0] t;\n  always @(a or b) begin\n    t = a + b;\n";
	for (int i = 2; i <= 49; i++)
		v += "    t = t + b;\n";
	v += "    y = t + a;\n  end\nendmodule\n";
	dir.write("chain/chain.v", v);
	ASSERT_NO_FATAL_FAILURE(start());
	ASSERT_NO_FATAL_FAILURE(open_project("chain"));
	click(30, 111);
	key("Down");
	std::this_thread::sleep_for(300ms);
	ASSERT_NO_FATAL_FAILURE(press_tool(32, "dat"));
	ASSERT_NO_FATAL_FAILURE(press_tool(206, "sdat1"));
	std::string dr = dir.read("dr");
	std::vector<std::string> cells;
	for (size_t at = dr.find('\n', dr.find('\n') + 1); at != std::string::npos && at + 1 < dr.size();
	     at = dr.find('\n', at + 1)) {
		std::string name = dr.substr(at + 1, dr.find(' ', at + 1) - at - 1);
		if (!name.empty() && name != "\n")
			cells.push_back(name);
	}
	ASSERT_GE(cells.size(), 50u) << dr;

	click(264, 39); // View: no tasks, View Options with diagram and global
	std::string options;
	ASSERT_TRUE(wait_until([&] { return !(options = window("^View Options$")).empty(); }, 20s));
	std::this_thread::sleep_for(300ms);
	click_in(options, 276, 215); // View
	std::string diagram;
	ASSERT_TRUE(wait_until([&] { return !(diagram = window("^Global control net of the main module - chain$")).empty(); }, 20s));
	std::this_thread::sleep_for(500ms);

	const struct {
		const char* keys;
		const char* file;
	} exports[] = {{"ctrl+shift+e", "d50.svg"}, {"ctrl+e", "d50.png"}};
	for (const auto& e : exports) {
		click_in(diagram, 400, 300); // the canvas takes the focus
		std::this_thread::sleep_for(300ms);
		key(e.keys);
		std::string chooser;
		ASSERT_TRUE(wait_until([&] { return !(chooser = window("^Export Diagram as")).empty(); }, 20s)) << e.keys;
		std::this_thread::sleep_for(500ms);
		// The name is typed over the chosen default, in the working folder.
		xdo({"windowfocus", "--sync", chooser});
		xdo({"type", e.file});
		key("Return");
		ASSERT_TRUE(wait_until([&] { return dir.exists(e.file); }, 30s)) << e.file << " " << logs.read("stderr");
		ASSERT_TRUE(wait_until([&] { return window("^Export Diagram as").empty(); }, 20s));
	}
	std::this_thread::sleep_for(1s);
	std::string svg = dir.read("d50.svg");
	for (const std::string& c : cells)
		EXPECT_NE(svg.find(">" + c + "</text>"), std::string::npos) << c;
	picture png = read_png(dir.file("d50.png"));
	ASSERT_GT(png.w, 0);
	EXPECT_EQ(std::to_string(png.w), svg_attribute(svg, "width"));
	EXPECT_EQ(std::to_string(png.h), svg_attribute(svg, "height"));
	int boxes = 0;
	for (size_t at = svg.find("<rect class=\"cell\""); at != std::string::npos;
	     at = svg.find("<rect class=\"cell\"", at + 1)) {
		std::string r = svg.substr(at, svg.find('>', at) - at);
		int x = static_cast<int>(std::stod(svg_attribute(r, "x")));
		int y = static_cast<int>(std::stod(svg_attribute(r, "y")));
		int h = static_cast<int>(std::stod(svg_attribute(r, "height")));
		EXPECT_TRUE(png.black(x, y + h / 2)) << "cell box " << boxes << " at " << x << "," << y;
		boxes++;
	}
	EXPECT_EQ(boxes, static_cast<int>(cells.size()));
	EXPECT_GT(png.h, 50 * 80) << "the whole diagram, not the visible part";
}

// A testbench without $finish runs for ever: the window keeps answering,
// Stop ends the simulation and the pane says so; then the time limit (set
// to 8 s in the preferences) ends it by itself.
TEST_F(quilbor_session, a_hanging_testbench_is_ended_by_stop_and_by_the_time_limit)
{
	ASSERT_EQ(mkdir(dir.file("hang").c_str(), 0755), 0);
	dir.write("hang/tb_hang.v", "module tb_hang;\n  reg x;\n  initial begin x = 0; $display(\"started\"); end\n"
	                            "  always #1 x = ~x;\nendmodule\n");
	ASSERT_EQ(mkdir(logs.file(".fltk").c_str(), 0755), 0);
	ASSERT_EQ(mkdir(logs.file(".fltk/quilbor").c_str(), 0755), 0);
	logs.write(".fltk/quilbor/quilbor.prefs", "; FLTK preferences file format 1.0\n; vendor: quilbor\n"
	                                          "; application: quilbor\n\n[.]\n\nsim_limit:8\n");
	ASSERT_NO_FATAL_FAILURE(start());
	ASSERT_NO_FATAL_FAILURE(open_project("hang"));
	click(30, 111);
	key("Down");
	std::this_thread::sleep_for(300ms);

	click(90, 39); // Simul
	std::this_thread::sleep_for(2s);
	// The window answers while the simulation runs: the output pane can be
	// read (its text says the simulation runs).
	std::string during = output_pane();
	EXPECT_NE(during.find("Simulating"), std::string::npos) << during;
	click(388, 39); // Stop
	std::string after;
	ASSERT_TRUE(wait_until([&] { return (after = output_pane()).find("Stopped:") != std::string::npos; }, 20s)) << after;
	EXPECT_NE(after.find("Stopped: the simulation was ended by Stop."), std::string::npos) << after;

	click(90, 39); // Simul again: the limit of 8 s ends it
	ASSERT_TRUE(wait_until([&] { return (after = output_pane()).find("time limit of 8 s") != std::string::npos; }, 60s)) << after;
	xdo({"windowfocus", "--sync", main});
	key("ctrl+q");
	EXPECT_EQ(wait_for_end(), 0) << logs.read("stderr");
	EXPECT_EQ(logs.read("stdout"), "");
}

// Typed text in gcd's tb_gcd.v, then Open Project pipeline: the save
// question comes first; Save writes gcd/tb_gcd.v, never pipeline/tb_gcd.v,
// and the file list shows pipeline.
TEST_F(quilbor_session, switching_projects_with_typed_text_asks_first)
{
	for (const char* p : {"gcd", "pipeline"})
		ASSERT_EQ(mkdir(dir.file(p).c_str(), 0755), 0);
	const std::string tb = read_file(EXAMPLES_DIR "/gcd/tb_gcd.v");
	dir.write("gcd/tb_gcd.v", tb);
	dir.write("pipeline/pipeline.v", read_file(EXAMPLES_DIR "/pipeline/pipeline.v"));
	ASSERT_NO_FATAL_FAILURE(start());
	ASSERT_NO_FATAL_FAILURE(open_project("gcd"));
	click(30, 111);
	key("Down"); // the only file, tb_gcd.v
	std::this_thread::sleep_for(300ms);
	click(110, 62);
	key("ctrl+Home");
	xdo({"type", "// typed"});
	key("Return");

	xdo({"windowfocus", "--sync", main});
	key("ctrl+o");
	std::string question;
	ASSERT_TRUE(wait_until([&] { return !(question = other_window()).empty(); }, 20s));
	std::this_thread::sleep_for(300ms);
	EXPECT_TRUE(window("Open Project").empty()) << "the question comes before the chooser";
	xdo({"windowfocus", "--sync", question});
	key("Return"); // Save
	ASSERT_TRUE(wait_until([&] { return !window("Open Project").empty(); }, 20s));
	std::this_thread::sleep_for(300ms);
	xdo({"type", "pipeline"});
	key("Return");
	std::this_thread::sleep_for(500ms);
	key("Return");
	ASSERT_TRUE(wait_until([&] { return window("Open Project").empty(); }, 20s));
	EXPECT_EQ(dir.read("gcd/tb_gcd.v"), "// typed\n" + tb);
	EXPECT_FALSE(dir.exists("pipeline/tb_gcd.v"));
	// The list is pipeline's: its second row is pipeline.v, which loads.
	click(30, 111);
	key("Down");
	std::this_thread::sleep_for(500ms);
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
