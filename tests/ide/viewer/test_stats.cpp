// Cell statistics of the diagram's output field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/viewer/inputd.h"
#include "ide/viewer/viewtd.h"
#include "viewer_support.h"

// The worked example: 5 cells, three 1-input cells, one 2-input cell and
// one dummy cell; no fork or join line, singular for counts of 1.
TEST(Statistics, WorkedExample)
{
	set_net({{"m_dc1", 1, 1, 2, 2},
	         {"m_dc2", 2, 1, 2, 2},
	         {"m_dc3", 3, 1, 3, 1},
	         {"m_ddc4", 4, 1, 2, 1},
	         {"m_dc5", 5, 1, 2, 2}},
	        {});
	EXPECT_EQ(dc_statistics(dr_start),
	          " Total Rodov cells (5) :-\n"
	          "      3 1-input cells\n"
	          "      1 2-input cell\n"
	          "      1 dummy cell\n");
}

// Every kind by its rule: fork (more than 3 outputs), join (more than 3
// inputs, dummy or not), dummy ('_' second and 'd' fourth, or 'd' second;
// at most 3 inputs), 1- and 2-input cells (not dummy, at most 3 outputs).
TEST(Statistics, EveryKind)
{
	set_net({{"m_dc1", 1, 1, 2, 4},
	         {"m_dc2", 2, 1, 4, 1},
	         {"m_ddc3", 3, 1, 4, 2},
	         {"m_ddc4", 4, 1, 3, 1},
	         {"ddc7", 5, 1, 2, 1},
	         {"m_dc8", 6, 1, 2, 1},
	         {"m_dc9", 7, 1, 2, 5}},
	        {});
	EXPECT_EQ(countdccells(dr_start), 7);
	EXPECT_EQ(countfrkcells(dr_start), 2);
	EXPECT_EQ(countn1dccells(dr_start), 1);
	EXPECT_EQ(countn2dccells(dr_start), 0);
	EXPECT_EQ(countddccells(dr_start), 2);
	EXPECT_EQ(countddjoincells(dr_start), 2);
	EXPECT_EQ(dc_statistics(dr_start),
	          " Total Rodov cells (7) :-\n"
	          "      2 fork cells\n"
	          "      1 1-input cell\n"
	          "      2 dummy cells\n"
	          "      2 join cells\n");
}

// 12 dummy cells are '12 dummy cells'; the 1-input line is always there.
// 't1_ddc3' is no dummy cell (its second character is '1').  An empty net
// counts nothing.
TEST(Statistics, DummyCellsAndTaskNames)
{
	std::vector<cell_row> cells;
	for (int i = 1; i <= 12; i++)
		cells.push_back({"m_ddc" + std::to_string(i), i, 1, 2, 1});
	set_net(cells, {});
	EXPECT_EQ(dc_statistics(dr_start),
	          " Total Rodov cells (12) :-\n"
	          "      0 1-input cells\n"
	          "      12 dummy cells\n");

	set_net({{"t1_ddc3", 1, 1, 2, 1}, {"t1_ddc4", 2, 1, 3, 1}, {"t1_dc5", 3, 1, 1, 1}}, {});
	EXPECT_EQ(dc_statistics(dr_start),
	          " Total Rodov cells (3) :-\n"
	          "      1 1-input cell\n"
	          "      1 2-input cell\n");

	set_net({}, {});
	EXPECT_EQ(dc_statistics(dr_start),
	          " Total Rodov cells (0) :-\n"
	          "      0 1-input cells\n");
}
