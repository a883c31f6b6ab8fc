// Test support: writes hand-written nets in the net files' own layout.
//
// A net is given as text, one arc a line: transition, place, i or o, d or
// c, then optional key=value words mark=C, ini=5, fn=+, cncr=2.  The
// writer pads every column to 13 characters as druv does (a name that
// fills its column gets one blank after it).
#pragma once

#include "tests/support/workdir.h"

#include <string>
#include <vector>

// kind: "outdn", "outlc" or "outdc" (the file name may carry a task digit).
std::string net_text(const std::string& kind, const std::string& arcs);

// Writes outio for module m with the given ports.
void write_outio(const workdir& w, const std::vector<std::string>& inputs,
                 const std::vector<std::string>& outputs);

// Writes the three files of the main module (and outio with no ports when
// it is not there yet).
void write_main(const workdir& w, const std::string& dn, const std::string& lc, const std::string& dc);
