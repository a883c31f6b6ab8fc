// libFuzzer target over druv-export: an input is an archive of net files
// (archive.h); they are written to a scratch directory, joined by the
// net-file library and, when they read, every module is selected and
// written as PNML text and Graphviz text (the pictures are Graphviz's own
// work and are not drawn here).  A refusal must say why; a run that leaves
// a file open is a finding.
#include "fuzz/archive.h"
#include "fuzz/scratch.h"
#include "tools/export/dot.h"
#include "tools/export/modnet.h"
#include "tools/export/pnml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::string dir;

void refused_without_message()
{
	std::fprintf(stderr, "export_fuzz: a refusal without a message\n");
	std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	dir = scratch::make_dir("export_fuzz");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string bytes(reinterpret_cast<const char*>(data), size);
	if (!archive::write_files(dir, archive::unpack(bytes)))
		std::abort();
	int fds = scratch::count_open_fds();
	netio::design d;
	std::string error;
	if (netio::read_design(dir, d, error)) {
		for (const std::string& name : modnet::module_names(d)) {
			modnet::module_net m;
			error.clear();
			if (!modnet::select_module(d, name, m, error)) {
				if (error.empty())
					refused_without_message();
				continue;
			}
			std::string text;
			if (!pnml::pnml_text(d, m, text, error) && error.empty())
				refused_without_message();
			dot::dot_text(d, m);
		}
	} else if (error.empty()) {
		refused_without_message();
	}
	if (scratch::count_open_fds() != fds) {
		std::fprintf(stderr, "export_fuzz: the run left a file open\n");
		std::abort();
	}
	return 0;
}
