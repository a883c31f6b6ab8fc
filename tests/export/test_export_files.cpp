// The exporter's files for small hand-written nets, worked by hand: the
// PNML element by element (read back with libxml2), the Graphviz text line
// by line, names that XML must escape, names that map to one XML-safe id,
// and which elements each module's file holds.
#include "pnmlread.h"
#include "tests/check/netfiles.h"
#include "tools/export/dot.h"
#include "tools/export/modnet.h"
#include "tools/export/pnml.h"
#include "tools/export/render.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One step: the cell m_dc1 starts step 1 (m_c1), the fan-out m_c1 hands the
// slot place m_c1a to the adder, whose result m_ya goes to the register y
// through the operation m_ya, which reports to m_d1; the dummy cell m_ddc1
// closes the ring through m_od1 and m_dd1.  A constant m_p1 (text 5) is the
// adder's second operand.  m_c1 and m_ya are both a place and a transition.
const char* const TINY_DN =
    "m_add m_a i d mark=V fn=+ cncr=1\n"
    "m_add m_p1 i d mark=C ini=5\n"
    "m_add m_c1a i c mark=I\n"
    "m_add m_addc o c\n"
    "m_add m_ya o d\n"
    "m_ya m_ya i d\n"
    "m_ya m_addc i c\n"
    "m_ya m_d1 o c\n"
    "m_ya m_y o d mark=O\n";
const char* const TINY_LC =
    "m_c1 m_c1 i c\n"
    "m_c1 m_c1a o c\n";
const char* const TINY_DC =
    "m_dc1 m_od1 i c\n"
    "m_dc1 m_dd1 i c\n"
    "m_dc1 m_c1 o c\n"
    "m_dc1 m_o1 o c\n"
    "m_ddc1 m_o1 i c\n"
    "m_ddc1 m_d1 i c\n"
    "m_ddc1 m_od1 o c\n"
    "m_ddc1 m_dd1 o c\n";

void write_tiny(const workdir& w)
{
	write_outio(w, {"a"}, {"y"});
	write_main(w, TINY_DN, TINY_LC, TINY_DC);
}

struct exported {
	netio::design d;
	modnet::module_net m;
};

// Reads the directory and selects the module; fails the test on an error.
void load(const workdir& w, const std::string& module, exported& e)
{
	std::string error;
	ASSERT_TRUE(netio::read_design(w.path(), e.d, error)) << error;
	ASSERT_TRUE(modnet::select_module(e.d, module, e.m, error)) << error;
}

pnml_doc pnml_of(const workdir& w, const exported& e)
{
	std::string text, error;
	EXPECT_TRUE(pnml::pnml_text(e.d, e.m, text, error)) << error;
	w.write("net.pnml", text);
	return read_pnml(w.file("net.pnml"));
}

// A place's lines in the tree: name, marking, our own labels.
std::string place_tree(const std::string& id, const std::string& name, const std::string& marking,
                       const std::string& tool)
{
	std::string t = "      place id=" + id + "\n        name\n          text: " + name + "\n";
	if (!marking.empty())
		t += "        initialMarking\n          text: " + marking + "\n";
	return t + "        toolspecific tool=druv version=1.0\n" + tool;
}

std::string trans_tree(const std::string& id, const std::string& name, const std::string& tool)
{
	std::string t = "      transition id=" + id + "\n        name\n          text: " + name + "\n";
	if (!tool.empty())
		t += "        toolspecific tool=druv version=1.0\n" + tool;
	return t;
}

std::string arc_tree(int n, const std::string& source, const std::string& target, const std::string& file,
                     int line, const std::string& kind, const std::string& more = "")
{
	return "      arc id=a" + std::to_string(n) + " source=" + source + " target=" + target +
	       "\n        toolspecific tool=druv version=1.0\n          file: " + file + "\n          line: " +
	       std::to_string(line) + "\n          kind: " + kind + "\n" + more;
}

const std::string T = "          "; // the indent of our labels

TEST(ExportFiles, TinyNetAsPnmlElementByElement)
{
	workdir w;
	write_tiny(w);
	exported e;
	load(w, "main", e);
	pnml_doc p = pnml_of(w, e);
	ASSERT_TRUE(p.parsed) << p.error;
	// Places and transitions in order of first mention over outdn, outlc,
	// outdc; ids are the names behind p_ and t_.  The marking: the input
	// places of outdc's first transition (m_od1, m_dd1), one token each.
	// Ports from outio (a input, y output); the constant's text from ini.
	// An arc line: source and target by its i/o column, the file's line
	// number (1 is the title), kind from d/c, G/L in outdc (o places G,
	// c and d places L), mark, ini, fn and cncr as written.
	std::string expected =
	    "pnml xmlns=http://www.pnml.org/version-2009/grammar/pnml\n"
	    "  net id=main type=http://www.pnml.org/version-2009/grammar/ptnet\n"
	    "    name\n      text: m: main module\n"
	    "    toolspecific tool=druv version=1.0\n      module: main\n      files: outdn outlc outdc\n"
	    "    page id=main-page\n" +
	    place_tree("p_m_a", "m_a", "", T + "kind: data\n" + T + "port: input\n") +
	    place_tree("p_m_p1", "m_p1", "", T + "kind: data\n" + T + "constant: 5\n") +
	    place_tree("p_m_c1a", "m_c1a", "", T + "kind: control\n") +
	    place_tree("p_m_addc", "m_addc", "", T + "kind: control\n") +
	    place_tree("p_m_ya", "m_ya", "", T + "kind: data\n") +
	    place_tree("p_m_d1", "m_d1", "", T + "kind: control\n") +
	    place_tree("p_m_y", "m_y", "", T + "kind: data\n" + T + "port: output\n") +
	    place_tree("p_m_c1", "m_c1", "", T + "kind: control\n") +
	    place_tree("p_m_od1", "m_od1", "1", T + "kind: control\n") +
	    place_tree("p_m_dd1", "m_dd1", "1", T + "kind: control\n") +
	    place_tree("p_m_o1", "m_o1", "", T + "kind: control\n") +
	    trans_tree("t_m_add", "m_add", T + "fn: +\n" + T + "cncr: 1\n") + trans_tree("t_m_ya", "m_ya", "") +
	    trans_tree("t_m_c1", "m_c1", "") + trans_tree("t_m_dc1", "m_dc1", "") + trans_tree("t_m_ddc1", "m_ddc1", "") +
	    arc_tree(1, "p_m_a", "t_m_add", "outdn", 3, "data", T + "mark: V\n" + T + "fn: +\n" + T + "cncr: 1\n") +
	    arc_tree(2, "p_m_p1", "t_m_add", "outdn", 4, "data", T + "mark: C\n" + T + "ini: 5\n") +
	    arc_tree(3, "p_m_c1a", "t_m_add", "outdn", 5, "control", T + "mark: I\n") +
	    arc_tree(4, "t_m_add", "p_m_addc", "outdn", 6, "control") +
	    arc_tree(5, "t_m_add", "p_m_ya", "outdn", 7, "data") +
	    arc_tree(6, "p_m_ya", "t_m_ya", "outdn", 8, "data") +
	    arc_tree(7, "p_m_addc", "t_m_ya", "outdn", 9, "control") +
	    arc_tree(8, "t_m_ya", "p_m_d1", "outdn", 10, "control") +
	    arc_tree(9, "t_m_ya", "p_m_y", "outdn", 11, "data", T + "mark: O\n") +
	    arc_tree(10, "p_m_c1", "t_m_c1", "outlc", 3, "control") +
	    arc_tree(11, "t_m_c1", "p_m_c1a", "outlc", 4, "control") +
	    arc_tree(12, "p_m_od1", "t_m_dc1", "outdc", 3, "control", T + "gl: G\n") +
	    arc_tree(13, "p_m_dd1", "t_m_dc1", "outdc", 4, "control", T + "gl: L\n") +
	    arc_tree(14, "t_m_dc1", "p_m_c1", "outdc", 5, "control", T + "gl: L\n") +
	    arc_tree(15, "t_m_dc1", "p_m_o1", "outdc", 6, "control", T + "gl: G\n") +
	    arc_tree(16, "p_m_o1", "t_m_ddc1", "outdc", 7, "control", T + "gl: G\n") +
	    arc_tree(17, "p_m_d1", "t_m_ddc1", "outdc", 8, "control", T + "gl: L\n") +
	    arc_tree(18, "t_m_ddc1", "p_m_od1", "outdc", 9, "control", T + "gl: G\n") +
	    arc_tree(19, "t_m_ddc1", "p_m_dd1", "outdc", 10, "control", T + "gl: L\n");
	EXPECT_EQ(p.tree, expected);
	// The XML declaration names UTF-8, and xmllint takes the file.
	EXPECT_EQ(w.read("net.pnml").rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
	run_result r = w.run({"/usr/bin/xmllint", "--noout", "net.pnml"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.err, "");
}

TEST(ExportFiles, TinyNetAsGraphvizLineByLine)
{
	workdir w;
	write_tiny(w);
	exported e;
	load(w, "main", e);
	// Data places filled blue, control places plain, marked places with a
	// bullet and a thick line, the constant with its text, the adder with
	// its fn; all in the cluster of the tag m_; data arcs blue.
	const std::string blue = ", shape=circle, style=filled, fillcolor=\"#cfe3f7\"];\n";
	const std::string data = " [color=\"#2a6db0\"];\n";
	std::string expected =
	    "digraph \"main\" {\n"
	    "  graph [label=\"m: main module\", labelloc=t, fontname=\"DejaVu Sans\"];\n"
	    "  node [fontname=\"DejaVu Sans\", fontsize=10];\n"
	    "  edge [arrowsize=0.7];\n"
	    "  subgraph \"cluster_m_\" {\n"
	    "    label=\"main module\";\n"
	    "    p_m_a [label=\"m_a\"" + blue +
	    "    p_m_p1 [label=\"m_p1\\n= 5\"" + blue +
	    "    p_m_c1a [label=\"m_c1a\", shape=circle];\n"
	    "    p_m_addc [label=\"m_addc\", shape=circle];\n"
	    "    p_m_ya [label=\"m_ya\"" + blue +
	    "    p_m_d1 [label=\"m_d1\", shape=circle];\n"
	    "    p_m_y [label=\"m_y\"" + blue +
	    "    p_m_c1 [label=\"m_c1\", shape=circle];\n"
	    "    p_m_od1 [label=\"m_od1\\n\xe2\x80\xa2\", shape=circle, penwidth=2];\n"
	    "    p_m_dd1 [label=\"m_dd1\\n\xe2\x80\xa2\", shape=circle, penwidth=2];\n"
	    "    p_m_o1 [label=\"m_o1\", shape=circle];\n"
	    "    t_m_add [label=\"m_add\\n+\", shape=box];\n"
	    "    t_m_ya [label=\"m_ya\", shape=box];\n"
	    "    t_m_c1 [label=\"m_c1\", shape=box];\n"
	    "    t_m_dc1 [label=\"m_dc1\", shape=box];\n"
	    "    t_m_ddc1 [label=\"m_ddc1\", shape=box];\n"
	    "  }\n"
	    "  p_m_a -> t_m_add" + data +
	    "  p_m_p1 -> t_m_add" + data +
	    "  p_m_c1a -> t_m_add;\n"
	    "  t_m_add -> p_m_addc;\n"
	    "  t_m_add -> p_m_ya" + data +
	    "  p_m_ya -> t_m_ya" + data +
	    "  p_m_addc -> t_m_ya;\n"
	    "  t_m_ya -> p_m_d1;\n"
	    "  t_m_ya -> p_m_y" + data +
	    "  p_m_c1 -> t_m_c1;\n"
	    "  t_m_c1 -> p_m_c1a;\n"
	    "  p_m_od1 -> t_m_dc1;\n"
	    "  p_m_dd1 -> t_m_dc1;\n"
	    "  t_m_dc1 -> p_m_c1;\n"
	    "  t_m_dc1 -> p_m_o1;\n"
	    "  p_m_o1 -> t_m_ddc1;\n"
	    "  p_m_d1 -> t_m_ddc1;\n"
	    "  t_m_ddc1 -> p_m_od1;\n"
	    "  t_m_ddc1 -> p_m_dd1;\n"
	    "}\n";
	EXPECT_EQ(dot::dot_text(e.d, e.m), expected);
}

// Names are words of the net files, so they may hold any printing
// character.  A transition with XML's special characters, three places
// whose names differ only in a character that no id may hold, a constant
// text and a function name with '<' and '&'.
TEST(ExportFiles, SpecialCharactersAreEscapedAndIdsStayUnique)
{
	workdir w;
	write_outio(w, {}, {});
	write_main(w,
	           "m_t<\"q'&\\ m_x&y i d\n"
	           "m_t<\"q'&\\ m_k i d mark=C ini=<&>\n"
	           "m_t<\"q'&\\ m_x_y o d fn=a&<b\n"
	           "m_t<\"q'&\\ m_x<y o d\n",
	           "m_c1 m_c1 i c\n", "m_dc1 m_od1 i c\nm_dc1 m_c1 o c\n");
	exported e;
	load(w, "main", e);
	// The three places that all read m_x_y get one id each, in order of
	// first mention; the '-' of the suffix is never a replacement, so no
	// name can meet it.
	EXPECT_EQ(e.m.place_ids, (std::vector<std::string>{"p_m_x_y", "p_m_k", "p_m_x_y-2", "p_m_x_y-3", "p_m_c1",
	                                                     "p_m_od1"}));
	pnml_doc p = pnml_of(w, e);
	ASSERT_TRUE(p.parsed) << p.error;
	std::string raw = w.read("net.pnml");
	// Text as the parser gives it back: exactly the names of the files.
	ASSERT_EQ(p.transitions.size(), 3u);
	EXPECT_EQ(p.transitions[0].name, "m_t<\"q'&\\");
	EXPECT_EQ(p.transitions[0].id, "t_m_t__q___");
	ASSERT_EQ(p.places.size(), 6u);
	EXPECT_EQ(p.places[0].name, "m_x&y");
	EXPECT_EQ(p.places[2].name, "m_x_y");
	EXPECT_EQ(p.places[3].name, "m_x<y");
	// and escaped in the file (libxml2 writes <, >, & and " in text as
	// entities).
	EXPECT_NE(raw.find("<text>m_t&lt;&quot;q'&amp;\\</text>"), std::string::npos) << raw;
	EXPECT_NE(raw.find("<text>m_x&amp;y</text>"), std::string::npos);
	EXPECT_NE(raw.find("<constant>&lt;&amp;&gt;</constant>"), std::string::npos);
	EXPECT_NE(raw.find("<fn>a&amp;&lt;b</fn>"), std::string::npos);
	std::set<std::string> ids(p.ids.begin(), p.ids.end());
	EXPECT_EQ(ids.size(), p.ids.size());
	// The arcs name the right ids: the third arc writes the place m_x_y.
	ASSERT_EQ(p.arcs.size(), 7u);
	EXPECT_EQ(p.arcs[2].target, "p_m_x_y-2");
	EXPECT_EQ(p.arcs[3].target, "p_m_x_y-3");
	run_result r = w.run({"/usr/bin/xmllint", "--noout", "net.pnml"});
	EXPECT_EQ(r.status, 0) << r.err;

	// Graphviz: the label keeps '"' and '\' by escaping them, and dot
	// reads the file without a word.
	std::string g = dot::dot_text(e.d, e.m);
	EXPECT_NE(g.find("t_m_t__q___ [label=\"m_t<\\\"q'&\\\\\\na&<b\", shape=box];"), std::string::npos) << g;
	w.write("net.dot", g);
	r = w.run({"/usr/bin/dot", "-Tsvg", "-o", w.file("net.svg"), w.file("net.dot")});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.err, "");
	// The picture shows the name as written (SVG escapes it again).
	EXPECT_NE(w.read("net.svg").find("m_t&lt;&quot;q&#39;&amp;\\"), std::string::npos) << w.read("net.svg");
}

TEST(ExportFiles, XmlSafeIdsTable)
{
	const struct {
		std::vector<std::string> names;
		std::vector<std::string> ids;
	} cases[] = {
	    // plain names keep their text
	    {{"m_c1", "t1_add"}, {"x_m_c1", "x_t1_add"}},
	    // every character other than letters, digits and '_' becomes '_';
	    // later names that meet an id get -2, -3 ...
	    {{"m_a.b", "m_a-b", "m_a_b", "m_a b"}, {"x_m_a_b", "x_m_a_b-2", "x_m_a_b-3", "x_m_a_b-4"}},
	    // a name that happens to look like a suffixed id is no clash
	    {{"m_a$", "m_a_", "m_a_-2"}, {"x_m_a_", "x_m_a_-2", "x_m_a__2"}},
	    // non-ASCII bytes are replaced one by one
	    {{"m_\xc3\xa9"}, {"x_m___"}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(modnet::xml_safe_ids(c.names, "x_"), c.ids);
}

// A task call: the main module's cell writes the task's entry place t1_o,
// which the task's own cell reads.  Each module's file holds the elements
// its own files name; t1_o is in both; only the main module is marked.
TEST(ExportFiles, EachModuleHoldsTheElementsOfItsOwnFiles)
{
	workdir w;
	write_outio(w, {}, {});
	w.write("tasks", "tk\n");
	write_main(w, "m_ya m_c1a i c\nm_ya m_d1 o c\n", "m_c1 m_c1 i c\nm_c1 m_c1a o c\n",
	           "m_dc1 m_d1 i c\nm_dc1 m_c1 o c\nm_dc1 t1_o o c\n");
	w.write("outdn1", net_text("outdn1", "t1_add t1_c1a i c\nt1_add t1_d1 o c\n"));
	w.write("outlc1", net_text("outlc1", ""));
	w.write("outdc1", net_text("outdc1", "t1_dc1 t1_o i c\nt1_dc1 t1_c1a o c\n"));
	exported main, task;
	load(w, "main", main);
	load(w, "task1", task);
	pnml_doc pm = pnml_of(w, main);
	pnml_doc pt = pnml_of(w, task);
	auto names = [](const std::vector<pnml_doc::node>& v) {
		std::vector<std::string> n;
		for (const auto& x : v)
			n.push_back(x.name + (x.marking ? "*" : ""));
		return n;
	};
	EXPECT_EQ(names(pm.places), (std::vector<std::string>{"m_c1a", "m_d1*", "m_c1", "t1_o"}));
	EXPECT_EQ(names(pm.transitions), (std::vector<std::string>{"m_ya", "m_c1", "m_dc1"}));
	EXPECT_EQ(names(pt.places), (std::vector<std::string>{"t1_c1a", "t1_d1", "t1_o"}));
	EXPECT_EQ(names(pt.transitions), (std::vector<std::string>{"t1_add", "t1_dc1"}));
	EXPECT_NE(pt.tree.find("net id=task1 type="), std::string::npos);
	EXPECT_NE(pt.tree.find("text: m: task 1 (tk)"), std::string::npos);
	EXPECT_NE(pt.tree.find("files: outdn1 outlc1 outdc1"), std::string::npos);
	// The main module's Graphviz text draws the call's place in the task's
	// cluster.
	std::string g = dot::dot_text(main.d, main.m);
	EXPECT_NE(g.find("  subgraph \"cluster_t1_\" {\n    label=\"task 1 (tk)\";\n    p_t1_o [label=\"t1_o\", shape=circle];\n  }\n"),
	          std::string::npos)
	    << g;
	std::string error;
	modnet::module_net none;
	EXPECT_FALSE(modnet::select_module(main.d, "task2", none, error));
	EXPECT_EQ(error, "no module 'task2' (the design has main task1)");
}

// XML cannot carry control characters or broken UTF-8; such a name is
// refused with its file and line, before anything is written.
TEST(ExportFiles, TextXmlCannotCarryIsRefused)
{
	const struct {
		std::string dn;
		std::string message;
	} cases[] = {
	    {"m_add m_a\x01z i d\n", "outdn line 3: the place name 'm_a\\x01z' is no plain UTF-8 text"},
	    {"m_add m_a i d\nm_a\xff m_b o d\n", "outdn line 4: the transition name 'm_a\\xff' is no plain UTF-8 text"},
	    {"m_add m_a i d fn=f\xc3\n", "outdn line 3: the fn 'f\\xc3' is no plain UTF-8 text"},
	    {"m_add m_a i d mark=C ini=\xed\xa0\x80\n", "outdn line 3: the constant '\\xed\\xa0\\x80' is no plain UTF-8 text"},
	};
	for (const auto& c : cases) {
		workdir w;
		write_outio(w, {}, {});
		write_main(w, c.dn, "", "m_dc1 m_o1 i c\n");
		netio::design d;
		std::string error;
		ASSERT_TRUE(netio::read_design(w.path(), d, error)) << error;
		modnet::module_net m;
		EXPECT_FALSE(modnet::select_module(d, "main", m, error));
		EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
	}
	// Multi-byte UTF-8 text passes.
	EXPECT_TRUE(modnet::is_plain_text("m_\xc3\xa9t\xc3\xa9_\xe2\x82\xac_\xf0\x9f\x98\x80"));
	EXPECT_FALSE(modnet::is_plain_text("m_\xc0\xaf"));  // overlong '/'
	EXPECT_FALSE(modnet::is_plain_text("m_\xe2\x82"));  // cut short
	EXPECT_FALSE(modnet::is_plain_text("m_\x7f"));
}

} // namespace
