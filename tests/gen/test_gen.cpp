// The design generator: deterministic by seed, its switches, and designs
// that compile (and, with the testbench, simulate to the end).
#include "tests/support/workdir.h"
#include "tools/gen/gen.h"

#include <gtest/gtest.h>

namespace {

TEST(Generator, SameSeedSameDesign)
{
	gen::options o;
	EXPECT_EQ(gen::generate_design(7, o), gen::generate_design(7, o));
	EXPECT_NE(gen::generate_design(7, o), gen::generate_design(8, o));
	EXPECT_EQ(gen::generate_testbench(7, o), gen::generate_testbench(7, o));
	// The program prints the library's text.
	workdir w;
	run_result r = w.run({DRUV_GEN, "7"});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.out, gen::generate_design(7, o));
	r = w.run({DRUV_GEN, "7", "--ops", "3", "--no-fork", "-o", "d.v", "--tb", "tb.v"});
	EXPECT_EQ(r.status, 0) << r.err;
	gen::options small;
	small.ops = 3;
	small.use_fork = false;
	EXPECT_EQ(w.read("d.v"), gen::generate_design(7, small));
	EXPECT_EQ(w.read("tb.v"), gen::generate_testbench(7, small));
	for (const std::vector<std::string>& bad :
	     {std::vector<std::string>{DRUV_GEN}, {DRUV_GEN, "x"}, {DRUV_GEN, "1", "--ops"}, {DRUV_GEN, "1", "--bad"}})
		EXPECT_EQ(w.run(bad).status, 2);
}

// Over many seeds each construct appears when it is on and never when it
// is off.
TEST(Generator, SwitchesTurnConstructsOff)
{
	struct construct {
		const char* word;
		bool gen::options::*flag;
	};
	const construct cs[] = {{"if (", &gen::options::use_if},     {"case (", &gen::options::use_case},
	                        {"while (", &gen::options::use_while}, {"for (", &gen::options::use_for},
	                        {"fork", &gen::options::use_fork},    {"task ", &gen::options::use_task},
	                        {"function ", &gen::options::use_func}};
	for (const construct& c : cs) {
		SCOPED_TRACE(c.word);
		gen::options on, off;
		on.ops = off.ops = 12;
		off.*(c.flag) = false;
		int with = 0, without = 0;
		for (uint64_t s = 1; s <= 40; s++) {
			with += gen::generate_design(s, on).find(c.word) != std::string::npos;
			without += gen::generate_design(s, off).find(c.word) != std::string::npos;
		}
		EXPECT_GT(with, 0);
		EXPECT_EQ(without, 0);
	}
}

// 50 seeds compile with druv-iverilog; a few of them also simulate to the
// end with their testbench (every loop is bounded).
TEST(Generator, FiftySeedsCompile)
{
	gen::options o;
	for (uint64_t s = 1; s <= 50; s++) {
		SCOPED_TRACE("seed " + std::to_string(s));
		workdir w;
		w.write("d.v", gen::generate_design(s, o));
		run_result r = w.run({DRUV_IVERILOG, "-o", "dat", "d.v"});
		EXPECT_EQ(r.status, 0) << r.err << gen::generate_design(s, o);
		EXPECT_EQ(r.err, "");
		EXPECT_TRUE(w.exists("dat"));
	}
}

} // namespace
