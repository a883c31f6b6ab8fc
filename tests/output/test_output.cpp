// The net file writer: name columns, line columns of the three file kinds,
// the files generate_files writes and their order of task numbers.  Every
// expected text below is worked out by hand from the column rules: a text
// cell is padded to 13, a unit name to 11 - W and any other name to 13 - W,
// W = name + tag + 1 for a task number.
#include "engine/core/globals.h"
#include "engine/output/output.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string sp(int n)
{
	return std::string(static_cast<size_t>(n), ' ');
}

// What one writer call prints, captured through a memory stream.
template <typename F>
std::string capture(F write)
{
	char* buf = nullptr;
	size_t len = 0;
	std::FILE* f = open_memstream(&buf, &len);
	write(f);
	std::fclose(f);
	std::string s(buf, len);
	std::free(buf);
	return s;
}

struct el {
	const char* trans;
	const char* place;
	char io, dc, mark;
	const char* ini;
	const char* fn;
	int cncr;
	const char* tagt;
	const char* tagp;
	int taskno;
};

void add(passigns** head, passigns** tail, const el& e)
{
	passign_store(head, tail);
	passigns* p = *tail;
	p->trans = e.trans;
	p->place = e.place;
	p->io = e.io;
	p->dc = e.dc;
	p->mark = e.mark;
	p->set_ini(e.ini);
	p->set_fn(e.fn);
	p->cncr = e.cncr;
	p->set_tagt(e.tagt);
	p->set_tagp(e.tagp);
	p->taskno = e.taskno;
}

class Output : public ::testing::Test {
protected:
	void SetUp() override
	{
		engine_reset();
		old_ = std::filesystem::current_path();
		std::filesystem::current_path(w_.path());
	}
	void TearDown() override
	{
		std::filesystem::current_path(old_);
		engine_reset();
	}
	workdir w_;
	std::filesystem::path old_;
};

const std::string LC_HEAD = "//local control net output\n"
	"trans" + sp(8) + "place" + sp(8) + "i/o" + sp(10) + "d/c" + sp(10) + "ini" + sp(10) + "\n";
const std::string DC_HEAD = "//global control net output\n"
	"trans" + sp(8) + "place" + sp(8) + "i/o" + sp(10) + "d/c" + sp(10) + "G/L" + sp(10)
	+ "ini" + sp(10) + "\n";
const std::string DN_HEAD = "//data net output\n"
	"trans" + sp(8) + "place" + sp(8) + "i/o" + sp(10) + "d/c" + sp(10) + "I/O" + sp(10)
	+ "ini" + sp(10) + "fn" + sp(11) + "cncr" + sp(9) + "\n";

// ---- name columns ----------------------------------------------------------

struct name_case {
	const char* what;
	const char* name;  // trans (or place when as_place)
	const char* tag;
	int rec_taskno;    // the element's own taskno
	int net_taskno;    // the global taskno while the file is written
	int ptask;
	bool as_place;
	net_kind kind;
	std::string expect;
};

TEST_F(Output, NameColumns)
{
	const name_case cases[] = {
		// W = 3 + 2: 13 - 5 spaces.
		{"main cell transition", "dc3", "m_\n", 0, 0, 0, false, NET_GLOBAL, "m_dc3" + sp(8)},
		// Unit: tag letter, task number, "_add", number; W = 2 + 2 + 1, 11 - 5.
		{"task adder", "+1", "t_\n", 0, 1, 0, false, NET_DATA, "t1_add1" + sp(6)},
		// Main module, task tag: the element's own number; W = 2 + 2 + 1.
		{"task call place", "o5", "t_\n", 2, 0, 0, true, NET_DATA, "t2_o5" + sp(8)},
		// Subtractor place, W = 2 + 2, 11 - 4.
		{"subtractor place", "-2", "m_\n", 0, 0, 0, true, NET_DATA, "m_sub2" + sp(7)},
		// Main outdc: a task place beginning 'c' counts one more, W = 6.
		{"task start in main outdc", "c4", "t_\n", 3, 0, 0, true, NET_GLOBAL, "t3_c4" + sp(7)},
		// The extra count belongs to the global control net only.
		{"task start in main outdn", "c4", "t_\n", 3, 0, 0, true, NET_DATA, "t3_c4" + sp(8)},
		{"task start in main outlc", "c4", "t_\n", 3, 0, 0, true, NET_LOCAL, "t3_c4" + sp(8)},
		// Task outdc (Ptask 1): the net's task number, no extra count.
		{"task outdc place", "c4", "t_\n", 0, 1, 1, true, NET_GLOBAL, "t1_c4" + sp(8)},
		// Stage tag: its digit follows the letter; the column is 14 wide.
		{"stage place", "c3a", "p2", 0, 0, 0, true, NET_LOCAL, "p2_c3a" + sp(8)},
		// Stage 12: every digit of the stage number; the tag counts
		// three, so the column is 14 wide as for one digit.
		{"twelfth stage place", "c3a", "p12", 0, 0, 0, true, NET_LOCAL, "p12_c3a" + sp(7)},
		// Task 12: its two digits count, W = 2 + 2 + 2, 13 - 6.
		{"task 12 outdc place", "c4", "t_\n", 0, 12, 1, true, NET_GLOBAL, "t12_c4" + sp(7)},
		{"task 12 called from main", "o5", "t_\n", 12, 0, 0, true, NET_DATA, "t12_o5" + sp(7)},
		// Stage unit: no digit is printed but the tag counts two; 11 - 4.
		{"stage adder", "+1", "p2", 0, 0, 0, false, NET_DATA, "p_add1" + sp(7)},
		// A tag "m" prints like "m_" but counts one character less.
		{"tag m", "c1", "m\n", 0, 0, 0, false, NET_LOCAL, "m_c1" + sp(10)},
		// 11 characters: W = 13, the name fills its column: one space.
		{"long name", "abcdefghijk", "m_\n", 0, 0, 0, false, NET_LOCAL, "m_abcdefghijk "},
		// 14 characters pass it: one space as well.
		{"longer name", "abcdefghijklmn", "m_\n", 0, 0, 0, false, NET_LOCAL, "m_abcdefghijklmn "},
		// A unit of task 12 numbered 123456789: W = 10 + 2 + 2 = 14,
		// past the unit's 11: one space.
		{"long unit", "+123456789", "t_\n", 0, 12, 0, false, NET_DATA, "t12_add123456789 "},
		// A main-module unit with a task tag counts a task number it does
		// not print: W = 2 + 2 + 1, 11 - 5.
		{"task unit in main", "*3", "t_\n", 4, 0, 0, false, NET_DATA, "t_mul3" + sp(6)},
		// Empty fields: "_" and W = 0.
		{"fresh element", "", "", 0, 0, 0, false, NET_DATA, "_" + sp(13)},
		// A name that kept its newline stops there.
		{"newline name", "xa\n", "m_\n", 0, 0, 0, false, NET_DATA, "m_xa" + sp(9)},
	};
	for (const name_case& c : cases) {
		passigns e;
		if (c.as_place) {
			e.place = c.name;
			e.set_tagp(c.tag);
		} else {
			e.trans = c.name;
			e.set_tagt(c.tag);
		}
		e.taskno = c.rec_taskno;
		taskno = c.net_taskno;
		Ptask = c.ptask;
		std::string got = capture([&](std::FILE* f) {
			if (c.as_place)
				write_place(f, &e, c.kind);
			else
				write_trans(f, &e);
		});
		EXPECT_EQ(got, c.expect) << c.what;
	}
}

// ---- whole lines -------------------------------------------------------------

TEST_F(Output, GlobalControlLineIs104Characters)
{
	add(&dc_start, &dc_last, {"dc3", "o3", 'i', 'c', 0, "", "", 0, "m_\n", "m_\n", 0});
	gen_dc_file("outdc");
	std::string line = "m_dc3" + sp(8) + "m_o3" + sp(9) + "i" + sp(12) + "c" + sp(12)
		+ "G" + sp(12) + sp(39) + "\n";
	EXPECT_EQ(line.size(), 105u);
	EXPECT_EQ(w_.read("outdc"), DC_HEAD + line);
}

TEST_F(Output, GlobalControlLetters)
{
	// G for 'o'; L for 'c', 'd', 'p', 'v'; nothing for any other first letter
	// (the 12 spaces stay).
	const char* places[] = {"o1", "c1", "d1", "p1", "v1", "x1"};
	const char* gl[] = {"G", "L", "L", "L", "L", ""};
	for (const char* p : places)
		add(&dc_start, &dc_last, {"dc1", p, 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0});
	gen_dc_file("outdc");
	std::string want = DC_HEAD;
	for (int i = 0; i < 6; i++)
		want += "m_dc1" + sp(8) + "m_" + places[i] + sp(9) + "o" + sp(12) + "c" + sp(12)
			+ gl[i] + sp(12) + sp(39) + "\n";
	EXPECT_EQ(w_.read("outdc"), want);
}

TEST_F(Output, DataLineWithEveryColumn)
{
	// Unit transition 'm_add1' (11 - 4 = 7 spaces), mark C, ini 5, fn "+",
	// cncr 12 as 'C12' and 11 spaces: one character wider than its column.
	add(&pa_start, &pa_last, {"+1", "p1", 'i', 'd', 'C', "5\n", "+\n", 12, "m_\n", "m_\n", 0});
	// A fresh element: empty names, "o", "c", blank mark, ini, fn and cncr.
	passign_store(&pa_start, &pa_last);
	gen_petri_file("outdn");
	std::string full = "m_add1" + sp(7) + "m_p1" + sp(9) + "i" + sp(12) + "d" + sp(12)
		+ "C" + sp(12) + "5" + sp(12) + "+" + sp(12) + "C12" + sp(11) + "\n";
	std::string fresh = "_" + sp(13) + "_" + sp(13) + "o" + sp(12) + "c" + sp(12)
		+ sp(13) + sp(13) + sp(13) + sp(13) + "\n";
	EXPECT_EQ(w_.read("outdn"), DN_HEAD + full + fresh);
}

TEST_F(Output, LocalControlLineHasNoFnColumnWhenEmpty)
{
	add(&lc_start, &lc_last, {"c1", "c1a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0});
	// A fn does print in outlc when an element carries one.
	add(&lc_start, &lc_last, {"c1", "c1", 'i', 'c', 0, "", "f\n", 3, "m_\n", "m_\n", 0});
	gen_lc_file("outlc");
	std::string l1 = "m_c1" + sp(9) + "m_c1a" + sp(8) + "o" + sp(12) + "c" + sp(12)
		+ sp(13) + sp(13) + sp(13) + "\n";
	std::string l2 = "m_c1" + sp(9) + "m_c1" + sp(9) + "i" + sp(12) + "c" + sp(12)
		+ sp(13) + sp(13) + "f" + sp(12) + "C3" + sp(11) + "\n";
	EXPECT_EQ(l1.size(), 92u);
	EXPECT_EQ(w_.read("outlc"), LC_HEAD + l1 + l2);
}

// The cells after the names of an outlc line whose place is an output
// control place with no ini, fn or cncr.
const std::string LC_REST = "o" + sp(12) + "c" + sp(12) + sp(39) + "\n";

TEST_F(Output, TransitionCellFollowsTagTaskAndName)
{
	// The arcs of one transition come one after another; every change of
	// tag, task or name gives the cell its own text.
	const el arcs[] = {
		{"c1", "c1a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0},
		{"c1", "c1a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0},
		{"c1", "c1a", 'o', 'c', 0, "", "", 0, "t_\n", "m_\n", 2},
		{"c1", "c1a", 'o', 'c', 0, "", "", 0, "t_\n", "m_\n", 3},
		{"c1", "c1a", 'o', 'c', 0, "", "", 0, "t_\n", "m_\n", 3},
		{"c1", "c1a", 'o', 'c', 0, "", "", 0, "p4", "m_\n", 3},
		{"c2", "c1a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0},
		{"c1x", "c1a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0},
		{"c1\n", "c1a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0},
	};
	for (const el& a : arcs)
		add(&lc_start, &lc_last, a);
	gen_lc_file("outlc");
	// W: 2 + 2; with a task tag 2 + 2 + 1; a stage tag "p4" counts two
	// and prints its digit.
	const std::string trans[] = {"m_c1" + sp(9), "m_c1" + sp(9), "t2_c1" + sp(8),
		"t3_c1" + sp(8), "t3_c1" + sp(8), "p4_c1" + sp(9), "m_c2" + sp(9),
		"m_c1x" + sp(8), "m_c1" + sp(9)};
	std::string want = LC_HEAD;
	for (const std::string& t : trans)
		want += t + "m_c1a" + sp(8) + LC_REST;
	EXPECT_EQ(w_.read("outlc"), want);
}

TEST_F(Output, FileLargerThanTheWriteBuffer)
{
	// 6,000 lines of 92 characters: many times the 64 KB written at once.
	std::string want = LC_HEAD;
	std::vector<std::string> names;
	for (int i = 1; i <= 6000; i++)
		names.push_back("c" + std::to_string(i));
	for (const std::string& n : names) {
		add(&lc_start, &lc_last, {n.c_str(), (n + "a").c_str(), 'o', 'c', 0, "", "", 0,
			"m_\n", "m_\n", 0});
		int w = 2 + static_cast<int>(n.size());
		want += "m_" + n + sp(13 - w) + "m_" + n + "a" + sp(12 - w) + LC_REST;
	}
	gen_lc_file("outlc");
	EXPECT_EQ(w_.read("outlc"), want);
}

TEST_F(Output, NameLongerThanTheWriteBuffer)
{
	// One line of some 200,000 characters between two short ones.
	std::string longname(200000, 'x');
	add(&lc_start, &lc_last, {"c1", "c1a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0});
	add(&lc_start, &lc_last, {longname.c_str(), longname.c_str(), 'o', 'c', 0, "", "", 0,
		"m_\n", "m_\n", 0});
	add(&lc_start, &lc_last, {"c2", "c2a", 'o', 'c', 0, "", "", 0, "m_\n", "m_\n", 0});
	gen_lc_file("outlc");
	EXPECT_EQ(w_.read("outlc"), LC_HEAD + "m_c1" + sp(9) + "m_c1a" + sp(8) + LC_REST
		+ "m_" + longname + " " + "m_" + longname + " " + LC_REST
		+ "m_c2" + sp(9) + "m_c2a" + sp(8) + LC_REST);
}

TEST_F(Output, DataTextCellsAtAndPastTheirWidth)
{
	// ini of 13 characters fills its column: one space; fn of 12 leaves
	// one; cncr 2147483647 as 'C' and ten digits, then 11 spaces.
	add(&pa_start, &pa_last, {"r1", "c1", 'o', 'd', 'V', "abcdefghijklm", "abcdefghijkl\n",
		2147483647, "m_\n", "m_\n", 0});
	// ini of 20 characters, cut fn "f", cncr 1.
	add(&pa_start, &pa_last, {"r1", "c1", 'o', 'd', 0, "abcdefghijklmnopqrst\n5", "f\ng",
		1, "m_\n", "m_\n", 0});
	// fn beginning with its newline is empty: 13 spaces in outdn.
	add(&pa_start, &pa_last, {"r1", "c1", 'o', 'd', 0, "\n", "\nf", 0, "m_\n", "m_\n", 0});
	gen_petri_file("outdn");
	std::string names = "m_r1" + sp(9) + "m_c1" + sp(9) + "o" + sp(12) + "d" + sp(12);
	EXPECT_EQ(w_.read("outdn"), DN_HEAD
		+ names + "V" + sp(12) + "abcdefghijklm " + "abcdefghijkl " + "C2147483647" + sp(11) + "\n"
		+ names + sp(13) + "abcdefghijklmnopqrst " + "f" + sp(12) + "C1" + sp(11) + "\n"
		+ names + sp(13) + sp(13) + sp(13) + sp(13) + "\n");
}

// ---- generate_files ----------------------------------------------------------

void park(tasklist** head, tasklist** tail, int no, passigns* s, passigns* l)
{
	taskpa_store(head, tail);
	(*tail)->taskno = no;
	(*tail)->start = s;
	(*tail)->last = l;
}

TEST_F(Output, GenerateFilesWritesEveryNetWithItsTaskNumber)
{
	// Task 1: one element in each net; task 2: empty nets.
	passigns *s = nullptr, *l = nullptr;
	add(&s, &l, {"+1", "c1a", 'i', 'c', 0, "", "", 0, "t_\n", "t_\n", 0});
	park(&tklpa_start, &tklpa_last, 1, s, l);
	s = l = nullptr;
	add(&s, &l, {"dc1", "c4", 'o', 'c', 0, "", "", 0, "t_\n", "t_\n", 0});
	park(&tkldc_start, &tkldc_last, 1, s, l);
	s = l = nullptr;
	add(&s, &l, {"c1", "c1", 'i', 'c', 0, "", "", 0, "t_\n", "t_\n", 0});
	park(&tkllc_start, &tkllc_last, 1, s, l);
	park(&tklpa_start, &tklpa_last, 2, nullptr, nullptr);
	park(&tkldc_start, &tkldc_last, 2, nullptr, nullptr);
	park(&tkllc_start, &tkllc_last, 2, nullptr, nullptr);

	// The main module's nets; the outdc place is a call of task 3's start.
	add(&dc_start, &dc_last, {"dc2", "c4", 'o', 'c', 0, "", "", 0, "m_\n", "t_\n", 3});
	add(&lc_start, &lc_last, {"c2", "d", 'o', 'c', 0, "", "", 0, "m_\n", "t_\n", 1});
	dlstore("#module top\n", &iostart, &iolast);
	dlstore(" input a\n", &iostart, &iolast);

	std::FILE* outio = std::fopen("outio", "w");
	ASSERT_TRUE(outio);
	generate_files(outio);
	std::fclose(outio);

	// Task 1's nets carry its number; W counts it, so 11 - 5 and 13 - 5.
	EXPECT_EQ(w_.read("outdn1"), DN_HEAD + "t1_add1" + sp(6) + "t1_c1a" + sp(7) + "i" + sp(12)
		+ "c" + sp(12) + sp(13) + sp(13) + sp(13) + sp(13) + "\n");
	// Task outdc is written with Ptask 1: no extra count for 'c4'.
	EXPECT_EQ(w_.read("outdc1"), DC_HEAD + "t1_dc1" + sp(7) + "t1_c4" + sp(8) + "o" + sp(12)
		+ "c" + sp(12) + "L" + sp(12) + sp(39) + "\n");
	EXPECT_EQ(w_.read("outlc1"), LC_HEAD + "t1_c1" + sp(8) + "t1_c1" + sp(8) + "i" + sp(12)
		+ "c" + sp(12) + sp(39) + "\n");
	// Empty nets: title and header only.
	EXPECT_EQ(w_.read("outdn2"), DN_HEAD);
	EXPECT_EQ(w_.read("outdc2"), DC_HEAD);
	EXPECT_EQ(w_.read("outlc2"), LC_HEAD);
	EXPECT_EQ(w_.read("outdn"), DN_HEAD);
	// Main outdc: the task place 'c4' counts 2 + 2 + 1 + 1 = 6.
	EXPECT_EQ(w_.read("outdc"), DC_HEAD + "m_dc2" + sp(8) + "t3_c4" + sp(7) + "o" + sp(12)
		+ "c" + sp(12) + "L" + sp(12) + sp(39) + "\n");
	EXPECT_EQ(w_.read("outlc"), LC_HEAD + "m_c2" + sp(9) + "t1_d" + sp(9) + "o" + sp(12)
		+ "c" + sp(12) + sp(39) + "\n");
	EXPECT_EQ(w_.read("outio"), "//inputs & outputs\n#module top\n input a\n");
	EXPECT_FALSE(w_.exists("outdn3"));
	// The current lists are the main module's again, the globals at 0.
	EXPECT_EQ(taskno, 0);
	EXPECT_EQ(Ptask, 0);
	EXPECT_EQ(lc_start->trans, "c2");
}

TEST_F(Output, TenthTaskFileTakesTheCharacterAfterNine)
{
	for (int k = 1; k <= 10; k++) {
		park(&tklpa_start, &tklpa_last, k, nullptr, nullptr);
		park(&tkldc_start, &tkldc_last, k, nullptr, nullptr);
		park(&tkllc_start, &tkllc_last, k, nullptr, nullptr);
	}
	std::FILE* outio = std::fopen("outio", "w");
	ASSERT_TRUE(outio);
	generate_files(outio);
	std::fclose(outio);
	EXPECT_TRUE(w_.exists("outdn9"));
	EXPECT_EQ(w_.read("outlc:"), LC_HEAD);
	EXPECT_EQ(w_.read("outio"), "//inputs & outputs\n");
}

TEST_F(Output, NetFileThatCannotBeCreatedEndsTheRunNamingIt)
{
	std::filesystem::create_directory("outlc");
	EXPECT_EXIT(gen_lc_file("outlc"), ::testing::ExitedWithCode(1), "outlc");
}

} // namespace
