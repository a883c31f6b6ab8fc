// ivl_source INPUT: prints the Verilog source that an input of ivl_fuzz
// stands for (to look at a finding, or compile it by hand).
// ivl_source -w INPUT...: prints the names of the inputs whose source is
// not whole (ivl_input::statements_whole), to sort a working corpus.
#include "fuzz/ivl_input.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool read_input(const char* path, std::string& source)
{
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		std::fprintf(stderr, "ivl_source: cannot read %s\n", path);
		return false;
	}
	std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	source = ivl_input::verilog_of(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
	return true;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc >= 3 && std::strcmp(argv[1], "-w") == 0) {
		int status = 0;
		for (int i = 2; i < argc; i++) {
			std::string v;
			if (!read_input(argv[i], v))
				status = 1;
			else if (!ivl_input::statements_whole(v))
				std::printf("%s\n", argv[i]);
		}
		return status;
	}
	if (argc != 2) {
		std::fprintf(stderr, "usage: ivl_source INPUT | ivl_source -w INPUT...\n");
		return 2;
	}
	std::string v;
	if (!read_input(argv[1], v))
		return 1;
	std::fwrite(v.data(), 1, v.size(), stdout);
	return 0;
}
