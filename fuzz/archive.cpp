/*
 * Splits one text into named files and writes them to a directory in place of an earlier set.
 * unpack walks the text line by line, with marker_end deciding what a marker is, and keeps a file
 * when known_name accepts its name. write_files clears the names of the same two tables before it
 * writes, so a name added to a table is both accepted and cleaned up.
 */
#include "archive.h"

#include <cstdio>
#include <unistd.h>

namespace archive {

namespace {

const char* const plain_names[] = {"outio", "tasks", "dat"};
const char* const numbered_names[] = {"dr", "outdn", "outlc", "outdc"};

bool known_name(const std::string& name)
{
	for (const char* n : plain_names)
		if (name == n)
			return true;
	for (const char* n : numbered_names) {
		std::string s = n;
		if (name == s)
			return true;
		// dr1 has 2 + 1 characters and ends in 1-9, so it passes; dr0 and dr10 do not.
		if (name.size() == s.size() + 1 && name.compare(0, s.size(), s) == 0 && name.back() >= '1' &&
		    name.back() <= '9')
			return true;
	}
	return false;
}

// Where the marker line at pos ends (the index after its newline, or the
// input's end), or npos when no marker starts at pos.
size_t marker_end(const std::string& bytes, size_t pos)
{
	if (bytes.compare(pos, 4, "=== ") != 0)
		return std::string::npos;
	size_t nl = bytes.find('\n', pos);
	return nl == std::string::npos ? bytes.size() : nl + 1;
}

} // namespace

std::map<std::string, std::string> unpack(const std::string& bytes)
{
	std::map<std::string, std::string> files;
	size_t pos = 0;
	// Find the first marker.
	while (pos < bytes.size() && marker_end(bytes, pos) == std::string::npos) {
		size_t nl = bytes.find('\n', pos);
		pos = nl == std::string::npos ? bytes.size() : nl + 1;
	}
	while (pos < bytes.size()) {
		size_t end = marker_end(bytes, pos);
		// The name stops before the marker's newline, if it has one: for "=== dr" and a newline at
		// pos 0, end is 7 and the length 7 - 1 - 4 = 2.
		std::string name = bytes.substr(pos + 4, (end == bytes.size() && bytes.back() != '\n' ? end : end - 1) - pos - 4);
		size_t start = end;
		// The file runs to the next line that starts a marker.
		size_t next = start;
		while (next < bytes.size() && marker_end(bytes, next) == std::string::npos) {
			size_t nl = bytes.find('\n', next);
			next = nl == std::string::npos ? bytes.size() : nl + 1;
		}
		if (known_name(name))
			files[name] = bytes.substr(start, next - start);
		pos = next;
	}
	return files;
}

bool write_files(const std::string& dir, const std::map<std::string, std::string>& files)
{
	for (const char* n : plain_names)
		unlink((dir + "/" + n).c_str());
	for (const char* n : numbered_names) {
		unlink((dir + "/" + n).c_str());
		for (char k = '1'; k <= '9'; k++)
			unlink((dir + "/" + n + k).c_str());
	}
	for (const auto& [name, text] : files) {
		std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
		if (!f)
			return false;
		bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
		// fclose stands before ok so that the file is closed after a short write too; a failed
		// flush also counts as a failure.
		ok = std::fclose(f) == 0 && ok;
		if (!ok)
			return false;
	}
	return true;
}

} // namespace archive
