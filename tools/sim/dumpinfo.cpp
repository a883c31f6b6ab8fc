/*
 * Parses the text of a design dump into a dump_info and compares its module and ports with those
 * from outio. read_dump_info loads the lines into memory and walks them forward with one index: to
 * the #module line, through the port lines up to #endscope, then through the run of #scope blocks
 * behind them. A range has to pass is_range before width_of_range converts it. On a fault info may
 * be partly filled, so it is to be used after a true result, as dump_matches_outio does.
 */
#include "dumpinfo.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

std::vector<std::string> words(const std::string& line)
{
	std::istringstream in(line);
	std::vector<std::string> w;
	std::string x;
	while (in >> x)
		w.push_back(x);
	return w;
}

bool begins(const std::string& s, const char* p)
{
	return s.rfind(p, 0) == 0;
}

bool is_range(const std::string& r)
{
	// The shortest form has five characters, as in [7:0]. The colon may not touch either bracket,
	// so both bounds have at least one digit.
	if (r.size() < 5 || r.front() != '[' || r.back() != ']')
		return false;
	size_t colon = r.find(':');
	if (colon == std::string::npos || colon == 1 || colon + 2 >= r.size())
		return false;
	for (size_t i = 1; i + 1 < r.size(); i++)
		if (i != colon && !std::isdigit(static_cast<unsigned char>(r[i])))
			return false;
	// Each bound fits a long (at most 18 digits).
	return r.size() < 24 && colon - 1 <= 18 && r.size() - colon - 2 <= 18;
}

} // namespace

int width_of_range(const std::string& r)
{
	// Expects text that is_range accepted, since std::stol throws on a bound without digits. The
	// bounds may come in either order: [7:0] and [0:7] both give 8. Larger widths are capped at
	// the 64 bits of the simulator's values, so [99:0] gives 64.
	size_t colon = r.find(':');
	long msb = std::stol(r.substr(1, colon - 1));
	long lsb = std::stol(r.substr(colon + 1, r.size() - colon - 2));
	long w = (msb > lsb ? msb - lsb : lsb - msb) + 1;
	return w > 64 ? 64 : static_cast<int>(w);
}

bool read_dump_info(const std::string& path, const std::string& shown, dump_info& info, std::string& error)
{
	std::ifstream f(path, std::ios::binary);
	if (!f) {
		error = shown + ": cannot open file";
		return false;
	}
	std::vector<std::string> lines;
	std::string l;
	while (std::getline(f, l))
		lines.push_back(l);
	size_t i = 0;
	auto fail = [&](size_t at, const std::string& why) {
		error = shown + " line " + std::to_string(at + 1) + ": " + why;
		return false;
	};
	while (i < lines.size() && !begins(lines[i], "#module"))
		i++;
	if (i == lines.size())
		return fail(lines.size() == 0 ? 0 : lines.size() - 1, "no #module line: this is no design dump");
	std::vector<std::string> m = words(lines[i]);
	if (m.size() != 2)
		return fail(i, "expected '#module' and the module's name");
	info.module = m[1];
	info.module_line = static_cast<int>(i + 1);
	for (i++;; i++) {
		if (i == lines.size())
			return fail(i - 1, "the io lines end without #endscope (the file is cut short)");
		if (lines[i] == "#endscope")
			break;
		std::vector<std::string> w = words(lines[i]);
		if (w.size() != 3 || (w[0] != "input" && w[0] != "output" && w[0] != "inout") || !is_range(w[1]))
			return fail(i, "expected a port line ('input [7:0] a')");
		info.ports.push_back({w[0], w[2], width_of_range(w[1]), static_cast<int>(i + 1)});
		info.widths[w[2]] = width_of_range(w[1]);
	}
	bool registers = false;
	// Each kind of scope leaves i on its #endscope, and the loop's i++ steps over it. The walk
	// ends at the first line that does not begin with #scope.
	for (i++; i < lines.size() && begins(lines[i], "#scope"); i++) {
		std::vector<std::string> h = words(lines[i]);
		size_t head = i;
		if (h.size() == 2 && h[1] == "registers") {
			registers = true;
			for (i++; i < lines.size() && lines[i] != "#endscope"; i++) {
				std::vector<std::string> w = words(lines[i]);
				if (w.size() != 3 || w[0] != "reg" || !is_range(w[1]))
					return fail(i, "expected a variable line ('reg [7:0] x' or 'reg [7:0] task.x')");
				size_t dot = w[2].find('.');
				int width = width_of_range(w[1]);
				if (dot == std::string::npos) {
					info.widths[w[2]] = width;
					info.registers.push_back(w[2]);
				} else if (info.functions.count(w[2].substr(0, dot))) {
					// A prefix counts as a function's name when that function's scope has already
					// been read; otherwise the variable goes to task_widths under its whole dotted
					// name.
					info.functions[w[2].substr(0, dot)].widths[w[2].substr(dot + 1)] = width;
				} else {
					info.task_widths[w[2]] = width;
				}
			}
		} else if (h.size() == 3 && h[2] == "function" && h[1].size() > 1 && h[1][0] == '.') {
			function fn;
			fn.name = h[1].substr(1);
			for (i++; i < lines.size() && lines[i] != "#endscope"; i++) {
				// The first line that begins with # starts the body. From there on lines are kept
				// as they stand, with or without #, so port lines are recognised before the body
				// only.
				if (begins(lines[i], "#")) {
					if (fn.body.empty())
						fn.body_line = static_cast<int>(i + 1);
					fn.body.push_back(lines[i]);
					continue;
				}
				if (!fn.body.empty()) {
					fn.body.push_back(lines[i]);
					continue;
				}
				std::vector<std::string> w = words(lines[i]);
				if (w.size() != 3 || !is_range(w[1]))
					return fail(i, "expected a port line of function " + fn.name + " ('input [7:0] p')");
				int width = width_of_range(w[1]);
				fn.widths[w[2]] = width;
				// The output named like the function sets the result's width. Inputs keep their
				// order because arguments are matched to them by position.
				if (w[0] == "output" && w[2] == fn.name)
					fn.width = width;
				else if (w[0] == "input")
					fn.inputs.push_back(w[2]);
			}
			info.functions[fn.name] = fn;
		} else {
			while (i < lines.size() && lines[i] != "#endscope")
				i++;
		}
		// An inner loop that ran out of lines ends up here; the message points at the scope's
		// opening line, not at the end of the file.
		if (i == lines.size())
			return fail(head, "the scope has no #endscope (the file is cut short)");
	}
	if (!registers)
		return fail(i < lines.size() ? i : lines.size() - 1,
		            "no scope 'registers' before the process: the dump was written by an older druv-iverilog; "
		            "compile the design again");
	return true;
}

bool dump_matches_outio(const dump_info& info, const std::string& shown, const std::string& outio_module,
                        const std::vector<std::string>& outio_inputs,
                        const std::vector<std::string>& outio_outputs, std::string& error)
{
	auto has = [](const std::vector<std::string>& v, const std::string& n) {
		for (const std::string& x : v)
			if (x == n)
				return true;
		return false;
	};
	if (info.module != outio_module) {
		error = shown + " line " + std::to_string(info.module_line) + ": the dump is of module '" + info.module +
		        "', the net files (outio) of module '" + outio_module + "'";
		return false;
	}
	std::vector<std::string> inputs, outputs;
	for (const port& p : info.ports) {
		bool in = p.dir == "input" || p.dir == "inout";
		bool out = p.dir == "output" || p.dir == "inout";
		// Both lists are compared, so a port that is input in the dump but inout in outio fails:
		// it is also found among outio's outputs.
		if (has(outio_inputs, p.name) != in || has(outio_outputs, p.name) != out) {
			error = shown + " line " + std::to_string(p.line) + ": the net files (outio) have no " + p.dir +
			        " port '" + p.name + "'";
			return false;
		}
		if (in)
			inputs.push_back(p.name);
		if (out)
			outputs.push_back(p.name);
	}
	// Finds ports that outio has in excess. Being in either list is enough, as a wrong direction
	// was refused above.
	for (const std::vector<std::string>* v : {&outio_inputs, &outio_outputs})
		for (const std::string& n : *v)
			if (!has(inputs, n) && !has(outputs, n)) {
				error = "outio: the port '" + n + "' is not in the dump " + shown;
				return false;
			}
	return true;
}

} // namespace sim
