// The drawing information: cells condensed from hand-made global control
// nets and the dr files written from them.  Every expected line is worked by
// hand from the dr layout: name padded to 13 by its counted width, numbers
// followed by 12 spaces (11 above 9), the last number by 13 (12 above 9).
#include "engine/core/globals.h"
#include "engine/output/draw1.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

const std::string header =
	"//dc draw\n"
	"trans        step         nocells      noinputs     nooutputs\n";

// Appends an element to the list given by head and tail.
void el(passigns** head, passigns** tail, const char* tag, const char* trans,
        const char* place, char io, int step)
{
	passign_store(head, tail);
	(*tail)->set_tagt(tag);
	(*tail)->set_tagp(tag);
	(*tail)->trans = trans;
	(*tail)->place = place;
	(*tail)->io = io;
	(*tail)->dc = 'c';
	(*tail)->step = step;
}

// Runs the test body inside a scratch directory.
class Draw : public ::testing::Test {
protected:
	void SetUp() override
	{
		engine_reset();
		old = getcwd(nullptr, 0);
		ASSERT_EQ(chdir(w.path().c_str()), 0);
	}
	void TearDown() override
	{
		if (old) {
			EXPECT_EQ(chdir(old), 0);
			free(old);
		}
		engine_reset();
	}
	workdir w;
	char* old = nullptr;
	passigns* h = nullptr;
	passigns* t = nullptr;
};

// The worked line: a main-module cell dc1 at step 1, alone in its step, with
// two inputs and one output.
TEST_F(Draw, WorkedLine)
{
	el(&h, &t, "m_\n", "dc1", "o3", 'i', 1);
	el(&h, &t, "m_\n", "dc1", "d3", 'i', 0);
	el(&h, &t, "m_\n", "dc1", "c1", 'o', 1);
	gen_draw_info(h, 0);
	print_dr(dr_start, 0);
	EXPECT_EQ(w.read("dr"), header +
		"m_dc1        1            1            2            1             \n");
}

// An empty net: the title and the header only.
TEST_F(Draw, EmptyNet)
{
	gen_draw_info(nullptr, 0);
	EXPECT_EQ(dr_start, nullptr);
	print_dr(dr_start, 0);
	EXPECT_EQ(w.read("dr"), header);
}

// Cell counts: dc2 and dc6 share step 2 (nocells 2 each); dc1, whose
// records are split by dc2's, keeps only the counts of its first run (its
// later record is ignored); dc12 at step 12 takes 11 spaces after its step.
TEST_F(Draw, CellCountsAndSplitTransitions)
{
	el(&h, &t, "m_\n", "dc1", "o6", 'i', 1);
	el(&h, &t, "m_\n", "dc1", "d6", 'i', 1);
	el(&h, &t, "m_\n", "dc1", "c1", 'o', 1);
	el(&h, &t, "m_\n", "dc2", "o1", 'i', 2);
	el(&h, &t, "m_\n", "dc2", "d1", 'i', 2);
	el(&h, &t, "m_\n", "dc2", "c2", 'o', 2);
	el(&h, &t, "m_\n", "dc2", "o2", 'o', 2);
	el(&h, &t, "m_\n", "dc1", "o1", 'o', 1);    // split from dc1's run
	el(&h, &t, "m_\n", "dc12", "o11", 'i', 12);
	el(&h, &t, "m_\n", "dc12", "c12", 'o', 12);
	el(&h, &t, "m_\n", "dc6", "o2", 'i', 2);
	el(&h, &t, "m_\n", "dc6", "cb1", 'i', 6);
	el(&h, &t, "m_\n", "dc6", "d6", 'o', 6);
	el(&h, &t, "m_\n", "dc6", "o6", 'o', 6);
	gen_draw_info(h, 0);
	print_dr(dr_start, 0);
	EXPECT_EQ(w.read("dr"), header +
		"m_dc1        1            1            2            1             \n"
		"m_dc2        2            2            2            2             \n"
		"m_dc12       12           1            1            1             \n"
		"m_dc6        2            2            2            2             \n");
}

// A cell named dc1 after a cell dc12 counts as added already (prefix test),
// while pipeline cells are always new cells and keep their own tag: p1_dc4
// twice.  A main-module net copies "m_" whatever the elements' tags.
TEST_F(Draw, PrefixQuirkAndPipelineCells)
{
	el(&h, &t, "m_\n", "dc12", "o11", 'i', 12);
	el(&h, &t, "m_\n", "dc1", "o12", 'i', 1);
	el(&h, &t, "m", "dc3", "o2", 'i', 3);
	el(&h, &t, "p1", "dc4", "o3", 'i', 4);
	el(&h, &t, "p1", "dc4", "c4", 'o', 4);
	el(&h, &t, "m_\n", "dc5", "o4", 'i', 5);
	el(&h, &t, "p1", "dc4", "d9", 'i', 4);
	el(&h, &t, "p12", "dc7", "o6", 'i', 7);
	gen_draw_info(h, 0);
	print_dr(dr_start, 0);
	// Stage 12 prints both digits; the name's column stays 13 wide.
	EXPECT_EQ(w.read("dr"), header +
		"m_dc12       12           1            1            0             \n"
		"m_dc3        3            1            1            0             \n"
		"p1_dc4       4            2            1            1             \n"
		"m_dc5        5            1            1            0             \n"
		"p1_dc4       4            2            1            0             \n"
		"p12_dc7      7            1            1            0             \n");
}

// A stage tag without digits prints a blank in their place and counts one
// for it: W = 3 + 1 + 1, 13 - 5.  A long name is followed by one space; a
// task's cell in the main module's dr keeps "m_".
TEST_F(Draw, StageBlankAndLongNames)
{
	el(&h, &t, "p\n", "dc4", "o3", 'i', 4);
	el(&h, &t, "m_\n", "dc1234567890", "o1", 'i', 1);
	el(&h, &t, "t_\n", "dc5", "o5", 'i', 5);
	gen_draw_info(h, 0);
	print_dr(dr_start, 0);
	EXPECT_EQ(w.read("dr"), header +
		"p _dc4        4            1            1            0             \n"
		"m_dc1234567890 1            1            1            0             \n"
		"m_dc5        5            1            1            0             \n");
}

// Task nets: the k-th record of the task net list goes to "dr" + k with the
// cells named t{k}_ (the task ordinal, not the record's taskno).
TEST_F(Draw, TaskFiles)
{
	passigns* h2 = nullptr;
	passigns* t2 = nullptr;
	el(&h, &t, "t_\n", "dc1", "o", 'i', 1);
	el(&h, &t, "t_\n", "dc1", "d", 'i', 1);
	el(&h, &t, "t_\n", "dc1", "c1", 'o', 1);
	el(&h, &t, "t_\n", "dc1", "o1", 'o', 1);
	el(&h2, &t2, "t_\n", "dc3", "o", 'i', 3);
	for (int k = 1; k <= 2; k++) {
		taska_store(&tkldc_start, &tkldc_last);
		tkldc_last->taskno = 7;
		tkldc_last->start = k == 1 ? h : h2;
		tkldc_last->last = k == 1 ? t : t2;
	}
	gen_draw_task(tkldc_start);
	EXPECT_EQ(w.read("dr1"), header +
		"t1_dc1       1            1            2            2             \n");
	EXPECT_EQ(w.read("dr2"), header +
		"t2_dc3       3            1            1            0             \n");
	EXPECT_FALSE(w.exists("dr"));
	EXPECT_FALSE(w.exists("dr7"));
}

// The tenth task's file name ends in the character after '9'.
TEST_F(Draw, TenthTaskFileName)
{
	print_dr(nullptr, 10);
	EXPECT_EQ(w.read("dr:"), header);
	print_dr(nullptr, 4);
	EXPECT_TRUE(w.exists("dr4"));
}

// A dr that cannot be created ends the run with a message naming it.
TEST_F(Draw, DrThatCannotBeCreated)
{
	ASSERT_EQ(mkdir("dr", 0755), 0);
	EXPECT_EXIT(print_dr(nullptr, 0), ::testing::ExitedWithCode(1), "dr");
}

} // namespace
