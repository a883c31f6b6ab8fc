// name_ids: the flat table that numbers names for the passes' indexes.

#include "common/name_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

TEST(NameIds, EmptyTableFindsNothing)
{
	name_ids ids;
	EXPECT_EQ(ids.size(), 0u);
	EXPECT_EQ(ids.find("a\n"), -1);
	EXPECT_EQ(ids.find(""), -1);
}

// Numbers are given in the order names first come; a name added again
// keeps its number and adds nothing.
TEST(NameIds, NumbersInOrderOfFirstAdding)
{
	name_ids ids;
	EXPECT_EQ(ids.add("x\n"), 0);
	EXPECT_EQ(ids.add("y\n"), 1);
	EXPECT_EQ(ids.add("x\n"), 0);
	EXPECT_EQ(ids.add(""), 2);
	EXPECT_EQ(ids.add(""), 2);
	EXPECT_EQ(ids.size(), 3u);
	EXPECT_EQ(ids.find("y\n"), 1);
	EXPECT_EQ(ids.find(""), 2);
	EXPECT_EQ(ids.name(0), "x\n");
	EXPECT_EQ(ids.name(2), "");
}

// Names are compared whole, every byte: a prefix, a longer name, the name
// without its newline, and names that differ only after a NUL or only in
// the bytes the hash folds into one word (the first and last four of five
// to seven, the first, middle and last of one to three) are all others.
TEST(NameIds, NamesDifferInEveryByte)
{
	const std::string_view names[] = {
		"r1"sv,        "r1\n"sv,      "r12\n"sv,    "r1\n\n"sv,   "a\0b"sv,    "a\0c"sv,
		"a\0"sv,       "a"sv,         "ab"sv,       "ba"sv,       "abc"sv,     "acb"sv,
		"abcde"sv,     "abdde"sv,     "abcdef"sv,   "abcxef"sv,   "abcdefg"sv, "abcdxfg"sv,
		"abcdefgh"sv,  "abcdefgx"sv,  "abcdefghi"sv, "xbcdefghi"sv, ""sv,
	};
	name_ids ids;
	for (size_t i = 0; i < std::size(names); i++)
		EXPECT_EQ(ids.add(names[i]), static_cast<int>(i)) << i;
	for (size_t i = 0; i < std::size(names); i++) {
		EXPECT_EQ(ids.find(names[i]), static_cast<int>(i)) << i;
		EXPECT_EQ(ids.name(static_cast<int>(i)), names[i]) << i;
	}
	EXPECT_EQ(ids.find("r"), -1);
	EXPECT_EQ(ids.find("a\0d"sv), -1);
	EXPECT_EQ(ids.find("abcdefghij"), -1);
}

// Many names, long and short, keep their numbers and texts through the
// table's growth; names never added are absent.
TEST(NameIds, ManyNamesKeepTheirNumbers)
{
	name_ids ids;
	std::vector<std::string> names;
	for (int i = 0; i < 5000; i++)
		names.push_back((i % 3 == 0 ? std::string(40, 'n') : "r") + std::to_string(i) + "\n");
	for (size_t i = 0; i < names.size(); i++)
		ASSERT_EQ(ids.add(names[i]), static_cast<int>(i)) << names[i];
	EXPECT_EQ(ids.size(), names.size());
	for (size_t i = 0; i < names.size(); i++) {
		ASSERT_EQ(ids.find(names[i]), static_cast<int>(i)) << names[i];
		ASSERT_EQ(ids.name(static_cast<int>(i)), names[i]);
		ASSERT_EQ(ids.add(names[i]), static_cast<int>(i));
	}
	EXPECT_EQ(ids.size(), names.size());
	EXPECT_EQ(ids.find("r5000\n"), -1);
	EXPECT_EQ(ids.find("r12"), -1);
}

} // namespace
