// The target module's fuzz inputs (fuzz/ivl/corpus, fuzz/ivl/crashes):
// how an input becomes a Verilog source (fuzz/ivl_input.h), and every
// saved input compiled by the real druv-iverilog, the dump it writes read
// by druv.
//
// Every compilation must end by itself, without a signal; a refusal
// (non-zero status) says why on standard error and leaves no dump; a
// success leaves a dump that druv schedules (status 0).
#include "fuzz/ivl_input.h"
#include "tests/support/workdir.h"
#include "tools/gen/gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string source_of(const std::string& bytes)
{
	return ivl_input::verilog_of(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A given text and its edits (kind, a, b).
std::string given(const std::string& text, const std::vector<std::vector<int>>& edits)
{
	std::string b = "\x01" + text;
	if (!edits.empty())
		b += '\0';
	for (const auto& e : edits)
		for (int x : e)
			b += static_cast<char>(x);
	return b;
}

// The same with header bit 2: edits that keep names declared.
std::string declared(const std::string& text, const std::vector<std::vector<int>>& edits)
{
	std::string b = given(text, edits);
	b[0] = '\x03';
	return b;
}

const char* const BODY = "module m;\nalways @(a)\nbegin\nx;\nend\nendmodule\n";

// ---- how an input becomes a source ---------------------------------------------

struct edit_case {
	const char* what;
	std::string input;
	std::string source;
};

void PrintTo(const edit_case& c, std::ostream* o)
{
	*o << c.what;
}

// Each row: an edit of ivl_input.h applied by hand to the given text.
const edit_case edit_cases[] = {
    {"no edit", given("a;\nb;\n", {}), "a;\nb;\n"},
    {"the text ends at a NUL byte (the two bytes after it are no edit)", std::string("\x01" "a;\n\0b;", 7), "a;\n"},
    {"a NUL byte ends the text, edits follow", given("a;\nb;\n", {{2, 0, 0}}), "b;\n"},
    // kind 0: lines a and b (counted round) change places.
    {"swap", given("a;\nb;\nc;\n", {{0, 0, 2}}), "c;\nb;\na;\n"},
    // kind 1: line a is copied after line b.
    {"duplicate", given("a;\nb;\nc;\n", {{1, 0, 1}}), "a;\nb;\na;\nc;\n"},
    // kind 2: line a % 3 = 1 goes.
    {"delete, counted round", given("a;\nb;\nc;\n", {{2, 4, 0}}), "a;\nc;\n"},
    // Edits of lines keep to the body: lines 3 and 4 here (after "always"
    // and "begin", before "end" and "endmodule"); line 3 % 2 of the body
    // goes, and a statement goes before the body's line 0.
    {"delete in the body",
     given("module m;\nalways @(a)\nbegin\nx;\ny;\nend\nendmodule\n", {{2, 3, 0}}),
     "module m;\nalways @(a)\nbegin\nx;\nend\nendmodule\n"},
    {"statement in the body",
     given("module m;\nalways @(a)\nbegin\nx;\nend\nendmodule\n", {{8, 0, 13}}),
     "module m;\nalways @(a)\nbegin\nra <= ia;\nx;\nend\nendmodule\n"},
    // The 45th statement reads the array ma, which no line declares: its
    // declaration comes after the module line.
    {"statement that brings its declaration",
     given("module m;\nalways @(a)\nbegin\nx;\nend\nendmodule\n", {{8, 0, 44}}),
     "module m;\nreg [7:0] ma [0:3];\nalways @(a)\nbegin\nra = ma[ka];\nx;\nend\nendmodule\n"},
    // kind 3: the first range becomes the third of the list, [0:7].
    {"range", given("reg [7:0] x;\n", {{3, 0, 2}}), "reg [0:7] x;\n"},
    // kind 4: the first operator becomes the fourth of the list, '/';
    // the '+' in the comment is not one.
    {"operator", given("// x + y\nx = a + b;\n", {{4, 0, 3}}), "// x + y\nx = a / b;\n"},
    // kind 5: a number that is no bound becomes the twelfth number, 1'bz;
    {"number", given("x = 5;\n", {{5, 0, 11}}), "x = 1'bz;\n"},
    // a bound becomes the fifth bound, 15.
    {"bound", given("reg [7:0] x;\n", {{5, 0, 4}}), "reg [15:0] x;\n"},
    // kind 6: the first name that is no keyword becomes the second name of
    // the list, d3 (the place of bit 3 of d).
    {"name", given("reg x;\n", {{6, 0, 1}}), "reg d3;\n"},
    // kind 7: line 1 and none after it wrapped in the first form.
    {"wrap", given("a;\nb;\n", {{7, 1, 0}}), "a;\nbegin\nb;\nend\n"},
    // kind 8: the fourteenth statement before line 0.
    {"statement", given("a;\n", {{8, 0, 13}}), "ra <= ia;\na;\n"},
    // kind 9 with a odd: the eighth declaration after the module line.
    {"declaration", given("module m;\nendmodule\n", {{9, 1, 7}}), "module m;\ninteger ii;\nendmodule\n"},
    // kind 10: the first keyword of a class becomes the second of its class.
    {"keyword", given("always x = 1;\n", {{10, 0, 1}}), "initial x = 1;\n"},
    // kind 11 (and 23, counted round): line 0 moves to place 1 of the rest.
    {"move", given("a;\nb;\nc;\n", {{23, 0, 1}}), "b;\na;\nc;\n"},
    // Header bit 2.  Kind 6: x becomes d3 at all three places.
    {"name everywhere", declared("reg x;\nx = x + 1;\n", {{6, 0, 1}}), "reg d3;\nd3 = d3 + 1;\n"},
    // no edit when the new name is one the text has (d3) or a keyword (the
    // thirteenth name, input).
    {"no name the text has", declared("reg x;\nreg d3;\n", {{6, 0, 1}}), "reg x;\nreg d3;\n"},
    {"no keyword for a name", declared("reg x;\n", {{6, 0, 12}}), "reg x;\n"},
    // Kind 3: the output's range becomes [0:7] in y's reg too, not in z's.
    {"range of every declaration of the name",
     declared("output [7:0] y;\nreg [7:0] y;\nreg [7:0] z;\n", {{3, 0, 2}}),
     "output [0:7] y;\nreg [0:7] y;\nreg [7:0] z;\n"},
    // a select's range is no declaration's: it alone changes.
    {"range of a select", declared("x = a[3:0];\nreg [3:0] a;\n", {{3, 0, 2}}), "x = a[0:7];\nreg [3:0] a;\n"},
    // Kind 5: the first number, bound 7, becomes the fifth bound, 15, in
    // both declarations of a.
    {"bound of every declaration of the name", declared("input [7:0] a;\nreg [7:0] a;\n", {{5, 0, 4}}),
     "input [15:0] a;\nreg [15:0] a;\n"},
    // Kind 9 with a even: the eighth declaration before line 0 without the
    // bit, after the module line with it.
    {"declaration before a line", given("module m;\nendmodule\n", {{9, 0, 7}}), "integer ii;\nmodule m;\nendmodule\n"},
    {"declaration after the module line alone", declared("module m;\nendmodule\n", {{9, 0, 7}}),
     "module m;\ninteger ii;\nendmodule\n"},
    // Kind 8: the first statement names ra, ia and ib, which no line names;
    // each declaration goes after the module line, the last first.
    {"statement that brings its variables", declared(BODY, {{8, 0, 0}}),
     "module m;\nreg [7:0] ib;\nreg [7:0] ia;\nreg [15:0] ra;\nalways @(a)\nbegin\nra = ia[3:0] + ib;\nx;\nend\n"
     "endmodule\n"},
    // names another line has bring nothing;
    {"statement of declared variables",
     declared("module m;\nreg [3:0] ra, ia, ib;\nalways @(a)\nbegin\nx;\nend\nendmodule\n", {{8, 0, 0}}),
     "module m;\nreg [3:0] ra, ia, ib;\nalways @(a)\nbegin\nra = ia[3:0] + ib;\nx;\nend\nendmodule\n"},
    // the 72nd statement calls task td, whose body names ra: both come.
    {"statement that brings a task and what it names", declared(BODY, {{8, 0, 71}}),
     "module m;\nreg [15:0] ra;\ntask td; ra = ra + 1; endtask\nalways @(a)\nbegin\ntd;\nx;\nend\nendmodule\n"},
    // Kind 7: the fifth wrap, a while on ka, brings ka.
    {"wrap that brings its variable", declared(BODY, {{7, 0, 4}}),
     "module m;\nreg [7:0] ka;\nalways @(a)\nbegin\nwhile (ka < 2) begin ka = ka + 1;\nx;\nend\nend\nendmodule\n"},
    // Without the bit the same statement brings none of them.
    {"statement without the bit", given(BODY, {{8, 0, 0}}),
     "module m;\nalways @(a)\nbegin\nra = ia[3:0] + ib;\nx;\nend\nendmodule\n"},
};

class IvlInputEdit : public testing::TestWithParam<edit_case> {};

TEST_P(IvlInputEdit, GivesTheSourceWorkedByHand)
{
	EXPECT_EQ(source_of(GetParam().input), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(Edits, IvlInputEdit, testing::ValuesIn(edit_cases));

TEST(IvlInput, AtMostTwentyFourEditsAreApplied)
{
	std::string text;
	for (int i = 0; i < 30; i++)
		text += "l" + std::to_string(i) + ";\n";
	std::vector<std::vector<int>> deletes(25, {2, 0, 0});
	EXPECT_EQ(source_of(given(text, deletes)), "l24;\nl25;\nl26;\nl27;\nl28;\nl29;\n");
}

TEST(IvlInput, AnEvenHeaderGivesTheGeneratorsDesign)
{
	// Seed 258 (bytes 2, 1), 1 + 46 % 40 = 7 operations, depth 6 % 4 = 2,
	// nothing switched off.
	gen::options o;
	o.ops = 7;
	o.depth = 2;
	EXPECT_EQ(source_of(std::string("\x00\x02\x01\x00\x00\x00\x00\x00\x00\x2e\x06\x00", 12)),
	          gen::generate_design(258, o));
	// Bits 1, 4 and 64 switch off if, while and function calls; missing
	// bytes count as 0 (seed 3, one operation, depth 0).
	o.ops = 1;
	o.depth = 0;
	o.use_if = o.use_while = o.use_func = false;
	std::string with_flags("\x02\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x45", 12);
	EXPECT_EQ(source_of(with_flags), gen::generate_design(3, o));
	gen::options none;
	none.ops = 1;
	none.depth = 0;
	EXPECT_EQ(source_of(std::string("\x00\x03", 2)), gen::generate_design(3, none));
}

// ---- whole statements ------------------------------------------------------------------

struct whole_case {
	const char* what;
	const char* source;
	bool whole;
};

void PrintTo(const whole_case& c, std::ostream* o)
{
	*o << c.what;
}

// Each row: a source and whether iverilog's parser gets through its frame
// (worked out from Verilog's grammar).
const whole_case whole_cases[] = {
    {"a module of items", "module m(a, y);\ninput [7:0] a;\noutput y;\nreg y;\nassign w = a;\nendmodule\n", true},
    {"a process of nested statements",
     "module m;\nalways @(a or b)\nbegin : b1\nreg q;\nif (a < b) begin x = 1; end else x = 2;\n"
     "for (k = 0; k < 2; k = k + 1) ;\ncase (s) 0, 1: x = a; default: ;\nendcase\n"
     "fork #1 y = b; @(a) y = a; join\n-> ev;\nend\nendmodule\n",
     true},
    {"a function and a task",
     "module m;\nfunction [7:0] f; input [7:0] x; f = x + 1; endfunction\n"
     "task t; input a; output [1:0] b; begin b = a; end endtask\nendmodule\n",
     true},
    {"comments and a directive", "`timescale 1ns/1ps\n// begin\nmodule m; /* end */ endmodule\n", true},
    {"no module", "reg x;\n", false},
    {"no endmodule", "module m;\nreg x;\n", false},
    {"begin without end", "module m;\nalways begin x = 1;\nendmodule\n", false},
    {"begin closed by join", "module m;\nalways begin x = 1; join\nendmodule\n", false},
    {"an else after no if", "module m;\nalways begin x = 1; else x = 2; end\nendmodule\n", false},
    {"if without its statement", "module m;\nalways if (a) end\nendmodule\n", false},
    {"unbalanced parentheses", "module m;\nalways x = (a + b;\nendmodule\n", false},
    {"';' inside the parentheses of a while", "module m;\nalways while (a; b) x = 1;\nendmodule\n", false},
    {"a case without items", "module m;\nalways case (a) endcase\nendmodule\n", false},
    {"a case label without ':'", "module m;\nalways case (a) 0 x = 1; endcase\nendmodule\n", false},
    {"a declaration inside an expression", "module m;\nalways x = reg + 1;\nendmodule\n", false},
    {"an integer with a range", "module m;\ninteger [7:0] i;\nendmodule\n", false},
    {"a gate's and in an event list", "module m;\nalways @(a and b) x = 1;\nendmodule\n", false},
    {"an unended string", "module m;\ninitial $display(\"ab);\nendmodule\n", false},
    {"endfunction missing", "module m;\nfunction f; input x; f = x;\nendmodule\n", false},
};

class IvlWhole : public testing::TestWithParam<whole_case> {};

TEST_P(IvlWhole, IsWorkedOutByHand)
{
	EXPECT_EQ(ivl_input::statements_whole(GetParam().source), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Sources, IvlWhole, testing::ValuesIn(whole_cases));

TEST(IvlWhole, EverySeedThatIverilogTakesIsWhole)
{
	// The examples and the generated designs without edits.
	for (const std::string& f : files_in(SOURCE_DIR "/fuzz/ivl/corpus")) {
		std::string b = read_file(f);
		if (f.find("example-") != std::string::npos || b.size() <= 12) {
			EXPECT_TRUE(ivl_input::statements_whole(source_of(b))) << f;
		}
	}
}

// ---- the fuzz target's mutation --------------------------------------------------------

// libFuzzer's byte mutation stood in for: the bytes as they are, each
// byte plus one (which spoils any text), or every '7' made a '6' (which
// narrows the ranges of a text and keeps it whole).
size_t same_bytes(uint8_t*, size_t size, size_t)
{
	return size;
}

size_t bytes_plus_one(uint8_t* data, size_t size, size_t)
{
	for (size_t i = 0; i < size; i++)
		data[i]++;
	return size;
}

size_t seven_to_six(uint8_t* data, size_t size, size_t)
{
	std::replace(data, data + size, static_cast<uint8_t>('7'), static_cast<uint8_t>('6'));
	return size;
}

std::string mutated(const std::string& in, unsigned seed, size_t max_size, ivl_input::byte_mutator m)
{
	std::vector<uint8_t> b(std::max(max_size, in.size()));
	std::copy(in.begin(), in.end(), b.begin());
	size_t n = ivl_input::mutate(b.data(), in.size(), max_size, seed, m);
	EXPECT_LE(n, max_size);
	return std::string(reinterpret_cast<const char*>(b.data()), n);
}

const char* const WHOLE_TEXT =
    "module m(a, y);\ninput [7:0] a;\noutput [7:0] y;\nreg [7:0] y;\nalways @(a)\nbegin\ny = a;\nend\nendmodule\n";

TEST(IvlMutate, KeepsTheGivenTextAndTheEditsCount)
{
	const std::string in = given(WHOLE_TEXT, {{2, 0, 0}});
	const std::string text = in.substr(0, in.find('\0') + 1);
	unsigned changed = 0;
	for (unsigned seed = 0; seed < 300; seed++) {
		std::string out = mutated(in, seed, 4096, same_bytes);
		EXPECT_EQ(out, mutated(in, seed, 4096, same_bytes)) << "the same seed, another mutation";
		ASSERT_EQ(out.compare(0, text.size(), text), 0) << "seed " << seed;
		EXPECT_LE(out.size() - text.size(), 3 * ivl_input::EDITS + 2);
		changed += out != in;
	}
	EXPECT_GE(changed, 150u); // about 3 in 4 change it (libFuzzer's part here changes nothing)
}

TEST(IvlMutate, KeepsAGeneratedDesignGenerated)
{
	// Seed 1, 7 operations, depth 2; missing bytes count as 0, so the
	// mutation may fill in the parameters up to their 11 bytes.
	// A mutated parameter sets header bit 2 (names kept declared): about 7
	// mutations in 32.
	const std::string in("\x00\x01\x00\x00\x00\x00\x00\x00\x00\x07\x02", 11);
	unsigned declared_names = 0;
	for (unsigned seed = 0; seed < 300; seed++) {
		std::string out = mutated(in, seed, 4096, same_bytes);
		ASSERT_FALSE(out.empty());
		EXPECT_EQ(out[0] & 1, 0) << "seed " << seed;
		declared_names += (out[0] & 2) != 0;
	}
	EXPECT_GE(declared_names, 30u);
	// An empty input becomes a generated design of 12 bytes or more.
	std::string out = mutated("", 5, 4096, same_bytes);
	ASSERT_GE(out.size(), 12u);
	EXPECT_EQ(out[0] & 1, 0);
}

TEST(IvlMutate, WholeInputMutationsAreKeptOnlyWhenTheSourceIsWhole)
{
	// A whole text.  libFuzzer's whole-input mutations (one attempt in 32)
	// are tried for whole sources like the others: with every byte plus
	// one they never give one, so the text is kept, and a spoilt source
	// comes only from 16 attempts that all failed (an edit of this text
	// rarely fails, so that is about never).  Narrowing the ranges keeps
	// the text whole, so some mutations carry the narrowed text.
	const std::string in = given(WHOLE_TEXT, {});
	const std::string text = in + '\0';
	unsigned whole = 0, text_kept = 0;
	for (unsigned seed = 0; seed < 320; seed++) {
		std::string out = mutated(in, seed, 4096, bytes_plus_one);
		whole += ivl_input::statements_whole(source_of(out));
		text_kept += out.compare(0, text.size(), text) == 0;
	}
	EXPECT_GE(whole, 316u);
	EXPECT_GE(text_kept, 316u);

	unsigned narrowed = 0;
	for (unsigned seed = 0; seed < 320; seed++) {
		std::string out = mutated(in, seed, 4096, seven_to_six);
		EXPECT_TRUE(ivl_input::statements_whole(source_of(out))) << "seed " << seed;
		narrowed += out.find("[6:0]") != std::string::npos && out.find("[7:0]") == std::string::npos;
	}
	EXPECT_GE(narrowed, 3u) << "no whole-input mutation taken";
}

TEST(IvlMutate, AGivenTextLongerThanTheMaximumIsMutatedWhole)
{
	const std::string in = given(WHOLE_TEXT, {});
	std::string out = mutated(in, 1, in.size() + 1, bytes_plus_one);
	ASSERT_EQ(out.size(), in.size());
	EXPECT_EQ(static_cast<uint8_t>(out[1]), static_cast<uint8_t>('m' + 1));
}

// ---- the saved inputs through druv-iverilog --------------------------------------

struct compiled {
	run_result iverilog;
	bool dump = false;
	run_result druv;
};

// Compiles the source of an input and checks what every compilation must
// do; druv reads the dump when there is one.
compiled compile(const std::string& path)
{
	SCOPED_TRACE(path);
	compiled c;
	workdir w;
	w.write("design.v", source_of(read_file(path)));
	c.iverilog = w.run({"/usr/bin/timeout", "-s", "KILL", "60", DRUV_IVERILOG, "-o", "dat", "design.v"});
	c.dump = w.exists("dat");
	EXPECT_NE(c.iverilog.status, 137) << "the compilation did not end within 60 seconds";
	EXPECT_LT(c.iverilog.status, 128) << "the compilation ended on a signal\n" << c.iverilog.err;
	if (c.iverilog.status != 0) {
		EXPECT_NE(c.iverilog.err.find("error"), std::string::npos) << "a refusal must say why";
		EXPECT_FALSE(c.dump) << "a refusal left a dump\n" << c.iverilog.err;
	} else {
		EXPECT_TRUE(c.dump) << "a success wrote no dump";
		if (c.dump) {
			c.druv = w.druv({"dat"});
			EXPECT_EQ(c.druv.status, 0) << "druv refused the dump\n" << c.druv.err;
		}
	}
	return c;
}

TEST(IvlReplay, EverySeedAndCrashInputCompilesOrIsRefusedCleanly)
{
	std::vector<std::string> seeds = files_in(SOURCE_DIR "/fuzz/ivl/corpus");
	ASSERT_GE(seeds.size(), 10u) << "the seed corpus is missing";
	for (const std::string& f : seeds)
		compile(f);
	for (const std::string& f : files_in(SOURCE_DIR "/fuzz/ivl/crashes"))
		compile(f);
}

// What some seeds and every crash input must give, worked out from the
// design each stands for: an empty message means a dump that druv
// schedules.
struct outcome {
	const char* file;
	const char* message;
};

void PrintTo(const outcome& o, std::ostream* s)
{
	*s << o.file;
}

const outcome seed_outcomes[] = {
    // The examples and plain generated designs are in the subset.
    {"corpus/example-gcd", ""},
    {"corpus/example-pipeline", ""},
    {"corpus/gen-1", ""},
    {"corpus/gen-3-deep", ""},
    {"corpus/gen-5-tasks-only", ""},
    // The second edit turns the '+' of "rd = ib + id" into '/'.
    {"corpus/gen-8-operator-number", "operator '/' is not supported"},
    // With header bit 2 the third name, port ib, becomes c1 (a name the
    // nets give their own elements) at all its places, and the sixth, sa,
    // becomes add: a design that compiles.  (Without the bit c1 stood in
    // the port list only, and iverilog refused the seed itself.)
    {"corpus/gen-9-names", ""},
    // The output ya, yb becomes [7:0] in its reg too.
    {"corpus/gen-13-declared-range", ""},
    // ra = ia[3:0] + ib in the gcd, with the three regs it brings.
    {"corpus/example-gcd-declared-statement", ""},
    // The faults found, each refused now: y[-1] of a reg [7:0] was written
    // as the dump's y[3] (the offset -1 read as an unsigned two-bit 3);
    {"crashes/bit-write-outside-range",
     "design.v:7: error: a constant bit select of 'y' outside its range [7:0] is not supported"},
    // w[4:0] of a reg [8:1] was read as bits 12 to 4.
    {"crashes/part-select-outside-range",
     "design.v:8: error: select [4:0] of 'w' reaches outside its range [8:1], which is not supported"},
    // y = r + 1 with r a reg signed [7:0] and y 16 bits: r widened with
    // its sign (200 gives 65481), the dump's r with zeros (201).
    {"crashes/signed-widened",
     "design.v:8: error: signed operand 'r' widened with its sign is not supported: druv reads every value as unsigned"},
};

class IvlSavedOutcome : public testing::TestWithParam<outcome> {};

TEST_P(IvlSavedOutcome, IsTheOneWorkedOut)
{
	compiled c = compile(std::string(SOURCE_DIR "/fuzz/ivl/") + GetParam().file);
	std::string want = GetParam().message;
	if (want.empty()) {
		EXPECT_EQ(c.iverilog.status, 0) << c.iverilog.err;
	} else {
		EXPECT_NE(c.iverilog.status, 0);
		EXPECT_NE(c.iverilog.err.find(want), std::string::npos) << c.iverilog.err;
	}
}

INSTANTIATE_TEST_SUITE_P(Saved, IvlSavedOutcome, testing::ValuesIn(seed_outcomes));

} // namespace
