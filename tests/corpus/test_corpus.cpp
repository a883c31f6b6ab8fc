// The verdict of druv-check on every example, every corpus design and 50
// generator seeds, each under druv's default options, -add 2 -mul 2 and,
// when the design calls functions, -P with those functions; compared with
// the expectation table expect.txt (design, options -> sound, or the kinds
// of finding expected today).  The test fails in both directions: a design
// that regresses, and a design that turns sound without the table saying
// so.  One test per design; the verdicts found are written to
// corpus-actual/<design>.txt in the build directory, ready to be compared
// with the table.
#include "tests/support/workdir.h"
#include "tools/check/check.h"
#include "tools/gen/gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const int SEEDS = 50; // generator seeds in the suite

using table = std::map<std::string, std::string>; // "design options" -> verdict

table read_table()
{
	table t;
	std::ifstream f(std::string(CORPUS_DIR) + "/expect.txt");
	std::string line;
	while (std::getline(f, line)) {
		std::istringstream in(line);
		std::string design, opts, word, verdict;
		if (!(in >> design) || design[0] == '#')
			continue;
		in >> opts;
		while (in >> word)
			verdict += (verdict.empty() ? "" : " ") + word;
		t[design + " " + opts] = verdict;
	}
	return t;
}

std::vector<std::string> words_of(const std::string& s)
{
	std::istringstream in(s);
	std::vector<std::string> w;
	std::string x;
	while (in >> x)
		w.push_back(x);
	return w;
}

// The verdict of one druv run: "sound", the kinds found in their fixed
// order, or what went wrong before the check.
std::string verdict(const workdir& compiled, const std::vector<std::string>& options)
{
	workdir w;
	fs::copy_file(compiled.file("dat"), w.file("dat"));
	std::vector<std::string> args{"dat"};
	args.insert(args.end(), options.begin(), options.end());
	run_result r = w.druv(args);
	if (r.status != 0)
		return "druv-exit-" + std::to_string(r.status);
	// The checker's own library, as druv-check runs it (the program
	// itself is tested on its own).
	netio::design d;
	std::string error;
	if (!netio::read_design(w.path(), d, error))
		return "check-exit-2";
	std::vector<std::string> lines = check::check_design(d, check::options{});
	if (lines.empty())
		return "sound";
	std::set<std::string> found;
	for (const std::string& line : lines)
		found.insert(check::finding_kind(line));
	std::string v;
	for (const std::string& k : check::finding_kinds())
		if (found.count(k))
			v += (v.empty() ? "" : " ") + k;
	if (found.count(""))
		v += " unknown-finding";
	return v;
}

// All verdicts of one design: compile, then each option set.
// funcs: the functions the design calls when known (generated designs);
// else `druv dat -*` lists them.
void run_design(const std::string& name, const std::string& source, table& actual,
                const std::vector<std::string>* known_funcs = nullptr)
{
	workdir w;
	w.write("design.v", source);
	run_result r = w.run({DRUV_IVERILOG, "-o", "dat", "design.v"});
	if (r.status != 0) {
		actual[name + " default"] = "compile-error";
		return;
	}
	actual[name + " default"] = verdict(w, {});
	actual[name + " add2mul2"] = verdict(w, {"-add", "2", "-mul", "2"});
	std::vector<std::string> funcs;
	if (known_funcs) {
		funcs = *known_funcs;
	} else {
		r = w.druv({"dat", "-*"});
		if (r.status == 0 && w.exists("funcs"))
			funcs = words_of(w.read("funcs"));
	}
	if (!funcs.empty()) {
		std::vector<std::string> p{"-P"};
		p.insert(p.end(), funcs.begin(), funcs.end());
		actual[name + " P"] = verdict(w, p);
	}
}

// One run per test: examples/<name>, corpus/<name> or seeds/<n>.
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
	for (int s = 1; s <= SEEDS; s++)
		names.push_back("seeds/" + std::to_string(s));
	return names;
}

std::string read_text(const fs::path& p)
{
	std::ifstream f(p);
	std::ostringstream s;
	s << f.rdbuf();
	return s.str();
}

class Corpus : public ::testing::TestWithParam<std::string> {};

// The design's runs against its lines in the table, both ways; the
// verdicts found go to corpus-actual/<design>.txt in the build directory.
TEST_P(Corpus, VerdictsMatchTheTable)
{
	const std::string& design = GetParam();
	table actual;
	if (design.rfind("seeds/", 0) == 0) {
		uint64_t seed = std::stoull(design.substr(6));
		gen::options o;
		std::vector<std::string> funcs = gen::functions_called(seed, o);
		run_design(design, gen::generate_design(seed, o), actual, &funcs);
	} else if (design.rfind("examples/", 0) == 0) {
		std::string name = design.substr(9);
		run_design(design, read_text(fs::path(EXAMPLES_DIR) / name / (name + ".v")), actual);
	} else {
		run_design(design, read_text(fs::path(CORPUS_DIR) / (design.substr(7) + ".v")), actual);
	}
	fs::create_directories(std::string(ACTUAL_DIR) + "/corpus-actual");
	std::string file = design;
	std::replace(file.begin(), file.end(), '/', '_');
	std::ofstream out(std::string(ACTUAL_DIR) + "/corpus-actual/" + file + ".txt");
	for (const auto& [key, v] : actual)
		out << key << " " << v << "\n";
	table expected = read_table();
	for (const auto& [key, v] : actual) {
		auto it = expected.find(key);
		if (it == expected.end())
			ADD_FAILURE() << "no expectation for " << key << " (now: " << v << ")";
		else
			EXPECT_EQ(it->second, v) << key;
	}
	for (const auto& [key, v] : expected)
		if (key.compare(0, design.size() + 1, design + " ") == 0 && !actual.count(key))
			ADD_FAILURE() << "expectation for a run that did not happen: " << key;
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info)
{
	std::string n = info.param;
	for (char& c : n)
		if (!std::isalnum(static_cast<unsigned char>(c)))
			c = '_';
	return n;
}

INSTANTIATE_TEST_SUITE_P(Runs, Corpus, ::testing::ValuesIn(all_designs()), test_name);

// Every line of the table names a run that exists: a design that is no
// longer there, or a wrong option name, is a stale line.
TEST(CorpusTable, NamesOnlyKnownRuns)
{
	std::vector<std::string> designs = all_designs();
	table t = read_table();
	EXPECT_GE(t.size(), 2 * designs.size());
	for (const auto& [key, v] : t) {
		std::string design = key.substr(0, key.find(' '));
		std::string opts = key.substr(key.find(' ') + 1);
		EXPECT_NE(std::find(designs.begin(), designs.end(), design), designs.end()) << key;
		EXPECT_TRUE(opts == "default" || opts == "add2mul2" || opts == "P") << key;
		EXPECT_FALSE(v.empty()) << key;
	}
}

} // namespace
