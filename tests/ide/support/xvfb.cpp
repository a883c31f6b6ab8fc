/*
 * A child process becomes the server and reports its display number through a pipe. The parent
 * blocks on that pipe, so no test begins before clients can connect, and it keeps the process id
 * to end the server after the tests.
 */
#include "xvfb.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string display_name;

class xvfb_environment : public ::testing::Environment {
public:
	void SetUp() override
	{
		int fds[2];
		ASSERT_EQ(pipe(fds), 0);
		pid_ = fork();
		ASSERT_GE(pid_, 0);
		if (pid_ == 0) {
			close(fds[0]);
			std::string fd = std::to_string(fds[1]);
			execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
			       "1024x768x24", static_cast<char*>(nullptr));
			_exit(127);
		}
		// The parent must drop its own write end: if the child exits with 127, read then sees end
		// of file and number stays empty, instead of blocking forever.
		close(fds[1]);
		// Xvfb writes the display number it chose once it accepts clients.
		std::string number;
		char c;
		while (read(fds[0], &c, 1) == 1 && c != '\n')
			number += c;
		close(fds[0]);
		ASSERT_FALSE(number.empty()) << "Xvfb did not start";
		display_name = ":" + number;
		setenv("DISPLAY", display_name.c_str(), 1);
	}

	void TearDown() override
	{
		if (pid_ > 0) {
			kill(pid_, SIGTERM);
			waitpid(pid_, nullptr, 0);
		}
	}

private:
	pid_t pid_ = -1;
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new xvfb_environment);

} // namespace

const std::string& xvfb_display()
{
	return display_name;
}
