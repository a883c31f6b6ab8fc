// One case per fault class of task calls, function units, shared units and
// the schedule beneath them: the nets druv wrote for a small design before
// the mend (fixtures/<case>/before, kept as they were written) give the
// finding that shows the fault, and the engine's nets for the same design
// (fixtures/<case>/design.v) are sound now, with druv's default options and
// with -add 2 -mul 2.
#include "tests/support/workdir.h"
#include "tools/check/check.h"
#include "tools/netio/netio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One row drives both halves of the test: name selects the fixture folder and also becomes the
// test's name, while fault only explains a failure.
struct mend_case {
	const char* name;
	const char* fault;                  // what the old nets did
	// Each entry must equal a whole finding line, so a change in the checker's wording or in the
	// order of the listed transitions breaks the match. The old nets may give further findings;
	// those are not compared.
	std::vector<std::string> findings;  // lines druv-check finds in them
};

// A new row needs a folder of the same name holding before/ and design.v. Names must be unique and
// use only letters, digits and underscores, since googletest accepts nothing else in a test name.
const mend_case cases[] = {
    {"task_formals",
     "a task called once: the caller never wrote the task's formal inputs and "
     "never read its formal output; its unit took the task's entry places and "
     "wrote its end places itself, beside the task",
     {"dead place t1_p: read by t1_mul, written by nothing",
      "sink place t1_r: written by t1_ra, read by nothing"}},
    {"task_twice",
     "a task called twice, both calls in one step: the calls' multiplexers and "
     "outputs read slots c1b to c1f while the local control net made c1a and "
     "the task-start arc",
     {"dead place m_c1b: read by m_sqb1, written by nothing",
      "dead place t1_d1a: read by m_ua, m_va, written by nothing"}},
    {"task_end_fork",
     "a task with two outputs: the caller's end fork t1_d1 (d1 -> d1a, d1b) "
     "had the name of the task's own done join (d1a, d1b -> d1), and the "
     "call's outputs wrote d1a and d1b, which the caller's step never joined",
     {"self loop t1_d1: reads and writes control place t1_d1a",
      "dead place m_d1: read by m_dc2, written by nothing"}},
    {"task_second_outputs",
     "a task with two outputs called twice: the second outputs' transitions "
     "read and wrote their own result places and never wrote v and x; the "
     "unit never read operand 2's ready place",
     {"dead place m_v: read by m_sub, written by nothing",
      "sink place m_bfm2: written by m_bfb1, m_bfb2, read by nothing"}},
    {"war",
     "u = c overwrote u in the step where v = u - c still read it: an "
     "earlier read of a target did not order its write",
     {"same step 2: m_sub reads m_u, which m_ua2 writes"}},
    {"raw",
     "y = x * k took the cnct of k, the last operand writer in list order, "
     "though x's writer came later: y ran in x's step",
     {"same step 2: m_mul reads m_x, which m_xa writes"}},
    {"clash",
     "y = w + d shared the only adder with x = w + b in one step, because the "
     "last earlier record of unit number 1 was the copy p = q of step 1",
     {"two tokens in m_addm1 when m_addm12 fires at m_c2a m_c2b m_c2c m_c2d m_c2e m_c2f m_o2"}},
    {"sameop",
     "three additions into r were one writer with one output transition, "
     "which read the slot of the first use only; the third use could not "
     "finish",
     {"deadlock at m_v1 m_c4c m_o4: nothing can fire (1 dead marking)"}},
    {"unitnet",
     "the adder shared in the task and in the main module was built in the "
     "task's net only: the main module's outputs read m_addout and m_addc, "
     "which nothing wrote",
     {"dead place m_addout: read by m_ya, m_za, written by nothing"}},
};

std::string fixture(const std::string& name)
{
	return std::string(FIXTURES_DIR) + "/" + name;
}

class Mends : public ::testing::TestWithParam<mend_case> {};

// The old nets are read and checked in process through netio and check, while the engine's nets go
// through the real programs: druv-iverilog makes dat, druv builds the nets from it, druv-check
// judges them.
TEST_P(Mends, OldNetsShowTheFaultAndTheEngineNetsAreSound)
{
	const mend_case& c = GetParam();
	SCOPED_TRACE(c.fault);

	netio::design before;
	std::string error;
	// Stops here on a read error, as the findings of a half-read design would mean nothing.
	ASSERT_TRUE(netio::read_design(fixture(c.name) + "/before", before, error)) << error;
	std::vector<std::string> found = check::check_design(before, check::options{});
	// EXPECT lets the loop go on, so one run reports every expected line that is absent.
	for (const std::string& line : c.findings)
		EXPECT_NE(std::find(found.begin(), found.end(), line), found.end()) << line;

	workdir w;
	w.write("design.v", read_file(fixture(c.name) + "/design.v"));
	run_result r = w.run({DRUV_IVERILOG, "-o", "dat", "design.v"});
	ASSERT_EQ(r.status, 0) << r.err;
	// Both rounds share one workdir and the dat compiled above; only druv's options differ. A
	// failing druv ends the test, but an unsound verdict in the first round still lets the second
	// run.
	for (const std::vector<std::string>& options : {std::vector<std::string>{"dat"},
	                                                std::vector<std::string>{"dat", "-add", "2", "-mul", "2"}}) {
		r = w.druv(options);
		ASSERT_EQ(r.status, 0) << r.err;
		r = w.run({DRUV_CHECK});
		// The size tells the rounds apart in a failure message: 1 is the default run, 5 the one
		// with -add 2 -mul 2.
		EXPECT_EQ(r.out, "sound\n") << options.size();
		EXPECT_EQ(r.status, 0);
	}
}

// Makes a separate test of each row, named after it, so the row war ends in /war and can be picked
// by a filter.
INSTANTIATE_TEST_SUITE_P(Cases, Mends, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<mend_case>& i) { return std::string(i.param.name); });

} // namespace
