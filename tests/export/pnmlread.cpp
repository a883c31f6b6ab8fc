/*
 * Parses a PNML file into a libxml2 tree, copies what tests compare into a pnml_doc and frees the
 * tree. The small helpers turn libxml2's nullable, separately allocated strings into std::string
 * and accept a null node, so lookups can be chained without checks. Two recursive walks cover the
 * whole document for its text form and ids, while places, transitions and arcs come only from
 * pages directly under the first net.
 */
#include "pnmlread.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

std::string str(const xmlChar* s)
{
	return s ? reinterpret_cast<const char*>(s) : "";
}

std::string attr(xmlNode* n, const char* name)
{
	// xmlGetProp returns an allocated copy, or null when the attribute is missing, so a missing
	// attribute and an empty one both give "".
	xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
	std::string s = str(v);
	xmlFree(v);
	return s;
}

bool is(xmlNode* n, const char* name)
{
	return n && n->type == XML_ELEMENT_NODE && str(n->name) == name;
}

xmlNode* child(xmlNode* n, const char* name)
{
	for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
		if (is(c, name))
			return c;
	return nullptr;
}

// The text of <name><text>..</text></name> below n.
std::string label(xmlNode* n, const char* name)
{
	// If the outer element is missing, the inner call gets null and returns null as well.
	xmlNode* t = child(child(n, name), "text");
	if (!t)
		return "";
	xmlChar* c = xmlNodeGetContent(t);
	std::string s = str(c);
	xmlFree(c);
	return s;
}

// Writes n and its descendants in document order; a net at depth 1 with id n1 becomes "  net
// id=n1".
void flatten(xmlNode* n, int depth, std::string& out)
{
	out += std::string(2 * depth, ' ') + str(n->name);
	// A default namespace is kept apart from the properties list, so it needs its own output.
	if (n->nsDef && !n->nsDef->prefix)
		out += " xmlns=" + str(n->nsDef->href);
	for (xmlAttr* a = n->properties; a; a = a->next)
		out += " " + str(a->name) + "=" + attr(n, reinterpret_cast<const char*>(a->name));
	bool elements = false;
	std::string text;
	for (xmlNode* c = n->children; c; c = c->next) {
		if (c->type == XML_ELEMENT_NODE)
			elements = true;
		else if (c->type == XML_TEXT_NODE)
			text += str(c->content);
	}
	// Text is shown for leaf elements only, which keeps the whitespace between child elements out
	// of the tree.
	if (!elements) {
		if (!text.empty())
			out += ": " + text;
		out += "\n";
		return;
	}
	out += "\n";
	for (xmlNode* c = n->children; c; c = c->next)
		if (c->type == XML_ELEMENT_NODE)
			flatten(c, depth + 1, out);
}

// Visits n and its following siblings, each parent before its children. Duplicates are kept, so a
// caller can detect them by comparing with a set.
void collect_ids(xmlNode* n, std::vector<std::string>& ids)
{
	for (; n; n = n->next) {
		if (n->type != XML_ELEMENT_NODE)
			continue;
		if (xmlHasProp(n, reinterpret_cast<const xmlChar*>("id")))
			ids.push_back(attr(n, "id"));
		collect_ids(n->children, ids);
	}
}

} // namespace

pnml_doc read_pnml(const std::string& path)
{
	pnml_doc d;
	// Without the recover option an ill-formed file yields null; the flags also bar network access
	// and keep libxml2 from printing its own messages.
	xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
	if (!doc) {
		const xmlError* e = xmlGetLastError();
		d.error = path + ": not well-formed XML" + (e && e->message ? std::string(": ") + e->message : "");
		return d;
	}
	xmlNode* root = xmlDocGetRootElement(doc);
	if (!is(root, "pnml")) {
		d.error = path + ": the root element is not pnml";
		xmlFreeDoc(doc);
		return d;
	}
	d.parsed = true;
	flatten(root, 0, d.tree);
	collect_ids(root, d.ids);
	xmlNode* net = child(root, "net");
	d.net_type = attr(net, "type");
	for (xmlNode* page = net ? net->children : nullptr; page; page = page->next) {
		if (!is(page, "page"))
			continue;
		d.pages++;
		for (xmlNode* e = page->children; e; e = e->next) {
			if (is(e, "place")) {
				// A place without an initialMarking, or with an empty one, counts as 0 tokens.
				std::string m = label(e, "initialMarking");
				d.places.push_back({attr(e, "id"), label(e, "name"), m.empty() ? 0 : std::stoi(m)});
			} else if (is(e, "transition")) {
				d.transitions.push_back({attr(e, "id"), label(e, "name"), 0});
			} else if (is(e, "arc")) {
				d.arcs.push_back({attr(e, "id"), attr(e, "source"), attr(e, "target")});
			}
		}
	}
	xmlFreeDoc(doc);
	return d;
}
