/*
 * Runs external programs by fork and exec, in two ways. run_program blocks until the child ends;
 * start_tool returns at once and leaves the child to the FLTK event loop, where err_cb gathers
 * error text and poll_cb checks for the end. One background tool can exist at a time, held in
 * current until poll_cb has reaped it and calls done. stop_tool only sends SIGTERM and marks the
 * tool; poll_cb does the rest. Small file helpers and shell quoting follow.
 */
#include "run.h"

#include <FL/Fl.H>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the child: opens name for appending on descriptor fd.
void append_to(const std::string& name, int fd)
{
	int f = open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
	if (f < 0) {
		dprintf(2, "quilbor: cannot open %s: %s\n", name.c_str(), strerror(errno));
		// _exit and not exit: the child must not flush its copies of the parent's stdio buffers or
		// run the parent's exit handlers.
		_exit(127);
	}
	dup2(f, fd);
	close(f);
}

} // namespace

int run_program(const std::vector<std::string>& argv, const run_io& io)
{
	if (argv.empty())
		return 127;
	std::vector<char*> args;
	for (const std::string& a : argv)
		args.push_back(const_cast<char*>(a.c_str()));
	args.push_back(nullptr);

	int pipefd[2] = {-1, -1};
	if (io.err_text && pipe(pipefd) != 0)
		return 127;
	std::fflush(nullptr);
	pid_t pid = fork();
	if (pid < 0) {
		if (io.err_text) {
			close(pipefd[0]);
			close(pipefd[1]);
			*io.err_text = std::string("quilbor: cannot start ") + argv[0] + ": " + strerror(errno) + "\n";
		}
		return 127;
	}
	if (pid == 0) {
		if (!io.out_append.empty())
			append_to(io.out_append, 1);
		if (io.err_text) {
			close(pipefd[0]);
			dup2(pipefd[1], 2);
			close(pipefd[1]);
		} else if (!io.err_append.empty()) {
			append_to(io.err_append, 2);
		}
		execvp(args[0], args.data());
		dprintf(2, "quilbor: cannot run %s: %s\n", args[0], strerror(errno));
		_exit(127);
	}
	if (io.err_text) {
		// The parent's copy of the write end must be closed, or read would never see end of file.
		// Reading comes before waitpid because a child that fills the pipe would block and never
		// exit.
		close(pipefd[1]);
		io.err_text->clear();
		char buf[4096];
		for (;;) {
			ssize_t n = read(pipefd[0], buf, sizeof buf);
			if (n > 0)
				io.err_text->append(buf, static_cast<size_t>(n));
			else if (n == 0 || errno != EINTR)
				break;
		}
		close(pipefd[0]);
	}
	int status = 0;
	while (waitpid(pid, &status, 0) < 0) {
		if (errno != EINTR)
			return 127;
	}
	// Exit code 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
	if (WIFEXITED(status))
		return WEXITSTATUS(status);
	if (WIFSIGNALED(status))
		return 128 + WTERMSIG(status);
	return 127;
}

void (*tool_busy_hook)(bool running) = nullptr;

namespace {

// Made by start_tool and deleted by poll_cb. errfd is -1 when no error text is collected or the
// pipe is closed, a limit of 0 means none, and term says that SIGTERM was sent, by stop_tool or by
// the limit.
struct running_tool {
	pid_t pid = -1;
	int errfd = -1;
	tool_result result;
	std::function<void(const tool_result&)> done;
	double limit = 0;
	std::chrono::steady_clock::time_point started;
	std::chrono::steady_clock::time_point term_sent;
	bool term = false;
};

running_tool* current = nullptr;
const double poll_seconds = 0.05;

double seconds_since(std::chrono::steady_clock::time_point t)
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Reads what standard error has now; false once it is closed.
bool read_err(running_tool* t)
{
	char buf[4096];
	for (;;) {
		ssize_t n = read(t->errfd, buf, sizeof buf);
		if (n > 0) {
			t->result.err.append(buf, static_cast<size_t>(n));
			continue;
		}
		if (n < 0 && errno == EINTR)
			continue;
		return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
	}
}

void close_err(running_tool* t)
{
	if (t->errfd < 0)
		return;
	// FLTK must stop watching before the descriptor is closed, as a later open could get the same
	// number.
	Fl::remove_fd(t->errfd);
	close(t->errfd);
	t->errfd = -1;
}

void err_cb(int, void* data)
{
	running_tool* t = static_cast<running_tool*>(data);
	if (!read_err(t))
		close_err(t);
}

void signal_group(running_tool* t, int sig)
{
	// The group of the tool's own process only: it was made its leader.
	if (t->pid > 0)
		kill(-t->pid, sig);
}

void poll_cb(void*)
{
	running_tool* t = current;
	if (!t)
		return;
	int status = 0;
	pid_t r = waitpid(t->pid, &status, WNOHANG);
	if (r == 0 || (r < 0 && errno == EINTR)) {
		// With a limit of 10, SIGTERM goes out just after 10 seconds, and SIGKILL about one second
		// later if the process is still there.
		if (!t->term && t->limit > 0 && seconds_since(t->started) > t->limit) {
			t->result.timed_out = true;
			t->term = true;
			t->term_sent = std::chrono::steady_clock::now();
			signal_group(t, SIGTERM);
		} else if (t->term && seconds_since(t->term_sent) > 1.0) {
			signal_group(t, SIGKILL);
		}
		Fl::repeat_timeout(poll_seconds, poll_cb);
		return;
	}
	if (r == t->pid) {
		if (WIFEXITED(status))
			t->result.status = WEXITSTATUS(status);
		else if (WIFSIGNALED(status))
			t->result.status = 128 + WTERMSIG(status);
	}
	// What the tool left behind in its group ends with it.
	if (t->term)
		signal_group(t, SIGKILL);
	// Text written just before the exit may not have reached err_cb yet. The descriptor is
	// nonblocking, so this last read does not hang if another process still holds the pipe open.
	if (t->errfd >= 0) {
		read_err(t);
		close_err(t);
	}
	// Cleared before done runs, so that done can start the next tool. In that case current is set
	// again and the hook is not told false.
	current = nullptr;
	tool_result result = t->result;
	std::function<void(const tool_result&)> done = std::move(t->done);
	delete t;
	if (done)
		done(result);
	if (tool_busy_hook && !current)
		tool_busy_hook(false);
}

} // namespace

// False without a call of done means that a tool was already running; on the other failures done,
// if given, has been called before false is returned.
bool start_tool(const std::vector<std::string>& argv, const run_io& io, bool collect_err,
                double limit, std::function<void(const tool_result&)> done)
{
	if (current)
		return false;
	tool_result failed;
	if (argv.empty()) {
		if (done)
			done(failed);
		return false;
	}
	std::vector<char*> args;
	for (const std::string& a : argv)
		args.push_back(const_cast<char*>(a.c_str()));
	args.push_back(nullptr);
	int pipefd[2] = {-1, -1};
	if (collect_err && pipe(pipefd) != 0) {
		failed.err = std::string("quilbor: cannot start ") + argv[0] + ": " + strerror(errno) + "\n";
		if (done)
			done(failed);
		return false;
	}
	std::fflush(nullptr);
	pid_t pid = fork();
	if (pid < 0) {
		failed.err = std::string("quilbor: cannot start ") + argv[0] + ": " + strerror(errno) + "\n";
		if (collect_err) {
			close(pipefd[0]);
			close(pipefd[1]);
		}
		if (done)
			done(failed);
		return false;
	}
	if (pid == 0) {
		// Set here and again in the parent, so that the group exists whichever process runs first.
		setpgid(0, 0);
		int null = open("/dev/null", O_RDONLY);
		if (null >= 0) {
			dup2(null, 0);
			close(null);
		}
		if (!io.out_append.empty())
			append_to(io.out_append, 1);
		if (collect_err) {
			close(pipefd[0]);
			dup2(pipefd[1], 2);
			close(pipefd[1]);
		} else if (!io.err_append.empty()) {
			append_to(io.err_append, 2);
		}
		execvp(args[0], args.data());
		dprintf(2, "quilbor: cannot run %s: %s\n", args[0], strerror(errno));
		_exit(127);
	}
	setpgid(pid, pid);
	running_tool* t = new running_tool;
	t->pid = pid;
	t->done = std::move(done);
	t->limit = limit;
	t->started = std::chrono::steady_clock::now();
	if (collect_err) {
		close(pipefd[1]);
		t->errfd = pipefd[0];
		// read_err loops until nothing is left, which on a blocking pipe would freeze the window.
		fcntl(t->errfd, F_SETFL, fcntl(t->errfd, F_GETFL) | O_NONBLOCK);
		fcntl(t->errfd, F_SETFD, FD_CLOEXEC);
		Fl::add_fd(t->errfd, FL_READ, err_cb, t);
	}
	current = t;
	if (tool_busy_hook)
		tool_busy_hook(true);
	Fl::add_timeout(poll_seconds, poll_cb);
	return true;
}

bool tool_running()
{
	return current != nullptr;
}

void stop_tool()
{
	running_tool* t = current;
	if (!t || t->term)
		return;
	t->result.stopped = true;
	t->term = true;
	t->term_sent = std::chrono::steady_clock::now();
	signal_group(t, SIGTERM);
}

void wait_for_tool()
{
	// Events are handled while waiting, so other callbacks can run inside this call. If done
	// starts another tool, that one is waited for too.
	while (current)
		Fl::wait(poll_seconds);
}

std::string command_text(const std::vector<std::string>& argv)
{
	std::string text;
	for (size_t i = 0; i < argv.size(); i++) {
		const std::string& a = argv[i];
		if (i)
			text += ' ';
		bool plain = !a.empty();
		for (char c : a)
			if (!(isalnum(static_cast<unsigned char>(c)) || strchr("-_./=+:,@%", c)))
				plain = false;
		if (plain) {
			text += a;
			continue;
		}
		text += '\'';
		// Nothing can be escaped inside single quotes, so a quote ends the quoting, adds \' and
		// opens it again: it's becomes 'it'\''s' when the argument needs quoting.
		for (char c : a) {
			if (c == '\'')
				text += "'\\''";
			else
				text += c;
		}
		text += '\'';
	}
	return text;
}

bool file_exists(const std::string& name)
{
	std::FILE* f = std::fopen(name.c_str(), "r");
	if (!f)
		return false;
	std::fclose(f);
	return true;
}

bool file_empty_or_missing(const std::string& name)
{
	std::FILE* f = std::fopen(name.c_str(), "r");
	if (!f)
		return true;
	int c = std::fgetc(f);
	std::fclose(f);
	return c == EOF;
}

void remove_file(const std::string& name)
{
	// A failure, such as the file not being there, is ignored.
	unlink(name.c_str());
}

bool copy_file(const std::string& from, const std::string& to)
{
	std::ifstream in(from, std::ios::binary);
	if (!in)
		return false;
	std::ofstream out(to, std::ios::binary | std::ios::trunc);
	if (!out)
		return false;
	// Inserting an empty buffer sets failbit, which would make the copy of an empty file count as
	// failed.
	if (in.peek() != std::ifstream::traits_type::eof())
		out << in.rdbuf();
	out.flush();
	return static_cast<bool>(out);
}

void write_text(const std::string& name, const std::string& text, bool append)
{
	std::FILE* f = std::fopen(name.c_str(), append ? "a" : "w");
	if (!f)
		return;
	std::fputs(text.c_str(), f);
	std::fclose(f);
}
