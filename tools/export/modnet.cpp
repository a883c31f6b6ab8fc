/*
 * Cuts one module's net out of a joined design and gives its elements ids and checked texts for
 * the exporters. select_module turns the module name into a number by its position in
 * module_names, then walks the design's arcs once, collecting the places and transitions they
 * touch. Ids and marking are built after that walk, because they run parallel to the finished
 * lists. The remaining functions answer small questions about a place, a transition or a name tag.
 */
#include "modnet.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace modnet {

namespace {

// How a text shows in a message: bytes that cannot print as \xNN.
std::string shown(const std::string& s)
{
	static const char hex[] = "0123456789abcdef";
	std::string out;
	// The unsigned type keeps both nibbles in 0 to 15, so they can index hex; byte 0x1b shows as
	// \x1b.
	for (unsigned char c : s) {
		if (c >= 0x20 && c < 0x7f) {
			out += static_cast<char>(c);
		} else {
			out += "\\x";
			out += hex[c >> 4];
			out += hex[c & 15];
		}
	}
	return out;
}

} // namespace

std::vector<std::string> module_names(const netio::design& d)
{
	// The position is the module number: main at 0, the k-th task at k. select_module relies on
	// this order.
	std::vector<std::string> names{"main"};
	for (size_t k = 1; k <= d.tasks.size(); k++)
		names.push_back("task" + std::to_string(k));
	return names;
}

bool is_plain_text(const std::string& s)
{
	size_t i = 0;
	while (i < s.size()) {
		unsigned char c = static_cast<unsigned char>(s[i]);
		if (c < 0x80) {
			if (c < 0x20 || c == 0x7f)
				return false;
			i++;
			continue;
		}
		int extra;
		unsigned cp;
		if ((c & 0xe0) == 0xc0) {
			extra = 1;
			cp = c & 0x1f;
		} else if ((c & 0xf0) == 0xe0) {
			extra = 2;
			cp = c & 0x0f;
		} else if ((c & 0xf8) == 0xf0) {
			extra = 3;
			cp = c & 0x07;
		} else {
			return false;
		}
		// The last continuation byte sits at i + extra, so a sequence cut off by the end of the
		// string is refused before it is read.
		if (i + extra >= s.size())
			return false;
		for (int k = 1; k <= extra; k++) {
			unsigned char cc = static_cast<unsigned char>(s[i + k]);
			if ((cc & 0xc0) != 0x80)
				return false;
			cp = (cp << 6) | (cc & 0x3f);
		}
		static const unsigned least[] = {0, 0x80, 0x800, 0x10000};
		// The table refuses overlong forms: c0 80 decodes to 0, below the 0x80 that two bytes must
		// reach. Surrogates, fffe, ffff and the control characters 80 to 9f are refused as well.
		if (cp < least[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || cp == 0xfffe ||
		    cp == 0xffff || (cp >= 0x80 && cp < 0xa0))
			return false;
		i += extra + 1;
	}
	return true;
}

std::vector<std::string> xml_safe_ids(const std::vector<std::string>& names, const std::string& prefix)
{
	std::vector<std::string> ids;
	std::set<std::string> taken;
	std::map<std::string, int> uses;
	for (const std::string& n : names) {
		std::string id = prefix;
		for (char c : n)
			id += (std::isalnum(static_cast<unsigned char>(c)) || c == '_') ? c : '_';
		std::string unique = id;
		// Resumes at the last suffix used for this id. With prefix p_, the names a.b, a_b and a-b
		// give p_a_b, p_a_b-2 and p_a_b-3.
		int k = uses[id];
		while (taken.count(unique))
			unique = id + "-" + std::to_string(++k + 1);
		uses[id] = k;
		taken.insert(unique);
		ids.push_back(unique);
	}
	return ids;
}

place_kind kind_of(const netio::place& p)
{
	// Tested first, so a place with neither kind of arc counts as data.
	if (p.control_arcs == 0)
		return place_kind::data;
	if (p.data_arcs == 0)
		return place_kind::control;
	return place_kind::mixed;
}

const char* kind_name(place_kind k)
{
	switch (k) {
	case place_kind::data:
		return "data";
	case place_kind::control:
		return "control";
	case place_kind::mixed:
		break;
	}
	return "mixed";
}

std::string fn_of(const netio::design& d, const module_net& m, int trans)
{
	// A joined transition can have arcs from several modules, so arcs from other modules' files
	// are passed over.
	for (int ai : d.transitions[trans].arcs)
		if (d.files[d.arcs[ai].file].module == m.module && !d.arcs[ai].fn.empty())
			return d.arcs[ai].fn;
	return "";
}

std::string cluster_label(const netio::design& d, const std::string& tag)
{
	if (tag == "m_")
		return "main module";
	if (tag.size() >= 3 && (tag[0] == 't' || tag[0] == 'p')) {
		// Drops the leading letter and the last character: t12_ gives 12.
		std::string digits = tag.substr(1, tag.size() - 2);
		if (tag[0] == 'p')
			return "pipeline stage " + digits;
		size_t k = netio::tag_number(tag);
		if (k >= 1 && k <= d.tasks.size())
			return "task " + digits + " (" + d.tasks[k - 1] + ")";
		return "task " + digits;
	}
	return tag;
}

bool select_module(const netio::design& d, const std::string& name, module_net& m, std::string& error)
{
	std::vector<std::string> names = module_names(d);
	auto it = std::find(names.begin(), names.end(), name);
	if (it == names.end()) {
		error = "no module '" + name + "' (the design has";
		for (const std::string& n : names)
			error += " " + n;
		error += ")";
		return false;
	}
	// An unknown name returns before this and leaves m as it was; a bad text found later leaves m
	// partly filled.
	m = module_net{};
	m.name = name;
	m.module = static_cast<int>(it - names.begin());
	// Task 1, bfly, of design butterfly gives "butterfly: task 1 (bfly)".
	m.title = m.module == 0 ? d.module_name + ": main module"
	                        : d.module_name + ": task " + std::to_string(m.module) + " (" +
	                              d.tasks[m.module - 1] + ")";
	m.place_at.assign(d.places.size(), -1);
	m.trans_at.assign(d.transitions.size(), -1);
	auto check = [&](const netio::arc& a, const std::string& what, const std::string& text) {
		if (is_plain_text(text))
			return true;
		error = d.files[a.file].name + " line " + std::to_string(a.line) + ": the " + what + " '" +
		        shown(text) + "' is no plain UTF-8 text (a control character or a broken byte sequence)";
		return false;
	};
	for (size_t ai = 0; ai < d.arcs.size(); ai++) {
		const netio::arc& a = d.arcs[ai];
		if (d.files[a.file].module != m.module)
			continue;
		// Texts are checked before the arc is added, so the error names the first arc in this
		// module that carries the bad text.
		if (!check(a, "transition name", d.transitions[a.trans].name) ||
		    !check(a, "place name", d.places[a.place].name) || !check(a, "fn", a.fn) ||
		    !check(a, "constant", a.ini))
			return false;
		m.arcs.push_back(static_cast<int>(ai));
		// -1 means not yet seen, which keeps each transition listed once, in order of first
		// mention.
		if (m.trans_at[a.trans] < 0) {
			m.trans_at[a.trans] = static_cast<int>(m.transitions.size());
			m.transitions.push_back(a.trans);
		}
		if (m.place_at[a.place] < 0) {
			m.place_at[a.place] = static_cast<int>(m.places.size());
			m.places.push_back(a.place);
		}
	}
	std::vector<std::string> pn, tn, an;
	for (int p : m.places)
		pn.push_back(d.places[p].name);
	for (int t : m.transitions)
		tn.push_back(d.transitions[t].name);
	m.place_ids = xml_safe_ids(pn, "p_");
	m.trans_ids = xml_safe_ids(tn, "t_");
	for (size_t i = 0; i < m.arcs.size(); i++)
		m.arc_ids.push_back("a" + std::to_string(i + 1));
	m.marking.assign(m.places.size(), 0);
	// The initial marking covers the whole design; places this module does not touch are skipped.
	for (int p : netio::initial_marking(d))
		if (m.place_at[p] >= 0)
			m.marking[m.place_at[p]]++;
	return true;
}

} // namespace modnet
