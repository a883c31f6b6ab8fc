// libFuzzer target over the viewer's reading and layout: an input is an
// archive (archive.h) of "dr" and "outdc"; they are written to a scratch
// directory, read back into the cell and arc lists as the viewer reads them
// and laid out as the diagram window and the export lay them out (boxes,
// arrows, the extent), without a window.  A run that leaves a file open is a
// finding.
#include "common/records.h"
#include "fuzz/archive.h"
#include "fuzz/scratch.h"
#include "ide/viewer/diagram.h"
#include "ide/viewer/inputd.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
std::string dir;
int home_fd = -1;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	dir = scratch::make_dir("viewer_fuzz");
	home_fd = open(".", O_RDONLY | O_DIRECTORY);
	if (home_fd < 0)
		std::abort();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string bytes(reinterpret_cast<const char*>(data), size);
	if (!archive::write_files(dir, archive::unpack(bytes)) || chdir(dir.c_str()) != 0)
		std::abort();
	int fds = scratch::count_open_fds();
	std::string unopened;
	if (input_d(0, unopened)) {
		diagram d;
		make_diagram(dr_start, dc_start, 0, d);
		if (!std::isfinite(d.width()) || !std::isfinite(d.height()) || d.width() < 0 || d.height() < 0) {
			std::fprintf(stderr, "viewer_fuzz: the diagram's extent is %g x %g\n", d.width(), d.height());
			std::abort();
		}
	} else if (unopened.empty()) {
		std::fprintf(stderr, "viewer_fuzz: a file not read, and not named\n");
		std::abort();
	}
	release_records();
	dr_start = dr_last = nullptr;
	dc_start = dc_last = nullptr;
	if (fchdir(home_fd) != 0)
		std::abort();
	if (scratch::count_open_fds() != fds) {
		std::fprintf(stderr, "viewer_fuzz: the run left a file open\n");
		std::abort();
	}
	return 0;
}
