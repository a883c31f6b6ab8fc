// What the simulator takes from the design dump `dat`: the module's name,
// its ports with their widths, the declared width of every variable (the
// scope "registers" that druv-iverilog writes), and each function's ports
// and body lines.
//
// What it offers:
// - read_dump_info(path, shown, info, error): reads the dump; a file that
//   cannot be read, or lines that are not what the dump holds there, make
//   it return false with "dat line N: ..." in error.
// - width_of_range("[7:0]"): the number of bits of a declared range.
// - dump_matches_outio(...): whether a dump and the net files (their outio)
//   were written for the same module and ports.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

struct port {
	std::string dir;    // "input", "output" or "inout"
	std::string name;
	int width = 1;
	int line = 0;       // its line in the dump
};

struct function {
	std::string name;
	int width = 1;                          // of its result
	std::vector<std::string> inputs;        // in declaration order
	std::map<std::string, int> widths;      // its own variables, result included
	std::vector<std::string> body;          // statement lines, without newline
	int body_line = 0;                      // dump line of the first body line
};

struct dump_info {
	std::string module;
	int module_line = 0;                    // the dump line of #module
	std::vector<port> ports;
	std::map<std::string, int> widths;      // module variables: ports and registers
	std::vector<std::string> registers;     // module variables that are no ports
	std::map<std::string, int> task_widths; // "task.variable" -> width
	std::map<std::string, function> functions;
};

int width_of_range(const std::string& range);

// Whether the dump belongs to the net files read from outio (module name,
// input and output ports): the dump's module is outio's, every port of the
// dump is a port of outio with the same direction, and outio has no port
// the dump lacks.  False with "dat line N: ..." (or "outio: ...") in error.
bool dump_matches_outio(const dump_info& info, const std::string& shown, const std::string& outio_module,
                        const std::vector<std::string>& outio_inputs,
                        const std::vector<std::string>& outio_outputs, std::string& error);

bool read_dump_info(const std::string& path, const std::string& shown, dump_info& info, std::string& error);

} // namespace sim
