// ivl_source INPUT: prints the Verilog source that an input of ivl_fuzz
// stands for (to look at a finding, or compile it by hand).
#include "fuzz/ivl_input.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: ivl_source INPUT\n");
		return 2;
	}
	std::ifstream in(argv[1], std::ios::binary);
	if (!in) {
		std::fprintf(stderr, "ivl_source: cannot read %s\n", argv[1]);
		return 1;
	}
	std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	std::string v = ivl_input::verilog_of(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
	std::fwrite(v.data(), 1, v.size(), stdout);
	return 0;
}
