/*
 * Starts a program with posix_spawnp, collects what it prints and turns its wait status into a
 * result. run opens the input file and each output file or pipe first, hands them to the child as
 * descriptors 0, 1 and 2, then closes its own copies of what the child uses. Only then does drain
 * read the pipes to their end, and only after that is the child reaped, since a child blocked on a
 * full pipe would never exit. describe words the finished result for messages.
 */
#include "spawn.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace spawn {

namespace {

// Reads both pipes until both are closed (the program ended or closed
// them), so that neither can fill up and stall the program.
void drain(int out_fd, int err_fd, std::string& out, std::string& err)
{
	// The descriptors are copies, and -1 means there is nothing to read from that stream. Those
	// still open on exit are closed here, so the caller must not use its own copies afterwards.
	char buf[65536];
	while (out_fd >= 0 || err_fd >= 0) {
		// poll gets only the open streams, packed from index 0. With stdout finished, stderr sits
		// at index 0, which is why out_at and err_at are recorded.
		pollfd fds[2];
		int n = 0;
		int out_at = -1, err_at = -1;
		if (out_fd >= 0) {
			out_at = n;
			fds[n++] = {out_fd, POLLIN, 0};
		}
		if (err_fd >= 0) {
			err_at = n;
			fds[n++] = {err_fd, POLLIN, 0};
		}
		if (poll(fds, n, -1) < 0) {
			if (errno == EINTR)
				continue;
			break;
		}
		auto pump = [&](int at, int& fd, std::string& text) {
			// POLLHUP can arrive with data still in the pipe, so it leads to a read too; only a
			// read of 0 bytes marks the end.
			if (at < 0 || !(fds[at].revents & (POLLIN | POLLHUP | POLLERR)))
				return;
			ssize_t got = read(fd, buf, sizeof buf);
			if (got > 0) {
				text.append(buf, static_cast<size_t>(got));
			} else if (got == 0 || errno != EINTR) {
				close(fd);
				fd = -1;
			}
		};
		pump(out_at, out_fd, out);
		pump(err_at, err_fd, err);
	}
	if (out_fd >= 0)
		close(out_fd);
	if (err_fd >= 0)
		close(err_fd);
}

} // namespace

result run(const request& r)
{
	result res;
	if (r.argv.empty() || r.argv[0].empty()) {
		res.error = "no program named";
		return res;
	}
	// Files are opened here, so that a missing one is reported by its
	// name before anything starts.
	int in = open(r.stdin_file.empty() ? "/dev/null" : r.stdin_file.c_str(), O_RDONLY | O_CLOEXEC);
	if (in < 0) {
		res.error = "cannot open " + (r.stdin_file.empty() ? std::string("/dev/null") : r.stdin_file) + ": " +
		            std::strerror(errno);
		return res;
	}
	// -1 marks an empty slot. A stream sent to a file keeps -1 as its read end, so drain skips it.
	int fds[2][2] = {{-1, -1}, {-1, -1}}; // [stdout, stderr][read end, write end]
	const std::string* files[2] = {&r.stdout_file, &r.stderr_file};
	auto close_all = [&]() {
		close(in);
		for (auto& p : fds)
			for (int& fd : p)
				if (fd >= 0) {
					close(fd);
					fd = -1;
				}
	};
	for (int k = 0; k < 2; k++) {
		if (files[k]->empty()) {
			if (pipe2(fds[k], O_CLOEXEC) != 0) {
				res.error = std::string("cannot make a pipe: ") + std::strerror(errno);
				close_all();
				return res;
			}
		} else {
			// A relative name is resolved in the caller's directory, because r.dir takes effect
			// only in the child.
			fds[k][1] = open(files[k]->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
			if (fds[k][1] < 0) {
				res.error = "cannot write " + *files[k] + ": " + std::strerror(errno);
				close_all();
				return res;
			}
		}
	}
	posix_spawn_file_actions_t fa;
	posix_spawn_file_actions_init(&fa);
	// The originals are close-on-exec, but dup2 clears that flag on the copies, so the program
	// inherits just these three.
	posix_spawn_file_actions_adddup2(&fa, in, 0);
	posix_spawn_file_actions_adddup2(&fa, fds[0][1], 1);
	posix_spawn_file_actions_adddup2(&fa, fds[1][1], 2);
	if (!r.dir.empty())
		posix_spawn_file_actions_addchdir_np(&fa, r.dir.c_str());
	// The program starts with the default signal handling, whatever the
	// caller ignores.
	posix_spawnattr_t attr;
	posix_spawnattr_init(&attr);
	sigset_t all;
	sigfillset(&all);
	sigset_t none;
	sigemptyset(&none);
	posix_spawnattr_setsigdefault(&attr, &all);
	posix_spawnattr_setsigmask(&attr, &none);
	posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

	std::vector<char*> args;
	for (const std::string& a : r.argv)
		args.push_back(const_cast<char*>(a.c_str()));
	// The pointers borrow the strings in r.argv, and the null ends the vector.
	args.push_back(nullptr);
	pid_t pid = 0;
	int e = posix_spawnp(&pid, args[0], &fa, &attr, args.data(), environ);
	posix_spawn_file_actions_destroy(&fa);
	posix_spawnattr_destroy(&attr);
	// The parent keeps only the read ends of the pipes.
	close(in);
	in = -1;
	// While the parent held a write end, drain would never see the end of that pipe.
	for (auto& p : fds)
		if (p[1] >= 0) {
			close(p[1]);
			p[1] = -1;
		}
	// posix_spawnp returns its error number, so e is used here and not errno.
	if (e != 0) {
		res.error = "cannot run " + r.argv[0] + ": " + std::strerror(e);
		for (auto& p : fds)
			if (p[0] >= 0)
				close(p[0]);
		return res;
	}
	res.started = true;
	drain(fds[0][0], fds[1][0], res.out, res.err);
	int st = 0;
	while (waitpid(pid, &st, 0) < 0) {
		if (errno != EINTR) {
			res.error = std::string("cannot wait for ") + r.argv[0] + ": " + std::strerror(errno);
			return res;
		}
	}
	if (WIFSIGNALED(st)) {
		res.signaled = true;
		// Signal 9 gives 137; signaled tells this from a plain exit with 137, and describe
		// subtracts the 128 again.
		res.status = 128 + WTERMSIG(st);
	} else {
		res.status = WEXITSTATUS(st);
	}
	return res;
}

std::string describe(const result& r)
{
	if (!r.started)
		return r.error;
	if (r.signaled)
		return "killed by signal " + std::to_string(r.status - 128);
	return "exit status " + std::to_string(r.status);
}

} // namespace spawn
