// The list checks of the data-net builders, on small hand-made lists.
#include "dtfixture.h"

#include "engine/datanet/dtcheck.h"

// fn is compared up to a space: the operator text "+\n" with its newline.
TEST_F(DataNet, UnitUseCountsAndOtherUnits)
{
	add("x", "+", "a", "b", "xa", 1, 1);
	add("y", "+", "c", "d", "ya", 2, 1);
	add("z", "+", "e", "f", "za", 3, 1);
	add("w", "-", "e", "f", "wa", 3, 1);
	add("v", "+", "e", "f", "va", 3, 2);
	EXPECT_EQ(checkfu_assignlist("+\n", 1), 2);  // three uses, counted up to 2
	EXPECT_EQ(checkfu_assignlist("+\n", 2), 1);
	EXPECT_EQ(checkfu_assignlist("*\n", 1), 0);
	EXPECT_EQ(checkfna_list("+\n", 1), 2);       // "+" also runs on unit 2
	EXPECT_EQ(checkfna_list("-\n", 1), 1);
}

TEST_F(DataNet, UnitUseListCountsOnlyKnownPairs)
{
	EXPECT_EQ(checkfnlist("+\n", 1), 0);
	addliststore("+\n", &fn_start, &fn_last);
	fn_last->ival1 = 1;
	fn_last->ival2 = 1;
	EXPECT_EQ(checkfnlist("+\n", 2), 0);  // another unit
	EXPECT_EQ(checkfnlist("+\n", 1), 2);
	EXPECT_EQ(checkfnlist("+\n", 1), 3);
}

// Distinct operands in list order with their positions; an operand that
// begins with an entry's text is not added (a prefix test: ab after a).
TEST_F(DataNet, MultiplexerListsOfOneUnit)
{
	add("p", "+", "a", "b", "pa", 1, 1);
	add("q", "+", "c", "b", "qa", 2, 1);
	add("r", "+", "a", "x", "ra", 3, 1);
	add("s", "+", "e", "f", "sa", 3, 2);   // other unit
	add("t", "-", "g", "h", "ta", 4, 1);   // other function
	add("u", "+", "ab", "x1", "ua", 5, 1); // ab begins with a, x1 with x
	add("v", "+", "d", "b", "va", 6, 1);
	assign_mux_lists("+\n", a_start, 1);
	std::vector<std::string> m1, m2;
	for (addlist* e = mux1_start; e; e = e->next)
		m1.push_back(text_of(e->name, '\n') + std::to_string(e->ival1));
	for (addlist* e = mux2_start; e; e = e->next)
		m2.push_back(text_of(e->name, '\n') + std::to_string(e->ival1));
	EXPECT_EQ(m1, (std::vector<std::string>{"a1", "c2", "d3"}));
	EXPECT_EQ(m2, (std::vector<std::string>{"b1", "x2"}));
	EXPECT_EQ(muxlistlength(mux1_start), 1);
	EXPECT_EQ(muxlistlength(nullptr), 0);
	freemux1list();
	addliststore("a\n", &mux1_start, &mux1_last);
	EXPECT_EQ(muxlistlength(mux1_start), 0);
}

TEST_F(DataNet, SameOperationTargetsAndWriters)
{
	assign* r1 = add("x", "+", "a", "b", "xa", 1, 1);
	assign* r2 = add("x", "+", "c", "d", "xa", 2, 1);
	assign* r3 = add("y", "*", "c", "d", "ya", 2, 1);
	assign* r4 = add("xy", "", "c", "", "xya", 3);
	EXPECT_EQ(checksamefnmux(r1, a_start), 0);
	EXPECT_EQ(checksamefnmux(r2, a_start), 1);  // r1 has its trans and fn
	EXPECT_EQ(checksamefnmux(r3, a_start), 0);
	EXPECT_EQ(checkonefnlhs(r1), 0);            // "+" on unit 1 writes x only
	EXPECT_EQ(checkonefnlhs(r3), 0);
	r3->fn = "+\n";
	EXPECT_EQ(checkonefnlhs(r1), 1);
	EXPECT_EQ(cntlhs_assignlist(r1), 2);        // "x\n" is not a prefix of "xy\n"
	EXPECT_EQ(cntlhs_assignlist(r4), 1);
}

TEST_F(DataNet, RegisterListIsSearchedByPrefix)
{
	EXPECT_EQ(checkreglist("xa"), 0);
	addliststore("x\n", &reg_start, &reg_last);
	EXPECT_EQ(checkreglist("xa"), 1);
	EXPECT_EQ(checkreglist("xya1"), 1);
	EXPECT_EQ(checkreglist("ya"), 0);
}

// The name with its newline is searched after the last ']' of a port line.
TEST_F(DataNet, OutputPortLines)
{
	EXPECT_EQ(checkio("y\n", iostart), 0);
	port("#module top\n");
	port("input [7:0] a\n");
	port("output y\n");  // no ']': not looked at
	EXPECT_EQ(checkio("y\n", iostart), 0);
	port("output [7:0] y\n");
	EXPECT_EQ(checkio("y\n", iostart), 1);
	EXPECT_EQ(checkio("a\n", iostart), 1);
	EXPECT_EQ(checkio("b\n", iostart), 0);
	EXPECT_EQ(checkio("7\n", iostart), 0);  // before the last ']'
}

// The same checks with the indexes in force, as create_data_net has them:
// the same answers, also when the register list and the port lines grow
// between questions.
TEST_F(DataNet, RegisterListByIndexGrowsAndCutsAtNul)
{
	dt_index_scope scope;
	EXPECT_EQ(checkreglist("ab"), 0);
	addliststore("ab\n", &reg_start, &reg_last);
	addliststore("abcd\n", &reg_start, &reg_last);
	const std::vector<std::pair<std::string, int>> cases = {
		{"ab", 1}, {"abc", 1}, {"abcde1", 1}, {"a", 0}, {"xab", 0},
		{"", 0}, {std::string("a\0b", 3), 0}, {std::string("ab\0", 3), 1},
	};
	for (const auto& [name, found] : cases)
		EXPECT_EQ(checkreglist(name), found) << name;
	addliststore("x\n", &reg_start, &reg_last);
	EXPECT_EQ(checkreglist("xab"), 1);
	addliststore("\n", &reg_start, &reg_last); // an empty text begins every name
	EXPECT_EQ(checkreglist("a"), 1);
	EXPECT_EQ(checkreglist(""), 1);
	// A list begun anew is read anew.
	freereglist();
	EXPECT_EQ(checkreglist("abc"), 0);
	addliststore("q\n", &reg_start, &reg_last);
	EXPECT_EQ(checkreglist("abc"), 0);
	EXPECT_EQ(checkreglist("q1"), 1);
}

TEST_F(DataNet, PortLinesByIndexGrow)
{
	dt_index_scope scope;
	port("input [7:0] a\n");
	EXPECT_EQ(checkio("y\n", iostart), 0);
	port("output [7:0] y\n");
	EXPECT_EQ(checkio("y\n", iostart), 1);
	EXPECT_EQ(checkio("7\n", iostart), 0);
	EXPECT_EQ(checkio(std::string("a\n\0z", 4), iostart), 1); // cut at the NUL
}

// Every use of a unit gets the same first two entries, also after the
// lists were freed; a list that was appended to is given anew.
TEST_F(DataNet, MultiplexerListsByIndexForEveryUse)
{
	add("p", "+", "a", "b", "pa", 1, 1);
	add("q", "+", "c", "b", "qa", 2, 1);
	add("r", "+", "d", "e", "ra", 3, 1);
	add("s", "+", "f", "g", "sa", 3, 2);
	dt_index_scope scope;
	auto lists = [] {
		std::vector<std::string> v;
		for (addlist* e = mux1_start; e; e = e->next)
			v.push_back(text_of(e->name, '\n') + std::to_string(e->ival1));
		v.push_back("|");
		for (addlist* e = mux2_start; e; e = e->next)
			v.push_back(text_of(e->name, '\n') + std::to_string(e->ival1));
		return v;
	};
	const std::vector<std::string> unit1{"a1", "c2", "|", "b1", "e2"};
	assign_mux_lists("+\n", a_start, 1);
	EXPECT_EQ(lists(), unit1);
	addliststore("z\n", &mux1_start, &mux1_last); // someone appends
	freemux1list();
	freemux2list();
	assign_mux_lists("+\n", a_start, 1);
	EXPECT_EQ(lists(), unit1);
	freemux1list();
	freemux2list();
	assign_mux_lists("+\n", a_start, 2);
	EXPECT_EQ(lists(), (std::vector<std::string>{"f1", "|", "g1"}));
	freemux1list();
	freemux2list();
	assign_mux_lists("-\n", a_start, 1);
	EXPECT_EQ(lists(), (std::vector<std::string>{"|"}));
}

TEST_F(DataNet, UnitUsersByIndex)
{
	add("x", "+", "a", "b", "xa", 1, 1);
	add("y", "+", "c", "d", "ya", 2, 1);
	add("z", "+", "e", "f", "za", 3, 1);
	add("v", "+", "e", "f", "va", 3, 2);
	for (int pass = 0; pass < 2; pass++) {
		dt_index_scope scope;
		for (int twice = 0; twice < 2; twice++) {
			EXPECT_EQ(unit_users("+\n", 1), 2);
			EXPECT_EQ(unit_users("+\n", 2), 1);
			EXPECT_EQ(unit_users("+\n", 3), 0);
			EXPECT_EQ(unit_users("*\n", 1), pass);
		}
		// The next pass's index sees a record added between them.
		add("w", "*", "e", "f", "wa", 4, 1);
	}
}
