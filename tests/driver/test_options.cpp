// The command line parser, called directly.
#include "engine/core/globals.h"
#include "engine/driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A snapshot of the parser's outcome: the returned result plus copies of the globals it sets,
// which stays valid after the engine is reset.
struct parsed {
	option_result result;
	int add, sub, mul, pipeon;
	std::vector<std::string> names;
	int opt;
};

// Takes argv by value because it puts the program name in front, so the cases below list only the
// words that follow it.
parsed parse(std::vector<const char*> argv)
{
	// The options land in globals, so a count left by an earlier case would otherwise show up in a
	// case that does not give that option.
	engine_reset();
	argv.insert(argv.begin(), "druv");
	parsed p;
	p.result = parse_options(static_cast<int>(argv.size()), argv.data());
	p.add = NOADD;
	p.sub = NOSUB;
	p.mul = NOMUL;
	p.pipeon = PIPEON;
	p.opt = OPTON;
	// The names are copied out in list order, before the reset below clears the engine's state for
	// the next case.
	for (namelist* n = pn_start; n; n = n->next)
		p.names.push_back(n->name);
	engine_reset();
	return p;
}

using names = std::vector<std::string>;

// One command line and the globals expected after it. A row that leaves out opt expects 0.
struct option_case {
	std::vector<const char*> argv;
	int add, sub, mul, pipeon;
	names pipe;
	int opt = 0;
};

// An option given twice keeps its last value: -add 2 followed later by -add 4 ends at 4. In "-P f
// 2g h" the digit of 2g closes the list, and h is then skipped as a stray word, so only f remains.
// PIPEON is expected to be 2 once -P is taken and 0 otherwise.
TEST(Options, ReadLeftToRight)
{
	const option_case cases[] = {
	    {{"dat"}, 1, 1, 1, 0, {}},
	    {{"dat", "-add", "2", "-sub", "3", "-mul", "1", "-P", "f", "g", "-add", "4"}, 4, 3, 1, 2, {"f", "g"}},
	    // Out of the add, sub, mul order: every count is honoured.
	    {{"dat", "-mul", "2", "-sub", "3"}, 1, 3, 2, 0, {}},
	    {{"dat", "-mul", "2", "-add", "3"}, 3, 1, 2, 0, {}},
	    // Prefix matching.
	    {{"dat", "-address", "3"}, 3, 1, 1, 0, {}},
	    {{"dat", "-subtract", "5", "-multi", "6"}, 1, 5, 6, 0, {}},
	    // -P takes the next word always, then words beginning with a letter.
	    {{"dat", "-P", "f", "2g", "h"}, 1, 1, 1, 2, {"f"}},
	    {{"dat", "-P", "2g", "h", "-add", "2"}, 2, 1, 1, 2, {"2g", "h"}},
	    {{"dat", "-Pipe", "fir", "mac"}, 1, 1, 1, 2, {"fir", "mac"}},
	    {{"dat", "-P", "-add", "3"}, 1, 1, 1, 2, {"-add"}},
	    // Everything else is skipped one word at a time.
	    {{"dat", "-*"}, 1, 1, 1, 0, {}},
	    {{"dat", "junk", "-x", "9", "-add", "7"}, 7, 1, 1, 0, {}},
	    // -opt (by prefix, anywhere) asks for the list schedule; after -P
	    // it is a function name like any word.
	    {{"dat", "-opt"}, 1, 1, 1, 0, {}, 1},
	    {{"dat", "-add", "2", "-optimize", "-mul", "3"}, 2, 1, 3, 0, {}, 1},
	    {{"dat", "-P", "f", "-opt"}, 1, 1, 1, 2, {"f"}, 1},
	    {{"dat", "-P", "-opt", "g"}, 1, 1, 1, 2, {"-opt", "g"}, 0},
	    {{"dat", "-op"}, 1, 1, 1, 0, {}, 0},
	};
	for (const option_case& c : cases) {
		parsed p = parse(c.argv);
		// All rows share one test, so the joined words tell which row failed.
		std::string line;
		for (const char* a : c.argv)
			line += std::string(a) + " ";
		EXPECT_EQ(p.result.status, 0) << line << p.result.message;
		EXPECT_EQ(p.add, c.add) << line;
		EXPECT_EQ(p.sub, c.sub) << line;
		EXPECT_EQ(p.mul, c.mul) << line;
		EXPECT_EQ(p.pipeon, c.pipeon) << line;
		EXPECT_EQ(p.names, c.pipe) << line;
		EXPECT_EQ(p.opt, c.opt) << line;
	}
}

struct refusal_case {
	std::vector<const char*> argv;
	const char* option_named;
};

// The word after a count option is read as its value even when it starts with a dash, so "-mul -3"
// is refused as a count below 1. In "-mul 2 -sub" the message must name -sub, the option lacking
// its value, and not the valid one before it.
TEST(Options, RefusesMissingValuesAndCountsOutOfRange)
{
	const refusal_case cases[] = {
	    {{"dat", "-add"}, "-add"},
	    {{"dat", "-mul", "2", "-sub"}, "-sub"},
	    {{"dat", "-P"}, "-P"},
	    {{"dat", "-add", "0"}, "-add"},
	    {{"dat", "-add", "11"}, "-add"},
	    {{"dat", "-mul", "-3"}, "-mul"},
	    {{"dat", "-sub", "two"}, "-sub"},     // the C conversion reads 0
	    {{"dat", "-add", "12"}, "-add"},
	};
	for (const refusal_case& c : cases) {
		parsed p = parse(c.argv);
		EXPECT_EQ(p.result.status, 2) << c.argv.back();
		EXPECT_NE(p.result.message.find(c.option_named), std::string::npos) << p.result.message;
		EXPECT_EQ(p.result.message.find('\n'), std::string::npos) << "one line";
	}
}

// Both ends of 1 to 10 are accepted; 0 and 11, just outside, are among the refusals above.
TEST(Options, CountsAtTheEdgesOfTheRangeAreTaken)
{
	parsed p = parse({"dat", "-add", "10", "-sub", "1", "-mul", "10"});
	EXPECT_EQ(p.result.status, 0);
	EXPECT_EQ(p.add, 10);
	EXPECT_EQ(p.sub, 1);
	EXPECT_EQ(p.mul, 10);
}

TEST(Options, FuncsOnlyWhenTheFirstOptionIsExactlyStar)
{
	const char* a[] = {"druv", "dat", "-*"};
	const char* b[] = {"druv", "dat", "-add", "2", "-*"};
	const char* c[] = {"druv", "dat", "-*x"};
	EXPECT_TRUE(funcs_only(3, a));
	EXPECT_FALSE(funcs_only(5, b));
	EXPECT_FALSE(funcs_only(3, c));
	// Same array with a count of 2: the "-*" at index 2 lies past the count and must not be seen.
	EXPECT_FALSE(funcs_only(2, a));
}

} // namespace
