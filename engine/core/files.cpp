#include "files.h"

#include "common/druvexit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t FILE_BUFFER = std::size_t{1} << 16;

[[noreturn]] void fail(const char* what, const char* name)
{
	std::fprintf(stderr, "druv: %s %s: %s\n", what, name, std::strerror(errno));
	druv_exit(1);
}

} // namespace

std::FILE* create_file(const char* name)
{
	std::FILE* f = std::fopen(name, "w");
	if (!f)
		fail("cannot create file", name);
	// The net files of a large design run to tens of megabytes: a large
	// buffer writes them in few system calls.  (Without it they are
	// written as well, in more calls.)
	std::setvbuf(f, nullptr, _IOFBF, FILE_BUFFER);
	return f;
}

void close_file(std::FILE* f, const char* name)
{
	bool failed = std::ferror(f) != 0;
	int error = errno;
	if (std::fclose(f) != 0) {
		failed = true;
		error = errno;
	}
	if (!failed)
		return;
	// What was written is incomplete and must not pass for a whole file.
	std::remove(name);
	errno = error;
	fail("cannot write file", name);
}
