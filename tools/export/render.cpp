/*
 * Puts bytes into files and has Graphviz turn graph text into a picture. render hands the text to
 * dot through a temporary file, judges the result, and only then calls write_file for the target,
 * so a failed dot run leaves an older picture untouched.
 */
#include "render.h"

#include "tools/spawn/spawn.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace render {

bool write_file(const std::string& path, const std::string& text, std::string& error)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f) {
		error = "cannot write " + path + ": " + std::strerror(errno);
		return false;
	}
	size_t n = std::fwrite(text.data(), 1, text.size(), f);
	// errno is saved here because fclose may change it.
	int e = n == text.size() ? 0 : errno;
	// Buffered data may leave the program only at fclose, so a full disk can first show here.
	if (std::fclose(f) != 0 && e == 0)
		e = errno;
	if (n != text.size() || e != 0) {
		error = "cannot write " + path + ": " + std::strerror(e ? e : EIO);
		return false;
	}
	return true;
}

namespace {

// A temporary file that is removed when it goes out of scope.
struct temp_file {
	std::string path;
	~temp_file()
	{
		if (!path.empty())
			unlink(path.c_str());
	}
};

std::string trimmed(std::string s)
{
	while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
		s.pop_back();
	return s;
}

} // namespace

bool render(const std::string& dot_text, const std::string& format, const std::string& path,
            std::string& warnings, std::string& error)
{
	std::error_code ec;
	std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
	if (ec)
		dir = "/tmp";
	temp_file in;
	std::string tmpl = (dir / "druv-export.XXXXXX").string();
	int fd = mkstemp(tmpl.data());
	if (fd < 0) {
		error = "cannot make a temporary file in " + dir.string() + ": " + std::strerror(errno);
		return false;
	}
	// mkstemp has put the real name into tmpl and created the file; write_file opens it again by
	// name, so this descriptor is not needed.
	close(fd);
	// Set only once the file exists; from here each return removes it.
	in.path = tmpl;
	if (!write_file(in.path, dot_text, error))
		return false;
	spawn::request rq;
	rq.argv = {"dot", "-T" + format};
	rq.stdin_file = in.path;
	spawn::result r = spawn::run(rq);
	if (!r.started) {
		error = r.error + " (Graphviz's dot is needed for --" + format + ")";
		return false;
	}
	if (r.status != 0) {
		error = "dot -T" + format + " failed (" + spawn::describe(r) + ")";
		if (!trimmed(r.err).empty())
			error += ": " + trimmed(r.err);
		return false;
	}
	if (r.out.empty()) {
		error = "dot -T" + format + " wrote no picture";
		if (!trimmed(r.err).empty())
			error += ": " + trimmed(r.err);
		return false;
	}
	warnings = trimmed(r.err);
	return write_file(path, r.out, error);
}

} // namespace render
