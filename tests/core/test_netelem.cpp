// The maker of net elements: what it fills in, where it appends, and that
// it leaves every other field at its start value.
#include "engine/core/globals.h"
#include "engine/core/netelem.h"

#include <gtest/gtest.h>

namespace {

class NetElement : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }
};

TEST_F(NetElement, FillsTheArcWithTheCurrentTagsAndAppendsToTheListNamed)
{
	passigns *start = nullptr, *last = nullptr;
	tagt = "t_\n";
	tagp = "p2\n";
	passigns* e = net_element(&start, &last, "dc3", "o3", 'i', 'c', "dcin");
	EXPECT_EQ(start, e);
	EXPECT_EQ(last, e);
	EXPECT_EQ(e->trans, "dc3");
	EXPECT_EQ(e->place, "o3");
	EXPECT_EQ(e->io, 'i');
	EXPECT_EQ(e->dc, 'c');
	EXPECT_EQ(e->tagt(), "t_\n");
	EXPECT_EQ(e->tagp(), "p2\n");
	EXPECT_EQ(e->cfun(), "dcin");
	// Nothing else is set: no mark, constant, function, connection, task
	// or step.
	EXPECT_EQ(e->mark, 0);
	EXPECT_TRUE(e->ini().empty());
	EXPECT_TRUE(e->fn().empty());
	EXPECT_EQ(e->cncr, 0);
	EXPECT_EQ(e->taskno, 0);
	EXPECT_EQ(e->step, 0);
	EXPECT_EQ(e->next, nullptr);

	// The tags are read at each call; the second element goes behind the
	// first, and no global net is touched.
	tagt = "m_\n";
	tagp = "m_\n";
	passigns* f = net_element(&start, &last, "+1", "x", 'o', 'd', "dti");
	EXPECT_EQ(start, e);
	EXPECT_EQ(last, f);
	EXPECT_EQ(e->next, f);
	EXPECT_EQ(f->io, 'o');
	EXPECT_EQ(f->dc, 'd');
	EXPECT_EQ(f->tagt(), "m_\n");
	EXPECT_EQ(e->tagt(), "t_\n") << "an element keeps the tags it was made with";
	EXPECT_EQ(pa_start, nullptr);
	EXPECT_EQ(lc_start, nullptr);
	EXPECT_EQ(dc_start, nullptr);
}

} // namespace
