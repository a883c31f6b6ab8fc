// druv-check: joins the nets that druv wrote in a directory into one net and
// checks it.  Prints "sound" and exits 0, or prints one line per finding
// and exits 1; exits 2 with a message on standard error when a file is
// missing or cannot be read, or the command line is wrong.
//
//   druv-check [--max-states N] [--kinds] [directory]
//
// --kinds prints, instead of the findings, their kinds on one line
// ("dead-place sink-place deadlock"), for scripts and tables.
#include "check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static int usage()
{
	std::fprintf(stderr, "usage: druv-check [--max-states N] [--kinds] [directory]\n");
	return 2;
}

int main(int argc, char** argv)
{
	check::options opt;
	std::string dir = ".";
	bool have_dir = false;
	bool kinds = false;
	for (int i = 1; i < argc; i++) {
		std::string a = argv[i];
		if (a == "--max-states") {
			if (i + 1 >= argc)
				return usage();
			std::string v = argv[++i];
			char* end = nullptr;
			long n = std::strtol(v.c_str(), &end, 10);
			if (v.empty() || *end != '\0' || n < 1 || n > 100000000) {
				std::fprintf(stderr, "druv-check: --max-states wants a number from 1 to 100000000, not '%s'\n",
				             v.c_str());
				return 2;
			}
			opt.max_states = n;
		} else if (a == "--kinds") {
			kinds = true;
		} else if (!a.empty() && a[0] == '-') {
			std::fprintf(stderr, "druv-check: unknown option '%s'\n", a.c_str());
			return usage();
		} else if (!have_dir) {
			dir = a;
			have_dir = true;
		} else {
			return usage();
		}
	}
	netio::design d;
	std::string error;
	if (!netio::read_design(dir, d, error)) {
		std::fprintf(stderr, "druv-check: %s\n", error.c_str());
		return 2;
	}
	std::vector<std::string> findings = check::check_design(d, opt);
	if (findings.empty()) {
		std::printf("sound\n");
		return 0;
	}
	if (kinds) {
		std::string line;
		for (const std::string& k : check::finding_kinds())
			for (const std::string& f : findings)
				if (check::finding_kind(f) == k) {
					line += (line.empty() ? "" : " ") + k;
					break;
				}
		std::printf("%s\n", line.c_str());
		return 1;
	}
	for (const std::string& f : findings)
		std::printf("%s\n", f.c_str());
	return 1;
}
