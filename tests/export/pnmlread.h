// Test support: reads a PNML file back with libxml2, as a consumer would.
//
// read_pnml(path) parses the file (no recovery: an ill-formed file is an
// error) and collects the places, transitions and arcs of its pages, every
// id attribute of the document, and the element tree as text: one line per
// element, indented two spaces per level, "tag attr=value ...", and
// ": text" for an element that holds only text (the namespace of the root
// shows as xmlns=...).  Tests compare that text with a tree worked by hand.
#pragma once

#include <map>
#include <string>
#include <vector>

struct pnml_doc {
	bool parsed = false;
	std::string error;
	std::string tree;
	struct node {
		std::string id, name;
		int marking = 0;
	};
	struct arc {
		std::string id, source, target;
	};
	std::vector<node> places, transitions;
	std::vector<arc> arcs;
	std::vector<std::string> ids;   // every id attribute, in document order
	std::string net_type;
	int pages = 0;
};

pnml_doc read_pnml(const std::string& path);
