// The data net's name pieces and its element maker.
#include "dtfixture.h"

#include "engine/datanet/dtelem.h"

#include <climits>
#include <string>
#include <vector>

namespace {

std::string text(const name_buffer& b)
{
	return std::string(b.view());
}

} // namespace

// A name stays whole across the object's own room: below it, exactly at
// its 48 characters, one past it, and far past it, with numbers of any
// width among the pieces.
TEST(NameBuf, AnyLengthAroundItsRoom)
{
	struct piece_case {
		size_t before;      // characters put in first
		int number;         // then this number
		std::string number_text;
	};
	const std::vector<piece_case> cases = {
		{0, 0, "0"},
		{3, 7, "7"},
		{47, 5, "5"},           // ends at 48
		{46, 12, "12"},         // ends at 48 with two digits
		{48, 1, "1"},           // one past the room
		{40, INT_MIN, "-2147483648"},
		{45, INT_MAX, "2147483647"},
		{200, 123456, "123456"},
	};
	for (const piece_case& c : cases) {
		std::string letters(c.before, 'x');
		name_buffer b;
		b.add(letters).decimal(c.number).add('m');
		EXPECT_EQ(text(b), letters + c.number_text + "m") << c.before;
		EXPECT_EQ(b.view().size(), c.before + c.number_text.size() + 1);
	}
}

TEST(NameBuf, CutKeepsTheFirstCharactersOnEitherSide)
{
	name_buffer b;
	b.add("add1a");
	b.truncate(3);
	EXPECT_EQ(text(b.add("out")), "addout");
	b.truncate(0);
	EXPECT_EQ(text(b), "");

	// Past the room the name is on the heap: cut and grow again there.
	name_buffer big;
	big.add(std::string(60, 'a')).add('b');
	big.truncate(2);
	EXPECT_EQ(text(big), "aa");
	big.add(std::string(50, 'c'));
	EXPECT_EQ(text(big), "aa" + std::string(50, 'c'));
}

TEST(NameBuf, PathAndForkPartsOnlyWhenNotZero)
{
	name_buffer b;
	b.add('c').decimal(12).part(0).part(3).part(0).part(104);
	EXPECT_EQ(text(b), "c12_3_104");
}

// {R}: the writer number goes whole; without one the last character goes;
// the newline ends it either way.
TEST(NamePieces, RegisterNameOfATransition)
{
	struct r_case {
		std::string trans;
		std::string r;
		bool digit;
	};
	const std::vector<r_case> cases = {
		{"r12a3", "r12a\n", true},
		{"r12a", "r12\n", false},
		{"xa1034", "xa\n", true},
		{"12", "\n", true}, // all digits
		{"a", "\n", false},
		{"", "\n", false},
		{"xa1\nrest", "xa\n", true}, // {T} ends at its newline
	};
	for (const r_case& c : cases) {
		assign a;
		a.trans = c.trans;
		name_buffer b;
		EXPECT_EQ(text(add_name_r(b, name_t(&a))), c.r) << c.trans;
		EXPECT_EQ(name_r(&a), c.r) << c.trans;
		EXPECT_EQ(t_ends_digit(&a), c.digit) << c.trans;
	}
}

TEST(NamePieces, StartPlacesWithTheirParts)
{
	assign a;
	a.cnct = 123456;
	a.path = 0;
	a.fork = 7;
	EXPECT_EQ(start_place(&a), "c123456_7");
	EXPECT_EQ(start_slot(&a, 2), "c123456_7b");
	a.path = 10;
	a.fork = 0;
	EXPECT_EQ(start_slot(&a, 1), "c123456_10a");
	a.cnct = INT_MAX;
	a.path = INT_MIN;
	a.fork = INT_MAX;
	EXPECT_EQ(start_slot(&a, 26), "c2147483647_-2147483648_2147483647z");

	// The record before shares the start kept: a record of another step
	// must not get it.
	name_buffer b;
	a.cnct = 5;
	a.path = 1;
	a.fork = 0;
	add_start(b, &a);
	a.fork = 2;
	add_start(b.add('|'), &a);
	a.cnct = 6;
	add_start(b.add('|'), &a);
	EXPECT_EQ(text(b), "c5_1|c5_1_2|c6_1_2");
}

// In a scope the elements of a label take the texts its first element was
// made with, not those set on it afterwards; each label its own.  Once the
// scope is gone, and in a later one, the tags in force count again.
TEST_F(DataNet, ElementsOfALabelInAScopeGetItsFirstTexts)
{
	{
		dt_elem_scope scope;
		passigns* e = dt_elem("lab1", "t1", "p1", 'i', 'd');
		e->set_fn("+");
		e->set_ini("5");
		dt_tasktags(e, true, false, 3);
		dt_elem("lab2", "t2", "p2", 'o', 'c');
		dt_elem("lab1", "t3", "p3", 'o', 'd');
	}
	tagt = "t_\n";
	dt_elem("lab1", "t4", "p4", 'i', 'c');
	tagp = "p2\n";
	{
		dt_elem_scope scope;
		dt_elem("lab1", "t5", "p5", 'o', 'c');
		dt_elem("lab1", "t6", std::string(40, 'q'), 'o', 'c');
	}
	EXPECT_EQ(shown(), (std::vector<std::string>{
		"lab1 t_t1 m_p1 id ini=5 fn=+ #3",
		"lab2 m_t2 m_p2 oc",
		"lab1 m_t3 m_p3 od",
		"lab1 t_t4 m_p4 ic",
		"lab1 t_t5 p2p5 oc",
		"lab1 t_t6 p2" + std::string(40, 'q') + " oc",
	}));
}
