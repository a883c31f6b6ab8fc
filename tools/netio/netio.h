// Net-file library: reads the net files that druv writes in a directory and
// joins them into one net.
//
// What it offers:
// - read_design(dir, d, error): reads `outio`, `tasks` (when present), the
//   main module's `outdn`, `outlc`, `outdc` and, for the k-th task listed in
//   `tasks`, the files named with the character '0' + k (`outdn1`, `outlc1`,
//   `outdc1` ...).  A missing, truncated or malformed file makes it return
//   false with a message that names the file and the line; it never returns
//   a partial net.
// - The joined net (struct design): every element is known by its printed
//   name (`m_c1a`, `t1_add`, `p2_d2`), which already forms one namespace:
//   a task's own elements and the main module's task-call elements both
//   print with the task's tag `t<k>_`.  Places and transitions are joined
//   by name over all files; every arc keeps its file, line and columns.
// - The initial marking (initial_marking): one token on every input place
//   of the main module's first Rodov cell, the transition of the first line
//   of `outdc` (the ring's last places, e.g. m_od2 and m_dd2).  Input ports
//   and constants are data places that are always available; they hold no
//   token in the control game.
// - Name helpers: tag_of / base_of split a printed name into its tag
//   ("m_", "t1_", "p2_") and the name behind it.
//
// Reading a line: words are split at blanks; the first four words are the
// transition, the place, the i/o and the d/c columns.  The optional columns
// after them are recognised by their content, in their column order:
//   outdn, outlc: mark (one of C I V O), ini (the word after mark C), fn,
//                 cncr (C and a number, the last word);
//   outdc:        G/L (G or L), mark, fn, cncr.
// A one-letter word that could be a mark or a one-letter function name is
// taken as fn when it stands exactly in the fn column (13 characters per
// column after the d/c word).  Field widths are used for nothing else.
//
// The library reads files only; it uses none of the engine's globals.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace netio {

enum class file_kind { data, local, global };

struct source_file {
	std::string name;      // "outdn", "outlc1" ...
	file_kind kind;
	int module = 0;        // 0 for the main module, k for the k-th task
};

struct arc {
	int trans = -1;        // index into design::transitions
	int place = -1;        // index into design::places
	bool input = false;    // the place is an input of the transition
	char dc = 'c';         // 'd' data, 'c' control
	char mark = 0;         // 'C', 'I', 'V', 'O' or 0
	char gl = 0;           // outdc: 'G', 'L' or 0
	std::string ini;       // constant text
	std::string fn;        // operator or function name
	int cncr = 0;          // step of a comparison or unit (first operand arc)
	int file = -1;         // index into design::files
	int line = 0;          // line number in that file (1 = the title line)
};

struct place {
	std::string name;
	std::vector<int> arcs;      // indices into design::arcs, in read order
	std::vector<int> readers;   // transitions with an input arc from it (no repeats)
	std::vector<int> writers;   // transitions with an output arc into it
	int data_arcs = 0;          // arcs that print d
	int control_arcs = 0;       // arcs that print c
	bool constant = false;      // some arc marks it C
	std::string ini;            // the constant's text
};

struct transition {
	std::string name;
	std::vector<int> arcs;      // indices into design::arcs, in read order
	std::vector<int> modules;   // modules whose files hold its arcs (no repeats)
	std::vector<file_kind> kinds; // kinds of files that hold its arcs (no repeats)
	int cncr = 0;               // first non-zero cncr on its arcs
};

struct design {
	std::string module_name;               // from outio's #module line
	std::vector<std::string> tasks;        // task names, in `tasks` order
	std::vector<std::string> inputs;       // input (and inout) port names
	std::vector<std::string> outputs;      // output (and inout) port names
	std::vector<source_file> files;        // in read order
	std::vector<arc> arcs;                 // in read order
	std::vector<place> places;             // in order of first mention
	std::vector<transition> transitions;   // in order of first mention
	std::map<std::string, int> place_index;
	std::map<std::string, int> trans_index;
	int first_cell = -1;                   // transition of outdc's first line
};

// Reads and joins the nets of the directory dir ("" or "." for the current
// one).  Returns false and sets error ("outdn line 7: ...") on any fault;
// d is then left empty.
bool read_design(const std::string& dir, design& d, std::string& error);

// Reads one net file of the given kind into d (used by read_design; open
// for tests).  module is the file's module number.
bool read_net_file(const std::string& path, const std::string& shown_name,
                   file_kind kind, int module, design& d, std::string& error);

// The tag of a printed name: the text up to and including the first '_'
// when it is a letter followed by digits ("m_", "t1_", "p2_"); else "".
std::string tag_of(const std::string& name);
// The name behind the tag ("c1a" for "m_c1a").
std::string base_of(const std::string& name);
// The number k of a tag "t<k>_" or "p<k>_" (tag_of's form), or 0 when it
// has no digits or more than nine: a hand-edited file may hold a number
// beyond any integer type, and only a short one can name a task or stage.
size_t tag_number(const std::string& tag);

// Whether the printed place name is an input port (outputs: an output
// port) of the design: the main module's tag "m_" or a pipeline stage tag
// "p<k>_" followed by a port name.
bool is_input_port(const design& d, const std::string& name);
bool is_output_port(const design& d, const std::string& name);

// The places that hold one token in the initial marking, in arc order:
// the input places of the first cell whose arcs print c.  Empty when
// outdc has no element.
std::vector<int> initial_marking(const design& d);

} // namespace netio
