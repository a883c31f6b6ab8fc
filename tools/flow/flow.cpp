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
	return !s.empty() && s.size() < 10 &&
	       std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

schedule read_schedule(const std::string& dat1)
{
	schedule s;
	std::istringstream in(dat1);
	std::string line;
	if (!std::getline(in, line) || line != "//scheduling complete")
		return s;
	if (!std::getline(in, line) || words_of(line).empty() || words_of(line)[0] != "lhs")
		return s;
	s.read = true;
	// A row ends in eight numbers: step fu path fork level loop cnct pipe;
	// before them stand trans, rhs2, fn.
	while (std::getline(in, line)) {
		std::vector<std::string> w = words_of(line);
		if (w.empty())
			break;
		size_t n = w.size();
		if (n < 9 || !is_number(w[n - 8]) || !is_number(w[n - 7]))
			continue;
		int step = std::stoi(w[n - 8]);
		int fu = std::stoi(w[n - 7]);
		s.steps = std::max(s.steps, step);
		if (n >= 11) {
			const std::string& fn = w[n - 11];
			if (fn == "+")
				s.adders = std::max(s.adders, fu);
			else if (fn == "-")
				s.subtractors = std::max(s.subtractors, fu);
			else if (fn == "*")
				s.multipliers = std::max(s.multipliers, fu);
		}
	}
	return s;
}

std::string output_dir_for(const std::string& design)
{
	std::string name = fs::path(design).filename().string();
	if (name.size() > 2 && name.compare(name.size() - 2, 2, ".v") == 0)
		name.erase(name.size() - 2);
	return name + "-nets";
}

bool replaceable(const std::string& dir, std::string& why)
{
	std::error_code ec;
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
