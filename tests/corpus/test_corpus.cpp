// The verdict of druv-check on every example, every corpus design and 50
// generator seeds, each under druv's default options, -add 2 -mul 2 and,
// when the design calls functions, -P with those functions; compared with
// the expectation table expect.txt (design, options -> sound, or the kinds
// of finding expected today).  The test fails in both directions: a design
// that regresses, and a design that turns sound without the table saying
// so.  The verdicts found are written to corpus-<group>.txt in the build
// directory, ready to be compared with the table.
#include "tests/support/workdir.h"
#include "tools/check/check.h"
#include "tools/gen/gen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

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
	r = w.run({DRUV_CHECK});
	if (r.status == 0)
		return r.out == "sound\n" ? "sound" : "check-output?";
	if (r.status != 1)
		return "check-exit-" + std::to_string(r.status);
	std::set<std::string> found;
	for (const std::string& line : [&] {
		     std::vector<std::string> l;
		     std::istringstream in(r.out);
		     std::string x;
		     while (std::getline(in, x))
			     l.push_back(x);
		     return l;
	     }())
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
void run_design(const std::string& name, const std::string& source, table& actual)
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
	r = w.druv({"dat", "-*"});
	std::vector<std::string> funcs = words_of(w.exists("funcs") ? w.read("funcs") : "");
	if (r.status == 0 && !funcs.empty()) {
		std::vector<std::string> p{"-P"};
		p.insert(p.end(), funcs.begin(), funcs.end());
		actual[name + " P"] = verdict(w, p);
	}
}

// Compares the runs of one test with the table; mine tells the table's
// entries that belong to this test.
void compare(const std::string& file, const table& actual, const std::function<bool(const std::string&)>& mine)
{
	table expected = read_table();
	std::ofstream out(std::string(ACTUAL_DIR) + "/corpus-" + file + ".txt");
	for (const auto& [key, v] : actual)
		out << key << " " << v << "\n";
	for (const auto& [key, v] : actual) {
		auto it = expected.find(key);
		if (it == expected.end())
			ADD_FAILURE() << "no expectation for " << key << " (now: " << v << ")";
		else
			EXPECT_EQ(it->second, v) << key;
	}
	for (const auto& [key, v] : expected)
		if (mine(key) && !actual.count(key))
			ADD_FAILURE() << "expectation for a run that did not happen: " << key;
}

std::string read_text(const fs::path& p)
{
	std::ifstream f(p);
	std::ostringstream s;
	s << f.rdbuf();
	return s.str();
}

TEST(Corpus, Examples)
{
	table actual;
	for (const auto& e : fs::directory_iterator(EXAMPLES_DIR)) {
		fs::path v = e.path() / (e.path().filename().string() + ".v");
		if (fs::exists(v))
			run_design("examples/" + e.path().filename().string(), read_text(v), actual);
	}
	ASSERT_FALSE(actual.empty());
	compare("examples", actual, [](const std::string& k) { return k.rfind("examples/", 0) == 0; });
}

TEST(Corpus, Designs)
{
	table actual;
	for (const auto& e : fs::directory_iterator(CORPUS_DIR))
		if (e.path().extension() == ".v")
			run_design("corpus/" + e.path().stem().string(), read_text(e.path()), actual);
	ASSERT_GE(actual.size(), 20u);
	compare("corpus", actual, [](const std::string& k) { return k.rfind("corpus/", 0) == 0; });
}

// The seeds in two halves, so that two test jobs share them.
void run_seeds(uint64_t first, uint64_t last)
{
	table actual;
	gen::options o;
	for (uint64_t s = first; s <= last; s++)
		run_design("seeds/" + std::to_string(s), gen::generate_design(s, o), actual);
	compare("seeds" + std::to_string(first), actual, [&](const std::string& k) {
		if (k.rfind("seeds/", 0) != 0)
			return false;
		uint64_t n = std::stoull(k.substr(6));
		return n >= first && n <= last;
	});
}

TEST(Corpus, SeedsOneTo25)
{
	run_seeds(1, 25);
}

TEST(Corpus, Seeds26To50)
{
	run_seeds(26, 50);
}

} // namespace
