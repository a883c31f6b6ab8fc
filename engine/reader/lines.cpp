/*
 * Reads the dump as whole lines and cuts names out of them by plain text rules. The skipping
 * functions go through read_line, so they advance the same stream position as direct reads. Lines
 * keep their newline, and names taken from their end keep it too.
 */
#include "lines.h"

#include "common/tstring.h"

#include <cctype>
#include <cstdio>

bool read_line(std::FILE* f, std::string& line)
{
	line.clear();
	// The dump is the reader's own stream, read by one thread: the
	// characters are read without taking the stream's lock each time and
	// go into the line a chunk at a time.
	char chunk[256];
	std::size_t n = 0;
	int ch;
	while ((ch = getc_unlocked(f)) != EOF) {
		chunk[n++] = static_cast<char>(ch);
		if (ch == '\n')
			break;
		// Flushed as soon as it is full, so the next store stays in bounds: 300 characters go in
		// as 256 and 44.
		if (n == sizeof chunk) {
			line.append(chunk, n);
			n = 0;
		}
	}
	line.append(chunk, n);
	// A blank line holds its newline and a last line may lack one; both count as read.
	return !line.empty();
}

void skip_lines(std::FILE* f, int n)
{
	std::string line;
	for (int i = 0; i < n; i++)
		if (!read_line(f, line))
			return;
}

void skip_past(std::FILE* f, std::string& line, std::string_view prefix)
{
	// The matching line is left in line; an empty line tells the caller the file ended first.
	while (read_line(f, line))
		if (begins(line, prefix))
			return;
}

bool begins(std::string_view line, std::string_view prefix)
{
	return line.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view line, std::string_view word)
{
	return line.find(word) != std::string_view::npos;
}

namespace {

bool is_constant(const std::string& line)
{
	// isdigit needs a non-negative value, hence the cast.
	return !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
}

} // namespace

std::string first_name(const std::string& line)
{
	check_stopped_operand(line);
	if (is_constant(line))
		return line;
	std::string name;
	cpy_str_fromcc(name, line, '.');
	return name;
}

std::string last_name(const std::string& line)
{
	check_stopped_operand(line);
	if (is_constant(line))
		return line;
	size_t at = line.rfind('.');
	return at == std::string::npos ? line : line.substr(at + 1);
}

std::string after_eq(const std::string& line)
{
	std::string text;
	cpy_str_fromcc(text, line, '=');
	return text;
}

void check_stopped_operand(std::string_view line)
{
	if (begins(line, "aes_c.text_in"))
		std::printf("STOPPED operand %s", std::string(line).c_str());
}

void check_stopped_select(std::string_view line)
{
	if (begins(line, ".amsb=127") || begins(line, ".amsb=95") || begins(line, ".alsb=96") ||
	    begins(line, ".alsb=64"))
		std::printf("STOPPED select %s", std::string(line).c_str());
}
