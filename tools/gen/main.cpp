// druv-gen: writes a random design in the subset druv-iverilog accepts, the
// same for the same seed and options.
//
//   druv-gen SEED [--ops N] [--depth D] [--no-if] [--no-case] [--no-while]
//            [--no-for] [--no-fork] [--no-task] [--no-func]
//            [-o design.v] [--tb testbench.v] [--funcs]
//
// The design goes to standard output unless -o names a file; --tb also
// writes a testbench; --funcs prints the functions the design calls (one
// line, blank-separated: the names for druv -P) instead of the design.
#include "gen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static int usage()
{
	std::fprintf(stderr,
	             "usage: druv-gen SEED [--ops N] [--depth D] [--no-if] [--no-case] [--no-while] [--no-for]\n"
	             "                [--no-fork] [--no-task] [--no-func] [-o design.v] [--tb testbench.v] [--funcs]\n");
	return 2;
}

static bool number(const char* s, long lo, long hi, long& v)
{
	char* end = nullptr;
	v = std::strtol(s, &end, 10);
	return *s && *end == '\0' && v >= lo && v <= hi;
}

static bool write_file(const std::string& path, const std::string& text)
{
	std::FILE* f = std::fopen(path.c_str(), "w");
	if (!f) {
		std::fprintf(stderr, "druv-gen: cannot write %s\n", path.c_str());
		return false;
	}
	bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
	ok = std::fclose(f) == 0 && ok;
	if (!ok)
		std::fprintf(stderr, "druv-gen: cannot write %s\n", path.c_str());
	return ok;
}

int main(int argc, char** argv)
{
	if (argc < 2)
		return usage();
	char* end = nullptr;
	unsigned long long seed = std::strtoull(argv[1], &end, 10);
	if (!*argv[1] || *end != '\0' || argv[1][0] == '-')
		return usage();
	gen::options o;
	std::string out, tb;
	bool funcs = false;
	for (int i = 2; i < argc; i++) {
		std::string a = argv[i];
		long v = 0;
		if ((a == "--ops" || a == "--depth") && i + 1 < argc) {
			if (!number(argv[++i], 0, a == "--ops" ? 1000 : 8, v))
				return usage();
			(a == "--ops" ? o.ops : o.depth) = static_cast<int>(v);
		} else if (a == "--no-if") {
			o.use_if = false;
		} else if (a == "--no-case") {
			o.use_case = false;
		} else if (a == "--no-while") {
			o.use_while = false;
		} else if (a == "--no-for") {
			o.use_for = false;
		} else if (a == "--no-fork") {
			o.use_fork = false;
		} else if (a == "--no-task") {
			o.use_task = false;
		} else if (a == "--no-func") {
			o.use_func = false;
		} else if (a == "-o" && i + 1 < argc) {
			out = argv[++i];
		} else if (a == "--tb" && i + 1 < argc) {
			tb = argv[++i];
		} else if (a == "--funcs") {
			funcs = true;
		} else {
			return usage();
		}
	}
	if (funcs) {
		std::string line;
		for (const std::string& f : gen::functions_called(seed, o))
			line += (line.empty() ? "" : " ") + f;
		std::printf("%s\n", line.c_str());
		return 0;
	}
	std::string design = gen::generate_design(seed, o);
	if (out.empty())
		std::fputs(design.c_str(), stdout);
	else if (!write_file(out, design))
		return 1;
	if (!tb.empty() && !write_file(tb, gen::generate_testbench(seed, o)))
		return 1;
	return 0;
}
