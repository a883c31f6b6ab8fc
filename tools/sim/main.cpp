// druv-sim: runs the nets that druv wrote in a directory on values, for one
// pass of the module's process, and prints "NAME = VALUE" for every output
// port and register of the main module, sorted by name (exit 0).  A
// deadlock or the firing limit prints the stuck marking: the places that
// hold tokens, and each transition that waits with the places it waits on
// (exit 1).  A file that cannot be read, a dump of another module or other
// ports than the net files', or a wrong command line, ends it with a
// message on standard error (exit 2).
//
//   druv-sim [--set NAME=VALUE ...] [--max-firings N] [--random-order SEED]
//            [directory]
//
// It reads the dump `dat` (ports, widths, function bodies), outio and the
// net files, joins them as druv-check does, and plays the token game with
// values (tools/sim/sim.h; docs/nets.md).
#include "sim.h"

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <string>

static int usage()
{
	std::fprintf(stderr,
	             "usage: druv-sim [--set NAME=VALUE ...] [--max-firings N] [--random-order SEED] [directory]\n");
	return 2;
}

static bool number(const std::string& s, unsigned long long& v)
{
	if (s.empty() || s.size() > 20)
		return false;
	for (char c : s)
		if (!std::isdigit(static_cast<unsigned char>(c)))
			return false;
	errno = 0;
	v = std::strtoull(s.c_str(), nullptr, 10);
	return errno == 0;
}

int main(int argc, char** argv)
{
	sim::options opt;
	std::string dir = ".";
	bool have_dir = false;
	for (int i = 1; i < argc; i++) {
		std::string a = argv[i];
		unsigned long long v = 0;
		if (a == "--set" || a == "--max-firings" || a == "--random-order") {
			if (i + 1 >= argc)
				return usage();
			std::string x = argv[++i];
			if (a == "--set") {
				size_t eq = x.find('=');
				if (eq == std::string::npos || eq == 0 || !number(x.substr(eq + 1), v)) {
					std::fprintf(stderr, "druv-sim: --set wants NAME=VALUE with a decimal value, not '%s'\n", x.c_str());
					return 2;
				}
				opt.set[x.substr(0, eq)] = v;
			} else if (a == "--max-firings") {
				if (!number(x, v) || v < 1 || v > 1000000000) {
					std::fprintf(stderr, "druv-sim: --max-firings wants a number from 1 to 1000000000, not '%s'\n",
					             x.c_str());
					return 2;
				}
				opt.max_firings = static_cast<long>(v);
			} else {
				if (!number(x, v)) {
					std::fprintf(stderr, "druv-sim: --random-order wants a decimal seed, not '%s'\n", x.c_str());
					return 2;
				}
				opt.random_order = true;
				opt.seed = v;
			}
		} else if (!a.empty() && a[0] == '-') {
			std::fprintf(stderr, "druv-sim: unknown option '%s'\n", a.c_str());
			return usage();
		} else if (!have_dir) {
			dir = a;
			have_dir = true;
		} else {
			return usage();
		}
	}
	std::string error;
	sim::dump_info dump;
	std::string dat = dir == "." || dir.empty() ? "dat" : dir + "/dat";
	if (!sim::read_dump_info(dat, "dat", dump, error)) {
		std::fprintf(stderr, "druv-sim: %s\n", error.c_str());
		return 2;
	}
	netio::design net;
	if (!netio::read_design(dir, net, error)) {
		std::fprintf(stderr, "druv-sim: %s\n", error.c_str());
		return 2;
	}
	if (!sim::dump_matches_outio(dump, "dat", net.module_name, net.inputs, net.outputs, error)) {
		std::fprintf(stderr, "druv-sim: %s\n", error.c_str());
		return 2;
	}
	sim::result r = sim::run(net, dump, opt, error);
	if (r.status == 2) {
		std::fprintf(stderr, "druv-sim: %s\n", error.c_str());
		return 2;
	}
	for (const std::string& l : r.lines)
		std::printf("%s\n", l.c_str());
	return r.status;
}
