// The maker of net elements: what it fills in, where it appends, and that
// it leaves every other field at its start value; the names elements are
// written with.
#include "engine/core/globals.h"
#include "engine/core/netelem.h"

#include "common/tstring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// The name an element is written with, worked from the rules: the tag's
// letter; for a unit the file's task number, "_", the operation and the
// unit number; else the task number (the file's, or the element's after a
// task tag in the main module's files), the stage digits, "_", the name.
struct name_case {
	const char* what;
	std::string name;
	std::string tag;
	int own_taskno;
	int file_task;
	std::string want;
};

const name_case NAME_CASES[] = {
	{"main name", "dc3", "m_\n", 0, 0, "m_dc3"},
	{"stage digits", "c3a", "p12\n", 0, 0, "p12_c3a"},
	{"stage digits up to a letter", "d1", "p3x4", 0, 0, "p3_d1"},
	{"task file adder", "+7", "t_\n", 0, 3, "t3_add7"},
	{"main subtractor", "-12\n", "m_\n", 5, 0, "m_sub12"},
	{"main unit with a task tag: no number", "*3", "t_\n", 4, 0, "t_mul3"},
	{"unit without a number", "+", "m_", 0, 0, "m_add"},
	{"task call in main", "o5", "t_\n", 12, 0, "t12_o5"},
	{"file's number first", "o5", "t_\n", 12, 2, "t2_o5"},
	{"empty", "", "", 0, 0, "_"},
	{"cut at newlines", "x\ny", "m\nz", 0, 0, "m_x"},
	{"cut at a NUL", std::string("ab\0c", 4), "m_", 0, 0, "m_ab"},
	{"widest task number", "+1", "t_\n", 0, 2147483647, "t2147483647_add1"},
	{"widest own number", "c9", "t_\n", -2147483647 - 1, 0, "t-2147483648_c9"},
	{"long name", std::string(300, 'n'), "m_\n", 0, 0, "m_" + std::string(300, 'n')},
};

TEST(ElementName, AppendsAfterWhatIsThere)
{
	for (const name_case& c : NAME_CASES) {
		std::string out = "key:";
		append_element_name(out, c.name, c.tag, c.own_taskno, c.file_task);
		EXPECT_EQ(out, "key:" + c.want) << c.what;
	}
}

// put_element_name stays within element_name_room: the buffer is exactly
// that long, so that a write past it is an overflow the sanitizer reports.
TEST(ElementName, WritesWithinItsRoom)
{
	for (const name_case& c : NAME_CASES) {
		std::string_view text = text_view(c.name, '\n');
		std::string_view tag = text_view(c.tag, '\n');
		size_t room = element_name_room(text, tag);
		ASSERT_GE(room, c.want.size()) << c.what;
		auto buf = std::make_unique<char[]>(room);
		char* end = put_element_name(buf.get(), text, tag, c.own_taskno, c.file_task);
		EXPECT_EQ(std::string(buf.get(), end), c.want) << c.what;
	}
}

} // namespace
