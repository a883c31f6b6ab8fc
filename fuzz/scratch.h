// What the fuzz targets over several files share: a scratch directory for
// the files of an input, and the count of the process's open files (a run
// that leaves one open is a finding).
#pragma once

#include <string>

namespace scratch {

// Makes a fresh directory under $DRUV_FUZZ_DIR, /dev/shm or /tmp and
// returns its path; ends the process when it cannot.
std::string make_dir(const char* program);

// The number of open file descriptors, -1 when it cannot be counted.
int count_open_fds();

} // namespace scratch
