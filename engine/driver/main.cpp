#include "druv.h"

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
	// The trace on standard output runs to megabytes for a large design:
	// into a file or a pipe it goes in large writes.  (A terminal keeps
	// its line buffering.)
	if (!isatty(STDOUT_FILENO))
		std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
	return druv_main(argc, argv);
}
