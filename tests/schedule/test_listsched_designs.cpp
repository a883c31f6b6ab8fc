// -opt on whole designs: every bundled example and every benchmark of
// bench/hls, compiled with druv-iverilog and scheduled with one, two and
// three units of each kind, never needs more steps with -opt than without;
// the benchmarks reach the list schedules worked by hand (the FIR filter,
// the differential equation's loop body) or at most the steps the classic
// list schedule needs, druv-check finds their nets sound and druv-sim finds
// them computing what vvp computes.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The steps of a dat1 report: the largest cnct, or with body the steps of
// the loop body (its largest cnct less its comparison's).  cnct and loop
// are the second and third word from a row's end.
int steps(const std::string& dat1, bool body)
{
	std::istringstream in(dat1);
	std::string line;
	int n = 0, hi = 0, lo = 0;
	bool seen = false;
	while (std::getline(in, line)) {
		if (++n <= 2)
			continue;
		std::istringstream words(line);
		std::vector<std::string> w;
		for (std::string s; words >> s;)
			w.push_back(s);
		if (w.size() < 4)
			continue;
		int cnct = std::stoi(w[w.size() - 2]), loop = std::stoi(w[w.size() - 3]);
		if (body && loop == 0)
			continue;
		hi = std::max(hi, cnct);
		lo = seen ? std::min(lo, cnct) : cnct;
		seen = true;
	}
	return body ? hi - lo : hi;
}

struct design {
	std::string source;
	bool body;
};

std::vector<design> designs()
{
	std::vector<design> d;
	for (const char* e : {"gcd", "fir", "butterfly", "pipeline", "alu", "parallel"})
		d.push_back({std::string(SOURCE_DIR) + "/examples/" + e + "/" + e + ".v", false});
	for (const char* b : {"ewf", "fir8", "arf"})
		d.push_back({std::string(SOURCE_DIR) + "/bench/hls/" + b + ".v", false});
	d.push_back({std::string(SOURCE_DIR) + "/bench/hls/diffeq.v", true});
	return d;
}

// Steps of the design in w with n units of each kind, without and with -opt.
std::pair<int, int> both(const workdir& w, const design& d, int n)
{
	std::string units = std::to_string(n);
	run_result plain = w.druv({"dat", "-add", units, "-sub", units, "-mul", units});
	EXPECT_EQ(plain.status, 0) << plain.err;
	int a = steps(w.read("dat1"), d.body);
	run_result opt = w.druv({"dat", "-add", units, "-sub", units, "-mul", units, "-opt"});
	EXPECT_EQ(opt.status, 0) << opt.err;
	int b = steps(w.read("dat1"), d.body);
	return {a, b};
}

TEST(ListScheduleDesigns, NeverMoreStepsThanWithout)
{
	for (const design& d : designs()) {
		workdir w;
		run_result c = w.run({DRUV_IVERILOG, "-o", "dat", d.source});
		ASSERT_EQ(c.status, 0) << d.source << c.err;
		for (int n = 1; n <= 3; n++) {
			std::pair<int, int> s = both(w, d, n);
			EXPECT_LE(s.second, s.first) << d.source << " with " << n << " units";
			EXPECT_GT(s.second, 0) << d.source;
		}
	}
}

// Generated designs of every construct (if, case, loops, forks, task and
// function calls), two units of each kind: never more steps with -opt.
// (Since the scheduler keeps each stretch after what stands before it, the
// regions of these small designs are short and schedule1 already meets
// their list schedule; that -opt gains steps at all is shown on fir8 below.)
TEST(ListScheduleDesigns, GeneratedDesignsNeverNeedMoreSteps)
{
	for (int seed = 1; seed <= 12; seed++) {
		workdir w;
		ASSERT_EQ(w.run({DRUV_GEN, std::to_string(seed), "--ops", "16", "-o", "d.v"}).status, 0);
		run_result c = w.run({DRUV_IVERILOG, "-o", "dat", "d.v"});
		ASSERT_EQ(c.status, 0) << seed << c.err;
		std::pair<int, int> s = both(w, {"d.v", false}, 2);
		EXPECT_LE(s.second, s.first) << "seed " << seed;
		EXPECT_GT(s.second, 0) << "seed " << seed;
	}
}

// fir8, two units: products two per step (1 to 4), sums as soon as their
// products are there (ma+mb 2, mc+md 3, me+mf 4, mg+mh 5, the first half
// 4, the second 6), yout 7.  Three units: products at 1 1 1 2 2 2 3 3,
// sums 2 3 3 4, 4 5, yout 6.
// diffeq, two multipliers, one subtractor: x*3 and u*h first (chains of
// 4), then the product of those and y*3 (3), then its product with h, the
// other u*h and u - ...  (2), last u and y: 4 steps.  Three: x*3, u*h, y*3
// at once, the same 4 (the chain x*3, product, -, - is 4 long).
// ewf and arf: at most the steps of the classic list schedule (ewf: 16 and
// 14, the latter its longest chain; arf: 11 and 9).
TEST(ListScheduleDesigns, Benchmarks)
{
	struct want {
		const char* name;
		bool body;
		int units;
		int exact, at_most;
	} cases[] = {
	    {"fir8", false, 2, 7, 7},  {"fir8", false, 3, 6, 6},   {"diffeq", true, 2, 4, 4},
	    {"diffeq", true, 3, 4, 4}, {"ewf", false, 2, 0, 16},   {"ewf", false, 3, 14, 14},
	    {"arf", false, 2, 0, 11},  {"arf", false, 3, 0, 9},
	};
	for (const want& c : cases) {
		workdir w;
		design d{std::string(SOURCE_DIR) + "/bench/hls/" + c.name + ".v", c.body};
		run_result r = w.run({DRUV_IVERILOG, "-o", "dat", d.source});
		ASSERT_EQ(r.status, 0) << r.err;
		std::string n = std::to_string(c.units);
		ASSERT_EQ(w.druv({"dat", "-add", n, "-mul", n, "-opt"}).status, 0);
		int s = steps(w.read("dat1"), c.body);
		if (c.exact) {
			EXPECT_EQ(s, c.exact) << c.name << " " << c.units;
		}
		EXPECT_LE(s, c.at_most) << c.name << " " << c.units;
		// The faster schedule still makes nets that work.
		run_result check = w.run({DRUV_CHECK});
		EXPECT_EQ(check.status, 0) << c.name << " " << c.units << "\n" << check.out << check.err;
		EXPECT_EQ(check.out, "sound\n") << c.name << " " << c.units;
		// ... and compute what the source computes: druv-sim on the -opt
		// nets against vvp on the design, five input vectors.
		run_result equiv = w.run({DRUV_EQUIV, "--vectors", "5", d.source, "-add", n, "-mul", n, "-opt"});
		EXPECT_EQ(equiv.status, 0) << c.name << " " << c.units << "\n" << equiv.out << equiv.err;
		EXPECT_EQ(equiv.out, "match\n") << c.name << " " << c.units;
	}
}

} // namespace
