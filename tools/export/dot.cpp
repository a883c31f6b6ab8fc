/*
 * Turns one module's net, as select_module filled it, into Graphviz source. Each place and
 * transition first becomes a finished node line, which is collected under the tag of its name; the
 * clusters are then written from these lines, and the edges follow. Nodes and edges agree because
 * both take their ids from the same module_net vectors.
 */
#include "dot.h"

#include <cctype>
#include <map>

namespace dot {

std::string quoted(const std::string& s)
{
	std::string q = "\"";
	for (char c : s) {
		if (c == '"' || c == '\\')
			q += '\\';
		q += c;
	}
	return q + "\"";
}

namespace {

const char* const DATA_COLOR = "#2a6db0";
const char* const DATA_FILL = "#cfe3f7";
const char* const MIXED_FILL = "#f4b6b6";
const char* const TOKEN = "\xe2\x80\xa2"; // U+2022 bullet

// Label texts are quoted as a whole; the line break between two parts is
// Graphviz's own \n escape, added after quoting each part.
std::string two_lines(const std::string& a, const std::string& b)
{
	// Both parts arrive with their own quotes; the inner pair is cut away, so m_c1 and + give
	// "m_c1\n+".
	std::string qa = quoted(a), qb = quoted(b);
	return qa.substr(0, qa.size() - 1) + "\\n" + qb.substr(1);
}

std::string place_node(const netio::design& d, const modnet::module_net& m, size_t i)
{
	const netio::place& p = d.places[m.places[i]];
	std::string label = quoted(p.name);
	// Tokens win over the constant's text, so a marked constant shows only its bullets. Five
	// tokens give five bullets; seven give the number 7 and one bullet.
	if (m.marking[i] > 0) {
		std::string tokens;
		for (int k = 0; k < m.marking[i] && k < 5; k++)
			tokens += TOKEN;
		if (m.marking[i] > 5)
			tokens = std::to_string(m.marking[i]) + TOKEN;
		label = two_lines(p.name, tokens);
	} else if (p.constant) {
		label = two_lines(p.name, "= " + p.ini);
	}
	std::string attrs = "label=" + label;
	switch (modnet::kind_of(p)) {
	case modnet::place_kind::control:
		attrs += ", shape=circle";
		break;
	case modnet::place_kind::data:
		attrs += std::string(", shape=circle, style=filled, fillcolor=\"") + DATA_FILL + "\"";
		break;
	case modnet::place_kind::mixed:
		attrs += std::string(", shape=doublecircle, style=filled, fillcolor=\"") + MIXED_FILL + "\"";
		break;
	}
	if (m.marking[i] > 0)
		attrs += ", penwidth=2";
	return m.place_ids[i] + " [" + attrs + "];";
}

std::string trans_node(const netio::design& d, const modnet::module_net& m, size_t i)
{
	const netio::transition& t = d.transitions[m.transitions[i]];
	std::string fn = modnet::fn_of(d, m, m.transitions[i]);
	std::string label = fn.empty() ? quoted(t.name) : two_lines(t.name, fn);
	return m.trans_ids[i] + " [label=" + label + ", shape=box];";
}

} // namespace

std::string dot_text(const netio::design& d, const modnet::module_net& m)
{
	// The clusters in order of the first mention of their tag; each holds
	// its places, then its transitions.
	std::vector<std::string> tags;
	std::map<std::string, std::vector<std::string>> nodes;
	auto add = [&](const std::string& name, const std::string& line) {
		std::string tag = netio::tag_of(name);
		// Tested before nodes[tag] creates the entry; the map itself sorts by tag, so only tags
		// keeps the order.
		if (!nodes.count(tag))
			tags.push_back(tag);
		nodes[tag].push_back(line);
	};
	for (size_t i = 0; i < m.places.size(); i++)
		add(d.places[m.places[i]].name, place_node(d, m, i));
	for (size_t i = 0; i < m.transitions.size(); i++)
		add(d.transitions[m.transitions[i]].name, trans_node(d, m, i));

	std::string out;
	out += "digraph " + quoted(m.name) + " {\n";
	out += "  graph [label=" + quoted(m.title) + ", labelloc=t, fontname=\"DejaVu Sans\"];\n";
	out += "  node [fontname=\"DejaVu Sans\", fontsize=10];\n";
	out += "  edge [arrowsize=0.7];\n";
	for (const std::string& tag : tags) {
		std::string id = "cluster_";
		for (char c : tag)
			id += (std::isalnum(static_cast<unsigned char>(c)) || c == '_') ? c : '_';
		out += "  subgraph " + quoted(id) + " {\n";
		out += "    label=" + quoted(modnet::cluster_label(d, tag)) + ";\n";
		for (const std::string& line : nodes[tag])
			out += "    " + line + "\n";
		out += "  }\n";
	}
	// Edges stand outside the clusters, because an edge inside a subgraph would make both its
	// nodes members of it. select_module set place_at and trans_at for the ends of every arc it
	// listed, so neither is -1 here.
	for (int ai : m.arcs) {
		const netio::arc& a = d.arcs[ai];
		const std::string& place = m.place_ids[m.place_at[a.place]];
		const std::string& trans = m.trans_ids[m.trans_at[a.trans]];
		out += "  " + (a.input ? place + " -> " + trans : trans + " -> " + place);
		if (a.dc == 'd')
			out += std::string(" [color=\"") + DATA_COLOR + "\"]";
		out += ";\n";
	}
	out += "}\n";
	return out;
}

} // namespace dot
