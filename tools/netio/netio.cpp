/*
 * Turns a directory of line-based net files into one joined graph of places, transitions and arcs.
 * read_design reads the port list and the task names first, then passes each net file to
 * read_net_file, which checks the title and header, splits each row into words, lets read_optional
 * sort out the trailing columns and joins elements by name. All elements refer to each other by
 * index into the vectors of the shared design, so those vectors only grow while reading. Failures
 * travel up as false with a message in error. The name helpers and the port and marking queries at
 * the end work on a design already read.
 */
#include "netio.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace netio {

namespace {

const int COLUMN = 13;
// The largest step accepted; it also fits an int, so the narrowing cast in read_optional loses
// nothing.
const long long MAX_STEP = 1000000000;

struct word {
	std::string text;
	size_t pos;   // column of its first character
};

// Only blanks and tabs separate words. A carriage return stays part of the last word, so text with
// CR LF line ends fails the exact comparisons of the callers. A blank line gives an empty vector,
// which callers must test before indexing.
std::vector<word> split_words(const std::string& line)
{
	std::vector<word> w;
	size_t i = 0;
	while (i < line.size()) {
		while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
			i++;
		if (i >= line.size())
			break;
		size_t start = i;
		while (i < line.size() && line[i] != ' ' && line[i] != '\t')
			i++;
		w.push_back({line.substr(start, i - start), start});
	}
	return w;
}

// Reads the whole file into lines.  A file that does not end with a
// newline was cut short; that is an error naming its last line.
bool read_lines(const std::string& path, const std::string& shown, std::vector<std::string>& lines,
                std::string& error)
{
	// Binary mode keeps the bytes as they are, so the newline and NUL checks below see the real
	// content.
	std::ifstream f(path, std::ios::binary);
	if (!f) {
		error = shown + ": cannot open file";
		return false;
	}
	std::ostringstream s;
	s << f.rdbuf();
	std::string text = s.str();
	if (f.bad()) {
		error = shown + ": cannot read file";
		return false;
	}
	// Rejecting empty text here guarantees at least one line on success; callers rely on that when
	// they read lines[0].
	if (text.empty()) {
		error = shown + " line 1: the file is empty";
		return false;
	}
	size_t start = 0;
	while (start < text.size()) {
		size_t nl = text.find('\n', start);
		if (nl == std::string::npos) {
			error = shown + " line " + std::to_string(lines.size() + 1) +
			        ": no newline at the end (the file is cut short)";
			return false;
		}
		lines.push_back(text.substr(start, nl - start));
		start = nl + 1;
	}
	for (size_t i = 0; i < lines.size(); i++)
		if (lines[i].find('\0') != std::string::npos) {
			error = shown + " line " + std::to_string(i + 1) + ": a NUL character";
			return false;
		}
	return true;
}

// A bare C is not a step, which leaves it free to be read as a mark.
bool is_cncr(const std::string& w)
{
	if (w.size() < 2 || w[0] != 'C')
		return false;
	return std::all_of(w.begin() + 1, w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool is_mark(const std::string& w)
{
	return w.size() == 1 && (w[0] == 'C' || w[0] == 'I' || w[0] == 'V' || w[0] == 'O');
}

// Returns the index of the place with this name and creates it on first mention. The index stays
// valid for the life of the design, but adding a place may move the vector, so references into
// d.places must not be held across a call.
int find_or_add_place(design& d, const std::string& name)
{
	auto it = d.place_index.find(name);
	if (it != d.place_index.end())
		return it->second;
	int i = static_cast<int>(d.places.size());
	d.places.push_back({});
	d.places.back().name = name;
	d.place_index[name] = i;
	return i;
}

int find_or_add_trans(design& d, const std::string& name)
{
	auto it = d.trans_index.find(name);
	if (it != d.trans_index.end())
		return it->second;
	int i = static_cast<int>(d.transitions.size());
	d.transitions.push_back({});
	d.transitions.back().name = name;
	d.trans_index[name] = i;
	return i;
}

// Keeps first-seen order, which readers, writers and the initial marking show. The search is
// linear, so it suits short lists.
template <class T>
void add_unique(std::vector<T>& v, const T& x)
{
	if (std::find(v.begin(), v.end(), x) == v.end())
		v.push_back(x);
}

// The optional columns after d/c.  fn_column is the column number (1 for
// the first column after d/c) where fn stands in a laid-out line.
bool read_optional(const std::vector<word>& w, size_t dc_pos, file_kind kind, arc& a, std::string& why)
{
	// The first four words are the fixed columns. From here i is the next word to explain and n
	// the end of those still open; each step below takes its word or leaves it to the next, so
	// their order decides the meaning.
	size_t i = 4;
	size_t n = w.size();
	const size_t fn_column = 3; // mark, ini (G/L, mark in outdc), then fn
	// Gives 0 for a word that is not a whole number of columns behind d/c. With d/c at 39, a word
	// at 78 is 39 characters on, column 3, the fn column; one at 80 gives 0.
	auto column_of = [&](size_t k) -> size_t {
		size_t off = w[k].pos - dc_pos;
		return off % COLUMN == 0 ? off / COLUMN : 0;
	};
	// cncr: the last word when it reads C and a number.  The engine numbers
	// steps up to 1,000,000,000; a larger number was not written by it.
	if (n > i && is_cncr(w[n - 1].text)) {
		const std::string& c = w[n - 1].text;
		size_t first = c.find_first_not_of('0', 1);
		// Leading zeros are skipped and the digit count tested before std::stoll, which would
		// throw on a number too long for it. C0012 has its first non-zero digit at index 3 and
		// gives 12; C0 finds none and gives 0, the same as no step.
		if (first != std::string::npos && (c.size() - first > 10 || std::stoll(c.substr(first)) > MAX_STEP)) {
			why = "the step in the cncr column '" + c + "' is larger than " + std::to_string(MAX_STEP);
			return false;
		}
		a.cncr = first == std::string::npos ? 0 : static_cast<int>(std::stoll(c.substr(first)));
		n--;
	}
	if (kind == file_kind::global && i < n && (w[i].text == "G" || w[i].text == "L")) {
		a.gl = w[i].text[0];
		i++;
	}
	// A mark letter is left for fn only if it stands in the fn column and is the last open word. A
	// cncr word has already been taken off n, so it does not count as a word behind it.
	if (i < n && is_mark(w[i].text) && !(column_of(i) == fn_column && i + 1 == n)) {
		a.mark = w[i].text[0];
		i++;
		// Outside outdc the word after mark C is taken as the constant whatever it looks like; in
		// outdc mark C carries no text.
		if (a.mark == 'C' && kind != file_kind::global) {
			if (i >= n) {
				why = "a constant (mark C) without its text in the ini column";
				return false;
			}
			a.ini = w[i].text;
			i++;
		}
	} else if (kind != file_kind::global && i < n && std::isdigit(static_cast<unsigned char>(w[i].text[0]))) {
		// Without a mark, a word that starts with a digit is a constant, since otherwise it would
		// be read as fn.
		a.ini = w[i].text;
		i++;
	}
	if (i < n) {
		a.fn = w[i].text;
		i++;
	}
	// At most one word may remain for fn; a second one means the row was not understood, so it is
	// refused rather than guessed at.
	if (i < n) {
		why = "cannot tell the columns after d/c apart (unexpected '" + w[i].text + "')";
		return false;
	}
	return true;
}

// The tag alone is not enough: m_ fails, m_a passes.
bool has_tag(const std::string& name)
{
	return !tag_of(name).empty() && name.size() > tag_of(name).size();
}

struct file_layout {
	const char* title;
	std::vector<std::string> labels;
};

// The labels must match the header word for word, but they do not limit the rows: read_optional
// also accepts fn and cncr in kinds whose header does not list them.
file_layout layout_of(file_kind kind)
{
	switch (kind) {
	case file_kind::data:
		return {"//data net output", {"trans", "place", "i/o", "d/c", "I/O", "ini", "fn", "cncr"}};
	case file_kind::global:
		return {"//global control net output", {"trans", "place", "i/o", "d/c", "G/L", "ini"}};
	case file_kind::local:
		break;
	}
	return {"//local control net output", {"trans", "place", "i/o", "d/c", "ini"}};
}

bool read_outio(const std::string& path, design& d, std::string& error)
{
	std::vector<std::string> lines;
	if (!read_lines(path, "outio", lines, error))
		return false;
	// Takes a zero-based index and reports it from 1. It returns false so that callers can set the
	// error and leave in one statement.
	auto fail = [&](size_t i, const std::string& why) {
		error = "outio line " + std::to_string(i + 1) + ": " + why;
		return false;
	};
	if (lines[0] != "//inputs & outputs")
		return fail(0, "expected the title '//inputs & outputs'");
	if (lines.size() < 2)
		return fail(1, "no #module line (the file is cut short)");
	std::vector<word> m = split_words(lines[1]);
	if (m.size() != 2 || m[0].text != "#module")
		return fail(1, "expected '#module' and the module's name");
	d.module_name = m[1].text;
	bool ended = false;
	for (size_t i = 2; i < lines.size(); i++) {
		std::vector<word> w = split_words(lines[i]);
		if (ended)
			return fail(i, "text after #endscope");
		if (w.size() == 1 && w[0].text == "#endscope") {
			ended = true;
			continue;
		}
		if (w.size() < 2)
			return fail(i, "expected a port line (input, output or inout and the port's name)");
		// The direction is the first word and the name the last; words between them are ignored.
		// An inout port goes into both lists.
		const std::string& dir = w[0].text;
		const std::string& name = w.back().text;
		if (dir == "input" || dir == "inout")
			d.inputs.push_back(name);
		if (dir == "output" || dir == "inout")
			d.outputs.push_back(name);
		if (dir != "input" && dir != "output" && dir != "inout")
			return fail(i, "expected a port line (input, output or inout and the port's name)");
	}
	// lines.size() as index names the line just past the end, where #endscope was expected.
	if (!ended)
		return fail(lines.size(), "no #endscope line (the file is cut short)");
	return true;
}

bool read_tasks(const std::string& path, design& d, std::string& error)
{
	std::ifstream probe(path);
	if (!probe)
		return true; // no tasks file: the design has no task
	probe.close();
	std::vector<std::string> lines;
	std::string err;
	// An empty tasks file lists no task.
	{
		// This test has to come before read_lines, which treats an empty file as an error.
		std::ifstream f(path, std::ios::binary);
		std::ostringstream s;
		s << f.rdbuf();
		if (s.str().empty())
			return true;
	}
	if (!read_lines(path, "tasks", lines, error))
		return false;
	for (size_t i = 0; i < lines.size(); i++) {
		std::vector<word> w = split_words(lines[i]);
		if (w.size() != 1) {
			error = "tasks line " + std::to_string(i + 1) + ": expected one task name";
			return false;
		}
		d.tasks.push_back(w[0].text);
	}
	return true;
}

std::string join_path(const std::string& dir, const std::string& name)
{
	if (dir.empty() || dir == ".")
		return name;
	return dir + "/" + name;
}

} // namespace

// t12_add gives t12_, while ab_c gives an empty tag because b is not a digit.
std::string tag_of(const std::string& name)
{
	if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])))
		return "";
	size_t i = 1;
	while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
		i++;
	if (i < name.size() && name[i] == '_')
		return name.substr(0, i + 1);
	return "";
}

// A name without a tag comes back whole.
std::string base_of(const std::string& name)
{
	return name.substr(tag_of(name).size());
}

size_t tag_number(const std::string& tag)
{
	// A letter, one to nine digits and the underscore make 3 to 11 characters, so the sum below
	// cannot overflow. The letter itself is not checked here, and t0_ gives 0 just like a tag
	// without a number.
	if (tag.size() < 3 || tag.size() > 11 || tag.back() != '_')
		return 0;
	size_t k = 0;
	for (size_t i = 1; i + 1 < tag.size(); i++) {
		if (!std::isdigit(static_cast<unsigned char>(tag[i])))
			return 0;
		k = k * 10 + static_cast<size_t>(tag[i] - '0');
	}
	return k;
}

// Adds to d as it goes, so after a failure d holds the rows read so far; read_design shields its
// caller from that. A file with only title and header is valid and adds no arcs.
bool read_net_file(const std::string& path, const std::string& shown, file_kind kind, int module, design& d,
                   std::string& error)
{
	std::vector<std::string> lines;
	if (!read_lines(path, shown, lines, error))
		return false;
	file_layout lay = layout_of(kind);
	auto fail = [&](size_t i, const std::string& why) {
		error = shown + " line " + std::to_string(i + 1) + ": " + why;
		return false;
	};
	if (lines[0] != lay.title)
		return fail(0, std::string("expected the title '") + lay.title + "'");
	if (lines.size() < 2)
		return fail(1, "no header line (the file is cut short)");
	std::vector<word> h = split_words(lines[1]);
	bool header_ok = h.size() == lay.labels.size();
	for (size_t i = 0; header_ok && i < h.size(); i++)
		header_ok = h[i].text == lay.labels[i];
	if (!header_ok)
		return fail(1, "expected the header line of the column labels");
	// Taken before the push, so it is the index of the entry added next; the arcs of this file
	// store it.
	int file = static_cast<int>(d.files.size());
	d.files.push_back({shown, kind, module});
	for (size_t i = 2; i < lines.size(); i++) {
		std::vector<word> w = split_words(lines[i]);
		if (w.empty())
			return fail(i, "an empty line");
		if (w.size() < 4)
			return fail(i, "expected at least the transition, place, i/o and d/c columns");
		if (!has_tag(w[0].text))
			return fail(i, "the transition name '" + w[0].text + "' has no tag (m_, t1_, p1_ ...)");
		if (!has_tag(w[1].text))
			return fail(i, "the place name '" + w[1].text + "' has no tag (m_, t1_, p1_ ...)");
		if (w[2].text != "i" && w[2].text != "o")
			return fail(i, "expected i or o in the i/o column, not '" + w[2].text + "'");
		if (w[3].text != "d" && w[3].text != "c")
			return fail(i, "expected d or c in the d/c column, not '" + w[3].text + "'");
		arc a;
		a.input = w[2].text == "i";
		a.dc = w[3].text[0];
		a.file = file;
		a.line = static_cast<int>(i + 1);
		std::string why;
		// Runs before the names are looked up, so a malformed row adds no place or transition.
		if (!read_optional(w, w[3].pos, kind, a, why))
			return fail(i, why);
		a.trans = find_or_add_trans(d, w[0].text);
		a.place = find_or_add_place(d, w[1].text);
		int ai = static_cast<int>(d.arcs.size());
		d.arcs.push_back(a);
		// These references are taken after both lookups, which may grow the vectors. Pushing to
		// d.arcs does not disturb them.
		transition& t = d.transitions[a.trans];
		place& p = d.places[a.place];
		t.arcs.push_back(ai);
		add_unique(t.modules, module);
		add_unique(t.kinds, kind);
		// The first non-zero step wins; later arcs do not replace it.
		if (t.cncr == 0)
			t.cncr = a.cncr;
		p.arcs.push_back(ai);
		if (a.input)
			add_unique(p.readers, a.trans);
		else
			add_unique(p.writers, a.trans);
		if (a.dc == 'd')
			p.data_arcs++;
		else
			p.control_arcs++;
		if (a.mark == 'C') {
			p.constant = true;
			if (p.ini.empty())
				p.ini = a.ini;
		}
		// Set once, by the first row of the main module's global file; initial_marking starts from
		// it.
		if (kind == file_kind::global && module == 0 && d.first_cell < 0)
			d.first_cell = a.trans;
	}
	return true;
}

bool read_design(const std::string& dir, design& out, std::string& error)
{
	// Everything is read into a local design and moved out at the end, so out keeps its old
	// content on failure.
	design d;
	if (!read_outio(join_path(dir, "outio"), d, error))
		return false;
	if (!read_tasks(join_path(dir, "tasks"), d, error))
		return false;
	const std::pair<const char*, file_kind> kinds[] = {
	    {"outdn", file_kind::data}, {"outlc", file_kind::local}, {"outdc", file_kind::global}};
	for (const auto& [base, kind] : kinds)
		if (!read_net_file(join_path(dir, base), base, kind, 0, d, error))
			return false;
	// Module 0 is the main module, so tasks count from 1. The suffix is a single character: task 2
	// reads outdn2, and task 10 reads outdn: because the colon follows 9 in ASCII.
	for (size_t k = 1; k <= d.tasks.size(); k++) {
		if (k > 200) {
			error = "tasks: more tasks than file names can tell apart";
			return false;
		}
		for (const auto& [base, kind] : kinds) {
			std::string name = std::string(base) + static_cast<char>('0' + k);
			if (!read_net_file(join_path(dir, name), name, kind, static_cast<int>(k), d, error))
				return false;
		}
	}
	out = std::move(d);
	return true;
}

namespace {

bool is_port_of(const std::vector<std::string>& ports, const std::string& name)
{
	std::string tag = tag_of(name);
	if (tag.empty())
		return false;
	// The size test refuses p_ without a stage number. Names with a task tag such as t1_ are not
	// ports, even if the rest matches one.
	if (tag != "m_" && !(tag[0] == 'p' && tag.size() >= 3))
		return false;
	std::string base = name.substr(tag.size());
	return std::find(ports.begin(), ports.end(), base) != ports.end();
}

} // namespace

bool is_input_port(const design& d, const std::string& name)
{
	return is_port_of(d.inputs, name);
}

bool is_output_port(const design& d, const std::string& name)
{
	return is_port_of(d.outputs, name);
}

std::vector<int> initial_marking(const design& d)
{
	std::vector<int> m;
	if (d.first_cell < 0)
		return m;
	for (int ai : d.transitions[d.first_cell].arcs) {
		const arc& a = d.arcs[ai];
		// A transition joins arcs from several files by name, so the file's kind and module are
		// checked as well. A place named by two such arcs still gets one token.
		if (a.input && a.dc == 'c' && d.files[a.file].kind == file_kind::global &&
		    d.files[a.file].module == 0)
			add_unique(m, a.place);
	}
	return m;
}

} // namespace netio
