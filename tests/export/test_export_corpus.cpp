// Every example and every corpus design through druv-iverilog and druv
// (default options, and -P with the functions the design calls when it
// calls any), then druv-export of every module as PNML and Graphviz text.
// Each PNML file is read back with libxml2 and must hold the module's net
// as netio reads it from the module's own files: the same places,
// transitions and arcs (each arc between the same place and transition, in
// the same direction), ids unique, every arc's source and target an
// element, the initial marking on the main module's first cell; xmllint
// must take it.  Each Graphviz file must render with dot without a word on
// standard error.  One test per design.
#include "pnmlread.h"
#include "tests/support/workdir.h"
#include "tools/netio/netio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> all_designs()
{
	std::vector<std::string> names;
	for (const auto& e : fs::directory_iterator(EXAMPLES_DIR))
		if (fs::exists(e.path() / (e.path().filename().string() + ".v")))
			names.push_back("examples/" + e.path().filename().string());
	for (const auto& e : fs::directory_iterator(CORPUS_DIR))
		if (e.path().extension() == ".v")
			names.push_back("corpus/" + e.path().stem().string());
	std::sort(names.begin(), names.end());
	return names;
}

std::string source_of(const std::string& design)
{
	if (design.rfind("examples/", 0) == 0) {
		std::string name = design.substr(9);
		return read_file((fs::path(EXAMPLES_DIR) / name / (name + ".v")).string());
	}
	return read_file((fs::path(CORPUS_DIR) / (design.substr(7) + ".v")).string());
}

using arc_key = std::tuple<std::string, std::string, bool>; // place, transition, input

// The module's net as netio reads it from the module's three files alone.
struct expected_net {
	std::set<std::string> places, transitions;
	std::vector<arc_key> arcs;
};

bool read_module(const std::string& dir, int k, expected_net& e, std::string& error)
{
	netio::design d;
	std::string suffix = k == 0 ? "" : std::string(1, static_cast<char>('0' + k));
	const std::pair<const char*, netio::file_kind> files[] = {
	    {"outdn", netio::file_kind::data}, {"outlc", netio::file_kind::local}, {"outdc", netio::file_kind::global}};
	for (const auto& [base, kind] : files)
		if (!netio::read_net_file(dir + "/" + base + suffix, base + suffix, kind, k, d, error))
			return false;
	for (const auto& p : d.places)
		e.places.insert(p.name);
	for (const auto& t : d.transitions)
		e.transitions.insert(t.name);
	for (const auto& a : d.arcs)
		e.arcs.emplace_back(d.places[a.place].name, d.transitions[a.trans].name, a.input);
	std::sort(e.arcs.begin(), e.arcs.end());
	return true;
}

// Checks one module's PNML and Graphviz files.
void check_module(const workdir& w, const std::string& run, const std::string& module, int k,
                  const std::set<std::string>& marked)
{
	SCOPED_TRACE(run + " " + module);
	expected_net e;
	std::string error;
	ASSERT_TRUE(read_module(w.path(), k, e, error)) << error;

	std::string pnml = "net." + module + ".pnml";
	pnml_doc p = read_pnml(w.file(pnml));
	ASSERT_TRUE(p.parsed) << p.error;
	EXPECT_EQ(p.net_type, "http://www.pnml.org/version-2009/grammar/ptnet");
	EXPECT_EQ(p.pages, 1);
	std::set<std::string> ids(p.ids.begin(), p.ids.end());
	EXPECT_EQ(ids.size(), p.ids.size()) << "ids are not unique";

	EXPECT_EQ(p.places.size(), e.places.size());
	EXPECT_EQ(p.transitions.size(), e.transitions.size());
	EXPECT_EQ(p.arcs.size(), e.arcs.size());
	std::map<std::string, std::string> place_of, trans_of;
	std::set<std::string> names, marked_here;
	for (const auto& x : p.places) {
		place_of[x.id] = x.name;
		names.insert(x.name);
		if (x.marking > 0)
			marked_here.insert(x.name);
		EXPECT_LE(x.marking, 1) << x.name;
	}
	EXPECT_EQ(names, e.places);
	names.clear();
	for (const auto& x : p.transitions) {
		trans_of[x.id] = x.name;
		names.insert(x.name);
	}
	EXPECT_EQ(names, e.transitions);
	std::vector<arc_key> arcs;
	for (const auto& a : p.arcs) {
		if (place_of.count(a.source) && trans_of.count(a.target))
			arcs.emplace_back(place_of[a.source], trans_of[a.target], true);
		else if (trans_of.count(a.source) && place_of.count(a.target))
			arcs.emplace_back(place_of[a.target], trans_of[a.source], false);
		else
			ADD_FAILURE() << "arc " << a.id << ": " << a.source << " -> " << a.target
			              << " is not between a place and a transition of the net";
	}
	std::sort(arcs.begin(), arcs.end());
	EXPECT_TRUE(arcs == e.arcs) << "the arcs differ from the net files'";
	// The initial marking lies on the main module's first cell's inputs.
	std::set<std::string> expected_marked;
	for (const std::string& m : marked)
		if (e.places.count(m))
			expected_marked.insert(m);
	EXPECT_EQ(marked_here, expected_marked);
	if (k == 0) {
		EXPECT_FALSE(marked_here.empty());
	}

	run_result r = w.run({"/usr/bin/xmllint", "--noout", pnml});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.err, "");

	r = w.run({"/usr/bin/dot", "-Tsvg", "-o", w.file("net." + module + ".svg"), w.file("net." + module + ".dot")});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.err, "") << "dot warns";
	EXPECT_NE(read_file(w.file("net." + module + ".svg")).find("</svg>"), std::string::npos);
}

// druv with the options, then druv-export, then every module checked.
void export_run(const workdir& compiled, const std::string& run, const std::vector<std::string>& options)
{
	workdir w;
	fs::copy_file(compiled.file("dat"), w.file("dat"));
	std::vector<std::string> args{"dat"};
	args.insert(args.end(), options.begin(), options.end());
	run_result r = w.druv(args);
	ASSERT_EQ(r.status, 0) << run << ": " << r.err;
	r = w.run({DRUV_EXPORT, "--pnml", "net.pnml", "--dot", "net.dot"});
	ASSERT_EQ(r.status, 0) << run << ": " << r.err;
	EXPECT_EQ(r.err, "");
	netio::design d;
	std::string error;
	ASSERT_TRUE(netio::read_design(w.path(), d, error)) << error;
	std::set<std::string> marked;
	for (int p : netio::initial_marking(d))
		marked.insert(d.places[p].name);
	check_module(w, run, "main", 0, marked);
	for (size_t k = 1; k <= d.tasks.size(); k++)
		check_module(w, run, "task" + std::to_string(k), static_cast<int>(k), marked);
	// Exactly one pair of files per module.
	int files = 0;
	for (const auto& f : fs::directory_iterator(w.path()))
		if (f.path().filename().string().rfind("net.", 0) == 0)
			files++;
	EXPECT_EQ(files, 3 * static_cast<int>(d.tasks.size() + 1)) << run; // pnml, dot and the svg drawn here
}

class ExportCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(ExportCorpus, EveryModuleReadsBack)
{
	const std::string& design = GetParam();
	workdir w;
	w.write("design.v", source_of(design));
	run_result r = w.run({DRUV_IVERILOG, "-o", "dat", "design.v"});
	ASSERT_EQ(r.status, 0) << r.err;
	export_run(w, design + " default", {});
	r = w.druv({"dat", "-*"});
	ASSERT_EQ(r.status, 0);
	std::istringstream in(w.read("funcs"));
	std::vector<std::string> p{"-P"};
	std::string f;
	while (in >> f)
		p.push_back(f);
	if (p.size() > 1)
		export_run(w, design + " -P", p);
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info)
{
	std::string n = info.param;
	for (char& c : n)
		if (!std::isalnum(static_cast<unsigned char>(c)))
			c = '_';
	return n;
}

INSTANTIATE_TEST_SUITE_P(Designs, ExportCorpus, ::testing::ValuesIn(all_designs()), test_name);

} // namespace
