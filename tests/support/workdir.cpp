/*
 * Gives a test its own scratch directory and runs programs inside it, handing back exit status and
 * captured output. The directory lives exactly as long as the workdir object, so results must be
 * read before it is destroyed. Only the forked child changes directory, which leaves the test
 * process where it was.
 */
#include "workdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef DRUV_BIN
#define DRUV_BIN "druv"
#endif

workdir::workdir()
{
	// mkdtemp replaces the X's in place, so tmpl must be writable and afterwards holds the real
	// path.
	std::string tmpl = (std::filesystem::temp_directory_path() / "druvtest.XXXXXX").string();
	if (!mkdtemp(tmpl.data()))
		throw std::runtime_error("cannot make a scratch directory");
	path_ = tmpl;
}

workdir::~workdir()
{
	// Without owner permissions remove_all could not empty the directory; errors land in ec
	// because a destructor must not throw.
	std::error_code ec;
	std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
	                             std::filesystem::perm_options::add, ec);
	std::filesystem::remove_all(path_, ec);
}

void workdir::write(const std::string& name, const std::string& text) const
{
	std::ofstream f(file(name), std::ios::binary);
	f << text;
}

std::string read_file(const std::string& path)
{
	std::ifstream f(path, std::ios::binary);
	std::ostringstream s;
	s << f.rdbuf();
	return s.str();
}

// Reads f from its start and closes it, so the caller must not use it again.
std::string stream_text(std::FILE* f)
{
	std::fflush(f);
	std::rewind(f);
	std::string s;
	int c;
	while ((c = std::fgetc(f)) != EOF)
		s.push_back(static_cast<char>(c));
	std::fclose(f);
	return s;
}

std::vector<std::string> files_in(const std::string& dir)
{
	namespace fs = std::filesystem;
	std::vector<std::string> files;
	if (!fs::is_directory(dir))
		return files;
	for (const fs::directory_entry& e : fs::directory_iterator(dir))
		if (e.is_regular_file() && e.path().filename().string()[0] != '.')
			files.push_back(e.path().string());
	// Directory iteration has no specified order.
	std::sort(files.begin(), files.end());
	return files;
}

std::string workdir::read(const std::string& name) const
{
	return read_file(file(name));
}

bool workdir::exists(const std::string& name) const
{
	return std::filesystem::exists(file(name));
}

run_result workdir::run(const std::vector<std::string>& argv) const
{
	run_result r;
	// The captures sit beside the directory, not in it, so the program's own files stay unmixed.
	std::string out_path = path_ + ".stdout", err_path = path_ + ".stderr";
	pid_t pid = fork();
	if (pid == 0) {
		if (chdir(path_.c_str()) != 0)
			_exit(126);
		int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int in = open("/dev/null", O_RDONLY);
		if (out < 0 || err < 0 || in < 0)
			_exit(126);
		dup2(in, 0);
		dup2(out, 1);
		dup2(err, 2);
		std::vector<char*> args;
		for (const std::string& a : argv)
			args.push_back(const_cast<char*>(a.c_str()));
		args.push_back(nullptr);
		// execv does not search PATH, and a relative program path resolves against the scratch
		// directory.
		execv(args[0], args.data());
		_exit(127);
	}
	int st = 0;
	waitpid(pid, &st, 0);
	// Death by signal 11 gives 128 + 11 = 139.
	r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
	r.out = read_file(out_path);
	r.err = read_file(err_path);
	std::filesystem::remove(out_path);
	std::filesystem::remove(err_path);
	return r;
}

run_result workdir::druv(const std::vector<std::string>& args) const
{
	std::vector<std::string> argv{DRUV_BIN};
	argv.insert(argv.end(), args.begin(), args.end());
	return run(argv);
}
