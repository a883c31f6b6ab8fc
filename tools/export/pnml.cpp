/*
 * Writes one module net as a PNML document through libxml2's text writer into memory. pnml_text
 * sets up buffer and writer, write_net streams the elements in document order, and the finished
 * bytes are copied out. Elements open at start and close at the matching end, so the calls must
 * nest exactly as the document does. A failure sets one flag that silences the later element calls
 * and is tested at the end.
 */
#include "pnml.h"

#include <libxml/xmlwriter.h>

#include <memory>

namespace pnml {

namespace {

const char* const PNML_NS = "http://www.pnml.org/version-2009/grammar/pnml";
const char* const PTNET = "http://www.pnml.org/version-2009/grammar/ptnet";

const xmlChar* X(const char* s)
{
	// Only a cast: xmlChar is an unsigned char, and libxml2 takes the bytes as UTF-8 without
	// converting them.
	return reinterpret_cast<const xmlChar*>(s);
}

// Every call of the writer returns a negative number on failure; the
// first one is remembered and everything after it is skipped.
struct writer {
	// Not owned here; pnml_text makes and frees it.
	xmlTextWriterPtr w = nullptr;
	bool failed = false;

	void check(int rc)
	{
		if (rc < 0)
			failed = true;
	}
	void start(const char* element)
	{
		if (!failed)
			check(xmlTextWriterStartElement(w, X(element)));
	}
	void end()
	{
		if (!failed)
			check(xmlTextWriterEndElement(w));
	}
	void attribute(const char* name, const std::string& value)
	{
		// Must come before any content of the element, as libxml2 accepts attributes only while
		// the start tag is still open.
		if (!failed)
			check(xmlTextWriterWriteAttribute(w, X(name), X(value.c_str())));
	}
	void element(const char* name, const std::string& text)
	{
		if (!failed)
			check(xmlTextWriterWriteElement(w, X(name), X(text.c_str())));
	}
	// <name><text>..</text></name> and the like.
	void label(const char* name, const std::string& text)
	{
		start(name);
		element("text", text);
		end();
	}
	void start_tool()
	{
		// Leaves the element open, so the caller adds its children and calls end.
		start("toolspecific");
		attribute("tool", TOOL);
		attribute("version", TOOL_VERSION);
	}
};

std::string port_of(const netio::design& d, const std::string& name)
{
	bool in = netio::is_input_port(d, name), out = netio::is_output_port(d, name);
	if (in && out)
		return "inout";
	if (in)
		return "input";
	if (out)
		return "output";
	return "";
}

int cncr_of(const netio::design& d, const modnet::module_net& m, int trans)
{
	// The first positive step among the transition's arcs in this module; 0 means that none has
	// one.
	for (int ai : d.transitions[trans].arcs)
		if (d.files[d.arcs[ai].file].module == m.module && d.arcs[ai].cncr > 0)
			return d.arcs[ai].cncr;
	return 0;
}

void write_net(writer& w, const netio::design& d, const modnet::module_net& m)
{
	w.start("pnml");
	w.attribute("xmlns", PNML_NS);
	w.start("net");
	w.attribute("id", m.name);
	w.attribute("type", PTNET);
	w.label("name", m.title);
	w.start_tool();
	w.element("module", m.name);
	std::string files;
	for (const netio::source_file& f : d.files)
		if (f.module == m.module)
			files += (files.empty() ? "" : " ") + f.name;
	w.element("files", files);
	w.end();

	w.start("page");
	w.attribute("id", m.name + "-page");
	for (size_t i = 0; i < m.places.size(); i++) {
		const netio::place& p = d.places[m.places[i]];
		w.start("place");
		w.attribute("id", m.place_ids[i]);
		w.label("name", p.name);
		// A place without this label counts as holding no token.
		if (m.marking[i] > 0)
			w.label("initialMarking", std::to_string(m.marking[i]));
		w.start_tool();
		w.element("kind", modnet::kind_name(modnet::kind_of(p)));
		if (p.constant)
			w.element("constant", p.ini);
		std::string port = port_of(d, p.name);
		if (!port.empty())
			w.element("port", port);
		// Closes toolspecific, then the place.
		w.end();
		w.end();
	}
	for (size_t i = 0; i < m.transitions.size(); i++) {
		int t = m.transitions[i];
		w.start("transition");
		w.attribute("id", m.trans_ids[i]);
		w.label("name", d.transitions[t].name);
		std::string fn = modnet::fn_of(d, m, t);
		int cncr = cncr_of(d, m, t);
		// Without either value no empty toolspecific element is written.
		if (!fn.empty() || cncr > 0) {
			w.start_tool();
			if (!fn.empty())
				w.element("fn", fn);
			if (cncr > 0)
				w.element("cncr", std::to_string(cncr));
			w.end();
		}
		w.end();
	}
	for (size_t i = 0; i < m.arcs.size(); i++) {
		const netio::arc& a = d.arcs[m.arcs[i]];
		const std::string& place = m.place_ids[m.place_at[a.place]];
		const std::string& trans = m.trans_ids[m.trans_at[a.trans]];
		w.start("arc");
		w.attribute("id", m.arc_ids[i]);
		w.attribute("source", a.input ? place : trans);
		w.attribute("target", a.input ? trans : place);
		w.start_tool();
		w.element("file", d.files[a.file].name);
		w.element("line", std::to_string(a.line));
		w.element("kind", a.dc == 'd' ? "data" : "control");
		// gl and mark are single characters, with zero for absent, so each is made a string of
		// length one.
		if (a.gl)
			w.element("gl", std::string(1, a.gl));
		if (a.mark)
			w.element("mark", std::string(1, a.mark));
		if (!a.ini.empty())
			w.element("ini", a.ini);
		if (!a.fn.empty())
			w.element("fn", a.fn);
		if (a.cncr > 0)
			w.element("cncr", std::to_string(a.cncr));
		w.end();
		w.end();
	}
	w.end(); // page
	w.end(); // net
	w.end(); // pnml
}

} // namespace

bool pnml_text(const netio::design& d, const modnet::module_net& m, std::string& text, std::string& error)
{
	// The deleter frees the buffer on every return. It has to outlive the writer, which writes
	// into it, and the copy into text at the end.
	std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buf(xmlBufferCreate(), xmlBufferFree);
	if (!buf) {
		error = "libxml2 cannot make a buffer";
		return false;
	}
	writer w;
	w.w = xmlNewTextWriterMemory(buf.get(), 0);
	if (!w.w) {
		error = "libxml2 cannot make a writer";
		return false;
	}
	w.check(xmlTextWriterSetIndent(w.w, 1));
	w.check(xmlTextWriterSetIndentString(w.w, X("  ")));
	if (!w.failed)
		w.check(xmlTextWriterStartDocument(w.w, "1.0", "UTF-8", nullptr));
	write_net(w, d, m);
	if (!w.failed)
		w.check(xmlTextWriterEndDocument(w.w));
	// Freed before the failure test, so both outcomes release the writer, and before the buffer is
	// read, since output may still wait in the writer.
	xmlFreeTextWriter(w.w); // flushes into buf
	if (w.failed) {
		error = "libxml2 failed to write the document";
		return false;
	}
	text.assign(reinterpret_cast<const char*>(xmlBufferContent(buf.get())),
	            static_cast<size_t>(xmlBufferLength(buf.get())));
	return true;
}

} // namespace pnml
