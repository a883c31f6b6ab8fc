// Names of 1 to 40 characters through the whole flow: a Verilog source
// compiled by druv-iverilog, synthesised by druv, and the drawing
// information and global control net read back by the viewer's reader.
//
// The rule checked: a field that fills or passes its column is followed by
// one blank, so every line of every file splits at blanks into the words it
// was written from.  Before, a 10-character target in dat1 ran straight
// into the next column ("accumulatorsample_in"), and a 13-character name in
// a net file into the place beside it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ide/viewer/inputd.h"
#include "viewer_support.h"

namespace {

const int NAMES = 40;

// The variable of length L (1 to 40): its own first letter, so that no name
// begins another one, then 'x' up to its length.
std::string name_of(int L)
{
	static const char first[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZdefghijklmnopqrs";
	return std::string(1, first[L - 1]) + std::string(static_cast<size_t>(L - 1), 'x');
}

// A task whose name is 30 characters long.
const std::string TASK = "tk" + std::string(28, 'z');

// v1 = a + b; v2 = v1 - a; v3 = v2 * b; ... y = v40 + b, and a call of the
// task between, so that every kind of text cell meets a long name.
std::string source()
{
	std::string s = "module longnames(a, b, y);\n\tinput [15:0] a, b;\n\toutput [15:0] y;\n"
			"\treg [15:0] y;\n";
	for (int L = 1; L <= NAMES; L++)
		s += "\treg [15:0] " + name_of(L) + ";\n";
	s += "\treg [15:0] tout;\n";
	s += "\ttask " + TASK + ";\n\t\tinput [15:0] p, q;\n\t\toutput [15:0] s;\n"
	     "\t\tbegin\n\t\t\ts = p + q;\n\t\tend\n\tendtask\n";
	s += "\talways @(a or b) begin\n";
	const char* ops[] = {" + ", " - ", " * "};
	std::string prev = "a";
	for (int L = 1; L <= NAMES; L++) {
		s += "\t\t" + name_of(L) + " = " + prev + ops[L % 3] + "b;\n";
		prev = name_of(L);
	}
	s += "\t\t" + TASK + "(" + prev + ", a, tout);\n";
	s += "\t\ty = tout + " + prev + ";\n\tend\nendmodule\n";
	return s;
}

std::vector<std::string> words(const std::string& line)
{
	std::istringstream in(line);
	std::vector<std::string> v;
	std::string w;
	while (in >> w)
		v.push_back(w);
	return v;
}

std::vector<std::string> lines(const std::string& text)
{
	std::vector<std::string> v;
	std::istringstream in(text);
	std::string l;
	while (std::getline(in, l))
		v.push_back(l);
	return v;
}

bool tagged(std::string_view word)
{
	// m_x, t_x, t1_x, p1_x: a tag letter, an optional number, "_", a name.
	if (word.size() < 3 || (word[0] != 'm' && word[0] != 't' && word[0] != 'p'))
		return false;
	size_t i = 1;
	while (i < word.size() && word[i] >= '0' && word[i] <= '9')
		i++;
	return i + 1 < word.size() && word[i] == '_';
}

// The schedule table of a file from its header on: every row of an
// operation has its five texts and its numbers as separate words, the
// target first.
void expect_table(const std::string& text, size_t header_line, size_t numbers)
{
	std::vector<std::string> ls = lines(text);
	ASSERT_GT(ls.size(), header_line + NAMES);
	for (int L = 1; L <= NAMES; L++) {
		const std::string& row = ls[header_line + static_cast<size_t>(L)];
		SCOPED_TRACE(row);
		std::vector<std::string> w = words(row);
		ASSERT_EQ(w.size(), 5 + numbers);
		EXPECT_EQ(w[0], name_of(L));
		EXPECT_EQ(w[1], L == 1 ? "a" : name_of(L - 1));
		EXPECT_EQ(w[3], "b");
	}
}

// Every arc line of a net file: the transition and the place are separate
// tagged words.
void expect_net(const workdir& w, const std::string& file)
{
	std::vector<std::string> ls = lines(w.read(file));
	ASSERT_GT(ls.size(), 2u) << file;
	for (size_t i = 2; i < ls.size(); i++) {
		std::vector<std::string> ws = words(ls[i]);
		ASSERT_GE(ws.size(), 4u) << file << ": " << ls[i];
		EXPECT_TRUE(tagged(ws[0])) << file << ": " << ls[i];
		EXPECT_TRUE(tagged(ws[1])) << file << ": " << ls[i];
		EXPECT_TRUE(ws[2] == "i" || ws[2] == "o") << file << ": " << ls[i];
	}
}

} // namespace

TEST(LongNames, EveryFileSplitsIntoItsWords)
{
	workdir w;
	w.write("design.v", source());
	run_result c = w.run({DRUV_IVERILOG, "-o", "dat", "design.v"});
	ASSERT_EQ(c.status, 0) << c.out << c.err;
	run_result r = w.druv({"dat", "-add", "2"});
	ASSERT_EQ(r.status, 0) << r.err;

	// dat1: the title, the header, then the rows in list order (the
	// chain keeps its order); 8 numbers behind the texts.  schd: the
	// main module's table after the task's, 8 numbers with cmp.
	expect_table(w.read("dat1"), 1, 8);
	std::string schd = w.read("schd");
	size_t main_table = schd.find("//assign_test_main\n");
	ASSERT_NE(main_table, std::string::npos);
	expect_table(schd.substr(main_table), 1, 8);

	// The variable places keep their whole names, as separate words.
	std::vector<std::string> outdn = words(w.read("outdn"));
	for (int L = 1; L <= NAMES; L++) {
		bool found = false;
		for (const std::string& word : outdn)
			found = found || word == "m_" + name_of(L);
		EXPECT_TRUE(found) << name_of(L);
	}
	for (const char* f : {"outdn", "outlc", "outdc", "outdn1", "outlc1", "outdc1"})
		expect_net(w, f);

	// tasks: the task's name alone on its line.
	EXPECT_EQ(w.read("tasks"), TASK + "\n");

	// The viewer reads every cell and every arc back, each from its own
	// words: as many records as lines, tagged names, the letters in place.
	for (int k = 0; k <= 1; k++) {
		SCOPED_TRACE(k);
		std::string unopened;
		{
			in_dir here(w);
			testing::internal::CaptureStdout();
			ASSERT_EQ(input_d(k, unopened), 1);
			testing::internal::GetCapturedStdout();
		}
		size_t cells = lines(w.read(k ? "dr1" : "dr")).size() - 2;
		size_t arcs = lines(w.read(k ? "outdc1" : "outdc")).size() - 2;
		size_t n = 0;
		for (draw* d = dr_start; d; d = d->next, n++)
			EXPECT_TRUE(tagged(d->name)) << d->name;
		EXPECT_EQ(n, cells);
		n = 0;
		for (passigns* p = dc_start; p; p = p->next, n++) {
			EXPECT_TRUE(tagged(p->trans)) << p->trans;
			EXPECT_TRUE(tagged(p->place)) << p->place;
			EXPECT_TRUE(p->io == 'i' || p->io == 'o') << p->trans;
			EXPECT_TRUE(p->dc == 'G' || p->dc == 'L') << p->trans << " " << p->place;
		}
		EXPECT_EQ(n, arcs);
	}
}
