// PNML of a module's net: a Place/Transition net (ISO/IEC 15909-2, net type
// http://www.pnml.org/version-2009/grammar/ptnet) written with libxml2's
// text writer, which escapes every text and attribute.
//
// The document: one net (id the module name, "main" or "task1" ...; its
// name the design and module), one page (id the module name and "-page"),
// then every place, every transition and every arc of the module's net in
// order of first mention:
//   <place id="p_m_c1">          name: the printed name; initialMarking
//                                 when it holds a token at the start
//   <transition id="t_m_c1">     name: the printed name
//   <arc id="a1" source=".." target="..">   place -> transition for an
//                                 input arc, transition -> place for an
//                                 output arc; one per line of the files
// What a P/T net cannot say goes into <toolspecific tool="druv"
// version="1.0"> elements:
//   net:        module (main, task1 ...), files (the net files read)
//   place:      kind (data, control, mixed), constant (its text),
//               port (input, output, inout)
//   transition: fn (its operator or function), cncr (its step)
//   arc:        file, line, kind (the d/c column as data or control),
//               and when present gl (G or L), mark, ini, fn, cncr
#pragma once

#include "tools/export/modnet.h"

#include <string>

namespace pnml {

const char* const TOOL = "druv";
const char* const TOOL_VERSION = "1.0";

// The document as text; false with error when libxml2 fails.
bool pnml_text(const netio::design& d, const modnet::module_net& m, std::string& text, std::string& error);

} // namespace pnml
