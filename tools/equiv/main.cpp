// druv-equiv: checks that the nets druv writes for a design compute what
// the design's Verilog computes.  For N input vectors it writes a
// testbench that sets the inputs, starts one pass of the process with every
// register at 0 and prints "NAME = VALUE" for every output port and
// register; it runs iverilog and vvp on it, then druv-iverilog, druv (with
// the options given after the design) and druv-sim --set ... per vector,
// and compares the lines.
//
//   druv-equiv [--vectors N] [--seed S] [--random-order SEED] [--keep DIR]
//              design.v [druv options ...]
//
// It prints one line and exits 0 for "match"; otherwise it prints the
// first fault and exits 1:
//   differs: <design> [<options>] inputs a=1 b=2: y vvp 6, druv-sim 7
//   deadlock: <design> [<options>] inputs ...: <druv-sim's first line>
//   compile-error / druv-exit-N / sim-error: ... (the run stopped early)
// A tool that cannot be started ends it with exit 2.
//
// Inputs take random values from the seed's own random numbers: 0 to the
// largest value for ports of one or two bits, 1 to the largest for wider
// ones (so that loops like gcd's, which end only on non-zero inputs, end).
// The programs druv-iverilog, druv and druv-sim are taken from the
// directory of druv-equiv; iverilog, vvp and timeout from the PATH.
#include "tools/sim/dumpinfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ran {
	int status = -1;
	std::string out, err;
};

// Runs argv in dir without a shell, standard output and error captured.
ran run(const std::string& dir, const std::vector<std::string>& argv)
{
	ran r;
	std::string o = dir + "/.out", e = dir + "/.err";
	pid_t pid = fork();
	if (pid < 0)
		return r;
	if (pid == 0) {
		if (chdir(dir.c_str()) != 0 || !std::freopen(o.c_str(), "w", stdout) || !std::freopen(e.c_str(), "w", stderr))
			_exit(127);
		std::vector<char*> a;
		for (const std::string& s : argv)
			a.push_back(const_cast<char*>(s.c_str()));
		a.push_back(nullptr);
		execvp(a[0], a.data());
		_exit(127);
	}
	int st = 0;
	waitpid(pid, &st, 0);
	r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
	std::ifstream fo(o), fe(e);
	std::stringstream so, se;
	so << fo.rdbuf();
	se << fe.rdbuf();
	r.out = so.str();
	r.err = se.str();
	return r;
}

std::vector<std::string> lines_of(const std::string& s)
{
	std::vector<std::string> v;
	std::istringstream in(s);
	std::string l;
	while (std::getline(in, l))
		v.push_back(l);
	return v;
}

std::string first_line(const std::string& s)
{
	return s.substr(0, s.find('\n'));
}

struct rng {
	uint64_t s;
	uint64_t next()
	{
		uint64_t z = (s += 0x9e3779b97f4a7c15ull);
		z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
		z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
		return z ^ (z >> 31);
	}
};

int usage()
{
	std::fprintf(stderr, "usage: druv-equiv [--vectors N] [--seed S] [--random-order SEED] [--keep DIR] design.v "
	                     "[druv options ...]\n");
	return 2;
}

bool number(const char* s, unsigned long long& v)
{
	char* end = nullptr;
	if (!*s || !std::isdigit(static_cast<unsigned char>(*s)))
		return false;
	v = std::strtoull(s, &end, 10);
	return *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
	unsigned long long vectors = 3, seed = 1, order = 0;
	bool random_order = false;
	std::string keep, design;
	std::vector<std::string> druv_opts;
	int i = 1;
	for (; i < argc; i++) {
		std::string a = argv[i];
		unsigned long long v = 0;
		if ((a == "--vectors" || a == "--seed" || a == "--random-order") && i + 1 < argc) {
			if (!number(argv[++i], v))
				return usage();
			if (a == "--vectors")
				vectors = v;
			else if (a == "--seed")
				seed = v;
			else {
				order = v;
				random_order = true;
			}
		} else if (a == "--keep" && i + 1 < argc) {
			keep = argv[++i];
		} else if (!a.empty() && a[0] == '-') {
			return usage();
		} else {
			design = a;
			i++;
			break;
		}
	}
	if (design.empty() || vectors < 1 || vectors > 10000)
		return usage();
	for (; i < argc; i++)
		druv_opts.push_back(argv[i]);
	std::string opts_text;
	for (const std::string& o : druv_opts)
		opts_text += (opts_text.empty() ? "" : " ") + o;
	std::string what = design + " [" + opts_text + "]";

	std::error_code ec;
	fs::path self = fs::canonical("/proc/self/exe", ec).parent_path();
	std::string tools = self.string();
	std::string dir;
	if (!keep.empty()) {
		fs::create_directories(keep, ec);
		dir = fs::absolute(keep).string();
	} else {
		char tmpl[] = "/tmp/druv-equiv-XXXXXX";
		if (!mkdtemp(tmpl)) {
			std::fprintf(stderr, "druv-equiv: cannot make a scratch directory\n");
			return 2;
		}
		dir = tmpl;
	}
	auto finish = [&](int status, const std::string& line) {
		std::printf("%s\n", line.c_str());
		if (keep.empty())
			fs::remove_all(dir, ec);
		return status;
	};
	if (!fs::copy_file(design, dir + "/design.v", fs::copy_options::overwrite_existing, ec)) {
		std::fprintf(stderr, "druv-equiv: cannot read %s\n", design.c_str());
		if (keep.empty())
			fs::remove_all(dir, ec);
		return 2;
	}
	ran r = run(dir, {tools + "/druv-iverilog", "-o", "dat", "design.v"});
	if (r.status != 0)
		return finish(1, "compile-error: " + what + ": " + first_line(r.err));
	sim::dump_info info;
	std::string error;
	if (!sim::read_dump_info(dir + "/dat", "dat", info, error))
		return finish(1, "sim-error: " + what + ": " + error);

	// Names printed, as druv-sim prints them.
	std::vector<std::string> names;
	for (const sim::port& p : info.ports)
		if (p.dir != "input")
			names.push_back(p.name);
	names.insert(names.end(), info.registers.begin(), info.registers.end());
	std::sort(names.begin(), names.end());
	names.erase(std::unique(names.begin(), names.end()), names.end());

	// The vectors.
	rng g{seed};
	std::vector<std::vector<std::pair<std::string, uint64_t>>> vec(vectors);
	for (auto& v : vec)
		for (const sim::port& p : info.ports)
			if (p.dir == "input") {
				uint64_t top = p.width >= 64 ? ~uint64_t(0) : (uint64_t(1) << p.width) - 1;
				uint64_t lo = p.width > 2 ? 1 : 0;
				uint64_t span = top - lo;
				v.push_back({p.name, span == ~uint64_t(0) ? g.next() : lo + g.next() % (span + 1)});
			}

	// The testbench: per vector, the inputs to x (a pass on unknown
	// inputs, so that the next values always start one), every register
	// to 0, the inputs set, one time unit, the lines.
	std::string tb = "module druv_equiv_tb;\n";
	for (const sim::port& p : info.ports)
		tb += std::string("\t") + (p.dir == "input" ? "reg" : "wire") + " [" + std::to_string(p.width - 1) +
		      ":0] " + p.name + ";\n";
	tb += "\t" + info.module + " dut(";
	for (size_t k = 0; k < info.ports.size(); k++)
		tb += (k ? ", ." : ".") + info.ports[k].name + "(" + info.ports[k].name + ")";
	tb += ");\n\tinitial begin\n";
	for (const auto& v : vec) {
		for (const auto& [n, x] : v)
			tb += "\t\t" + n + " = 'bx;\n";
		tb += "\t\t#1;\n";
		for (const std::string& n : names)
			tb += "\t\tdut." + n + " = 0;\n";
		for (const auto& [n, x] : v)
			tb += "\t\t" + n + " = " + std::to_string(x) + ";\n";
		tb += "\t\t#1;\n";
		for (const std::string& n : names)
			tb += "\t\t$display(\"" + n + " = %0d\", dut." + n + ");\n";
	}
	tb += "\tend\nendmodule\n";
	{
		std::ofstream f(dir + "/tb.v");
		f << tb;
	}
	r = run(dir, {"iverilog", "-o", "tb.vvp", "tb.v", "design.v"});
	if (r.status != 0)
		return finish(1, "compile-error: " + what + ": iverilog: " + first_line(r.err));
	r = run(dir, {"timeout", "60", "vvp", "-n", "tb.vvp"});
	if (r.status != 0)
		return finish(1, "vvp-error: " + what + ": vvp exit " + std::to_string(r.status));
	std::vector<std::string> expected;
	for (const std::string& l : lines_of(r.out))
		if (l.find(" = ") != std::string::npos)
			expected.push_back(l);
	if (expected.size() != vectors * names.size())
		return finish(1, "vvp-error: " + what + ": " + std::to_string(expected.size()) + " lines instead of " +
		                     std::to_string(vectors * names.size()));

	std::vector<std::string> dargs{tools + "/druv", "dat"};
	dargs.insert(dargs.end(), druv_opts.begin(), druv_opts.end());
	r = run(dir, dargs);
	if (r.status != 0)
		return finish(1, "druv-exit-" + std::to_string(r.status) + ": " + what);

	for (size_t k = 0; k < vectors; k++) {
		std::vector<std::string> sargs{tools + "/druv-sim"};
		std::string inputs;
		for (const auto& [n, x] : vec[k]) {
			sargs.push_back("--set");
			sargs.push_back(n + "=" + std::to_string(x));
			inputs += " " + n + "=" + std::to_string(x);
		}
		if (random_order) {
			sargs.push_back("--random-order");
			sargs.push_back(std::to_string(order + k));
		}
		r = run(dir, sargs);
		std::string at = what + (random_order ? " random order " + std::to_string(order + k) : "") + " inputs" + inputs;
		if (r.status == 1)
			return finish(1, "deadlock: " + at + ": " + first_line(r.out));
		if (r.status != 0)
			return finish(1, "sim-error: " + at + ": " + first_line(r.err));
		std::vector<std::string> got = lines_of(r.out);
		for (size_t n = 0; n < names.size(); n++) {
			const std::string& want = expected[k * names.size() + n];
			std::string have = n < got.size() ? got[n] : "(no line)";
			if (want != have) {
				std::string wv = want.substr(want.find(" = ") + 3);
				std::string hv = have.find(" = ") == std::string::npos ? have : have.substr(have.find(" = ") + 3);
				return finish(1, "differs: " + at + ": " + names[n] + " vvp " + wv + ", druv-sim " + hv);
			}
		}
	}
	return finish(0, "match");
}
