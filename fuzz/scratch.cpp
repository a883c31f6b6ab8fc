/*
 * Gives a fuzz target a scratch directory of its own and a descriptor count to compare before and
 * after a run.
 */
#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

namespace scratch {

std::string make_dir(const char* program)
{
	const char* base = std::getenv("DRUV_FUZZ_DIR");
	std::string dir = std::string(base ? base : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp")) + "/" +
	                  program + "-XXXXXX";
	if (!mkdtemp(dir.data())) {
		std::perror(program);
		std::exit(1);
	}
	return dir;
}

int count_open_fds()
{
	int n = 0;
	DIR* d = opendir("/proc/self/fd");
	if (!d)
		return -1;
	// The total takes in ".", ".." and the descriptor behind d, so compare two counts.
	while (readdir(d))
		n++;
	closedir(d);
	return n;
}

} // namespace scratch
