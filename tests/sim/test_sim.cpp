// druv-sim on small nets written by hand (fixtures/<name>: dat, outio,
// outdn, outlc, outdc), each output worked by hand from the execution
// rules of docs/nets.md; and its failures: a deadlock, the firing limit,
// unreadable files and wrong command lines.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct sim_case {
	const char* title;
	const char* fixture;
	std::vector<std::string> args;
	int status;
	const char* out;
};

const sim_case cases[] = {
    // s = a + b in step 1, y = s + c in step 2.  s has 8 bits: 200 + 100
    // = 300 wraps to 44; y has 16: 44 + 5 = 49.  Registers print sorted.
    {"two-step adder chain, 8-bit wrap in the middle", "chain", {"--set", "a=200", "--set", "b=100", "--set", "c=5"}, 0,
     "s = 44\ny = 49\n"},
    // The same under a random order: one transition is enabled at a time.
    {"adder chain in random order", "chain",
     {"--set", "a=200", "--set", "b=100", "--set", "c=5", "--random-order", "7"}, 0, "s = 44\ny = 49\n"},
    // if (a >= b) y = a - b; else y = a + b.  The comparison's token goes
    // to ca1 (the a - b branch) when a >= b holds, else to cb1.
    {"comparison true", "branch", {"--set", "a=10", "--set", "b=3"}, 0, "y = 7\n"},
    {"comparison false", "branch", {"--set", "a=3", "--set", "b=10"}, 0, "y = 13\n"},
    {"comparison on equal values (>= holds)", "branch", {"--set", "a=5", "--set", "b=5"}, 0, "y = 0\n"},
    // while (k < n) { s = s + a; k = k + 1; }: n = 3 runs the body three
    // times: s = 300 mod 256 = 44, k = 3.
    {"loop three times", "loop", {"--set", "n=3", "--set", "a=100"}, 0, "k = 3\ns = 44\n"},
    {"loop no time", "loop", {"--set", "n=0", "--set", "a=100"}, 0, "k = 0\ns = 0\n"},
    // A register set on the command line starts there: 5 + 2 * 100.
    // Random order: s and k of one step fire in either order.
    {"loop from a set register, random order", "loop",
     {"--set", "n=2", "--set", "a=100", "--set", "s=5", "--random-order", "1"}, 0, "k = 2\ns = 205\n"},
    {"loop, another random order", "loop", {"--set", "n=2", "--set", "a=100", "--set", "s=5", "--random-order", "99"}, 0,
     "k = 2\ns = 205\n"},
    // 200 * 3 = 600: cut to 8 bits in y (600 - 512 = 88), whole in the
    // 16-bit z; w = 3 - 200 wraps to 256 - 197 = 59.
    {"width wrap-around of * and -", "wrap", {"--set", "a=200", "--set", "b=3"}, 0, "w = 59\ny = 88\nz = 600\n"},
    // mac(p[3:0], q[7:0]) [7:0] = p * q: p takes 200 mod 16 = 8, 8 * 40 =
    // 320 is cut to mac's 8 bits: 64; y (16 bits) keeps 64.
    {"function evaluated from its body, arguments and result cut", "function", {"--set", "a=200", "--set", "b=40"}, 0,
     "y = 64\n"},
    // Unset inputs and registers are 0.
    {"nothing set", "chain", {}, 0, "s = 0\ny = 0\n"},
    // The operation reports to m_d9; dc2 waits for m_d1.  Places in order
    // of first mention (outdn, outlc, outdc): m_d9 before m_o1.
    {"deadlock prints the stuck marking", "deadlock", {"--set", "a=1", "--set", "b=2"}, 1,
     "deadlock after 2 firings: nothing can fire\nmarked: m_d9 m_o1\nwaiting: m_dc2 on m_d1\n"},
    // n = 200: firings dc1, cmp, dc2, c2, sa, ka, d2, dc3, cmp, dc2 (ten)
    // leave c2 and o2 marked; dc3 has o2 and waits for d2.
    {"firing limit prints the marking", "loop", {"--set", "n=200", "--set", "a=1", "--max-firings", "10"}, 1,
     "firing limit 10 reached\nmarked: m_c2 m_o2\nwaiting: m_dc3 on m_d2\n"},
};

void copy_fixture(const workdir& w, const std::string& name)
{
	for (const auto& e : fs::directory_iterator(fs::path(FIXTURES_DIR) / name))
		fs::copy_file(e.path(), fs::path(w.path()) / e.path().filename());
}

TEST(Sim, HandWrittenNets)
{
	for (const sim_case& c : cases) {
		SCOPED_TRACE(c.title);
		workdir w;
		copy_fixture(w, c.fixture);
		std::vector<std::string> argv{DRUV_SIM};
		argv.insert(argv.end(), c.args.begin(), c.args.end());
		run_result r = w.run(argv);
		EXPECT_EQ(r.status, c.status) << r.err;
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, "");
	}
}

// The directory may be named instead of being the working directory.
TEST(Sim, ReadsTheNamedDirectory)
{
	workdir w;
	fs::create_directory(w.file("net"));
	for (const auto& e : fs::directory_iterator(fs::path(FIXTURES_DIR) / "wrap"))
		fs::copy_file(e.path(), fs::path(w.file("net")) / e.path().filename());
	run_result r = w.run({DRUV_SIM, "--set", "a=200", "--set", "b=3", "net"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.out, "w = 59\ny = 88\nz = 600\n");
}

struct error_case {
	const char* title;
	std::vector<std::string> args;
	const char* file;      // file to replace ("" none)
	const char* text;      // its new text
	const char* message;   // expected on standard error
};

const error_case errors[] = {
    {"a net file cut short names the file and line", {}, "outdn",
     "//data net output\ntrans        place        i/o          d/c          I/O          ini          fn           cncr\n"
     "m_mul m_a i d * C1\nm_mul m_b",
     "druv-sim: outdn line 4: no newline at the end (the file is cut short)\n"},
    {"a dump without the registers scope", {}, "dat",
     "#module wrap\ninput [7:0] a\ninput [7:0] b\noutput [7:0] y\noutput [15:0] z\n#endscope\n#always\n",
     "druv-sim: dat line 7: no scope 'registers' before the process: the dump was written by an older "
     "druv-iverilog; compile the design again\n"},
    {"a bad port line in the dump", {}, "dat", "#module wrap\ninput a\n#endscope\n",
     "druv-sim: dat line 2: expected a port line ('input [7:0] a')\n"},
    {"no dump", {}, "dat", nullptr, "druv-sim: dat: cannot open file\n"},
    {"--set of an unknown name", {"--set", "q=1"}, "", "", "druv-sim: --set q: no input port or register of module wrap is called so\n"},
    {"--set without a number", {"--set", "a=x"}, "", "",
     "druv-sim: --set wants NAME=VALUE with a decimal value, not 'a=x'\n"},
    {"--max-firings of 0", {"--max-firings", "0"}, "", "",
     "druv-sim: --max-firings wants a number from 1 to 1000000000, not '0'\n"},
    {"an unknown option", {"--fast"}, "", "",
     "druv-sim: unknown option '--fast'\nusage: druv-sim [--set NAME=VALUE ...] [--max-firings N] "
     "[--random-order SEED] [directory]\n"},
};

TEST(Sim, UnreadableInputAndWrongCommandLinesExit2)
{
	for (const error_case& c : errors) {
		SCOPED_TRACE(c.title);
		workdir w;
		copy_fixture(w, "wrap");
		if (*c.file) {
			if (c.text)
				w.write(c.file, c.text);
			else
				fs::remove(w.file(c.file));
		}
		std::vector<std::string> argv{DRUV_SIM};
		argv.insert(argv.end(), c.args.begin(), c.args.end());
		run_result r = w.run(argv);
		EXPECT_EQ(r.status, 2);
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, c.message);
	}
}

// A function whose body the dump does not hold cannot be evaluated: the
// run stops with the function's name instead of printing a made-up value.
TEST(Sim, FunctionWithoutBodyIsAnError)
{
	workdir w;
	copy_fixture(w, "function");
	w.write("dat", "#module function\ninput [7:0] a\ninput [7:0] b\noutput [15:0] y\n#endscope\n"
	               "#scope .mac function\noutput [7:0] mac\ninput [3:0] p\ninput [7:0] q\n#endscope\n"
	               "#scope registers\n#endscope\n#always\n");
	run_result r = w.run({DRUV_SIM, "--set", "a=1", "--set", "b=2"});
	EXPECT_EQ(r.status, 2);
	EXPECT_EQ(r.out, "");
	EXPECT_NE(r.err.find("function mac: its body is not in the dump"), std::string::npos) << r.err;
}

} // namespace
