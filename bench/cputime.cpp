// druv-cputime: runs a command (without a shell) and writes what it cost,
// to microseconds, for the benchmark.
//
//   druv-cputime OUTFILE COMMAND [ARG...]
//
// OUTFILE gets one line: the peak resident size in KB, the user and the
// system CPU seconds and the wall seconds, "%ld %.6f %.6f %.6f".  The CPU
// times and the peak include the command's own children (druv-iverilog
// runs the compiler's programs), as the kernel reports them once they are
// waited for.  The exit status is the command's; 127 when it cannot be
// started, 128 + N when it died of signal N.  (/usr/bin/time gives the
// times to 10 ms, which is all of druv's time on a design of 1,000
// operations.)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double seconds(const timeval& t)
{
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 3) {
		std::fputs("usage: druv-cputime OUTFILE COMMAND [ARG...]\n", stderr);
		return 2;
	}
	auto start = std::chrono::steady_clock::now();
	pid_t pid = fork();
	if (pid < 0) {
		std::fprintf(stderr, "druv-cputime: fork: %s\n", std::strerror(errno));
		return 2;
	}
	if (pid == 0) {
		execvp(argv[2], argv + 2);
		std::fprintf(stderr, "druv-cputime: cannot run %s: %s\n", argv[2], std::strerror(errno));
		_exit(127);
	}
	int status = 0;
	rusage use{};
	while (wait4(pid, &status, 0, &use) < 0) {
		if (errno != EINTR) {
			std::fprintf(stderr, "druv-cputime: wait: %s\n", std::strerror(errno));
			return 2;
		}
	}
	std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
	std::FILE* out = std::fopen(argv[1], "w");
	if (!out || std::fprintf(out, "%ld %.6f %.6f %.6f\n", use.ru_maxrss, seconds(use.ru_utime),
				 seconds(use.ru_stime), wall.count()) < 0
	    || std::fclose(out) != 0) {
		std::fprintf(stderr, "druv-cputime: cannot write %s\n", argv[1]);
		return 2;
	}
	if (WIFSIGNALED(status))
		return 128 + WTERMSIG(status);
	return WEXITSTATUS(status);
}
