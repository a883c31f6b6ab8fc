// Conditional preprocessing: the if lists and their three operations, and
// the check that the input is a design dump at all.
#include "reader_test.h"

#include <string>
#include <vector>

namespace {

using Preprocess = ReaderTest;

std::vector<std::vector<int>> entries(const addlist* list)
{
	std::vector<std::vector<int>> out;
	for (; list; list = list->next)
		out.push_back({list->ival1, list->ival2, list->ival3});
	return out;
}

int run_preprocessif(const std::string& text)
{
	scratch_file file(text);
	const char* argv[] = {"druv", file.path().c_str()};
	return preprocessif(2, argv);
}

// Only the ifs after the "#endscope" that is directly followed by "#always"
// are counted: the if of the task body is not in the module's list.  An
// "#else" goes to the if it stands in, the innermost one still open: after
// "#if #if #endif" that is the outer one (it once went to the closed inner
// if, the last entry without else).
TEST_F(Preprocess, ModuleListCountsOnlyTheMainBehaviour)
{
	ASSERT_EQ(run_preprocessif("#module top\n#endscope\n"
	                           "#scope top.t task\n#if\n#else\n#endif\nreg top.t.a input\n#endscope\n"
	                           "#always\n"
	                           "#if\nG\n#if\ne\n#endif\n#else\n#endif\n#include\n#else\n#endif\n"),
	          DUMP_READ);
	EXPECT_EQ(entries(if_start), (std::vector<std::vector<int>>{{1, 1, 0}, {0, 2, 0}, {1, 1, 0}}));
	EXPECT_EQ(checkifelse(1), 1);
	EXPECT_EQ(checkifelse(2), 0);
	EXPECT_EQ(checkifelse(3), 1);
	EXPECT_EQ(checkifelse(4), 0);
	EXPECT_EQ(checkifelse(0), 0);
}

// The line after an "#endscope" is looked at once for "#always" and then
// counted like any other line; an "#else" with no open entry does nothing.
TEST_F(Preprocess, ElseWithoutOpenIfAndCountingFromTheAlwaysLine)
{
	ASSERT_EQ(run_preprocessif("#module top\n#endscope\n#always\n#else\n#if\n#else\n#else\n#endif\n"), DUMP_READ);
	EXPECT_EQ(entries(if_start), (std::vector<std::vector<int>>{{1, 1, 0}}));
}

// The task pass starts from the current position, stops at the first
// "#endscope" and empties the previous task's list first.
TEST_F(Preprocess, TaskPassStopsAtEndscope)
{
	addliststore("if", &ift_start, &ift_last);
	scratch_file file("#if\n#if\n#else\n#endif\n#endif\n#if\n#endscope\n#if\n#else\n");
	std::FILE* f = std::fopen(file.path().c_str(), "r");
	ASSERT_NE(f, nullptr);
	preprocessiftk(f);
	std::fclose(f);
	EXPECT_EQ(entries(ift_start), (std::vector<std::vector<int>>{{0, 1, 0}, {1, 2, 0}, {0, 1, 0}}));
	EXPECT_EQ(if_start, nullptr);
}

// setifpath moves every entry of one depth on: an even counter (an if
// opens) to the next odd number above all the list's counters, an odd one
// (its else) to the even number after it; searchifpath reads the last
// entry of a depth whose counter is above 0.
TEST_F(Preprocess, BranchCountersPerDepth)
{
	for (int depth : {1, 2, 1, 2}) {
		addliststore("if", &if_start, &if_last);
		if_last->ival2 = depth;
	}
	EXPECT_EQ(searchifpath(if_start, 1), 0);
	setifpath(if_start, 2); // then-branch: 1, above nothing
	setifpath(if_start, 2); // its else: 2
	setifpath(if_start, 1); // then-branch: 3, above 2
	EXPECT_EQ(entries(if_start), (std::vector<std::vector<int>>{{0, 1, 3}, {0, 2, 2}, {0, 1, 3}, {0, 2, 2}}));
	EXPECT_EQ(searchifpath(if_start, 1), 3);
	EXPECT_EQ(searchifpath(if_start, 2), 2);
	setifpath(if_start, 2); // the next if of depth 2: 5, above 3
	setifpath(if_start, 1); // the else of depth 1: 4
	EXPECT_EQ(entries(if_start), (std::vector<std::vector<int>>{{0, 1, 4}, {0, 2, 5}, {0, 1, 4}, {0, 2, 5}}));
	EXPECT_EQ(searchifpath(if_start, 3), 0);
	if_start->next->ival3 = 5;
	if_last->ival3 = 7;
	EXPECT_EQ(searchifpath(if_start, 2), 7); // the last entry of the depth
	if_last->ival3 = 0;
	EXPECT_EQ(searchifpath(if_start, 2), 5); // ... whose counter is above 0
	EXPECT_EQ(searchifpath(nullptr, 1), 0);
}

// A file without a line beginning "#module" is no design dump; a file that
// cannot be opened, or no file name at all, is told apart from it.
TEST_F(Preprocess, TellsDumpsFromOtherFiles)
{
	struct file_case {
		std::string text;
		int want;
	};
	const file_case cases[] = {
		{"#module top\n#endscope\n", DUMP_READ},
		{"junk\n#module top", DUMP_READ},
		{"#! /usr/bin/vvp\n:ivl_version \"12.0\";\n:module \"top\";\n", DUMP_NOT_A_DUMP},
		{" #module top\n", DUMP_NOT_A_DUMP},
		{"#modul top\n", DUMP_NOT_A_DUMP},
		{"", DUMP_NOT_A_DUMP},
	};
	for (const file_case& c : cases)
		EXPECT_EQ(run_preprocessif(c.text), c.want) << c.text;

	const char* missing[] = {"druv", "/nonexistent/dat"};
	EXPECT_EQ(preprocessif(2, missing), DUMP_CANNOT_OPEN);
	const char* none[] = {"druv"};
	EXPECT_EQ(preprocessif(1, none), DUMP_CANNOT_OPEN);
}

} // namespace
