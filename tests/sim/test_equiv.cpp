// The nets of every example and corpus design against the Verilog
// simulation: druv-equiv runs vvp and druv-sim on 3 input vectors under
// druv's default options, -add 2 -mul 2, -P with the functions the design
// calls (when it calls any), and once in a random firing order; each
// verdict is compared with the table expect.txt in both directions, so
// that a mend that makes a design match flips its line visibly.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using table = std::map<std::string, std::string>; // "design options" -> verdict

table read_table()
{
	table t;
	std::ifstream f(TABLE);
	std::string line;
	while (std::getline(f, line)) {
		std::istringstream in(line);
		std::string design, opts, rest;
		if (!(in >> design) || design[0] == '#')
			continue;
		in >> opts;
		std::getline(in, rest);
		rest.erase(0, rest.find_first_not_of(' '));
		t[design + " " + opts] = rest;
	}
	return t;
}

// The verdict as the table writes it: "match", "deadlock", or "differs"
// followed by the first difference ("y vvp 157, druv-sim 88"); anything
// else (a run that stopped early) as druv-equiv printed it.
std::string verdict_of(const std::string& out)
{
	std::string line = out.substr(0, out.find('\n'));
	std::string kind = line.substr(0, line.find(':'));
	if (kind == "match" || kind == "deadlock")
		return kind;
	if (kind == "differs")
		return "differs " + line.substr(line.rfind(": ") + 2);
	return line;
}

std::vector<std::string> designs()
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
		std::string n = design.substr(9);
		return std::string(EXAMPLES_DIR) + "/" + n + "/" + n + ".v";
	}
	return std::string(CORPUS_DIR) + "/" + design.substr(7) + ".v";
}

std::vector<std::string> functions_called(const workdir& w, const std::string& source)
{
	fs::copy_file(source, w.file("design.v"));
	std::vector<std::string> f;
	if (w.run({DRUV_IVERILOG, "-o", "dat", "design.v"}).status != 0)
		return f;
	if (w.druv({"dat", "-*"}).status != 0 || !w.exists("funcs"))
		return f;
	std::istringstream in(w.read("funcs"));
	std::string x;
	while (in >> x)
		f.push_back(x);
	return f;
}

class Equiv : public ::testing::TestWithParam<std::string> {};

TEST_P(Equiv, VerdictsMatchTheTable)
{
	const std::string& design = GetParam();
	std::string source = source_of(design);
	workdir w;
	std::map<std::string, std::vector<std::string>> runs = {
	    {"default", {}},
	    {"add2mul2", {"-add", "2", "-mul", "2"}},
	    {"random", {}},
	};
	std::vector<std::string> funcs = functions_called(w, source);
	if (!funcs.empty()) {
		std::vector<std::string> p{"-P"};
		p.insert(p.end(), funcs.begin(), funcs.end());
		runs["P"] = p;
	}
	table expected = read_table();
	for (const auto& [opts, args] : runs) {
		std::vector<std::string> argv{DRUV_EQUIV, "--vectors", "3"};
		if (opts == "random")
			argv.insert(argv.end(), {"--random-order", "1"});
		argv.push_back(source);
		argv.insert(argv.end(), args.begin(), args.end());
		run_result r = w.run(argv);
		EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
		std::string key = design + " " + opts;
		std::string got = verdict_of(r.out);
		auto it = expected.find(key);
		if (it == expected.end())
			ADD_FAILURE() << "no expectation for " << key << " (now: " << got << ")";
		else
			EXPECT_EQ(it->second, got) << key << "\n" << r.out;
	}
	for (const auto& [key, v] : expected)
		if (key.compare(0, design.size() + 1, design + " ") == 0 && !runs.count(key.substr(design.size() + 1)))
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

INSTANTIATE_TEST_SUITE_P(Designs, Equiv, ::testing::ValuesIn(designs()), test_name);

// Every line of the table names a design that exists and a known run.
TEST(EquivTable, NamesOnlyKnownRuns)
{
	std::vector<std::string> d = designs();
	table t = read_table();
	EXPECT_GE(t.size(), 3 * d.size());
	for (const auto& [key, v] : t) {
		std::string design = key.substr(0, key.find(' '));
		std::string opts = key.substr(key.find(' ') + 1);
		EXPECT_NE(std::find(d.begin(), d.end(), design), d.end()) << key;
		EXPECT_TRUE(opts == "default" || opts == "add2mul2" || opts == "P" || opts == "random") << key;
		EXPECT_TRUE(v == "match" || v == "deadlock" || v.rfind("differs ", 0) == 0) << key << ": " << v;
	}
}

} // namespace
