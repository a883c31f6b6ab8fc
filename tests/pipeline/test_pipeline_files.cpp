// Pipelined main modules (-P) through the druv program: outdn, outdc, outlc
// and dr compared byte for byte.  Each fixture folder holds the dump dat and
// the four expected files, worked by hand: the records the reader makes, the
// schedule, the transition names, the parts (part 0: every record that is
// not a call of a -P function; stage k: every call of the k-th distinct
// pipelined function in order of first call), then per part the local
// control net, the Rodov cells with the stage entry element, the stage
// input pv and the stage exit cell, the data net with the stage rule and the
// pipeline register arcs, and last the column rules of the files (a "p1"
// tag makes a name column one character wider, the tag "m" that the
// pipelined builders leave prints as "m_" with one more space).
#include "tests/support/fixture_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct pipecase {
	const char* folder;
	std::vector<std::string> args;
	const char* what;
};

const pipecase cases[] = {
	{"unused", {"-P", "h"},
	 "no record calls h: part 0 holds the whole module and no element has a "
	 "p tag; the local control net keeps m_, the first cell dc1 and the "
	 "whole data net carry the tag m (m_ and one more space)"},
	{"two_stages", {"-P", "f", "g"},
	 "calls g, f, g: stage 1 = both calls of g (shared unit, register arcs "
	 "p2cn1/p2rg1 after every output transition, no register arc in part 0), "
	 "stage 2 = the single call of f (own unit, no register arcs); the "
	 "entry element ppi p1_dc2 reads m_o1, the first stage cell waits for "
	 "o4/d4 (largest cnct of its part), the exit cells p1_dc5 and p2_dc4, "
	 "the stage-2 cell reads p1_pv1"},
	{"stage_rule", {"-P", "f", "g"},
	 "part 0 empty: the first stage starts with fi2 and gets no entry "
	 "element; stage 2 spans two steps, so its first cell waits for o5/d5; "
	 "its unit g reads the stage-1 target a from p1_a (no multiplexer on "
	 "operand 1) while the multiplexed operand d keeps p2; stage-2 outputs "
	 "write c2out (p2cni); dr merges the exit cell p1_dc3 with the next "
	 "record p2_dc3 of the same transition name"},
	{"prefix", {"-P", "f"},
	 "-P f also pipelines fx: stage 1 = fx (first call), stage 2 = f; part "
	 "0 ends at step 4 and the stage of f at step 5, whose exit cell is "
	 "p2_dc6 with inputs o5 and d5"},
	{"fork_reorder", {"-P", "g"},
	 "the copy w = b takes step 1 and the fork after it step 2 (a fork "
	 "starts one step after the statements before it; once its branches "
	 "stood in step 1 beside w): part 0 (w; a and y in fork branches 1 and "
	 "3) spans two steps, so its first cell dc1 reads od2/dd2; a step group "
	 "is the run of records of one step, path and fork branch, so a and y "
	 "get groups c2_1 and c2_3 of one slot each, and each reports alone to "
	 "its group's done place (d2_1, d2_3); stage 1 is g in fork branch 2 of "
	 "step 2 (p1_c2_2).  The fork region's join cell ddc2_1 reads only "
	 "branch 1 and splits the stage's lines of dc2 in two (dr counts two "
	 "cells): with -P the parts split the fork region, which the join does "
	 "not follow yet (-P nets are not sound yet, see the corpus table)"},
	{"select_pv", {"-P", "g", "f"},
	 "two calls of g write y (one writer name ya, two writers): the local "
	 "control net of stage 1 selects through v1; the first output "
	 "transition ya writes the select place v1 and the stage-1 place pv1 "
	 "(p2v1) that the stage-2 cell reads; the second call builds no output "
	 "transition of its own"},
};

TEST(PipelineFiles, NetFilesAndDrByteForByte)
{
	for (const pipecase& c : cases) {
		SCOPED_TRACE(c.folder);
		SCOPED_TRACE(c.what);
		expect_druv_writes(std::string(FIXTURES_DIR) + "/" + c.folder, c.args,
		                   {"outdn", "outdc", "outlc", "dr"});
	}
}

// The same dump without -P: no stage, the tags stay m_ everywhere, so the
// only difference to -P h is the width of the m-tagged names.
TEST(PipelineFiles, UnusedNameDiffersFromPlainRunOnlyByTagWidth)
{
	std::string dir = std::string(FIXTURES_DIR) + "/unused";
	workdir w;
	w.write("dat", read_file(dir + "/dat"));
	run_result r = w.druv({"dat"});
	ASSERT_EQ(r.status, 0) << r.err;
	std::string plain = w.read("outdn");
	std::string piped = read_file(dir + "/outdn");
	ASSERT_NE(plain, piped);
	// "m_aa " + 9 spaces against "m_aa" + 10 spaces: removing one space after
	// every m-tagged name of the pipelined file gives the plain file.
	std::string squeezed;
	for (size_t i = 0; i < piped.size(); i++) {
		squeezed += piped[i];
		if (piped.compare(i, 2, "m_") == 0 && (i == 0 || piped[i - 1] == ' ' || piped[i - 1] == '\n')) {
			size_t end = piped.find(' ', i);
			squeezed += piped.substr(i + 1, end - i - 1);
			i = end; // skip the extra space
		}
	}
	EXPECT_EQ(squeezed, plain);
}

} // namespace
