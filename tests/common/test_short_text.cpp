// short_text: texts inside the object up to 15 characters, on the heap past
// that, read back the same either way.
#include "common/short_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Lengths around the inside limit: empty, one, 14, exactly 15, 16, long.
const std::vector<std::string> texts = {
	"",
	"a",
	"add1a1\n",
	"abcdefghijklmn",
	"abcdefghijklmno",
	"abcdefghijklmnop",
	"a_register_name_of_a_long_verilog_design\nrest",
};

TEST(ShortText, ReadsBackEveryLength)
{
	for (const std::string& s : texts) {
		short_text t;
		t = s;
		EXPECT_EQ(t.view(), s);
		EXPECT_EQ(t.size(), s.size());
		EXPECT_EQ(t.empty(), s.empty());
		EXPECT_EQ(t.str(), s);
		// A C string of the same characters, NUL after the last.
		EXPECT_EQ(std::strlen(t.c_str()), std::string(s.c_str()).size()) << s;
		EXPECT_EQ(std::string(t.c_str(), s.size()), s);
		EXPECT_EQ(t.c_str()[s.size()], '\0') << s;
		if (!s.empty()) {
			EXPECT_EQ(t[0], s[0]);
			EXPECT_EQ(t[s.size() - 1], s.back());
		}
	}
}

// Every length given over every other: a text that moved to the heap reads
// right when it gets short again, and one inside when it grows.
TEST(ShortText, AssignsOverEveryOtherLength)
{
	for (const std::string& a : texts)
		for (const std::string& b : texts) {
			short_text t;
			t = a;
			t = b;
			EXPECT_EQ(t.view(), b) << "'" << a << "' then '" << b << "'";
			EXPECT_EQ(t.c_str()[b.size()], '\0');
		}
}

TEST(ShortText, CopiesAreIndependent)
{
	for (const std::string& s : texts) {
		short_text a;
		a = s;
		short_text b(a);
		short_text c;
		c = a;
		a = "x";
		EXPECT_EQ(b.view(), s);
		EXPECT_EQ(c.view(), s);
		EXPECT_EQ(a.view(), "x");
		c = c; // itself
		EXPECT_EQ(c.view(), s);
	}
}

// += across the inside limit, by text and by character, and a text
// appended to itself.
TEST(ShortText, AppendsAcrossTheLimit)
{
	short_text t;
	t = "abcdefghijklm";     // 13
	t += 'n';                // 14
	EXPECT_EQ(t.view(), "abcdefghijklmn");
	t += "o";                // 15: still inside
	EXPECT_EQ(t.view(), "abcdefghijklmno");
	EXPECT_EQ(t.c_str()[15], '\0');
	t += "pq";               // 17: to the heap
	EXPECT_EQ(t.view(), "abcdefghijklmnopq");
	t += "r";
	EXPECT_EQ(t.view(), "abcdefghijklmnopqr");

	short_text s;
	s = "ab";
	s += s.view();
	EXPECT_EQ(s.view(), "abab");
	s += s.view();
	s += s.view();
	EXPECT_EQ(s.view(), "abababababababab"); // 16, built from itself
	s += std::string_view();
	EXPECT_EQ(s.size(), 16u);
}

// A view of the text itself given back to it, and substr, find, comparison
// and joining as std::string offers them.
TEST(ShortText, ReadsLikeAString)
{
	short_text t;
	t = "m_add1a1\nx";
	t = t.view().substr(2);
	EXPECT_EQ(t.view(), "add1a1\nx");
	EXPECT_EQ(t.substr(0, 3), "add");
	EXPECT_EQ(t.substr(7), "x");
	EXPECT_EQ(t.find('\n'), 6u);
	EXPECT_EQ(t.find('z'), std::string::npos);

	short_text u;
	u = "add1a1\nx";
	EXPECT_TRUE(t == u);
	EXPECT_TRUE(t == "add1a1\nx");
	EXPECT_TRUE("add1a1\nx" == t);
	EXPECT_TRUE(t == std::string("add1a1\nx"));
	EXPECT_FALSE(t == "add1a1");
	u = "add1a2";
	EXPECT_TRUE(t < u);
	EXPECT_TRUE(u > std::string_view("add1a1"));
	EXPECT_EQ(t + "!", "add1a1\nx!");
	EXPECT_EQ("m_" + u, "m_add1a2");
}

} // namespace
