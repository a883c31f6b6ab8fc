// Line reading for the reader: whole lines with their newline, prefix tests
// of keywords, and the names taken from dump lines.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Reads the next line whole, newline included.  At the end of the file it
// returns false and leaves line empty.
bool read_line(std::FILE* f, std::string& line);

// Reads and drops n lines (fewer at the end of the file).
void skip_lines(std::FILE* f, int n);

// Reads lines until one beginning prefix has been read, or the file ends.
void skip_past(std::FILE* f, std::string& line, std::string_view prefix);

// True when line begins with prefix.
bool begins(std::string_view line, std::string_view prefix);

// True when word occurs anywhere in line.
bool contains(std::string_view line, std::string_view word);

// Operand rule: a line beginning with a digit is taken whole; any other
// line gives the text after its first point (all of it without a point).
std::string first_name(const std::string& line);

// The same, with the text after the last point.
std::string last_name(const std::string& line);

// The text after the first "=" of a select line (the whole line without).
std::string after_eq(const std::string& line);

// Prints the "STOPPED" line for the operands and selects the engine cannot
// take apart.
void check_stopped_operand(std::string_view line);
void check_stopped_select(std::string_view line);
