// outdn of small design dumps, byte for byte, through the druv program.  Each
// fixture folder holds the dump dat and the expected data net files, worked
// by hand: the reader's records, the schedule, the transition names, the
// recipe rows of every element in walk order, then the column rules of the
// net file (every cell 13 wide, unit names "add"/"sub" with 11 - W spaces).
#include "tests/support/fixture_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct netcase {
	const char* folder;
	std::vector<std::string> args;
	std::vector<std::string> files;
	const char* what;
};

const netcase cases[] = {
	{"copies", {}, {"outdn"},
	 "constants p1, p2 in build order; w = a[3] reads a3; x with two writers: "
	 "xa1 and xa2 report to xm, one merge xa -> v1, x; w and v both report "
	 "to step 1: lettered done places d1a, d1b in record order"},
	{"compare", {}, {"outdn"},
	 "an if comparison sharing step 1 with k = 3: start place c1b, outcome "
	 "places ca1/cb1, its constant 0 is p2; branches read c2_1a and c2_2a; "
	 "k is step 1's only reporter, so it writes d1 itself"},
	{"shared_adders", {"-add", "2"}, {"outdn"},
	 "two adders each shared by two additions: unit names +1, +2, +m21; "
	 "adder 1 always adds a: pass transitions +m111, +m112 (unit digit, "
	 "operand, step) instead of a multiplexer; the output port s is marked "
	 "O; two reporters per step: d1a/d1b and d2a/d2b"},
	{"shared_task", {}, {"outdn", "outdn1"},
	 "task tk (ports a, b in, x, y out) with two outputs called twice on its "
	 "shared unit, the second call in step 2 as it reads p: multiplexers "
	 "into the unit, built once, which writes the formals t1_a, t1_b and "
	 "the entry places t1_o, t1_d; end fork d1r once; each output reads its "
	 "formal, its end copy and its call's return slot (c1c, c1d; c2c, c2d) "
	 "and reports (d1a, d1b; d2a, d2b); the task's own net in outdn1, where "
	 "both operations of step 1 report to d1a and d1b"},
	{"task_outputs", {}, {"outdn", "outdn1"},
	 "task tr with three outputs on a unit of its own: the reader keeps two; "
	 "the unit takes the slot c1a and writes the formals and entry places; "
	 "the first output reads the formal x and the end copy d1ra and reports "
	 "to d1a; the second reads d1rb only (the task never writes y) and "
	 "reports to d1b; the fork copies the end (d1, o1) twice; then w = p"},
	{"loop_end", {}, {"outdn"},
	 "a design that ends inside its loop: the addition in the last "
	 "connection reports alone to the done place the local control net "
	 "names for it, its step's d2, which the first cell reads back (once "
	 "it wrote a bare d that nothing read, and the loop ran once)"},
};

TEST(DataNetFiles, OutdnByteForByte)
{
	for (const netcase& c : cases) {
		SCOPED_TRACE(c.folder);
		SCOPED_TRACE(c.what);
		expect_druv_writes(std::string(FIXTURES_DIR) + "/" + c.folder, c.args, c.files);
	}
}

} // namespace
