/*
 * Answers small questions about a run's files and its design without starting any program. The
 * public functions do not call each other and keep no state; read_steps and replaceable share
 * words_of, which splits a line at white space. Only replaceable looks at the disk, the others
 * work on what they are given.
 */
#include "flow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace flow {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words_of(const std::string& line)
{
	std::istringstream in(line);
	std::vector<std::string> w;
	std::string x;
	while (in >> x)
		w.push_back(x);
	return w;
}

bool is_number(const std::string& s)
{
	// At most nine digits, so std::stoi cannot overflow a 32-bit int: the largest is 999999999.
	return !s.empty() && s.size() < 10 &&
	       std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

int read_steps(const std::string& dr)
{
	std::istringstream in(dr);
	std::string line;
	if (!std::getline(in, line) || line != "//dc draw")
		return -1;
	if (!std::getline(in, line) || words_of(line).empty() || words_of(line)[0] != "trans")
		return -1;
	int steps = 0;
	while (std::getline(in, line)) {
		std::vector<std::string> w = words_of(line);
		// rfind with position 0 tests how the text begins, so a base of ddc3 fails and dc3 passes.
		if (w.size() == 5 && is_number(w[1]) && netio::base_of(w[0]).rfind("dc", 0) == 0)
			steps = std::max(steps, std::stoi(w[1]));
	}
	return steps;
}

units count_units(const netio::design& d)
{
	units u;
	for (const netio::transition& t : d.transitions) {
		std::string fn;
		for (int ai : t.arcs) {
			const netio::arc& a = d.arcs[ai];
			const netio::source_file& f = d.files[a.file];
			// The first data arc of the main module that has a fn decides, and the break counts
			// each transition once at most.
			if (f.module == 0 && f.kind == netio::file_kind::data && !a.fn.empty()) {
				fn = a.fn;
				break;
			}
		}
		if (fn == "+")
			u.adders++;
		else if (fn == "-")
			u.subtractors++;
		else if (fn == "*")
			u.multipliers++;
	}
	return u;
}

std::string output_dir_for(const std::string& design)
{
	std::string name = fs::path(design).filename().string();
	// A name that is only .v keeps it; rtl/gcd.v gives gcd-nets.
	if (name.size() > 2 && name.compare(name.size() - 2, 2, ".v") == 0)
		name.erase(name.size() - 2);
	return name + "-nets";
}

bool replaceable(const std::string& dir, std::string& why)
{
	std::error_code ec;
	// symlink_status does not follow a link, so a link to a directory is refused as no directory.
	fs::file_status st = fs::symlink_status(dir, ec);
	if (ec || st.type() == fs::file_type::not_found)
		return true;
	if (st.type() != fs::file_type::directory) {
		why = dir + " exists and is no directory";
		return false;
	}
	if (fs::is_empty(dir, ec) && !ec)
		return true;
	std::ifstream log(fs::path(dir) / LOG_FILE);
	std::string first;
	if (log && std::getline(log, first) && words_of(first).size() > 0 && words_of(first)[0] == LOG_FIRST_WORD)
		return true;
	why = dir + " holds files that druv-flow did not write (no " + LOG_FILE +
	      "); it is left as it is: name another directory with -o";
	return false;
}

} // namespace flow
