// Pipelined main modules (-P) through the druv program.  With -P the
// module's three nets are built whole, as without it, and a pipelined
// function becomes a stage of its own in the data net's names; so every
// -P file is the plain run's file of the same dump (no -P), changed by
// exactly these rules, worked by hand for each fixture:
// - outlc and dr: the same bytes;
// - outdc: the first cell's lines carry the tag "m" that the local control
//   net's builder leaves, which prints as "m_" with one more space, so
//   both name columns of those lines are one character wider;
// - outdn: every name carries "m" (built after the control nets) or a
//   stage tag "p<k>" (printed "p<k>_"), both one character wider; the
//   transitions and places listed for stage k below, and only those, print
//   with "p<k>_": the elements that only the calls of the k-th pipelined
//   function (in order of first call) use.  What such a call shares with
//   the module (its step's start and done places, which the control nets
//   name; a register another part reads or writes; a port another part
//   reads) keeps "m_".
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct stage_names {
	std::set<std::string> trans, places;
};

struct pipecase {
	const char* folder;
	std::vector<std::string> args;
	const char* what;
	std::map<int, stage_names> stages;
};

const pipecase cases[] = {
	{"unused", {"-P", "h"}, "no record calls h: no stage, no p tag", {}},
	{"two_stages", {"-P", "f", "g"},
	 "calls g (x = g(a, d) at 2), f (y = f(x, e) at 3), g (z = g(y, d) at 4) "
	 "after a = b + c: stage 1 = g, whose two calls share its unit (the "
	 "operand transitions ga1, ga2, the multiplexer inputs gm22, gm24, the "
	 "output transitions xa, za); stage 2 = f.  a, x, y cross between parts "
	 "and keep m_; d (read by g only), z (written by za only) and e (read by "
	 "f only) are the stages'",
	 {{1, {{"ga1", "gm22", "g", "xa", "ga2", "gm24", "za"}, {"gm1", "ga", "gm2", "d", "gout", "gc", "z"}}},
	  {2, {{"ya", "f"}, {"ya", "fc", "e"}}}}},
	{"stage_rule", {"-P", "f", "g"},
	 "no record outside the stages: a = f(b, c), d = f(a, c) are stage 1, "
	 "x = g(a, d), y = g(a, x) stage 2; a and d cross from stage 1 to stage "
	 "2 and keep m_, x is written and read in stage 2 only",
	 {{1, {{"fa1", "fm21", "f", "aa", "fa2", "fm22", "da"}, {"b", "fm1", "fa", "fm2", "c", "fout", "fc"}}},
	  {2, {{"gm13", "gb1", "g", "xa", "gm14", "gb2", "ya"}, {"gm1", "gm2", "gb", "gout", "gc", "x", "y"}}}}},
	{"prefix", {"-P", "f"},
	 "-P f also pipelines fx: stage 1 = fx (x = fx(d, c) at 3, first call), "
	 "stage 2 = f (y = f(e, c) at 5); c is read by the adder too, d and e "
	 "are written outside the stages, x is read by the multiplier",
	 {{1, {{"xa", "fx"}, {"xa", "fxc"}}}, {2, {{"ya", "f"}, {"ya", "fc", "y"}}}}},
	{"fork_reorder", {"-P", "g"},
	 "stage 1 = x = g(b, c) in fork branch 2 of step 2, beside a = b + c and "
	 "y = b - c: b and c are read by the other branches too; the control "
	 "places of the fork branch (c2_2a, d2_2) are the module's",
	 {{1, {{"g", "xa"}, {"gc", "xa", "x"}}}}},
	{"select_pv", {"-P", "g", "f"},
	 "two calls of g write y (y = g(b, c), y = g(y, c)), each a writer of "
	 "its own: the writers' transitions ya1, ya2 and the merge ya are stage "
	 "1's, with the places ym and ya between them; the merge's select place "
	 "v1 is named by the local control net and y is read by f, so both keep "
	 "m_; stage 2 = z = f(y, b)",
	 {{1, {{"ga1", "gm21", "g", "ya1", "ga2", "gm22", "ya2", "ya"}, {"gm1", "ga", "gm2", "c", "gout", "gc", "ym", "ya"}}},
	  {2, {{"za", "f"}, {"za", "fc", "z"}}}}},
};

std::vector<std::string> lines_of(const std::string& text)
{
	std::vector<std::string> out;
	std::istringstream in(text);
	for (std::string l; std::getline(in, l);)
		out.push_back(l);
	return out;
}

// A name column as druv writes it: the name, then blanks to width w, then
// at least one blank when the name fills it.
std::string column(const std::string& name, size_t w)
{
	return name + std::string(name.size() < w ? w - name.size() : 1, ' ');
}

// Splits a net-file line into its two name columns and the rest.
void split(const std::string& line, std::string& trans, std::string& place, std::string& rest)
{
	std::istringstream in(line);
	in >> trans >> place;
	size_t at = line.find(place, line.find(trans) + trans.size());
	rest = line.substr(at + place.size());
	rest.erase(0, rest.find_first_not_of(' '));
}

std::string stage_of(const std::map<int, stage_names>& stages, const std::string& name, bool trans)
{
	std::string bare = name.substr(2); // after "m_"
	for (const auto& [k, s] : stages)
		if ((trans ? s.trans : s.places).count(bare))
			return "p" + std::to_string(k) + "_" + bare;
	return name;
}

TEST(PipelineFiles, StagesAreThePlainNetsWithTheStagesNames)
{
	for (const pipecase& c : cases) {
		SCOPED_TRACE(c.folder);
		SCOPED_TRACE(c.what);
		std::string dat = read_file(std::string(FIXTURES_DIR) + "/" + c.folder + "/dat");
		workdir plain, piped;
		plain.write("dat", dat);
		piped.write("dat", dat);
		ASSERT_EQ(plain.druv({"dat"}).status, 0);
		std::vector<std::string> args{"dat"};
		args.insert(args.end(), c.args.begin(), c.args.end());
		run_result r = piped.druv(args);
		ASSERT_EQ(r.status, 0) << r.err;

		EXPECT_EQ(piped.read("outlc"), plain.read("outlc"));
		EXPECT_EQ(piped.read("dr"), plain.read("dr"));

		// outdc: the first cell's lines one character wider.
		std::vector<std::string> dc = lines_of(plain.read("outdc"));
		std::string first;
		for (size_t i = 2; i < dc.size(); i++) {
			std::string t, p, rest;
			split(dc[i], t, p, rest);
			if (first.empty())
				first = t;
			if (t != first)
				break;
			dc[i] = column(t, 14) + column(p, 14) + rest;
		}
		std::string want_dc;
		for (const std::string& l : dc)
			want_dc += l + "\n";
		EXPECT_EQ(piped.read("outdc"), want_dc);

		// outdn: every name one character wider, the stages' names tagged.
		std::vector<std::string> dn = lines_of(plain.read("outdn"));
		std::string want_dn = dn[0] + "\n" + dn[1] + "\n";
		std::set<std::string> seen;
		for (size_t i = 2; i < dn.size(); i++) {
			std::string t, p, rest;
			split(dn[i], t, p, rest);
			std::string tt = stage_of(c.stages, t, true), pp = stage_of(c.stages, p, false);
			if (tt != t)
				seen.insert("t " + tt);
			if (pp != p)
				seen.insert("p " + pp);
			want_dn += column(tt, 14) + column(pp, 14) + rest + "\n";
		}
		EXPECT_EQ(piped.read("outdn"), want_dn);
		// Every name listed stands in the plain net (a misspelt list would
		// let a wrong tag pass).
		size_t listed = 0;
		for (const auto& [k, s] : c.stages)
			listed += s.trans.size() + s.places.size();
		EXPECT_EQ(seen.size(), listed);
	}
}

} // namespace
