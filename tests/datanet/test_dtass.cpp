// Plain assignments, comparisons and register merges, element by element.
// Every expectation is worked from the assignment recipes: pnrm1..pnrm3,
// pcmp1..pcmp5, pfun7pv..pfun9pv.
#include "dtfixture.h"

#include "engine/datanet/dtass.h"

using V = std::vector<std::string>;

// Constant operand of a single writer in an unsplit step: p1 with its text,
// the start place with letter a, the done place without letter.
TEST_F(DataNet, ConstantCopyInAStepOfOneSlot)
{
	lc({"c4", "c4a"});
	assign* r = add("y", "", "5", "", "ya", 4);
	EXPECT_EQ(pnorm_assign(r, 1), 2);
	EXPECT_EQ(shown(), (V{
		"pnrm1 m_ya m_p1 id C ini=5",
		"pnrm2 m_ya m_c4a ic I",
		"pnrm+ m_ya m_d4 oc I",
		"pnrm3 m_ya m_y od V",
	}));
	ASSERT_NE(reg_start, nullptr);
	EXPECT_EQ(reg_start->name, "y\n");
	EXPECT_EQ(reg_start->next, nullptr);
	EXPECT_EQ(plccntr, 1);
}

// Two writers of x: each reports to xm and writes xa; the first one met also
// builds the merge transition xa (inputs xa, xm; outputs v1, x), the second
// one does not.
TEST_F(DataNet, MultiWriterTargetGetsOneMerge)
{
	assign* r1 = add("x", "", "a", "", "xa1", 2);
	assign* r2 = add("x", "", "b", "", "xa2", 5);
	EXPECT_EQ(pnorm_assign(r1, 1), 2);
	EXPECT_EQ(pnorm_assign(r2, 1), 2);
	EXPECT_EQ(shown(), (V{
		"pnrm1 m_xa1 m_a id I",
		"pnrm2 m_xa1 m_c2a ic I",
		"pnrmlc m_xa1 m_xm oc",
		"pnrm3 m_xa1 m_xa od",
		"pfun7pv m_xa m_xa id",
		"pfunlc m_xa m_xm ic",
		"pfun8pv m_xa m_v1 oc",
		"pfun9pv m_xa m_x od V",
		"pnrm1 m_xa2 m_b id I",
		"pnrm2 m_xa2 m_c5a ic I",
		"pnrmlc m_xa2 m_xm oc",
		"pnrm3 m_xa2 m_xa od",
	}));
}

// The register list is searched by prefix: once x is registered, the first
// writer of the multi-writer target xy (xya1) finds it and gets no merge.
TEST_F(DataNet, RegisterPrefixHidesALongerTarget)
{
	lc({"c1", "c1a", "c2", "c2a"});
	assign* x = add("x", "", "a", "", "xa", 1);
	assign* xy = add("xy", "", "b", "", "xya1", 2);
	pnorm_assign(x, 1);
	pnorm_assign(xy, 1);
	V got = shown();
	ASSERT_EQ(got.size(), 8u);
	EXPECT_EQ(got[7], "pnrm3 m_xya1 m_xya od");
	EXPECT_EQ(reg_start->next, nullptr);  // xya was not registered
}

// ind1 names the place of a selected bit: operand, then D(ind1).
TEST_F(DataNet, SelectedOperandAndSplitStepDonePlace)
{
	lc({"c12_1", "c12_1a", "c12_1b"});
	assign* r = add("x", "", "y", "", "xa", 12);
	r->ind1 = 3;
	r->fork = 1;
	EXPECT_EQ(pnorm_assign(r, 2), 3);
	// start place: fork, then letter; done place: letter before the fork.
	EXPECT_EQ(shown(), (V{
		"pnrm1 m_xa m_y3 id I",
		"pnrm2 m_xa m_c12_1b ic I",
		"pnrm+ m_xa m_d12b_1 oc I",
		"pnrm3 m_xa m_x od V",
	}));

	// In branch 2 of an if the start place carries the path, the done
	// place does not.
	engine_reset();
	tagt = tagp = "m_\n";
	lc({"c12_2_1", "c12_2_1a", "c12_2_1b"});
	r = add("x", "", "y", "", "xa", 12);
	r->path = 2;
	r->fork = 1;
	pnorm_assign(r, 2);
	EXPECT_EQ(shown()[1], "pnrm2 m_xa m_c12_2_1b ic I");
	EXPECT_EQ(shown()[2], "pnrm+ m_xa m_d12b_1 oc I");
}

// The third comparison of a net in fork 2, sharing its step: start place
// with the current letter, outcome places ca3_2 and cb3_2; a constant
// second operand takes the next constant number.
TEST_F(DataNet, ComparisonInAForkSharingItsStep)
{
	cmpcntr = 2;
	plccntr = 4;
	assign* r = cmp(">=", "i", "10", "cmp2", 7);
	r->fork = 2;
	EXPECT_EQ(pcmp_assign(r, 1, 2), 2);  // the slot counter is not advanced
	EXPECT_EQ(shown(), (V{
		"pcmp1 m_cmp2 m_i id fn=>= C7",
		"pcmp2 m_cmp2 m_p5 id C ini=10",
		"pcmp3 m_cmp2 m_c7_2b ic I",
		"pcmp4 m_cmp2 m_ca3_2 oc fn=>=",
		"pcmp5 m_cmp2 m_cb3_2 oc",
	}));
	EXPECT_EQ(cmpcntr, 3);
}

// Alone in its step: no letter on the start place; a variable second
// operand is marked V, a constant first operand C.
TEST_F(DataNet, ComparisonAloneWithConstantFirstOperand)
{
	assign* r = cmp("==", "0", "n", "cmp", 3);
	r->path = 2;
	EXPECT_EQ(pcmp_assign(r, 0, 1), 1);
	EXPECT_EQ(shown(), (V{
		"pcmp1 m_cmp m_p1 id C ini=0 fn=== C3",
		"pcmp2 m_cmp m_n id V",
		"pcmp3 m_cmp m_c3_2 ic I",
		"pcmp4 m_cmp m_ca1 oc fn===",
		"pcmp5 m_cmp m_cb1 oc",
	}));
}

TEST_F(DataNet, SplitStepTestOnTheLocalControlNet)
{
	struct tcase {
		std::vector<const char*> places;
		const char* x;
		int expected;
		const char* why;
	};
	const tcase cases[] = {
		{{}, "c4a", 0, "no local control net"},
		{{"c4", "c4a", "c5", "c5a", "c5b"}, "c4a", 0, "one slot"},
		{{"c4", "c4a", "c5", "c5a", "c5b"}, "c5a", 1, "two slots"},
		{{"c4", "c4a", "c5", "c5a", "c5b"}, "c5b", 1, "two slots, second"},
		{{"c4", "c4a"}, "c4a", 0, "matching element is the last"},
		{{"c1", "c1a", "c1b", "c12", "c12a"}, "c12a", 1,
		 "a prefix test: the split step 1 counts for step 12"},
	};
	for (const tcase& c : cases) {
		engine_reset();
		for (const char* p : c.places) {
			passign_store(&lc_start, &lc_last);
			lc_last->place = p;
		}
		EXPECT_EQ(test_lc_net_ltr(c.x, 'a'), c.expected) << c.why;
	}
}

// Numbers in names: constants from 10 on and connections from 10 on print
// in full (p10, c12a, d12; c120a, d120 from 100 on).
TEST_F(DataNet, LongNumbersInNames)
{
	plccntr = 9;
	assign* r = add("y", "", "5", "", "ya", 12);
	pnorm_assign(r, 1);
	r = add("z", "", "6", "", "za", 120);
	pnorm_assign(r, 1);
	EXPECT_EQ(shown(), (V{
		"pnrm1 m_ya m_p10 id C ini=5",
		"pnrm2 m_ya m_c12a ic I",
		"pnrm+ m_ya m_d12 oc I",
		"pnrm3 m_ya m_y od V",
		"pnrm1 m_za m_p11 id C ini=6",
		"pnrm2 m_za m_c120a ic I",
		"pnrm+ m_za m_d120 oc I",
		"pnrm3 m_za m_z od V",
	}));
}
