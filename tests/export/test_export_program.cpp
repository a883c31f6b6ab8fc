// druv-export as a program: the files it writes for each module, its
// command line, and how it reports a Graphviz that fails.
#include "pnmlread.h"
#include "tests/check/netfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// A main module and one task, each with a cell.
void write_two_modules(const workdir& w)
{
	write_outio(w, {}, {});
	w.write("tasks", "tk\n");
	write_main(w, "m_ya m_c1a i c\nm_ya m_d1 o c\n", "m_c1 m_c1 i c\nm_c1 m_c1a o c\n",
	           "m_dc1 m_d1 i c\nm_dc1 m_c1 o c\nm_dc1 t1_o o c\n");
	w.write("outdn1", net_text("outdn1", "t1_add t1_c1a i c\nt1_add t1_d1 o c\n"));
	w.write("outlc1", net_text("outlc1", ""));
	w.write("outdc1", net_text("outdc1", "t1_dc1 t1_o i c\nt1_dc1 t1_c1a o c\n"));
}

run_result export_in(const workdir& w, std::vector<std::string> args)
{
	args.insert(args.begin(), DRUV_EXPORT);
	return w.run(args);
}

// A stand-in for Graphviz's dot, first in PATH.
void fake_dot(const workdir& w, const std::string& body)
{
	std::filesystem::create_directories(w.file("fakebin"));
	w.write("fakebin/dot", "#!/bin/sh\n" + body + "\n");
	chmod(w.file("fakebin/dot").c_str(), 0755);
}

TEST(ExportProgram, EveryModuleToItsOwnFile)
{
	workdir w;
	write_two_modules(w);
	run_result r = export_in(w, {"--pnml", "nets.pnml", "--dot", "nets", "--svg", "out/n.svg"});
	// out/ does not exist: the first file that cannot be written ends it.
	EXPECT_EQ(r.status, 1);
	EXPECT_NE(r.err.find("cannot write out/n.main.svg"), std::string::npos) << r.err;
	std::filesystem::create_directories(w.file("out"));
	r = export_in(w, {"--pnml", "nets.pnml", "--dot", "nets", "--svg", "out/n.svg", "--png", "p.x.png"});
	ASSERT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, "");
	// The module's name goes before the extension (the last '.' of the
	// file name, not of a directory); without one it goes at the end.
	for (const char* f : {"nets.main.pnml", "nets.task1.pnml", "nets.main", "nets.task1", "out/n.main.svg",
	                      "out/n.task1.svg", "p.x.main.png", "p.x.task1.png"})
		EXPECT_TRUE(w.exists(f)) << f;
	EXPECT_EQ(read_pnml(w.file("nets.task1.pnml")).transitions.size(), 2u);
	EXPECT_EQ(w.read("nets.main").rfind("digraph \"main\" {\n", 0), 0u);
	EXPECT_NE(w.read("out/n.task1.svg").find("<svg"), std::string::npos);
	EXPECT_EQ(w.read("p.x.main.png").substr(0, 8), "\x89PNG\r\n\x1a\n");

	// --module writes the one file as named; the directory is an argument.
	workdir there;
	r = export_in(there, {"--module", "task1", "--pnml", "t.pnml", w.path()});
	ASSERT_EQ(r.status, 0) << r.err;
	pnml_doc p = read_pnml(there.file("t.pnml"));
	ASSERT_TRUE(p.parsed) << p.error;
	EXPECT_EQ(p.places.size(), 3u);
	EXPECT_EQ(std::filesystem::directory_iterator(there.path())->path().filename(), "t.pnml");
}

TEST(ExportProgram, WrongCommandLinesAndUnreadableNets)
{
	workdir w;
	write_two_modules(w);
	const struct {
		std::vector<std::string> args;
		int status;
		std::string message;
	} cases[] = {
	    {{}, 2, "nothing to write"},
	    {{"--module", "main"}, 2, "nothing to write"},
	    {{"--pnml"}, 2, "--pnml wants a value"},
	    {{"--pnml", "a", "--frobnicate"}, 2, "unknown option '--frobnicate'"},
	    {{"--pnml", "a", "--module", "task2"}, 2, "no module 'task2' (the design has main task1)"},
	    {{"--pnml", "a", "--module", "main", "--module", "task1"}, 2, "--module given twice"},
	    {{"--pnml", "a", "nowhere"}, 2, "druv-export: nowhere: outio: cannot open file"},
	    {{"--pnml", "a", ".", "b"}, 2, "usage: druv-export"},
	};
	for (const auto& c : cases) {
		run_result r = export_in(w, c.args);
		EXPECT_EQ(r.status, c.status) << c.message;
		EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
		EXPECT_FALSE(w.exists("a")) << c.message;
		EXPECT_FALSE(w.exists("a.main")) << c.message;
	}
	// A cut net file is named with its line, and nothing is written.
	std::string dc = w.read("outdc1");
	w.write("outdc1", dc.substr(0, dc.size() - 1));
	run_result r = export_in(w, {"--pnml", "a"});
	EXPECT_EQ(r.status, 2);
	EXPECT_NE(r.err.find("outdc1 line 4: no newline at the end"), std::string::npos) << r.err;
	EXPECT_FALSE(w.exists("a.main"));
}

// dot runs without a shell: its failure, in each form, fails the export
// with dot's own message, and no picture is written.
TEST(ExportProgram, GraphvizFailureIsAFailure)
{
	const struct {
		std::string dot;       // the stand-in's script, "" for no dot at all
		std::string message;
	} cases[] = {
	    {"", "cannot run dot: No such file or directory (Graphviz's dot is needed for --svg)"},
	    {"echo 'Error: <stdin>: syntax error' >&2; exit 1",
	     "dot -Tsvg failed (exit status 1): Error: <stdin>: syntax error"},
	    {"kill -9 $$", "dot -Tsvg failed (killed by signal 9)"},
	    {"/bin/cat >/dev/null; exit 0", "dot -Tsvg wrote no picture"},
	};
	for (const auto& c : cases) {
		workdir w;
		write_two_modules(w);
		if (!c.dot.empty())
			fake_dot(w, c.dot);
		run_result r = w.run({"/usr/bin/env", "PATH=" + w.file("fakebin"), DRUV_EXPORT, "--module", "main",
		                      "--svg", "n.svg"});
		EXPECT_EQ(r.status, 1) << c.message;
		EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
		EXPECT_FALSE(w.exists("n.svg")) << c.message;
	}
	// Warnings of a dot that succeeds are passed on; the picture is
	// written.  The file name reaches nobody's shell: blanks, quotes and
	// a ';' stay in the name.
	workdir w;
	write_two_modules(w);
	fake_dot(w, "echo 'Warning: something odd' >&2; /bin/cat; echo \"args: $*\"");
	const std::string name = "a b;'$(x)\".svg";
	run_result r = w.run({"/usr/bin/env", "PATH=" + w.file("fakebin"), DRUV_EXPORT, "--module", "main", "--svg",
	                      name});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_NE(r.err.find("dot says: Warning: something odd"), std::string::npos) << r.err;
	ASSERT_TRUE(w.exists(name));
	std::string picture = w.read(name);
	// The stand-in echoed the graph text it was given and its arguments.
	EXPECT_EQ(picture.rfind("digraph \"main\" {\n", 0), 0u);
	EXPECT_NE(picture.find("}\nargs: -Tsvg\n"), std::string::npos) << picture;
}

} // namespace
