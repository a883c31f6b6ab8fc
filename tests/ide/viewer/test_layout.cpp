// The diagram's layout as numbers: columns and anchors, place and cell
// boxes with their labels, arrows, arrowheads and the "zzz" trace.
// Expected values are worked out by hand from the layout rules: anchor
// A = (220 + 200 (c - 1), 80 step - 50), box offsets from A, arrow ends
// from A.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ide/viewer/inputd.h"
#include "ide/viewer/layout.h"
#include "viewer_support.h"

namespace {

std::string fmt(double v)
{
	char buf[32];
	std::snprintf(buf, sizeof buf, "%g", v);
	return buf;
}

// "x,y wxh 'text' size" for every box.
std::vector<std::string> boxes(int k)
{
	std::vector<boxspec> b;
	testing::internal::CaptureStdout(); // trace lines of the searches
	layout_boxes(dr_start, dc_start, k, b);
	testing::internal::GetCapturedStdout();
	std::vector<std::string> v;
	for (const boxspec& x : b)
		v.push_back(std::to_string(x.x) + "," + std::to_string(x.y) + " "
		            + std::to_string(x.w) + "x" + std::to_string(x.h) + " '" + x.text
		            + "' " + std::to_string(x.size));
	return v;
}

// "x1,y1>x2,y2" for every arrow; the trace written in zzz.
std::vector<std::string> arrows(std::string* zzz = nullptr)
{
	char* buf = nullptr;
	size_t len = 0;
	std::FILE* trace = open_memstream(&buf, &len);
	std::vector<arrowspec> a;
	testing::internal::CaptureStdout();
	layout_arrows(dr_start, dc_start, a, trace);
	testing::internal::GetCapturedStdout();
	std::fclose(trace);
	if (zzz)
		*zzz = std::string(buf, len);
	free(buf);
	std::vector<std::string> v;
	for (const arrowspec& x : a)
		v.push_back(fmt(x.x1) + "," + fmt(x.y1) + ">" + fmt(x.x2) + "," + fmt(x.y2));
	return v;
}

// The four arcs of an ordinary Rodov cell: global and done input, global
// and start output.
void cell_arcs(std::vector<arc_row>& arcs, const std::string& cell, const std::string& in,
               const std::string& out)
{
	arcs.push_back({cell, "m_o" + in, 'i', 'G'});
	arcs.push_back({cell, "m_d" + in, 'i', 'L'});
	arcs.push_back({cell, "m_o" + out, 'o', 'G'});
	arcs.push_back({cell, "m_c" + out, 'o', 'L'});
}

class Layout : public testing::Test {};

} // namespace

// A chain of cells at steps 1, 2, 3, each alone in its step, is one column
// at x 220.  Inputs lose their tag and 2 of their length value, outputs
// lose the tag and keep the length (so 'o1' from 'm_o1' is sized 13).
TEST_F(Layout, ChainOfSingleCellsIsOneColumn)
{
	std::vector<arc_row> arcs;
	cell_arcs(arcs, "m_dc1", "3", "1");
	cell_arcs(arcs, "m_dc2", "1", "2");
	cell_arcs(arcs, "m_dc3", "2", "3");
	set_net({{"m_dc1", 1, 1, 2, 2}, {"m_dc2", 2, 1, 2, 2}, {"m_dc3", 3, 1, 2, 2}}, arcs);
	std::vector<std::string> want = {
		// A = (220, 30)
		"202,31 36x18 'o3' 0", "270,72 36x18 'd3' 0", "134,72 36x18 'o1' 13",
		"202,111 36x18 'c1' 13", "190,72 60x18 'm_dc1' 0",
		// A = (220, 110)
		"202,111 36x18 'o1' 0", "270,152 36x18 'd1' 0", "134,152 36x18 'o2' 13",
		"202,191 36x18 'c2' 13", "190,152 60x18 'm_dc2' 0",
		// A = (220, 190)
		"202,191 36x18 'o2' 0", "270,232 36x18 'd2' 0", "134,232 36x18 'o3' 13",
		"202,271 36x18 'c3' 13", "190,232 60x18 'm_dc3' 0"};
	EXPECT_EQ(boxes(0), want);
	std::string zzz;
	std::vector<std::string> wanta = {
		"220,48>220,71", "270,81>250,81", "190,81>170,81", "220,88>220,110",
		"220,128>220,151", "270,161>250,161", "190,161>170,161", "220,168>220,190",
		"220,208>220,231", "270,241>250,241", "190,241>170,241", "220,248>220,270"};
	EXPECT_EQ(arrows(&zzz), wanta);
	EXPECT_EQ(zzz, "");
}

// Two cells of step 2 stand at A = (220, 110) and (420, 110).  The second
// has no first-input box; its first input arrow comes from (236, 122) when
// its producer stands in column 1, from its own box place when not.
TEST_F(Layout, CellsOfOneStepSideBySide)
{
	std::vector<arc_row> arcs;
	cell_arcs(arcs, "m_dc1", "4", "1");
	cell_arcs(arcs, "m_dc2", "1", "2");
	cell_arcs(arcs, "m_dc3", "1", "3");
	cell_arcs(arcs, "m_dc4", "2", "4");
	cell_arcs(arcs, "m_dc5", "3", "5");
	set_net({{"m_dc1", 1, 1, 2, 2},
	         {"m_dc2", 2, 2, 2, 2},
	         {"m_dc3", 2, 2, 2, 2},
	         {"m_dc4", 3, 2, 2, 2},
	         {"m_dc5", 3, 2, 2, 2}},
	        arcs);
	EXPECT_EQ(searchxpos(dr_start, dr_start->next->next), 2);
	EXPECT_EQ(cell_column(dr_start, dr_start->next->next), 2);
	EXPECT_EQ(check_inputdc(dr_start, dc_start, dr_start->next->next), 1);

	std::vector<std::string> b = boxes(0);
	ASSERT_EQ(b.size(), 23u);
	std::vector<std::string> dc3(b.begin() + 10, b.begin() + 14);
	std::vector<std::string> want = {"470,152 36x18 'd1' 0", "334,152 36x18 'o3' 13",
	                                 "402,191 36x18 'c3' 13", "390,152 60x18 'm_dc3' 0"};
	EXPECT_EQ(dc3, want);
	EXPECT_EQ(b[5], "202,111 36x18 'o1' 0"); // m_dc2 in column 1 keeps its box
	EXPECT_EQ(b[22], "390,232 60x18 'm_dc5' 0");

	std::string zzz;
	std::vector<std::string> a = arrows(&zzz);
	ASSERT_EQ(a.size(), 20u);
	EXPECT_EQ(a[4], "220,128>220,151");  // m_dc2, column 1
	EXPECT_EQ(a[8], "236,122>420,151");  // m_dc3, producer m_dc1 in column 1
	EXPECT_EQ(a[9], "470,161>450,161");
	EXPECT_EQ(a[16], "420,208>420,231"); // m_dc5, producer m_dc3 in column 2
	EXPECT_EQ(zzz,
	          "dr->trans=m_dc2 pos=1 chkin=1 !chkfrk=1\n"
	          "dr->trans=m_dc3 pos=2 chkin=1 !chkfrk=1\n"
	          "dr->trans=m_dc4 pos=1 chkin=1 !chkfrk=1\n"
	          "dr->trans=m_dc5 pos=2 chkin=2 !chkfrk=1\n");
}

// A cell in column 1 whose global input place is of a later fork branch
// ('m_o1_2': the character after the second '_' is above '1') has its
// first input box at A + (180, 1) and its arrow from A + (200, 18).  The
// fork cell itself has four outputs in the fork layout.
TEST_F(Layout, LaterForkBranch)
{
	set_net({{"m_dc1", 1, 1, 2, 4}, {"m_dc2", 2, 2, 2, 1}, {"m_dc3", 2, 2, 2, 1}},
	        {{"m_dc1", "m_o9", 'i', 'G'},
	         {"m_dc1", "m_d9", 'i', 'L'},
	         {"m_dc1", "m_o1_1", 'o', 'G'},
	         {"m_dc1", "m_c1", 'o', 'L'},
	         {"m_dc1", "m_o1_2", 'o', 'G'},
	         {"m_dc1", "m_c1_2", 'o', 'L'},
	         {"m_dc2", "m_o1_2", 'i', 'G'},
	         {"m_dc2", "m_d1", 'i', 'L'},
	         {"m_dc2", "m_o2", 'o', 'G'},
	         {"m_dc3", "m_o1_1", 'i', 'G'},
	         {"m_dc3", "m_d1", 'i', 'L'},
	         {"m_dc3", "m_o3", 'o', 'G'}});
	EXPECT_EQ(check_frk(dc_start, dr_start->next), 1);
	EXPECT_EQ(check_frk(dc_start, dr_start->next->next), 0);
	EXPECT_EQ(check_frk(dc_start, dr_start), 0);

	std::vector<std::string> b = boxes(0);
	std::vector<std::string> want = {
		"202,31 36x18 'o9' 0", "270,72 36x18 'd9' 0",
		"134,60 36x18 'o1_1' 11", "134,84 36x18 'c1' 13",
		"202,111 36x18 'm_o1_2' 11", "400,111 36x18 'c1_2' 11",
		"190,72 60x18 'm_dc1' 0",
		"400,111 36x18 'o1_2' 13", "270,152 36x18 'd1' 0", "134,152 36x18 'o2' 13",
		"190,152 60x18 'm_dc2' 0",
		"470,152 36x18 'd1' 0", "334,152 36x18 'o3' 13", "390,152 60x18 'm_dc3' 0"};
	EXPECT_EQ(b, want);

	std::string zzz;
	std::vector<std::string> a = arrows(&zzz);
	std::vector<std::string> wanta = {
		"220,48>220,71", "270,81>250,81",
		"190,76>170,68", "190,84>170,92", "220,88>220,110", "220,88>405,112",
		"420,128>220,151", "270,161>250,161", "190,161>170,161",
		"236,122>420,151", "470,161>450,161", "390,161>370,161"};
	EXPECT_EQ(a, wanta);
	EXPECT_EQ(zzz,
	          "dr->trans=m_dc2 pos=1 chkin=1 !chkfrk=0\n"
	          "dr->trans=m_dc3 pos=2 chkin=1 !chkfrk=1\n");
}

// A pipeline cell stands in the column of its stage digit whatever the
// number of cells in its step, and is never traced in zzz.  Its fourth
// output goes to A + (30, 81).
TEST_F(Layout, PipelineCellInItsStageColumn)
{
	for (int nocells : {1, 3}) {
		set_net({{"p2_dc5", 1, nocells, 1, 4}},
		        {{"p2_dc5", "p2_o4", 'i', 'G'},
		         {"p2_dc5", "p2_o5", 'o', 'G'},
		         {"p2_dc5", "p2_c5", 'o', 'L'},
		         {"p2_dc5", "p2_o6", 'o', 'G'},
		         {"p2_dc5", "p2_o7", 'o', 'G'}});
		EXPECT_EQ(cell_column(dr_start, dr_start), 2) << nocells;
		std::vector<std::string> want = {
			"402,31 36x18 'o4' 0",
			"334,60 36x18 'o5' 12", "334,84 36x18 'c5' 12",
			"402,111 36x18 'p2_o6' 12", "450,111 36x18 'o7' 12",
			"390,72 60x18 'p2_dc5' 0"};
		EXPECT_EQ(boxes(0), want) << nocells;
		std::string zzz;
		std::vector<std::string> wanta = {
			"420,48>420,71",
			"390,76>370,68", "390,84>370,92", "420,88>420,110", "432,88>464,111"};
		EXPECT_EQ(arrows(&zzz), wanta) << nocells;
		EXPECT_EQ(zzz, "") << nocells;
	}
	set_net({{"p1_dc4", 3, 2, 2, 1}, {"m_dc6", 3, 2, 2, 1}}, {});
	EXPECT_EQ(cell_column(dr_start, dr_start), 1);
	EXPECT_EQ(cell_column(dr_start, dr_start->next), 2);
}

// The engine tags a tenth stage "p10" ("p10_dc10"): the column is the
// stage number, 10, so A = (220 + 200 * 9, 80 * 10 - 50) = (2020, 750) and
// the cell box stands at A + (-30, 42) = (1990, 792); its label of eight
// characters is drawn at size 12.  A twelfth stage
// stands in column 12.  Files of an engine that wrote the stage as the
// character 48 + k ("p:dc10") give that character's value, 10, as well.
TEST_F(Layout, TenthStageCellInColumnTen)
{
	set_net({{"p10_dc10", 10, 1, 0, 0}}, {});
	EXPECT_EQ(cell_column(dr_start, dr_start), 10);
	std::vector<std::string> want = {"1990,792 60x18 'p10_dc10' 12"};
	EXPECT_EQ(boxes(0), want);
	set_net({{"p12_dc3", 3, 1, 0, 0}, {"p:dc10", 10, 1, 0, 0}}, {});
	EXPECT_EQ(cell_column(dr_start, dr_start), 12);
	EXPECT_EQ(cell_column(dr_start, dr_start->next), 10);
}

// A cell with five outputs gets boxes and arrows for the first four only.
TEST_F(Layout, FiveOutputsDrawFour)
{
	set_net({{"m_dc1", 1, 1, 2, 5}},
	        {{"m_dc1", "m_o9", 'i', 'G'},
	         {"m_dc1", "m_d9", 'i', 'L'},
	         {"m_dc1", "m_o1", 'o', 'G'},
	         {"m_dc1", "m_c1", 'o', 'L'},
	         {"m_dc1", "m_o2", 'o', 'G'},
	         {"m_dc1", "m_o3", 'o', 'G'},
	         {"m_dc1", "m_o4", 'o', 'G'}});
	std::vector<std::string> want = {
		"202,31 36x18 'o9' 0", "270,72 36x18 'd9' 0",
		"134,60 36x18 'o1' 13", "134,84 36x18 'c1' 13",
		"202,111 36x18 'm_o2' 13", "400,111 36x18 'o3' 13",
		"190,72 60x18 'm_dc1' 0"};
	EXPECT_EQ(boxes(0), want);
	std::vector<std::string> wanta = {
		"220,48>220,71", "270,81>250,81",
		"190,76>170,68", "190,84>170,92", "220,88>220,110", "220,88>405,112"};
	EXPECT_EQ(arrows(), wanta);
}

// Place labels: 'm_o3' shows as 'o3'; a third input keeps its tag unless
// its third or fourth character is 'd' ('m_cb2' stays, 'm_d4' and 't1_d4'
// become 'd4'); a fourth input has no box.
TEST_F(Layout, PlaceLabels)
{
	struct label_case {
		const char* third;
		const char* shown;
		int size;
	};
	std::vector<label_case> cases = {
		{"m_cb2", "m_cb2", 12}, {"m_d4", "d4", 0}, {"t1_d4", "d4", 0}, {"m_ob12", "m_ob12", 11}};
	for (const label_case& c : cases) {
		set_net({{"m_dc2", 1, 1, 4, 1}},
		        {{"m_dc2", "m_o3", 'i', 'G'},
		         {"m_dc2", "m_d3", 'i', 'L'},
		         {"m_dc2", c.third, 'i', 'L'},
		         {"m_dc2", "m_ca7", 'i', 'L'},
		         {"m_dc2", "m_o2", 'o', 'G'}});
		std::vector<std::string> want = {
			"202,31 36x18 'o3' 0", "270,72 36x18 'd3' 0",
			"249,31 36x18 '" + std::string(c.shown) + "' " + std::to_string(c.size),
			"134,72 36x18 'o2' 13", "190,72 60x18 'm_dc2' 0"};
		EXPECT_EQ(boxes(0), want) << c.third;
		std::vector<std::string> wanta = {"220,48>220,71", "270,81>250,81", "265,48>235,71",
		                                  "190,81>170,81"};
		EXPECT_EQ(arrows(), wanta) << c.third;
	}
}

// In a task's diagram the first cell keeps the tags of all its inputs and
// the last cell the tag of its second output.
TEST_F(Layout, TaskDiagramKeepsSomeTags)
{
	set_net({{"t1_dc1", 1, 1, 2, 2}, {"t1_dc2", 2, 1, 2, 2}},
	        {{"t1_dc1", "t1_o2", 'i', 'G'},
	         {"t1_dc1", "t1_d2", 'i', 'L'},
	         {"t1_dc1", "t1_o1", 'o', 'G'},
	         {"t1_dc1", "t1_c1", 'o', 'L'},
	         {"t1_dc2", "t1_o1", 'i', 'G'},
	         {"t1_dc2", "t1_d1", 'i', 'L'},
	         {"t1_dc2", "t1_o2", 'o', 'G'},
	         {"t1_dc2", "t1_c2", 'o', 'L'}});
	std::vector<std::string> task = {
		"202,31 36x18 't1_o2' 12", "270,72 36x18 't1_d2' 12", "134,72 36x18 'o1' 12",
		"202,111 36x18 'c1' 12", "190,72 60x18 't1_dc1' 0",
		"202,111 36x18 'o1' 0", "270,152 36x18 'd1' 0", "134,152 36x18 'o2' 12",
		"202,191 36x18 't1_c2' 12", "190,152 60x18 't1_dc2' 0"};
	EXPECT_EQ(boxes(1), task);
	std::vector<std::string> main = {
		"202,31 36x18 'o2' 0", "270,72 36x18 'd2' 0", "134,72 36x18 'o1' 12",
		"202,111 36x18 'c1' 12", "190,72 60x18 't1_dc1' 0",
		"202,111 36x18 'o1' 0", "270,152 36x18 'd1' 0", "134,152 36x18 'o2' 12",
		"202,191 36x18 'c2' 12", "190,152 60x18 't1_dc2' 0"};
	EXPECT_EQ(boxes(0), main);
}

// When the very first place search finds nothing the box is empty; later a
// search that finds nothing shows the previous place again, under the rule
// of its own box.
TEST_F(Layout, SearchesThatFindNothing)
{
	set_net({{"m_dc1", 1, 1, 2, 1}}, {});
	std::vector<std::string> none = {"202,31 36x18 '' 0", "270,72 36x18 '' 0",
	                                 "134,72 36x18 '' 0", "190,72 60x18 'm_dc1' 0"};
	EXPECT_EQ(boxes(0), none);

	set_net({{"m_dc9", 1, 1, 1, 0}, {"m_dc1", 2, 1, 1, 0}}, {{"m_dc1", "m_o3", 'i', 'G'}});
	std::vector<std::string> first = {"202,31 36x18 '' 0", "190,72 60x18 'm_dc9' 0",
	                                  "202,111 36x18 'o3' 0", "190,152 60x18 'm_dc1' 0"};
	EXPECT_EQ(boxes(0), first);

	set_net({{"m_dc1", 1, 1, 3, 3}}, {{"m_dc1", "m_o3", 'i', 'G'}, {"m_dc1", "m_o1", 'o', 'G'}});
	std::vector<std::string> reused = {
		"202,31 36x18 'o3' 0", "270,72 36x18 'o3' 0", "249,31 36x18 'm_o3' 13",
		"134,72 36x18 'o1' 13", "202,111 36x18 'o1' 13", "155,111 36x18 'm_o1' 13",
		"190,72 60x18 'm_dc1' 0"};
	EXPECT_EQ(boxes(0), reused);
}

// A shared cell without a global input place, or whose place has no '_',
// is not in a later fork branch and is its own producer.
TEST_F(Layout, CellWithoutUsableGlobalInput)
{
	set_net({{"m_dc2", 2, 2, 2, 1}, {"m_dc3", 2, 2, 2, 1}},
	        {{"m_dc2", "o1", 'o', 'G'}, {"m_dc3", "o1", 'i', 'G'}, {"m_dc3", "o1_5", 'i', 'G'}});
	std::string zzz;
	std::vector<std::string> a = arrows(&zzz);
	EXPECT_EQ(zzz,
	          "dr->trans=m_dc2 pos=1 chkin=1 !chkfrk=1\n"
	          "dr->trans=m_dc3 pos=2 chkin=2 !chkfrk=1\n");
	EXPECT_EQ(a[3], "420,128>420,151");
}

// The place searches: the first from the head with the cell's name as a
// prefix of the transition, the next ones after the current record with
// the transition as a prefix of the name.
TEST_F(Layout, PlaceSearches)
{
	set_net({}, {{"m_dc12", "A", 'i', 'G'},
	             {"m_dc1", "B", 'i', 'L'},
	             {"m_dc1", "C", 'o', 'G'},
	             {"m_dc12", "E", 'i', 'L'},
	             {"m_dc1", "D", 'i', 'L'}});
	passigns* a = dc_start;
	passigns* b = a->next;
	passigns* d = b->next->next->next;
	dctmp = nullptr;
	EXPECT_EQ(find_firstdc(dc_start, "m_dc1", 'i'), a);
	EXPECT_EQ(dctmp, a);
	EXPECT_EQ(findnextdc(a, "m_dc1", 'i'), b);
	EXPECT_EQ(findnextdc(b, "m_dc1", 'i'), d);
	EXPECT_EQ(findnextdc(d, "m_dc1", 'i'), d);
	EXPECT_EQ(findnextdc(a, "m_dc1", 'o'), b->next);
	EXPECT_EQ(find_firstdc(dc_start, "m_dc7", 'i'), nullptr);
	EXPECT_EQ(dctmp, a);
	EXPECT_EQ(findnextdc(nullptr, "m_dc1", 'i'), nullptr);
}

TEST(LabelSize, ByLength)
{
	struct size_case {
		int length, cell, place;
	};
	std::vector<size_case> cases = {{-2, 0, 0}, {3, 0, 0},  {4, 0, 13},  {5, 0, 12},
	                                {6, 0, 11}, {7, 13, 10}, {8, 12, 9}, {9, 11, 9},
	                                {10, 10, 9}, {25, 10, 9}};
	for (const size_case& c : cases) {
		EXPECT_EQ(cell_label_size(c.length), c.cell) << c.length;
		EXPECT_EQ(place_label_size(c.length), c.place) << c.length;
	}
}

// The arrowhead's tip is the end point; its base lies 4 back along the
// line and is 4 wide.  A vertical line gets (x2 - 2, y2 - 4), (x2 + 2, y2 - 4).
TEST(Arrowhead, Corners)
{
	struct head_case {
		double x1, y1, x2, y2;
		double cx1, cy1, cx2, cy2;
	};
	std::vector<head_case> cases = {
		{220, 48, 220, 71, 218, 67, 222, 67},
		// theta = atan(4 / 3): cos 0.6, sin 0.8; base centre (0.6, 0.8)
		{0, 0, 3, 4, 2.2, -0.4, -1.0, 2.0},
		// leftwards (s = -1): base centre (-0.6, 0.8)
		{0, 0, -3, 4, 1.0, 2.0, -2.2, -0.4},
		// horizontal leftwards: base centre (174, 81)
		{190, 81, 170, 81, 174, 83, 174, 79},
	};
	for (const head_case& c : cases) {
		arrowhead h = arrowhead_of(c.x1, c.y1, c.x2, c.y2);
		EXPECT_DOUBLE_EQ(h.x[0], c.x2);
		EXPECT_DOUBLE_EQ(h.y[0], c.y2);
		EXPECT_NEAR(h.x[1], c.cx1, 1e-9) << c.x2 << "," << c.y2;
		EXPECT_NEAR(h.y[1], c.cy1, 1e-9) << c.x2 << "," << c.y2;
		EXPECT_NEAR(h.x[2], c.cx2, 1e-9) << c.x2 << "," << c.y2;
		EXPECT_NEAR(h.y[2], c.cy2, 1e-9) << c.x2 << "," << c.y2;
	}
}

// Huge step numbers or stage digits cannot overflow the coordinates.
TEST(Anchor, HeldWithinRange)
{
	EXPECT_EQ(anchor_x(1), 220);
	EXPECT_EQ(anchor_x(3), 620);
	EXPECT_EQ(anchor_y(1), 30);
	EXPECT_EQ(anchor_y(0), -50);
	EXPECT_EQ(anchor_y(2147483647), 1000000000);
	EXPECT_EQ(anchor_x(-2147483647 - 1), -1000000000);
}
