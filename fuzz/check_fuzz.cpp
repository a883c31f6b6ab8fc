// libFuzzer target over druv-check's reading and checking: an input is an
// archive of net files (archive.h); they are written to a scratch directory,
// joined by the net-file library and, when they read, checked with a small
// state limit.  A refusal must say why; a run that leaves a file open is a
// finding.
#include "fuzz/archive.h"
#include "fuzz/scratch.h"
#include "tools/check/check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	dir = scratch::make_dir("check_fuzz");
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
		check::options o;
		o.max_states = 2000;
		check::check_design(d, o);
	} else if (error.empty()) {
		std::fprintf(stderr, "check_fuzz: a refused net without a message\n");
		std::abort();
	}
	if (scratch::count_open_fds() != fds) {
		std::fprintf(stderr, "check_fuzz: the run left a file open\n");
		std::abort();
	}
	return 0;
}
