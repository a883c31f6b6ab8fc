// Test support: a scratch working directory per test, running a program in
// it with its output captured, and reading the files it wrote.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct run_result {
	int status = -1;   // exit status, or 128 + signal
	std::string out;   // standard output
	std::string err;   // standard error
};

class workdir {
public:
	workdir();
	~workdir();
	workdir(const workdir&) = delete;
	workdir& operator=(const workdir&) = delete;

	const std::string& path() const { return path_; }
	std::string file(const std::string& name) const { return path_ + "/" + name; }

	void write(const std::string& name, const std::string& text) const;
	std::string read(const std::string& name) const;
	bool exists(const std::string& name) const;

	// Runs argv[0] with the given arguments in this directory.
	run_result run(const std::vector<std::string>& argv) const;

	// Runs druv with the given arguments in this directory.
	run_result druv(const std::vector<std::string>& args) const;

private:
	std::string path_;
};

std::string read_file(const std::string& path);

// Everything written to a temporary stream (std::tmpfile()), read back
// from its start; the stream is closed.
std::string stream_text(std::FILE* f);

// The paths of the regular files of a folder, hidden ones left out, in
// name order; none when the folder is missing.
std::vector<std::string> files_in(const std::string& dir);
