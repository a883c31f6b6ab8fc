#include "run.h"

#include <cctype>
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
	if (WIFEXITED(status))
		return WEXITSTATUS(status);
	if (WIFSIGNALED(status))
		return 128 + WTERMSIG(status);
	return 127;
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
