// The net-file library: reading the columns, joining the files of the main
// module and of a task into one net, the initial marking, and the messages
// for missing, cut and malformed files.
#include "tests/support/workdir.h"
#include "tools/netio/netio.h"

#include <gtest/gtest.h>

namespace {

// Columns are 13 wide.  The lines are written out by hand as druv's writer
// lays them out (trailing blanks kept).
std::string pad(const std::string& s)
{
	// A text of 13 or more characters still gets one blank, so neighbouring columns never run
	// together. "m_add" gets 8 blanks; a 13-character name comes out 14 wide and shifts the rest
	// of its row.
	return s + std::string(s.size() < 13 ? 13 - s.size() : 1, ' ');
}

// The bit range stands between the direction and the name, and input b has none. The reader is
// expected to drop it and give inputs a and b and output y.
const std::string OUTIO = "//inputs & outputs\n#module m\ninput [7:0] a\ninput b\noutput [15:0] y\n#endscope\n";

std::string dn_header()
{
	return "//data net output\n" + pad("trans") + pad("place") + pad("i/o") + pad("d/c") + pad("I/O") + pad("ini") +
	       pad("fn") + pad("cncr") + "\n";
}
std::string lc_header()
{
	// This net has neither an I/O nor a G/L column.
	return "//local control net output\n" + pad("trans") + pad("place") + pad("i/o") + pad("d/c") + pad("ini") + "\n";
}
std::string dc_header()
{
	return "//global control net output\n" + pad("trans") + pad("place") + pad("i/o") + pad("d/c") + pad("G/L") +
	       pad("ini") + "\n";
}

// The parentheses matter: with braces the two values would be taken as a list of characters,
// giving a string of length 2 instead of 13 blanks.
const std::string BLANK13(13, ' ');

// Writes a complete main module without a tasks file. Tests look arcs up by line number, so adding
// or moving a row here changes what they find.
void write_small_main(const workdir& w)
{
	w.write("outio", OUTIO);
	// m_add: first operand a (mark V, fn +, cncr 2), a constant p1 = 5,
	// the start place c2a; a function called V on its first operand with
	// no mark (fn V stands in the fn column); a pipeline-tagged name one
	// character wider; a name that fills its column and gets one blank.
	w.write("outdn", dn_header() +
	                     pad("m_add") + pad("m_a") + pad("i") + pad("d") + pad("V") + BLANK13 + pad("+") + pad("C2") + "\n" +
	                     pad("m_add") + pad("m_p1") + pad("i") + pad("d") + pad("C") + pad("5") + BLANK13 + BLANK13 + "\n" +
	                     pad("m_add") + pad("m_c2a") + pad("i") + pad("c") + pad("I") + BLANK13 +
	                     BLANK13 + BLANK13 + "\n" +
	                     pad("m_V") + pad("m_Va") + pad("i") + pad("d") + BLANK13 + BLANK13 + pad("V") + pad("C3") + "\n" +
	                     "p1_sq         p1_x          " + pad("i") + pad("d") + BLANK13 + BLANK13 + BLANK13 + BLANK13 + "\n" +
	                     "m_abcdefghijk m_y " + pad("o") + pad("d") + pad("O") + BLANK13 + BLANK13 + BLANK13 + "\n");
	// m_c2 is written as a transition and as a place of the same name, and t1_d carries a task's
	// tag although the main module writes it. The join test relies on both.
	w.write("outlc", lc_header() + pad("m_c2") + pad("m_c2") + pad("i") + pad("c") + BLANK13 + BLANK13 + BLANK13 + "\n" +
	                     pad("m_c2") + pad("m_c2a") + pad("o") + pad("c") + BLANK13 + BLANK13 + BLANK13 + "\n" +
	                     pad("m_c2") + pad("t1_d") + pad("o") + pad("c") + BLANK13 + BLANK13 + BLANK13 + "\n");
	// m_dc1 must stay the first cell: its two input places, m_od2 and m_dd2 in this order, are the
	// expected initial marking. Its output m_c1 and the inputs of m_dc2 are not part of it.
	w.write("outdc", dc_header() +
	                     pad("m_dc1") + pad("m_od2") + pad("i") + pad("c") + pad("G") + BLANK13 + BLANK13 + BLANK13 + "\n" +
	                     pad("m_dc1") + pad("m_dd2") + pad("i") + pad("c") + pad("L") + BLANK13 + BLANK13 + BLANK13 + "\n" +
	                     pad("m_dc1") + pad("m_c1") + pad("o") + pad("c") + pad("L") + BLANK13 + BLANK13 + BLANK13 + "\n" +
	                     pad("m_dc2") + pad("m_o1") + pad("i") + pad("c") + pad("G") + BLANK13 + BLANK13 + BLANK13 + "\n" +
	                     pad("m_dc2") + pad("t1_o") + pad("o") + pad("c") + pad("G") + BLANK13 + BLANK13 + BLANK13 + "\n");
}

// Line numbers start at 1 and count the title and header. The result refers into d.arcs, so it is
// valid only while the design lives and its arcs are unchanged.
const netio::arc& arc_at(const netio::design& d, const std::string& file, int line)
{
	for (const netio::arc& a : d.arcs)
		if (d.files[a.file].name == file && a.line == line)
			return a;
	// Throwing makes googletest report the test as failed with this text, where a reference result
	// has no value for "not found".
	throw std::runtime_error("no arc at " + file + " line " + std::to_string(line));
}

TEST(NetRead, ColumnsAreRecognisedByContent)
{
	workdir w;
	write_small_main(w);
	netio::design d;
	std::string error;
	// ASSERT stops the test here, since the lookups below index into the design.
	ASSERT_TRUE(netio::read_design(w.path(), d, error)) << error;
	EXPECT_EQ(d.module_name, "m");
	EXPECT_EQ(d.inputs, (std::vector<std::string>{"a", "b"}));
	EXPECT_EQ(d.outputs, std::vector<std::string>{"y"});

	// An arc holds indices, not names; transitions and places are looked up through them.
	const netio::arc& a = arc_at(d, "outdn", 3);
	EXPECT_EQ(d.transitions[a.trans].name, "m_add");
	EXPECT_EQ(d.places[a.place].name, "m_a");
	EXPECT_TRUE(a.input);
	EXPECT_EQ(a.dc, 'd');
	EXPECT_EQ(a.mark, 'V');
	EXPECT_EQ(a.ini, "");
	EXPECT_EQ(a.fn, "+");
	EXPECT_EQ(a.cncr, 2);
	// The constant's text is expected twice, on the arc and on the place it belongs to.
	const netio::arc& c = arc_at(d, "outdn", 4);
	EXPECT_EQ(c.mark, 'C');
	EXPECT_EQ(c.ini, "5");
	EXPECT_TRUE(d.places[c.place].constant);
	EXPECT_EQ(d.places[c.place].ini, "5");
	EXPECT_EQ(arc_at(d, "outdn", 5).mark, 'I');
	EXPECT_EQ(arc_at(d, "outdn", 5).dc, 'c');
	// The one-letter function name in the fn column is no mark.
	const netio::arc& v = arc_at(d, "outdn", 6);
	// Only the position tells the two uses of V apart: in this row it starts at offset 78 (6 *
	// 13), the fn column, while a mark would start at offset 52.
	EXPECT_EQ(v.mark, 0);
	EXPECT_EQ(v.fn, "V");
	EXPECT_EQ(v.cncr, 3);
	EXPECT_EQ(d.places[arc_at(d, "outdn", 7).place].name, "p1_x");
	// The 13-character transition name and the short "m_y " put the i/o column at offset 18
	// instead of 26, so cutting the row at multiples of 13 would misread it.
	const netio::arc& o = arc_at(d, "outdn", 8);
	EXPECT_EQ(d.transitions[o.trans].name, "m_abcdefghijk");
	EXPECT_EQ(o.mark, 'O');
	EXPECT_FALSE(o.input);
	// In outdc the fifth column holds G or L, which goes to gl and leaves mark at 0.
	EXPECT_EQ(arc_at(d, "outdc", 3).gl, 'G');
	EXPECT_EQ(arc_at(d, "outdc", 4).gl, 'L');
	EXPECT_EQ(arc_at(d, "outdc", 4).mark, 0);
}

TEST(NetRead, FilesJoinByPrintedNameAcrossModules)
{
	workdir w;
	write_small_main(w);
	// One task name per line. The first task is module 1 and its net files carry the suffix 1.
	w.write("tasks", "sq\n");
	w.write("outdn1", dn_header() + pad("t1_add") + pad("t1_p") + pad("i") + pad("d") + pad("V") + BLANK13 + pad("+") +
	                      pad("C1") + "\n");
	// Title and header without arcs is a valid net; a file with no bytes at all is refused, as the
	// damage cases show.
	w.write("outlc1", lc_header());
	w.write("outdc1", dc_header() + pad("t1_dc1") + pad("t1_o") + pad("i") + pad("c") + pad("G") + BLANK13 + BLANK13 +
	                      BLANK13 + "\n" + pad("t1_dc1") + pad("t1_d") + pad("i") + pad("c") + pad("L") + BLANK13 +
	                      BLANK13 + BLANK13 + "\n");
	netio::design d;
	std::string error;
	ASSERT_TRUE(netio::read_design(w.path(), d, error)) << error;
	EXPECT_EQ(d.tasks, std::vector<std::string>{"sq"});
	// Three net files per module, the main module's first, so index 3 is the task's outdn1. outio
	// and tasks are not counted.
	ASSERT_EQ(d.files.size(), 6u);
	EXPECT_EQ(d.files[3].name, "outdn1");
	EXPECT_EQ(d.files[3].module, 1);
	// t1_d: written by the caller's local control net, read by the task's
	// first cell: one place.
	const netio::place& p = d.places[d.place_index.at("t1_d")];
	ASSERT_EQ(p.writers.size(), 1u);
	ASSERT_EQ(p.readers.size(), 1u);
	EXPECT_EQ(d.transitions[p.writers[0]].name, "m_c2");
	EXPECT_EQ(d.transitions[p.readers[0]].name, "t1_dc1");
	EXPECT_EQ(d.transitions[p.readers[0]].modules, std::vector<int>{1});
	// m_c2 is a place and a transition; both are known.
	EXPECT_EQ(d.places[d.place_index.at("m_c2")].readers.size(), 1u);
	EXPECT_EQ(d.transitions[d.trans_index.at("m_c2")].arcs.size(), 3u);
	// The first cell of the main module's outdc, not the task's.
	EXPECT_EQ(d.transitions[d.first_cell].name, "m_dc1");
	// The marking consists of the input places of first_cell. t1_dc1 also opens its own file, but
	// t1_o and t1_d stay unmarked.
	std::vector<int> init = netio::initial_marking(d);
	ASSERT_EQ(init.size(), 2u);
	EXPECT_EQ(d.places[init[0]].name, "m_od2");
	EXPECT_EQ(d.places[init[1]].name, "m_dd2");
}

TEST(NetRead, NamesTagsAndPorts)
{
	EXPECT_EQ(netio::tag_of("m_c1a"), "m_");
	EXPECT_EQ(netio::tag_of("t12_d1"), "t12_");
	EXPECT_EQ(netio::tag_of("p2_o2"), "p2_");
	// A name without an underscore-ended tag gives an empty tag, not an error.
	EXPECT_EQ(netio::tag_of("c1a"), "");
	EXPECT_EQ(netio::base_of("t1_d1a"), "d1a");
	netio::design d;
	d.inputs = {"a"};
	d.outputs = {"y"};
	EXPECT_TRUE(netio::is_input_port(d, "m_a"));
	EXPECT_TRUE(netio::is_input_port(d, "p1_a"));
	// The m_ and p1_ tags lead to the module's ports, but a t1_ name belongs to a task even when
	// its base equals a port name.
	EXPECT_FALSE(netio::is_input_port(d, "t1_a"));
	EXPECT_FALSE(netio::is_input_port(d, "m_ab"));
	EXPECT_TRUE(netio::is_output_port(d, "m_y"));
	EXPECT_FALSE(netio::is_output_port(d, "m_a"));
}

// A tag's number: the digits between the letter and '_', when there are
// one to nine of them; a longer number (a hand-edited file) names nothing.
TEST(NetRead, TagNumbers)
{
	struct tag_case {
		const char* tag;
		size_t number;
	};
	const tag_case cases[] = {
		{"t1_", 1},
		{"t12_", 12},
		{"p3_", 3},
		{"t007_", 7},
		{"t999999999_", 999999999},
		{"t1000000000_", 0},
		{"t18446744073709551616_", 0},
		{"t_", 0},
		{"m_", 0},
		{"t1", 0},
		{"", 0},
	};
	for (const tag_case& c : cases)
		EXPECT_EQ(netio::tag_number(c.tag), c.number) << c.tag;
}

// Each damaged file gives one message naming the file and line, and no net.
TEST(NetRead, DamagedFilesAreNamed)
{
	struct damage {
		const char* file;
		std::string text;     // "" removes the file
		const char* message;
	};
	// Each entry replaces or removes one file of an otherwise good set, so the message can only
	// come from that change. Messages are compared whole. The rows use single blanks, which the
	// reader accepts as column separators.
	const std::vector<damage> cases = {
	    {"outdn", "", "outdn: cannot open file"},
	    {"outio", "", "outio: cannot open file"},
	    {"outlc", "", "outlc line 1: the file is empty"},
	    {"outdc", dc_header() + pad("m_dc1") + pad("m_od2") + "i", "outdc line 3: no newline at the end (the file is cut short)"},
	    {"outdc", "//global control net output\n", "outdc line 2: no header line (the file is cut short)"},
	    {"outlc", "//local net\n", "outlc line 1: expected the title '//local control net output'"},
	    {"outdn", "//data net output\ntrans place\n", "outdn line 2: expected the header line of the column labels"},
	    {"outdn", dn_header() + "m_a m_b x d\n", "outdn line 3: expected i or o in the i/o column, not 'x'"},
	    {"outdn", dn_header() + "m_a m_b i q\n", "outdn line 3: expected d or c in the d/c column, not 'q'"},
	    {"outdn", dn_header() + "m_a m_b i\n", "outdn line 3: expected at least the transition, place, i/o and d/c columns"},
	    {"outdn", dn_header() + "\n", "outdn line 3: an empty line"},
	    {"outdn", dn_header() + "add m_b i d\n", "outdn line 3: the transition name 'add' has no tag (m_, t1_, p1_ ...)"},
	    {"outdn", dn_header() + "m_a m_b i d V C x y\n",
	     "outdn line 3: cannot tell the columns after d/c apart (unexpected 'x')"},
	    {"outdn", dn_header() + "m_a m_p1 i d C\n", "outdn line 3: a constant (mark C) without its text in the ini column"},
	    {"outio", "//inputs & outputs\n#module m\ninput a\n", "outio line 4: no #endscope line (the file is cut short)"},
	    {"outio", "//inputs & outputs\n#module m\nwire a\n#endscope\n",
	     "outio line 3: expected a port line (input, output or inout and the port's name)"},
	    {"tasks", "sq\n", "outdn1: cannot open file"},
	    {"tasks", "sq\nsq2", "tasks line 2: no newline at the end (the file is cut short)"},
	};
	for (const damage& c : cases) {
		// All cases share one loop, so the trace tells which one failed. The directory is made
		// anew each round, which keeps one case's damage out of the next.
		SCOPED_TRACE(c.message);
		workdir w;
		write_small_main(w);
		// outlc is the exception to the rule that an empty text removes the file: it is written
		// with zero bytes, to get "the file is empty" rather than "cannot open file".
		if (c.text.empty() && std::string(c.file) != "outlc")
			std::remove(w.file(c.file).c_str());
		else
			w.write(c.file, c.text);
		netio::design d;
		std::string error;
		EXPECT_FALSE(netio::read_design(w.path(), d, error));
		EXPECT_EQ(error, c.message);
		// The design must stay empty even when the main module's files are good, as in the case
		// where tasks names sq but outdn1 does not exist.
		EXPECT_TRUE(d.arcs.empty());
		EXPECT_TRUE(d.places.empty());
	}
}

} // namespace
