// List slots and swaps, and the reset that tests rely on.
#include "engine/core/globals.h"

#include <gtest/gtest.h>

namespace {

// Exercises the global list slots by filling the current lists, calling the park, swap, restore
// and free functions, and comparing head and tail pointers. Parking moves a current net away and
// leaves the current slot empty; the swap saves the current net and brings the parked one in; the
// restore puts the saved one back. As these slots are globals shared by all the tests, the fixture
// resets the engine before and after each one, so no list or setting carries over.
class Slots : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }
};

TEST_F(Slots, AssignPatMovesTheDataNetIntoItsSlot)
{
	passign_store(&pa_start, &pa_last);
	passign_store(&pa_start, &pa_last);
	passigns *head = pa_start, *tail = pa_last;
	assign_pat();
	EXPECT_EQ(pa_start, nullptr);
	EXPECT_EQ(pa_last, nullptr);
	EXPECT_EQ(pat_start, head);
	EXPECT_EQ(pat_last, tail);

	// With the current slot empty after parking, this store starts a separate net, which the swap
	// must save and the restore must bring back.
	passign_store(&pa_start, &pa_last);
	passigns* current = pa_start;
	exch_pat();
	EXPECT_EQ(pa_start, head);
	restore_pa();
	EXPECT_EQ(pa_start, current);
	EXPECT_EQ(pa_last, current);
}

TEST_F(Slots, ControlNetSlotsWorkTheSameWay)
{
	passign_store(&dc_start, &dc_last);
	passign_store(&lc_start, &lc_last);
	passigns *dc = dc_start, *lc = lc_start;
	assign_dct();
	assign_lct();
	EXPECT_EQ(dc_start, nullptr);
	EXPECT_EQ(lc_start, nullptr);
	// Nothing was stored since the parking, so each swap saves an empty net, and the restores
	// below must bring back null rather than leave the parked net current.
	exch_dct();
	exch_lct();
	EXPECT_EQ(dc_start, dc);
	EXPECT_EQ(lc_start, lc);
	restore_dc();
	restore_lc();
	EXPECT_EQ(dc_start, nullptr);
	EXPECT_EQ(lc_start, nullptr);
}

// Every net kind, both ends of every slot: park the current net (two
// elements), make a new current one (one element), swap the parked one in,
// swap back.
struct NetSlots {
	const char* name;
	// These are addresses of the globals, not their values, so a row sees each change its park,
	// exch and restore calls make.
	passigns **start, **last;        // current
	passigns **pstart, **plast;      // parked
	passigns **sstart, **slast;      // saved
	void (*park)();
	void (*exch)();
	void (*restore)();
};

TEST_F(Slots, EveryNetSlotMovesHeadAndTailTogether)
{
	const NetSlots cases[] = {
		{"data net", &pa_start, &pa_last, &pat_start, &pat_last, &pas_start, &pas_last,
		 assign_pat, exch_pat, restore_pa},
		{"global control net", &dc_start, &dc_last, &dct_start, &dct_last, &dcs_start, &dcs_last,
		 assign_dct, exch_dct, restore_dc},
		{"local control net", &lc_start, &lc_last, &lct_start, &lct_last, &lcs_start, &lcs_last,
		 assign_lct, exch_lct, restore_lc},
	};
	for (const NetSlots& c : cases) {
		// SetUp runs once for the whole test, so each row needs its own reset to start with empty
		// slots.
		engine_reset();
		passign_store(c.start, c.last);
		passign_store(c.start, c.last);
		passigns *head = *c.start, *tail = *c.last;
		// Two distinct elements are needed here: with one, head and tail would be equal and a
		// mix-up of the two could not show.
		ASSERT_NE(head, tail) << c.name;
		c.park();
		EXPECT_EQ(*c.start, nullptr) << c.name;
		EXPECT_EQ(*c.last, nullptr) << c.name;
		EXPECT_EQ(*c.pstart, head) << c.name;
		EXPECT_EQ(*c.plast, tail) << c.name;

		passign_store(c.start, c.last);
		passigns* current = *c.start;
		c.exch();
		EXPECT_EQ(*c.start, head) << c.name;
		EXPECT_EQ(*c.last, tail) << c.name;
		EXPECT_EQ(*c.sstart, current) << c.name;
		EXPECT_EQ(*c.slast, current) << c.name;
		EXPECT_EQ(*c.pstart, head) << c.name << ": the parked slot keeps its net";
		EXPECT_EQ(*c.plast, tail) << c.name;

		// What is built on the swapped-in net stays with it.
		passign_store(c.start, c.last);
		passigns* added = *c.last;
		c.restore();
		EXPECT_EQ(*c.start, current) << c.name;
		EXPECT_EQ(*c.last, current) << c.name;
		// The store appended behind the parked net's tail, so the new element stays reachable
		// through that tail after the current slot has gone back.
		EXPECT_EQ(tail->next, added) << c.name;
	}
}

TEST_F(Slots, ExchAParksTheModuleListAndRestoreABringsItBack)
{
	assign_store(&a_start, &a_last);
	assign* module = a_start;
	// The task's list is stored straight into its slot, as no parking call comes before this swap.
	assign_store(&at_start, &at_last);
	assign* task = at_start;
	assign_store(&a_start, &a_last);
	assign* module_tail = a_last;
	exch_a();
	EXPECT_EQ(a_start, task);
	EXPECT_EQ(a_last, task);
	EXPECT_EQ(as_start, module);
	EXPECT_EQ(as_last, module_tail);
	restore_a();
	EXPECT_EQ(a_start, module);
	EXPECT_EQ(a_last, module_tail);
	EXPECT_EQ(at_start, task) << "the task's list stays where it was";
}

TEST_F(Slots, FreeFunctionsEmptyTheirListsEvenWhenEmpty)
{
	// The first call runs on a list that was never filled, and must leave it empty.
	freelhslist();
	EXPECT_EQ(lhs_start, nullptr);
	addliststore("x\n", &lhs_start, &lhs_last);
	addliststore("y\n", &reg_start, &reg_last);
	addliststore("a\n", &mux1_start, &mux1_last);
	addliststore("b\n", &mux2_start, &mux2_last);
	addliststore("c\n", &addl_start, &addl_last);
	freelhslist();
	freereglist();
	freemux1list();
	freemux2list();
	freeaddlist();
	for (addlist* p : {lhs_start, lhs_last, reg_start, reg_last, mux1_start, mux1_last, mux2_start,
	                   mux2_last, addl_start, addl_last})
		EXPECT_EQ(p, nullptr);
	// A list freed and refilled starts from a new head.
	addliststore("z\n", &lhs_start, &lhs_last);
	EXPECT_EQ(lhs_start->name, "z\n");
	EXPECT_EQ(lhs_start->next, nullptr);
}

TEST_F(Slots, ResetPutsSettingsBack)
{
	// Each value differs from the one expected after the reset, such as 4 against 1 for NOADD, so
	// a reset that skipped one would fail.
	NOADD = 4;
	PIPEON = 2;
	glcnct = 7;
	tagt = "m_\n";
	engine_reset();
	EXPECT_EQ(NOADD, 1);
	EXPECT_EQ(PIPEON, 0);
	EXPECT_EQ(glcnct, 1);
	EXPECT_TRUE(tagt.empty());
}

} // namespace
