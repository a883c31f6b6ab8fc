// The terminated-string helpers, case by case, edges included.
#include "common/tstring.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct cnt_case {
	const char* s;
	int t;
	int want;
};

TEST(TString, CntStrCountsUpToTerminatorOrEnd)
{
	const cnt_case cases[] = {
	    {"", '\n', 0},
	    {"\nabc", '\n', 0},           // starts with the terminator
	    {"abc\n", '\n', 3},
	    {"abc", '\n', 3},             // no terminator: the C string length
	    {"top.x\n", '.', 3},
	    {"#module x", 'e', 6},        // keyword cut at a letter: "#modul"
	    {"a b c\n", ' ', 1},
	};
	for (const cnt_case& c : cases)
		EXPECT_EQ(cnt_str(c.s, c.t), c.want) << "'" << c.s << "' t=" << c.t;
}

TEST(TString, CntStrStopsAtAnEmbeddedNul)
{
	std::string s("ab\0cd\n", 6);
	EXPECT_EQ(cnt_str(s, '\n'), 2);
}

TEST(TString, CntStrNeverMatchesHighBytesAgainstAsciiTerminators)
{
	// The terminator is compared with each character as a signed char, so
	// 0xE9 is -23 and never equals a terminator 233.
	EXPECT_EQ(cnt_str("a\xE9" "b", 0xE9), 3);
}

// The view is the text inside s itself: the same first character, cut at
// the terminator, a NUL or the end, whichever comes first.
TEST(TString, TextViewIsTheTextInPlace)
{
	struct view_case {
		std::string s;
		int t;
		std::string want;
	};
	const view_case cases[] = {
		{"", '\n', ""},
		{"\nab", '\n', ""},
		{"m_\n", '\n', "m_"},
		{"abc", '\n', "abc"},
		{std::string("a\0b\n", 4), '\n', "a"},
		{"ab\ncd\0", '\n', "ab"},
		{"x\xE9y", -23, "x"},  // a signed terminator matches the byte 0xE9
		{"x\xE9y", 0xE9, "x\xE9y"},
	};
	for (const view_case& c : cases) {
		std::string_view v = text_view(c.s, c.t);
		EXPECT_EQ(v, c.want) << c.s;
		EXPECT_EQ(v.data(), c.s.data()) << c.s;
	}
}

struct cmp_case {
	const char* a;
	const char* b;
	int t;
	int want;
};

TEST(TString, CmpStrIsAPrefixTestOnTheFirstText)
{
	const cmp_case cases[] = {
	    {"#module", "#module x", 'e', 0},   // only "#modul" is compared
	    {"#module", "#modulo", 'e', 0},
	    {"abc", "ab", 0, 1},                // b ends before a's text does
	    {"", "anything", 0, 0},             // empty a always matches
	    {"", "", '\n', 0},
	    {"x\n", "xyz\n", '\n', 0},          // b may go on with anything
	    {"x\n", "y\n", '\n', 1},
	    {"ab\n", "ab", '\n', 0},            // b needs no terminator
	    {"cmp.", "cmp\n", '.', 0},
	    {"cmp.", "cm\n", '.', 1},
	};
	for (const cmp_case& c : cases)
		EXPECT_EQ(cmp_str(c.a, c.b, c.t), c.want) << "'" << c.a << "' vs '" << c.b << "'";
}

TEST(TString, CmpStr1ComparesWholeTexts)
{
	EXPECT_EQ(cmp_str1("ab\n", "abc\n", '\n'), 1);  // lengths differ
	EXPECT_EQ(cmp_str1("ab\n", "ab x", '\n'), 1);   // 2 against 4
	EXPECT_EQ(cmp_str1("ab\n", "ab\n", '\n'), 0);
	EXPECT_EQ(cmp_str1("ab\n", "ab", '\n'), 0);     // same text, no terminator
	EXPECT_LT(cmp_str1("aa\n", "ab\n", '\n'), 0);
	EXPECT_GT(cmp_str1("ac\n", "ab\n", '\n'), 0);
	EXPECT_EQ(cmp_str1("", "\n", '\n'), 0);
}

TEST(TString, CopiesCutAtTerminatorOrKeepTheRest)
{
	std::string d;
	cpy_str_tocc(d, "add1 task\n", ' ');
	EXPECT_EQ(d, "add1");
	cpy_str_tocc(d, d, '\n');        // in place, nothing to cut
	EXPECT_EQ(d, "add1");
	cpy_str_tocc(d, "x\n", '\n');
	EXPECT_EQ(d, "x");

	EXPECT_EQ(cpy_str_fromcc(d, "top.x\n", '.'), "x\n");
	EXPECT_EQ(cpy_str_fromcc(d, "17\n", '.'), "17\n");         // no point: all of it
	EXPECT_EQ(cpy_str_fromcc(d, "top.sub.x\n", '.'), "sub.x\n"); // the first point only
	d = "top.y\n";
	EXPECT_EQ(cpy_str_fromcc(d, d, '.'), "y\n");                // in place
}

TEST(TString, AppendConsumesTheTerminator)
{
	std::string s = "add\n";
	EXPECT_EQ(app_ch(s, 'a', '\n'), "adda");
	s = "t1\n";
	app_ch(s, 'a', '\n');
	EXPECT_EQ(s, "t1a");
	EXPECT_EQ(app_str(s, "2\n", '\n'), "t1a2\n");
	s = "x\n";
	EXPECT_EQ(app_str(s, "ab\n", '\n'), "xab\n");
	s = "x\nleft over";                 // whatever followed the terminator goes
	EXPECT_EQ(app_ch(s, 'y', '\n'), "xy");
	s = "";
	EXPECT_EQ(app_ch(s, 'c', '\n'), "c");
}

TEST(TString, AppCh1OverwritesOnlyTheTerminator)
{
	std::string s = "x\n";
	EXPECT_EQ(app_ch1(s, 'a', '\n'), "xa");
	s = "ab\ncd";
	EXPECT_EQ(app_ch1(s, 'Z', '\n'), "abZcd");  // the rest stays
	s = "ab";
	EXPECT_EQ(app_ch1(s, 'c', '\n'), "abc");    // no terminator: as app_ch
}

TEST(TString, RepChReplacesTheLastCharacterOfTheText)
{
	std::string s = "c12\n";
	EXPECT_EQ(rep_ch(s, 'b', '\n'), "c1b\n");
	s = "d4";
	EXPECT_EQ(rep_ch(s, '5', '\n'), "d5");
}

TEST(TString, RmvcRemovesEveryOccurrence)
{
	std::string s = "a b c\n";
	EXPECT_EQ(rmvc(s, s, ' '), "abc\n");
	std::string d;
	EXPECT_EQ(rmvc(d, "x[\ni]\n", '\n'), "x[i]");
	EXPECT_EQ(rmvc(d, "   ", ' '), "");
}

TEST(TString, IntasciiWritesTwoCharactersFromTheArithmetic)
{
	const std::pair<int, const char*> cases[] = {
	    {0, "00"}, {5, "05"}, {7, "07"}, {10, "10"}, {99, "99"},
	    {100, ":0"}, {109, ":9"}, {110, ";0"},
	};
	for (const auto& [n, want] : cases)
		EXPECT_EQ(intascii(n), want) << n;
	std::string buf = "stale text";
	EXPECT_EQ(intascii(42, buf), "42");
	EXPECT_EQ(buf.size(), 2u);
}

TEST(TString, PrintingStopsAtTheTerminator)
{
	std::FILE* f = std::tmpfile();
	ASSERT_NE(f, nullptr);
	fput_str(f, "m_dc3\nrest", '\n');
	fput_str(f, "x.y", '.');
	fput_str(f, "", '\n');
	std::rewind(f);
	char buf[32] = {};
	size_t n = std::fread(buf, 1, sizeof buf - 1, f);
	std::fclose(f);
	EXPECT_EQ(std::string(buf, n), "m_dc3x");
}

// Column padding: n spaces, none for 0 or less, and counts beyond the
// writer's block of blanks come out whole.
TEST(TString, FputSpacesWritesExactlyN)
{
	std::FILE* f = std::tmpfile();
	ASSERT_NE(f, nullptr);
	fput_str(f, "a\n", '\n');
	fput_spaces(f, 0);
	fput_spaces(f, -3);
	fput_str(f, "b\n", '\n');
	fput_spaces(f, 12);
	fput_str(f, "c\n", '\n');
	fput_spaces(f, 70);
	fput_str(f, "d\n", '\n');
	std::rewind(f);
	char buf[128] = {};
	size_t n = std::fread(buf, 1, sizeof buf - 1, f);
	std::fclose(f);
	EXPECT_EQ(std::string(buf, n), "ab" + std::string(12, ' ') + "c" + std::string(70, ' ') + "d");
}

// A line's cells: the text up to its newline padded to the width, one
// blank after a text that fills or passes it; spaces only for a positive
// count; numbers in decimal, signs and all.
TEST(TString, LineCellsPadToTheirWidth)
{
	struct cell_case {
		const char* text;
		int width;
		const char* want;
	};
	const cell_case cases[] = {
		{"ab\n", 5, "ab   "},
		{"abcde\n", 5, "abcde "},
		{"abcdefg\n", 5, "abcdefg "},
		{"ab", 4, "ab  "},
		{"\n", 3, "   "},
	};
	for (const cell_case& c : cases) {
		std::string line = "|";
		append_cell(line, c.text, c.width);
		EXPECT_EQ(line, std::string("|") + c.want) << c.text;
	}
	std::string line;
	append_spaces(line, 0);
	append_spaces(line, -2);
	EXPECT_EQ(line, "");
	append_pad(line, -4);
	EXPECT_EQ(line, " ");
	append_decimal(line, -17);
	append_decimal(line, 1000000000);
	EXPECT_EQ(line, " -171000000000");
	EXPECT_EQ(decimal_width(0), 1);
	EXPECT_EQ(decimal_width(-5), 2);
	EXPECT_EQ(decimal_width(12345), 5);
}

// Decimal numbers written at a pointer: the one-digit numbers, the widest
// ones at both ends of int, and nothing written past what is returned.
TEST(TString, PutDecimalWritesTheNumberAndReturnsItsEnd)
{
	struct decimal_case {
		int n;
		const char* want;
	};
	const decimal_case cases[] = {
		{0, "0"},          {7, "7"},           {9, "9"},
		{10, "10"},        {-1, "-1"},         {20000, "20000"},
		{2147483647, "2147483647"},
		{-2147483647 - 1, "-2147483648"},
	};
	for (const decimal_case& c : cases) {
		char buf[DECIMAL_ROOM + 1];
		std::memset(buf, '#', sizeof buf);
		char* end = put_decimal(buf, c.n);
		EXPECT_EQ(std::string(buf, end), c.want) << c.n;
		EXPECT_EQ(buf[DECIMAL_ROOM], '#') << c.n;
	}
}

// Progress lines: the head, " name=value" for each pair (no space before a
// first pair without a head), a newline.  A
// short line after a long one keeps nothing of it; a head and names longer
// than any line before come out whole.
TEST(TString, FputNumbersWritesOneProgressLine)
{
	std::FILE* f = std::tmpfile();
	ASSERT_NE(f, nullptr);
	fput_numbers(f, "adjst3", {{"fu", 1}, {"cnct", 12}});
	fput_numbers(f, "adjst1", {{"fu", 2}, {"fb", 0}, {"cnct", -2147483647 - 1}});
	fput_numbers(f, "order", {{"cnct", 2147483647}});
	fput_numbers(f, "schd1", {});
	fput_numbers(f, "", {{"x", -5}, {"y", 6}});
	const std::string head(200, 'h');
	const std::string name(100, 'n');
	fput_numbers(f, head, {{name, 30}, {name, 4}});
	fput_numbers(f, "sclp1", {{"cnct", 3}, {"running", 4}});
	EXPECT_EQ(stream_text(f), "adjst3 fu=1 cnct=12\n"
			      "adjst1 fu=2 fb=0 cnct=-2147483648\n"
			      "order cnct=2147483647\n"
			      "schd1\n"
			      "x=-5 y=6\n" +
				      head + " " + name + "=30 " + name + "=4\n" +
				      "sclp1 cnct=3 running=4\n");
}

// A name put together piece by piece: texts, characters and decimal
// numbers one after another, whatever their width.
TEST(TString, NameBufferJoinsItsPieces)
{
	name_buffer b;
	EXPECT_EQ(b.view(), "");
	EXPECT_EQ(b.add("dc").decimal(12).add('_').decimal(3).view(), "dc12_3");
	EXPECT_EQ(b.size(), 6u);
	EXPECT_EQ(b.clear().view(), "");
	EXPECT_EQ(b.add('o').decimal(0).view(), "o0");
	EXPECT_EQ(b.clear().decimal(-7).add("").add('x').view(), "-7x");
	EXPECT_EQ(b.clear().decimal(2147483647).decimal(-2147483647 - 1).view(),
		  "2147483647-2147483648");
	// Every byte is kept: a NUL, a newline, bytes above 127.
	const char odd[] = {'a', '\0', '\n', static_cast<char>(0xe9)};
	b.clear().add(std::string_view(odd, sizeof odd)).add(static_cast<char>(0xff));
	EXPECT_EQ(b.view(), std::string(odd, sizeof odd) + static_cast<char>(0xff));
}

// The buffer grows past any room it had and keeps what it holds: a long
// name built up from many pieces is the one a string gets from them; a
// short name afterwards holds nothing of the long one.
TEST(TString, NameBufferGrowsAndStartsOverOnClear)
{
	name_buffer b;
	std::string want;
	for (int i = 0; i < 500; i++) {
		b.add("ab").decimal(i * 4099 - 1000000).add('_');
		want += "ab" + std::to_string(i * 4099 - 1000000) + "_";
	}
	b.add(std::string(1000, 'z'));
	want += std::string(1000, 'z');
	EXPECT_EQ(b.view(), want);
	EXPECT_EQ(b.clear().add('c').decimal(5).view(), "c5");
}

// truncate keeps the first n characters and later pieces follow them; a
// length at or above the name's leaves it whole.
TEST(TString, NameBufferTruncateKeepsTheStart)
{
	struct truncate_case {
		size_t n;
		const char* want;
	};
	const truncate_case cases[] = {
		{0, "+"}, {1, "o+"}, {4, "o123+"}, {5, "o1234+"}, {6, "o1234+"}, {100, "o1234+"},
	};
	for (const truncate_case& c : cases) {
		name_buffer b;
		b.add('o').decimal(1234);
		EXPECT_EQ(b.truncate(c.n).add('+').view(), c.want) << c.n;
	}
}

// The path and fork parts of a net name: "_" and the number, nothing for 0.
TEST(TString, NameBufferPartsLeaveOutZero)
{
	name_buffer b;
	EXPECT_EQ(b.add("dc").decimal(3).part(0).part(2).view(), "dc3_2");
	EXPECT_EQ(b.clear().add('c').decimal(12).part(11).part(0).view(), "c12_11");
	EXPECT_EQ(b.clear().part(-1).view(), "_-1");
}

// A name crossing the buffer's inner room mid-piece keeps every character,
// and a copy of the buffer, on either side of the room, is a name of its own.
TEST(TString, NameBufferCopiesAcrossItsRoom)
{
	for (size_t n : {size_t{40}, size_t{47}, size_t{48}, size_t{49}, size_t{60}, size_t{200}}) {
		name_buffer b;
		b.add(std::string(n, 'q')).decimal(-2147483647 - 1);
		std::string want = std::string(n, 'q') + "-2147483648";
		ASSERT_EQ(b.view(), want) << n;
		name_buffer c = b;
		b.truncate(1).add('!');
		EXPECT_EQ(c.view(), want) << n;
		EXPECT_EQ(b.view(), "q!") << n;
		c.add('z');
		EXPECT_EQ(c.view(), want + "z") << n;
	}
}

TEST(TString, LongNamesGrowInsteadOfOverrunning)
{
	std::string name(300, 'v');
	name += "\n";
	std::string s = name;
	app_ch(s, 'a', '\n');
	app_str(s, "12\n", '\n');
	EXPECT_EQ(cnt_str(s, '\n'), 303);
	EXPECT_EQ(s.substr(298), "vva12\n");
}

} // namespace
