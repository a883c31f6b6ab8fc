// The dump's line reader: every byte of a line comes back, up to and
// including its newline, whatever the line's length; the last line may end
// without one.
#include "engine/reader/lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& bytes)
{
	std::FILE* f = std::tmpfile();
	EXPECT_NE(f, nullptr);
	std::fwrite(bytes.data(), 1, bytes.size(), f);
	std::rewind(f);
	std::vector<std::string> out;
	std::string line;
	while (read_line(f, line))
		out.push_back(line);
	std::fclose(f);
	return out;
}

TEST(ReadLine, EveryByteOfEveryLine)
{
	// Lengths around the reader's chunk of 256 characters, a NUL byte, a
	// carriage return kept, an empty line, a last line without newline.
	const std::string at255(254, 'a'), at256(255, 'b'), at257(256, 'c'), long_line(1000, 'd');
	struct lines_case {
		std::string bytes;
		std::vector<std::string> lines;
	};
	const lines_case cases[] = {
		{"", {}},
		{"\n", {"\n"}},
		{"x", {"x"}},
		{"#module m\n#alway\n", {"#module m\n", "#alway\n"}},
		{at255 + "\n" + at256 + "\n" + at257 + "\n", {at255 + "\n", at256 + "\n", at257 + "\n"}},
		{long_line + "\n" + long_line, {long_line + "\n", long_line}},
		{std::string("a\0b\n", 4) + "\r\n\n", {std::string("a\0b\n", 4), "\r\n", "\n"}},
	};
	for (const lines_case& c : cases)
		EXPECT_EQ(lines_of(c.bytes), c.lines) << c.bytes.size() << " bytes";
}

} // namespace
