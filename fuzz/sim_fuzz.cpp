// libFuzzer target over druv-sim: an input is an archive (archive.h) of the
// dump "dat" and the net files; they are written to a scratch directory,
// read as druv-sim reads them and, when they read, run with a firing limit
// of 2000.  A refusal must say why; a run that leaves a file open is a
// finding.
#include "fuzz/archive.h"
#include "fuzz/scratch.h"
#include "tools/sim/sim.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	dir = scratch::make_dir("sim_fuzz");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string bytes(reinterpret_cast<const char*>(data), size);
	if (!archive::write_files(dir, archive::unpack(bytes)))
		std::abort();
	int fds = scratch::count_open_fds();
	std::string error;
	sim::dump_info dump;
	netio::design net;
	bool refused = false;
	if (!sim::read_dump_info(dir + "/dat", "dat", dump, error) || !netio::read_design(dir, net, error) ||
	    !sim::dump_matches_outio(dump, "dat", net.module_name, net.inputs, net.outputs, error)) {
		refused = true;
	} else {
		sim::options o;
		o.max_firings = 2000;
		sim::result r = sim::run(net, dump, o, error);
		refused = r.status == 2;
		if (r.status < 0 || r.status > 2 || r.firings > o.max_firings) {
			std::fprintf(stderr, "sim_fuzz: status %d after %ld firings\n", r.status, r.firings);
			std::abort();
		}
	}
	if (refused && error.empty()) {
		std::fprintf(stderr, "sim_fuzz: a refused run without a message\n");
		std::abort();
	}
	if (scratch::count_open_fds() != fds) {
		std::fprintf(stderr, "sim_fuzz: the run left a file open\n");
		std::abort();
	}
	return 0;
}
