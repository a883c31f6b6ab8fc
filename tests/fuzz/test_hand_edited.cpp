// Hand-edited and truncated files through the programs that read them:
// druv-check, druv-sim and druv-export read the net files, druv-sim the
// dump too.  Each case starts from the nets druv wrote for a small design
// (the seed fuzz/sim/corpus/example_gcd: outio, outdn, outlc, outdc and the
// dump dat), spoils one file as a user's editor or a full disk would, and
// every program must refuse it: status 2, a message naming the file and the
// line (outio's ports against the dump's: the file named is the dump), nothing on standard output, no output file.
#include "fuzz/archive.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using files = std::map<std::string, std::string>;

files seed()
{
	return archive::unpack(read_file(SOURCE_DIR "/fuzz/sim/corpus/example_gcd"));
}

// Line n (from 1) of text, without its newline.
std::string line_of(const std::string& text, int n)
{
	size_t start = 0;
	for (int i = 1; i < n; i++)
		start = text.find('\n', start) + 1;
	return text.substr(start, text.find('\n', start) - start);
}

// text with line n (from 1) replaced by repl (without newline).
std::string replace_line(const std::string& text, int n, const std::string& repl)
{
	size_t start = 0;
	for (int i = 1; i < n; i++)
		start = text.find('\n', start) + 1;
	size_t end = text.find('\n', start);
	return text.substr(0, start) + repl + text.substr(end);
}

// text cut after the first k characters of line n.
std::string cut_in_line(const std::string& text, int n, size_t k)
{
	size_t start = 0;
	for (int i = 1; i < n; i++)
		start = text.find('\n', start) + 1;
	return text.substr(0, start + k);
}

// The words of a line joined by single blanks, without word w (from 0).
std::string drop_word(const std::string& line, size_t w)
{
	std::vector<std::string> words;
	size_t i = 0;
	while (i < line.size()) {
		while (i < line.size() && line[i] == ' ')
			i++;
		size_t s = i;
		while (i < line.size() && line[i] != ' ')
			i++;
		if (i > s)
			words.push_back(line.substr(s, i - s));
	}
	std::string out;
	for (size_t k = 0; k < words.size(); k++)
		if (k != w)
			out += (out.empty() ? "" : " ") + words[k];
	return out;
}

struct spoiled {
	const char* what;
	const char* file;       // the file spoiled
	std::string (*spoil)(const std::string&);
	std::string message;    // what the refusal says (after "PROGRAM: ")
	bool nets = true;       // the net programs read it (else only druv-sim)
};

// The line numbers count the title line as 1 and the header as 2; the
// net-file reader's rules give each message.
const spoiled cases[] = {
    // A file that does not end in a newline was cut short; its last line
    // is named.  A file cut at the end of a line names the line that is
    // missing.
    {"outdn cut in the middle of its fourth arc", "outdn",
     [](const std::string& t) { return cut_in_line(t, 6, 20); },
     "outdn line 6: no newline at the end (the file is cut short)"},
    {"outio cut after #module", "outio",
     [](const std::string& t) { return cut_in_line(t, 3, 0); },
     "outio line 3: no #endscope line (the file is cut short)"},
    {"outdc empty", "outdc", [](const std::string&) { return std::string(); },
     "outdc line 1: the file is empty"},
    // A column left out: without d/c, the G/L letter stands in its place;
    // without i/o, fewer than the four columns every arc has.
    {"outdc line 4 without its d/c column", "outdc",
     [](const std::string& t) { return replace_line(t, 4, drop_word(line_of(t, 4), 3)); },
     "outdc line 4: expected d or c in the d/c column, not 'L'"},
    {"outlc line 3 without its i/o and d/c columns", "outlc",
     [](const std::string& t) { return replace_line(t, 3, drop_word(drop_word(line_of(t, 3), 2), 2)); },
     "outlc line 3: expected at least the transition, place, i/o and d/c columns"},
    // A NUL byte in the middle of a line.
    {"a NUL byte in outlc line 4", "outlc",
     [](const std::string& t) {
	     std::string l = line_of(t, 4);
	     l[l.size() / 2] = '\0';
	     return replace_line(t, 4, l);
     },
     "outlc line 4: a NUL character"},
    {"a NUL byte in the outdn header", "outdn",
     [](const std::string& t) { return replace_line(t, 2, std::string("trans\0place", 11)); },
     "outdn line 2: a NUL character"},
    // The dump: a port line cut short, a port with a 10,000-character
    // range, a dump without its scope of registers.
    {"dat cut in its second port line", "dat",
     [](const std::string& t) { return replace_line(t, 3, "input [7:"); },
     "dat line 3: expected a port line ('input [7:0] a')", false},
    {"dat with a 10,000-character range", "dat",
     [](const std::string& t) { return replace_line(t, 2, "input [" + std::string(9997, '9') + ":0] a"); },
     "dat line 2: expected a port line ('input [7:0] a')", false},
    // The dump and the net files must be of one design: a port or module
    // name changed in the dump (here to 10,000 characters) is refused.
    {"dat with a 10,000-character port name", "dat",
     [](const std::string& t) { return replace_line(t, 2, "input [7:0] " + std::string(10000, 'a')); },
     "dat line 2: the net files (outio) have no input port '" + std::string(10000, 'a') + "'", false},
    {"dat with a 10,000-character module name", "dat",
     [](const std::string& t) { return replace_line(t, 1, "#module " + std::string(10000, 'g')); },
     "dat line 1: the dump is of module '" + std::string(10000, 'g') + "', the net files (outio) of module 'gcd'",
     false},
    {"dat without its output port", "dat",
     [](const std::string& t) { return cut_in_line(t, 4, 0) + t.substr(cut_in_line(t, 5, 0).size()); },
     "outio: the port 'y' is not in the dump dat", false},
    {"dat cut before its registers' #endscope", "dat",
     [](const std::string& t) { return cut_in_line(t, 9, 0); },
     "dat line 6: the scope has no #endscope (the file is cut short)", false},
};

struct program {
	const char* name;
	std::vector<std::string> args; // before the directory
	bool reads_dump;
};

const program programs[] = {
    {"druv-check", {DRUV_CHECK}, false},
    {"druv-sim", {DRUV_SIM}, true},
    {"druv-export", {DRUV_EXPORT, "--pnml", "out/n.pnml", "--dot", "out/n.dot"}, false},
};

TEST(HandEdited, EveryProgramRefusesWithFileAndLine)
{
	for (const spoiled& c : cases) {
		files f = seed();
		ASSERT_TRUE(f.count(c.file)) << c.file;
		std::string before = f[c.file];
		f[c.file] = c.spoil(before);
		ASSERT_NE(f[c.file], before) << c.what;
		for (const program& p : programs) {
			if (!c.nets && !p.reads_dump)
				continue;
			SCOPED_TRACE(std::string(p.name) + ": " + c.what);
			workdir w;
			fs::create_directory(w.file("in"));
			fs::create_directory(w.file("out"));
			ASSERT_TRUE(archive::write_files(w.file("in"), f));
			std::vector<std::string> argv = p.args;
			argv.push_back("in");
			run_result r = w.run(argv);
			EXPECT_EQ(r.status, 2) << r.err;
			EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
			EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
			EXPECT_EQ(r.out, "");
			EXPECT_TRUE(fs::is_empty(w.file("out")));
		}
	}
}

// The same files unspoiled are read by every program (so a refusal above
// comes from the spoiled line).
TEST(HandEdited, TheSeedItselfIsRead)
{
	for (const program& p : programs) {
		SCOPED_TRACE(p.name);
		workdir w;
		fs::create_directory(w.file("in"));
		fs::create_directory(w.file("out"));
		ASSERT_TRUE(archive::write_files(w.file("in"), seed()));
		std::vector<std::string> argv = p.args;
		argv.push_back("in");
		run_result r = w.run(argv);
		EXPECT_EQ(r.status, 0) << r.err;
		EXPECT_EQ(r.err, "");
	}
}

} // namespace
