// Graphviz text of a module's net: places as circles, transitions as boxes,
// one edge per arc (place -> transition for an input, transition -> place
// for an output).  Control places are plain circles, data places are
// filled blue, a place with both kinds of arc is a filled red double
// circle; an initially marked place shows its token (a bullet) under its
// name, a constant its text.  Data arcs are blue.  The elements of each
// name tag (m_, t1_, p2_ ...) are drawn in a cluster captioned with the
// main module, the task or the pipeline stage.  Node ids are the PNML ids;
// every label is quoted with '"' and '\' escaped.
#pragma once

#include "tools/export/modnet.h"

#include <string>

namespace dot {

std::string dot_text(const netio::design& d, const modnet::module_net& m);

// s as a quoted Graphviz string: "..." with '"' and '\' escaped.
std::string quoted(const std::string& s);

} // namespace dot
