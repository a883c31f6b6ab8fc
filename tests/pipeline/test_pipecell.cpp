// The pipeline cells of the global control net: the stage entry element,
// the stage exit cell, the stage input of Rodov cells of stage 2 and later,
// and the walk's case "pp3" with its entry element "pji" inside a loop.
// Elements are written "<tagt>trans <tagp>place io step"; every expectation
// is worked by hand from the cell rules.
#include "engine/core/globals.h"
#include "engine/dcnet/dcnetgen.h"
#include "engine/dcnet/pipecell.h"

#include "common/tstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> render(const passigns* list)
{
	std::vector<std::string> out;
	for (const passigns* e = list; e; e = e->next)
		out.push_back(text_of(e->tagt, '\n') + e->trans + " " + text_of(e->tagp, '\n') +
		              e->place + " " + e->io + " " + std::to_string(e->step));
	return out;
}

class PipeCell : public ::testing::Test {
protected:
	void SetUp() override
	{
		engine_reset();
		PIPEON = 2;
		tagt = "m_\n";
		tagp = "m_\n";
	}
	void TearDown() override { engine_reset(); }

	assign* add(int cnct, int level = 0, int path = 0, int fork = 0, int loop = 0)
	{
		assign_store(&a_start, &a_last);
		a_last->lhs = "y\n";
		a_last->fn = "f\n";
		a_last->cnct = cnct;
		a_last->step = cnct;
		a_last->level = level;
		a_last->path = path;
		a_last->fork = fork;
		a_last->loop = loop;
		return a_last;
	}
};

TEST_F(PipeCell, EntryElementTagsTheTransitionOnly)
{
	assign* r = add(3, 2);
	create_pipe_join_cell1(r, 3, 2, 0, 0, "ppi", 1);
	// Level 2: the level part "_" + (47 + 2) follows the place number.
	EXPECT_EQ(render(dc_start), std::vector<std::string>{"p1dc3 m_o2_1 i 3"});
	EXPECT_EQ(dc_start->cfun, "ppio");
	EXPECT_EQ(dc_start->dc, 'c');
	EXPECT_EQ(text_of(tagt, '\n'), "p1") << "the transition tag stays for the next cell";
	EXPECT_EQ(tagp, "m_\n");
}

TEST_F(PipeCell, EntryElementPathAndForkParts)
{
	assign* r = add(4, 1, 1, 2);
	sameforknoprev = 1;
	create_pipe_join_cell1(r, 4, 3, 1, 2, "pji", 1);
	sameforknoprev = 0;
	create_pipe_join_cell1(r, 4, 3, 1, 2, "pji", 1);
	std::vector<std::string> want = {"p1dc4_1_2 m_o3_2 i 4", "p1dc4_1 m_o3 i 4"};
	EXPECT_EQ(render(dc_start), want);
}

TEST_F(PipeCell, EntryElementWithoutPipeliningKeepsTheTags)
{
	PIPEON = 0;
	assign* r = add(2);
	create_pipe_join_cell1(r, 2, 1, 0, 0, "ppi", 1);
	EXPECT_EQ(render(dc_start), std::vector<std::string>{"m_dc2 m_o1 i 2"});
}

TEST_F(PipeCell, ExitCellAfterStepFive)
{
	assign* r = add(5, 2); // no level part on the exit cell's inputs
	create_dc_pipe_cell(r, 6, 5, 5, 6, 0, 0, 0, 0, "dcp", 0, 0, 2);
	std::vector<std::string> want = {"p2dc6 p2o5 i 6", "p2dc6 p2d5 i 6", "p2dc6 p2c6 o 6",
	                                 "p2dc6 p2o6 o 6"};
	EXPECT_EQ(render(dc_start), want);
	std::vector<std::string> labels;
	for (const passigns* e = dc_start; e; e = e->next)
		labels.push_back(std::string(e->cfun));
	EXPECT_EQ(labels, (std::vector<std::string>{"dcpo", "dcpd", "dcpc", "dcpg"}));
	EXPECT_EQ(text_of(tagt, '\n'), "p2") << "the exit cell does not reset the tags";
	EXPECT_EQ(text_of(tagp, '\n'), "p2");
}

// Task 1's list ends at cnct 3; the main module called it at cnct 5.  The
// exit cell has no task input (it once read t_o3 first): a call waits for
// its task's end in the data net.
TEST_F(PipeCell, ExitCellHasNoTaskInput)
{
	assign_store(&at_start, &at_last);
	at_last->cnct = 3;
	taska_store(&tkla_start, &tkla_last);
	tkla_last->taskno = 1;
	tkla_last->start = at_start;
	tkla_last->last = at_last;
	nameliststore(&nm_start, &nm_last);
	nm_last->ival1 = 1;
	nm_last->ival2 = 5;
	assign* r = add(5);
	create_dc_pipe_cell(r, 6, 5, 5, 6, 0, 0, 0, 0, "dcp", 0, 0, 1);
	std::vector<std::string> want = {"p1dc6 p1o5 i 6", "p1dc6 p1d5 i 6", "p1dc6 p1c6 o 6", "p1dc6 p1o6 o 6"};
	EXPECT_EQ(render(dc_start), want);
	EXPECT_EQ(dc_start->taskno, 0);
}

TEST_F(PipeCell, ExitCellPathPartOfTheOOutput)
{
	add(1);
	assign* r = add(3, 1, 1);
	add(4); // a_start spans four steps, not two
	pathend = 0;
	create_dc_pipe_cell(r, 4, 3, 3, 4, 0, 0, 1, 0, "dcp", 0, 0, 1);
	pathend = 1;
	create_dc_pipe_cell(r, 4, 3, 3, 4, 0, 0, 1, 0, "dcp", 0, 0, 1);
	std::vector<std::string> want = {
		"p1dc4_1 p1o3 i 4", "p1dc4_1 p1d3 i 4", "p1dc4_1 p1c4_1 o 4", "p1dc4_1 p1o4_1 o 4",
		// the branch has ended: no path part on the o-output
		"p1dc4_1 p1o3 i 4", "p1dc4_1 p1d3 i 4", "p1dc4_1 p1c4_1 o 4", "p1dc4_1 p1o4 o 4"};
	EXPECT_EQ(render(dc_start), want);
}

TEST_F(PipeCell, ExitCellOfALaterForkBranchOnlyAddsOutputsAndEndsTheBranch)
{
	assign* r = add(3, 0, 0, 2); // last record, fork 2: ends a fork branch
	sameforknoprev = 0;
	create_dc_pipe_cell(r, 4, 3, 3, 4, 0, 0, 0, 2, "dcp", 0, 0, 1);
	std::vector<std::string> want = {"p1dc4 p1c4_2 o 4", "p1dc4 p1o4_2 o 4"};
	EXPECT_EQ(render(dc_start), want);
	EXPECT_EQ(forkend, 1);
	ASSERT_NE(jn_start, nullptr);
	EXPECT_EQ(jn_start->name, "o4_2");
	EXPECT_EQ(jn_start->ival1, 4);
}

TEST_F(PipeCell, StageInputOfStageTwoAndLater)
{
	dc_stage_input("dc3", 3, 0, 0, "nl3", 1); // stage 1: none
	tagt = tagp = "p3";
	dc_stage_input("dc5_1_2", 5, 1, 2, "nl3", 3);
	PIPEON = 0;
	dc_stage_input("dc6", 6, 0, 0, "nl3", 3); // pipelining off: none
	EXPECT_EQ(render(dc_start), std::vector<std::string>{"p3dc5_1_2 p2pv2_1_2 i 5"});
	EXPECT_EQ(dc_start->cfun, "nl3c");
}

// A stage inside a loop: the walk's case "pp3" builds the entry element
// "pji" (o-input c - 1) and then the cell with o- and d-inputs numbered by
// the part's largest cnct, and no exit cell.
TEST_F(PipeCell, LoopStageGetsTheEntryElementPji)
{
	add(3, 0, 0, 0, 1);
	p_start = a_start;
	p_last = a_last;
	pipestart = 1;
	pipefirst = 1;
	create_dc_net(p_start, 1);
	std::vector<std::string> want = {"p1dc3 m_o2 i 3", "p1dc3 p1o3 i 3", "p1dc3 p1d3 i 3",
	                                 "p1dc3 p1c3 o 3", "p1dc3 p1o3 o 3"};
	EXPECT_EQ(render(dc_start), want);
	EXPECT_EQ(dc_start->cfun, "pjio");
	EXPECT_EQ(dc_start->next->cfun, "pp3o");
	EXPECT_EQ(pipestart, 0);
	EXPECT_EQ(pipefirst, 0);
	EXPECT_EQ(tagt, "m_\n") << "the Rodov cell resets the tags";
}

} // namespace
