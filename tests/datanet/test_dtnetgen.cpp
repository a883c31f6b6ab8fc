// The walk of create_data_net: dispatch, slot letters, counters, tags.
#include "dtfixture.h"

#include "engine/datanet/dtnetgen.h"

using V = std::vector<std::string>;

// x = y + z on the only adder in step 2, then w = x in step 3: the unit
// sub-net, then the copy, each with slot letter a.
TEST_F(DataNet, WalkOfAnAdditionAndACopy)
{
	lc({"c2", "c2a", "c3", "c3a"});
	add("x", "+", "y", "z", "xa", 2, 1);
	add("w", "", "x", "", "wa", 3);
	create_data_net(a_start, 1);
	EXPECT_EQ(shown(), (V{
		"pfun1 m_xa m_xa id",
		"pfcntrl m_xa m_+c ic",
		"pfun2+ m_xa m_d2 oc",
		"pfun3 m_xa m_x od",
		"pfun4 m_+ m_y id V fn=+ C2",
		"pfun5 m_+ m_z id",
		"pfnlc1 m_+ m_c2a ic I",
		"pfnlc2 m_+ m_+c oc",
		"pfun6 m_+ m_xa od",
		"pnrm1 m_wa m_x id I",
		"pnrm2 m_wa m_c3a ic I",
		"pnrm+ m_wa m_d3 oc I",
		"pnrm3 m_wa m_w od V",
	}));
	EXPECT_EQ(reg_start, nullptr);  // scratch lists emptied at the end
	EXPECT_EQ(lhs_start, nullptr);
}

// Slot letters restart at a new cnct and at a new path within one cnct; a
// comparison sharing its step reads the current letter and does not advance
// it, so the next record reads the same letter.
TEST_F(DataNet, SlotLettersOfStepGroups)
{
	add("a", "", "1", "", "aa", 1);
	add("b", "", "2", "", "ba", 1);
	cmp(">=", "a", "b", "cmp", 2);
	add("c", "", "k", "", "ca", 2);
	add("d", "", "k", "", "da", 3)->path = 1;
	add("e", "", "k", "", "ea", 3)->path = 2;
	add("f", "", "k", "", "fa", 3)->path = 2;
	create_data_net(a_start, 1);
	EXPECT_EQ(elem("pnrm2", "aa"), "pnrm2 m_aa m_c1a ic I");
	EXPECT_EQ(elem("pnrm2", "ba"), "pnrm2 m_ba m_c1b ic I");
	EXPECT_EQ(elem("pcmp3", "cmp"), "pcmp3 m_cmp m_c2a ic I");
	EXPECT_EQ(elem("pnrm2", "ca"), "pnrm2 m_ca m_c2a ic I");
	EXPECT_EQ(elem("pnrm2", "da"), "pnrm2 m_da m_c3_1a ic I");
	EXPECT_EQ(elem("pnrm2", "ea"), "pnrm2 m_ea m_c3_2a ic I");
	EXPECT_EQ(elem("pnrm2", "fa"), "pnrm2 m_fa m_c3_2b ic I");
	// constants p1 and p2 in build order; counters start at 0 in every net
	EXPECT_EQ(elem("pnrm1", "aa"), "pnrm1 m_aa m_p1 id C ini=1");
	EXPECT_EQ(elem("pnrm1", "ba"), "pnrm1 m_ba m_p2 id C ini=2");
	EXPECT_EQ(elem("pcmp4", "cmp"), "pcmp4 m_cmp m_ca1 oc fn=>=");
	pa_start = pa_last = nullptr;
	create_data_net(a_start, 1);
	EXPECT_EQ(elem("pnrm1", "aa"), "pnrm1 m_aa m_p1 id C ini=1");
	EXPECT_EQ(elem("pcmp4", "cmp"), "pcmp4 m_cmp m_ca1 oc fn=>=");
}

// An empty list builds nothing and still resets counters, flags and lists.
TEST_F(DataNet, EmptyListResetsTheNet)
{
	task("tk", 1, 2);
	tsk_start->ival1 = 1;
	plccntr = 3;
	cmpcntr = 2;
	addliststore("x\n", &reg_start, &reg_last);
	addliststore("x\n", &lhs_start, &lhs_last);
	create_data_net(nullptr, 1);
	EXPECT_EQ(pa_start, nullptr);
	EXPECT_EQ(plccntr, 0);
	EXPECT_EQ(cmpcntr, 0);
	EXPECT_EQ(tsk_start->ival1, 0);
	EXPECT_EQ(reg_start, nullptr);
	EXPECT_EQ(lhs_start, nullptr);
}

// The elements take the caller's tags, with pipelining on too when the
// record is no call of a pipelined function; the tags stay as they were.
TEST_F(DataNet, KeepsTheCallersTags)
{
	add("w", "", "x", "", "wa", 1);
	create_data_net(a_start, 1);
	EXPECT_EQ(shown()[0], "pnrm1 m_wa m_x id I");
	pa_start = pa_last = nullptr;
	PIPEON = 2;
	create_data_net(a_start, 1);
	EXPECT_EQ(shown()[0], "pnrm1 m_wa m_x id I");
	EXPECT_EQ(tagt, "m_\n");
}
