// libFuzzer target over one whole druv run: reader, scheduler, the three
// nets, pipelining and every file writer.
//
// An input is the dump's bytes, then optionally a NUL byte and the command
// line's option words (separated by blanks, newlines or further NULs): the
// dump is written to "in.dat" in a scratch directory and druv_main runs as
// "druv in.dat word...".  The same split is used by the replay test
// (tests/fuzz), which runs the druv program itself over every saved input.
//
// The engine ends the process through druv_exit when a file cannot be
// created or memory runs out; this target links its own druv_exit, which
// throws back to the function below, so the next input runs in the same process.
// engine_reset() gives every record back between inputs.  A run that leaves
// a file descriptor open is reported as a crash: in one druv process it
// would go unnoticed, but it means a file that was never closed.
#include "common/druvexit.h"
#include "engine/core/globals.h"
#include "engine/driver/druv.h"
#include "fuzz/scratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct exit_called {
	int status;
};

bool running = false;
std::string scratch_dir; // the runs' working directory
int home_fd = -1;    // the directory libFuzzer was started in

bool is_blank(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\0';
}

} // namespace

void druv_exit(int status)
{
	if (running)
		throw exit_called{status};
	std::exit(status);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	home_fd = open(".", O_RDONLY | O_DIRECTORY);
	if (home_fd < 0) {
		std::perror("druv_fuzz: the starting directory");
		std::exit(1);
	}
	scratch_dir = scratch::make_dir("druv-fuzz");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const char* bytes = reinterpret_cast<const char*>(data);
	const char* nul = static_cast<const char*>(std::memchr(bytes, '\0', size));
	size_t dump_size = nul ? static_cast<size_t>(nul - bytes) : size;

	if (chdir(scratch_dir.c_str()) != 0)
		std::abort();
	std::FILE* f = std::fopen("in.dat", "wb");
	if (!f)
		std::abort();
	std::fwrite(bytes, 1, dump_size, f);
	std::fclose(f);

	std::vector<std::string> words = {"druv", "in.dat"};
	if (nul) {
		std::string w;
		for (size_t i = dump_size + 1; i <= size; i++) {
			if (i == size || is_blank(bytes[i])) {
				if (!w.empty() && words.size() < 18)
					words.push_back(w);
				w.clear();
			} else {
				w += bytes[i];
			}
		}
	}
	std::vector<const char*> argv;
	for (const std::string& w : words)
		argv.push_back(w.c_str());
	argv.push_back(nullptr);

	int fds = scratch::count_open_fds();
	engine_reset();
	running = true;
	try {
		druv_main(static_cast<int>(words.size()), argv.data());
	} catch (const exit_called&) {
	}
	running = false;
	engine_reset();
	std::fflush(stdout);
	if (fchdir(home_fd) != 0)
		std::abort();
	if (scratch::count_open_fds() != fds) {
		std::fprintf(stderr, "druv_fuzz: the run left a file open\n");
		std::abort();
	}
	return 0;
}
