// druv-export: writes the nets that druv wrote in a directory as PNML, as
// Graphviz text, or as pictures drawn by Graphviz.
//
//   druv-export [--pnml FILE] [--dot FILE] [--svg FILE] [--png FILE]
//               [--module main|taskK] [DIR]
//
// DIR is where druv wrote its files (default: the current directory).  With
// --module one module's net goes to each FILE as named; without it every
// module's net is written, each to FILE with the module's name added before
// the extension (nets.pnml: nets.main.pnml, nets.task1.pnml ...).
//
// Exit status: 0 when every file was written; 1 when a file cannot be
// written or Graphviz fails (the message says which); 2 for a wrong command
// line or net files that cannot be read.
#include "tools/export/dot.h"
#include "tools/export/modnet.h"
#include "tools/export/pnml.h"
#include "tools/export/render.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int usage()
{
	std::fprintf(stderr,
	             "usage: druv-export [--pnml FILE] [--dot FILE] [--svg FILE] [--png FILE] "
	             "[--module main|taskK] [DIR]\n");
	return 2;
}

// FILE with the module's name before its extension: nets.pnml ->
// nets.main.pnml; a name without extension gets it at the end.
std::string file_for(const std::string& file, const std::string& module)
{
	size_t slash = file.rfind('/');
	size_t base = slash == std::string::npos ? 0 : slash + 1;
	size_t dot = file.rfind('.');
	if (dot == std::string::npos || dot <= base)
		return file + "." + module;
	return file.substr(0, dot) + "." + module + file.substr(dot);
}

struct output {
	std::string format; // pnml, dot, svg, png
	std::string file;
};

} // namespace

int main(int argc, char** argv)
{
	std::vector<output> outputs;
	std::string module;
	std::string dir = ".";
	bool have_dir = false;
	for (int i = 1; i < argc; i++) {
		std::string a = argv[i];
		if (a == "--pnml" || a == "--dot" || a == "--svg" || a == "--png" || a == "--module") {
			if (i + 1 >= argc || argv[i + 1][0] == '\0') {
				std::fprintf(stderr, "druv-export: %s wants a value\n", a.c_str());
				return usage();
			}
			std::string v = argv[++i];
			if (a == "--module") {
				if (!module.empty()) {
					std::fprintf(stderr, "druv-export: --module given twice\n");
					return usage();
				}
				module = v;
			} else {
				outputs.push_back({a.substr(2), v});
			}
		} else if (!a.empty() && a[0] == '-') {
			std::fprintf(stderr, "druv-export: unknown option '%s'\n", a.c_str());
			return usage();
		} else if (!have_dir) {
			dir = a;
			have_dir = true;
		} else {
			return usage();
		}
	}
	if (outputs.empty()) {
		std::fprintf(stderr, "druv-export: nothing to write (give --pnml, --dot, --svg or --png)\n");
		return usage();
	}
	netio::design d;
	std::string error;
	if (!netio::read_design(dir, d, error)) {
		std::fprintf(stderr, "druv-export: %s%s\n", dir == "." ? "" : (dir + ": ").c_str(), error.c_str());
		return 2;
	}
	std::vector<std::string> modules = module.empty() ? modnet::module_names(d) : std::vector<std::string>{module};
	// Every module is selected (and its texts checked) before anything is
	// written.
	std::vector<modnet::module_net> nets(modules.size());
	for (size_t i = 0; i < modules.size(); i++)
		if (!modnet::select_module(d, modules[i], nets[i], error)) {
			std::fprintf(stderr, "druv-export: %s\n", error.c_str());
			return 2;
		}
	for (const modnet::module_net& m : nets) {
		std::string dot_text;
		for (const output& o : outputs) {
			std::string file = module.empty() ? file_for(o.file, m.name) : o.file;
			bool ok;
			std::string warnings;
			if (o.format == "pnml") {
				std::string text;
				ok = pnml::pnml_text(d, m, text, error) && render::write_file(file, text, error);
			} else {
				if (dot_text.empty())
					dot_text = dot::dot_text(d, m);
				if (o.format == "dot")
					ok = render::write_file(file, dot_text, error);
				else
					ok = render::render(dot_text, o.format, file, warnings, error);
			}
			if (!warnings.empty())
				std::fprintf(stderr, "druv-export: %s: dot says: %s\n", file.c_str(), warnings.c_str());
			if (!ok) {
				std::fprintf(stderr, "druv-export: %s\n", error.c_str());
				return 1;
			}
		}
	}
	return 0;
}
