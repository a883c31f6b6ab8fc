/*
 * Turns short arc lists into the fixed-column text of net files and stores it in a workdir.
 * net_text picks title and columns from the file kind, then builds one row per arc; write_main
 * calls it once for each of the three nets.
 */
#include "netfiles.h"

#include <sstream>

namespace {

std::string cell(const std::string& s)
{
	// A 13-character name makes a cell of 14; without the blank it would run into the next column.
	if (s.size() >= 13)
		return s + " ";
	return s + std::string(13 - s.size(), ' ');
}

std::string base_kind(const std::string& file)
{
	return file.substr(0, 5);
}

} // namespace

std::string net_text(const std::string& file, const std::string& arcs)
{
	std::string kind = base_kind(file);
	std::string t;
	if (kind == "outdn")
		t = "//data net output\n" + cell("trans") + cell("place") + cell("i/o") + cell("d/c") + cell("I/O") +
		    cell("ini") + cell("fn") + cell("cncr") + "\n";
	else if (kind == "outlc")
		t = "//local control net output\n" + cell("trans") + cell("place") + cell("i/o") + cell("d/c") +
		    cell("ini") + "\n";
	else
		t = "//global control net output\n" + cell("trans") + cell("place") + cell("i/o") + cell("d/c") +
		    cell("G/L") + cell("ini") + "\n";
	std::istringstream in(arcs);
	std::string line;
	while (std::getline(in, line)) {
		std::istringstream ws(line);
		std::string tr, pl, io, dc, kv, mark, ini, fn, cncr;
		if (!(ws >> tr >> pl >> io >> dc))
			continue;
		while (ws >> kv) {
			size_t eq = kv.find('=');
			std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
			if (k == "mark")
				mark = v;
			else if (k == "ini")
				ini = v;
			else if (k == "fn")
				fn = v;
			else if (k == "cncr")
				cncr = "C" + v;
		}
		t += cell(tr) + cell(pl) + cell(io) + cell(dc);
		if (kind == "outdc") {
			// The character after the first underscore decides: m_o1 gives G, m_c1 and m_d2 give
			// L. With no underscore npos + 1 is 0, so the first character counts.
			char c = pl[pl.find('_') + 1];
			t += cell(c == 'o' ? "G" : (c == 'c' || c == 'd' || c == 'p' || c == 'v') ? "L" : "");
			t += cell(mark) + cell(fn) + cell(cncr);
		} else if (kind == "outdn") {
			t += cell(mark) + cell(ini) + cell(fn) + cell(cncr);
		} else {
			// An empty fn takes no column here, so cncr moves up one cell.
			t += cell(mark) + cell(ini) + (fn.empty() ? "" : cell(fn)) + cell(cncr);
		}
		t += "\n";
	}
	return t;
}

void write_outio(const workdir& w, const std::vector<std::string>& inputs, const std::vector<std::string>& outputs)
{
	std::string t = "//inputs & outputs\n#module m\n";
	for (const std::string& i : inputs)
		t += "input [7:0] " + i + "\n";
	for (const std::string& o : outputs)
		t += "output [7:0] " + o + "\n";
	t += "#endscope\n";
	w.write("outio", t);
}

void write_main(const workdir& w, const std::string& dn, const std::string& lc, const std::string& dc)
{
	// Ports a test wrote beforehand stay; only a missing outio is filled in.
	if (!w.exists("outio"))
		write_outio(w, {}, {});
	w.write("outdn", net_text("outdn", dn));
	w.write("outlc", net_text("outlc", lc));
	w.write("outdc", net_text("outdc", dc));
}
