// druv-flow: the whole flow in one command, from a Verilog design to checked
// nets and their exports.
//
//   druv-flow design.v [druv options] [-o DIR]
//
// Stages, each announced by one line: compile (druv-iverilog -o dat
// design.v), synthesis (druv dat and the options), check (druv-check, its
// findings in check.txt), export (druv-export: PNML, Graphviz text and SVG
// of every module, named after the design).  Then a summary: steps, units
// used, places, transitions, the check's verdict, the files written.
//
// DIR (default ./<design>-nets) receives the run: every stage works in a
// fresh directory beside DIR, which replaces DIR at the end, so DIR never
// mixes files of two runs.  DIR is replaced only when it is empty or was
// written by druv-flow (it holds flow.log); anything else is left alone.
// When a stage fails, DIR holds what the run wrote up to that stage, and
// flow.log says which stage failed.
//
// Exit status: 0 when every stage ran and the nets are sound; 1 when every
// stage ran and druv-check found faults (a verdict, not a failure: every
// file is written); 2 for a wrong command line or a failed stage.
#include "tools/check/check.h"
#include "tools/flow/flow.h"
#include "tools/netio/netio.h"
#include "tools/spawn/spawn.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int usage()
{
	std::fprintf(stderr, "usage: druv-flow design.v [druv options] [-o DIR]\n");
	return 2;
}

// The directory of this program: the other programs of the flow are
// installed beside it.
std::string own_dir()
{
	char self[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
	if (n <= 0)
		return "";
	std::string p(self, static_cast<size_t>(n));
	return p.substr(0, p.rfind('/') + 1);
}

std::string read_text(const fs::path& p)
{
	std::ifstream f(p, std::ios::binary);
	std::ostringstream s;
	s << f.rdbuf();
	return s.str();
}

std::string trimmed(std::string s)
{
	while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
		s.pop_back();
	return s;
}

std::string joined(const std::vector<std::string>& words)
{
	std::string s;
	for (const std::string& w : words)
		s += (s.empty() ? "" : " ") + w;
	return s;
}

// The run's record: every line printed goes to flow.log as well.
struct run_log {
	std::string text;
	void line(const std::string& s)
	{
		std::printf("%s\n", s.c_str());
		std::fflush(stdout);
		text += s + "\n";
	}
};

std::string plural(int n, const char* one, const char* many)
{
	return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2)
		return usage();
	std::string design = argv[1];
	if (design.empty() || design[0] == '-')
		return usage();
	std::vector<std::string> druv_options;
	std::string dir;
	for (int i = 2; i < argc; i++) {
		std::string a = argv[i];
		if (a == "-o") {
			if (i + 1 >= argc || argv[i + 1][0] == '\0' || !dir.empty())
				return usage();
			dir = argv[++i];
		} else if (a == "-*") {
			std::fprintf(stderr, "druv-flow: -* only lists the functions; run druv dat -* for that\n");
			return 2;
		} else {
			druv_options.push_back(a);
		}
	}
	std::error_code ec;
	if (!fs::is_regular_file(design, ec)) {
		std::fprintf(stderr, "druv-flow: %s: no such design file\n", design.c_str());
		return 2;
	}
	if (dir.empty())
		dir = flow::output_dir_for(design);
	while (dir.size() > 1 && dir.back() == '/')
		dir.pop_back();
	std::string why;
	if (!flow::replaceable(dir, why)) {
		std::fprintf(stderr, "druv-flow: %s\n", why.c_str());
		return 2;
	}
	std::string design_abs = fs::absolute(design, ec).string();
	std::string stem = fs::path(flow::output_dir_for(design)).string();
	stem.erase(stem.size() - 5); // "-nets"

	// The new run is built in a fresh directory beside DIR.
	std::string tmpl = dir + ".new-XXXXXX";
	if (!mkdtemp(tmpl.data())) {
		std::fprintf(stderr, "druv-flow: cannot make a directory beside %s: %s\n", dir.c_str(),
		             std::strerror(errno));
		return 2;
	}
	const std::string work = tmpl;
	const std::string work_abs = fs::absolute(work, ec).string();

	run_log log;
	std::string command = "druv-flow " + design + (druv_options.empty() ? "" : " " + joined(druv_options)) +
	                      " -o " + dir;
	log.line(command);
	{
		// flow.log marks the directory as druv-flow's from the start.
		std::ofstream f(fs::path(work) / flow::LOG_FILE);
		f << log.text;
	}

	// Puts the new run in DIR's place: DIR (when it exists) is moved aside
	// into an empty directory, the new run renamed to DIR, the old one
	// removed.
	auto finish = [&]() -> bool {
		{
			std::ofstream f(fs::path(work) / flow::LOG_FILE);
			f << log.text;
		}
		std::string old;
		if (fs::exists(fs::symlink_status(dir, ec))) {
			std::string aside = dir + ".old-XXXXXX";
			if (!mkdtemp(aside.data())) {
				std::fprintf(stderr, "druv-flow: cannot make a directory beside %s: %s (the new run is in %s)\n",
				             dir.c_str(), std::strerror(errno), work.c_str());
				return false;
			}
			if (std::rename(dir.c_str(), aside.c_str()) != 0) {
				int e = errno;
				rmdir(aside.c_str());
				std::fprintf(stderr, "druv-flow: cannot move the older run in %s aside: %s (the new run is in %s)\n",
				             dir.c_str(), std::strerror(e), work.c_str());
				return false;
			}
			old = aside;
		}
		if (std::rename(work.c_str(), dir.c_str()) != 0) {
			int e = errno;
			if (!old.empty())
				std::rename(old.c_str(), dir.c_str()); // the older run back in its place
			std::fprintf(stderr, "druv-flow: cannot rename %s to %s: %s\n", work.c_str(), dir.c_str(),
			             std::strerror(e));
			return false;
		}
		if (!old.empty())
			fs::remove_all(old, ec);
		return true;
	};

	const std::string bin = own_dir();
	struct stage {
		const char* name;
		std::vector<std::string> argv;
		std::string stdout_file; // in the run's directory; "" to capture
	};
	std::vector<std::string> druv_argv{"druv", "dat"};
	druv_argv.insert(druv_argv.end(), druv_options.begin(), druv_options.end());
	const stage stages[] = {
	    {"compile", {"druv-iverilog", "-o", "dat", design_abs}, ""},
	    {"synthesis", druv_argv, "druv.log"},
	    {"check", {"druv-check"}, "check.txt"},
	    {"export", {"druv-export", "--pnml", stem + ".pnml", "--dot", stem + ".dot", "--svg", stem + ".svg"}, ""},
	};
	int check_status = -1;
	for (const stage& s : stages) {
		std::vector<std::string> shown = s.argv;
		if (shown[0] == "druv-iverilog")
			shown.back() = design;
		char head[32];
		std::snprintf(head, sizeof head, "%-10s", s.name);
		log.line(std::string(head) + joined(shown));
		spawn::request rq;
		rq.argv = s.argv;
		rq.argv[0] = bin + s.argv[0];
		rq.dir = work_abs;
		if (!s.stdout_file.empty())
			rq.stdout_file = work_abs + "/" + s.stdout_file;
		spawn::result r = spawn::run(rq);
		std::string said = trimmed(r.out + r.err);
		bool failed = !r.started || r.status != 0;
		if (s.argv[0] == "druv-check" && r.started && r.status == 1)
			failed = false; // findings: the verdict, reported below
		if (failed) {
			log.line("druv-flow: " + std::string(s.name) + " failed (" + spawn::describe(r) + ")" +
			         (said.empty() ? "" : ":"));
			if (!said.empty())
				log.line(said);
			std::fprintf(stderr, "druv-flow: stopped at %s; what the run wrote is in %s\n", s.name,
			             dir.c_str());
			finish();
			return 2;
		}
		if (!said.empty())
			log.line(said);
		if (s.argv[0] == "druv-check")
			check_status = r.status;
	}

	// The summary.
	int steps = flow::read_steps(read_text(fs::path(work) / "dr"));
	netio::design d;
	std::string error;
	bool have_net = netio::read_design(work, d, error);
	std::string findings = read_text(fs::path(work) / "check.txt");
	log.line("summary");
	log.line("  design         " + design + (druv_options.empty() ? "" : " (" + joined(druv_options) + ")"));
	log.line("  steps          " + (steps >= 0 ? std::to_string(steps) : std::string("(dr unreadable)")));
	if (have_net) {
		flow::units u = flow::count_units(d);
		log.line("  units used     " + plural(u.adders, "adder", "adders") + ", " +
		         plural(u.subtractors, "subtractor", "subtractors") + ", " +
		         plural(u.multipliers, "multiplier", "multipliers"));
		std::string modules = d.tasks.empty() ? "" : " (main module and " + plural(static_cast<int>(d.tasks.size()), "task", "tasks") + ", joined)";
		log.line("  places         " + std::to_string(d.places.size()) + modules);
		log.line("  transitions    " + std::to_string(d.transitions.size()));
	} else {
		log.line("  net            unreadable: " + error);
	}
	if (check_status == 0) {
		log.line("  check          sound");
	} else {
		std::istringstream in(findings);
		std::string line;
		int n = 0;
		std::vector<std::string> kinds;
		std::set<std::string> seen;
		while (std::getline(in, line)) {
			n++;
			std::string k = check::finding_kind(line);
			if (!k.empty() && seen.insert(k).second)
				kinds.push_back(k);
		}
		std::string list;
		for (const std::string& k : kinds)
			list += (list.empty() ? "" : ", ") + k;
		log.line("  check          not sound: " + plural(n, "finding", "findings") + " (" + list + "), in check.txt");
	}
	std::vector<std::string> files;
	for (const auto& e : fs::directory_iterator(work))
		files.push_back(e.path().filename().string());
	std::sort(files.begin(), files.end());
	std::string row = "  files written  " + dir + "/:";
	for (const std::string& f : files) {
		if (row.size() + 1 + f.size() > 78) {
			log.line(row);
			row = "                ";
		}
		row += " " + f;
	}
	log.line(row);
	if (!finish())
		return 2;
	return check_status == 0 ? 0 : 1;
}
