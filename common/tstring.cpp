/*
 * Measures, cuts, edits and prints texts that end at a caller-chosen character, a NUL or the end
 * of the string. Most edits ask cnt_str for the text's length, then resize or overwrite at that
 * index, so the terminator rule stays in text_view and ends_text. Output is either written to a
 * stream directly or gathered in a string or name_buffer first.
 */
#include "tstring.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// A character ends the text when it is the terminator, compared as a signed
// char, or when it is a NUL.
inline bool ends_text(char ch, int t)
{
	return ch == '\0' || static_cast<int>(static_cast<signed char>(ch)) == t;
}

} // namespace

int cnt_str(std::string_view s, int t)
{
	return static_cast<int>(text_view(s, t).size());
}

int cmp_str(std::string_view a, std::string_view b, int t)
{
	// a's end is tested before b's, so equal texts match. b's own t is an ordinary character: "ab"
	// matches "abc", while "abc" against "ab" gives 1.
	for (size_t i = 0;; i++) {
		if (i >= a.size() || ends_text(a[i], t))
			return 0;
		if (i >= b.size() || b[i] == '\0' || a[i] != b[i])
			return 1;
	}
}

int cmp_str1(std::string_view a, std::string_view b, int t)
{
	int n = cnt_str(a, t);
	int m = cnt_str(b, t);
	if (n != m)
		return 1;
	return std::strncmp(a.data(), b.data(), static_cast<size_t>(n));
}

void cpy_str_tocc(std::string& dst, std::string_view src, int t)
{
	// Copied before dst changes, because src may be a view of dst.
	std::string text(src.substr(0, static_cast<size_t>(cnt_str(src, t))));
	dst = std::move(text);
}

std::string& cpy_str_fromcc(std::string& dst, std::string_view src, int c)
{
	// Cutting at the NUL first keeps a c beyond it from being found.
	size_t len = src.find('\0');
	if (len != std::string_view::npos)
		src = src.substr(0, len);
	size_t at = src.find(static_cast<char>(c));
	std::string text(at == std::string_view::npos ? src : src.substr(at + 1));
	dst = std::move(text);
	return dst;
}

std::string& app_ch(std::string& s, int c, int t)
{
	s.resize(static_cast<size_t>(cnt_str(s, t)));
	s.push_back(static_cast<char>(c));
	return s;
}

std::string& app_ch1(std::string& s, int c, int t)
{
	// "ab\ncd" with 'x' becomes "abxcd", so the text now runs on to the next terminator. With none
	// present, s grows by one.
	size_t n = static_cast<size_t>(cnt_str(s, t));
	if (n < s.size())
		s[n] = static_cast<char>(c);
	else
		s.push_back(static_cast<char>(c));
	return s;
}

std::string& rep_ch(std::string& s, int c, int t)
{
	int n = cnt_str(s, t);
	if (n > 0)
		s[static_cast<size_t>(n - 1)] = static_cast<char>(c);
	return s;
}

std::string& app_str(std::string& dst, std::string_view src, int t)
{
	// Cut at a NUL only, so a newline in src comes along and can end the new dst. The copy
	// precedes the resize in case src views dst.
	std::string tail(src.substr(0, src.find('\0')));
	dst.resize(static_cast<size_t>(cnt_str(dst, t)));
	dst += tail;
	return dst;
}

std::string& rmvc(std::string& dst, std::string_view src, int c)
{
	std::string out;
	for (char ch : src) {
		if (ch == '\0')
			break;
		if (ch != static_cast<char>(c))
			out.push_back(ch);
	}
	dst = std::move(out);
	return dst;
}

void put_str(std::string_view s, int t)
{
	fput_str(stdout, s, t);
}

void fput_str(std::FILE* stream, std::string_view s, int t)
{
	std::fwrite(s.data(), 1, static_cast<size_t>(cnt_str(s, t)), stream);
}

void fput_spaces(std::FILE* stream, int n)
{
	static const char blanks[] = "                                ";
	const int chunk = static_cast<int>(sizeof blanks - 1);
	for (; n > 0; n -= chunk)
		std::fwrite(blanks, 1, static_cast<size_t>(n < chunk ? n : chunk), stream);
}

void append_spaces(std::string& line, int n)
{
	if (n > 0)
		line.append(static_cast<size_t>(n), ' ');
}

void append_pad(std::string& line, int n)
{
	append_spaces(line, n > 0 ? n : 1);
}

void append_cell(std::string& line, std::string_view s, int width)
{
	// Width 8 gives "abc" five spaces; an eight-character text still gets one, making the cell
	// nine wide.
	int n = cnt_str(s, '\n');
	line.append(s.data(), static_cast<size_t>(n));
	append_pad(line, width - n);
}

void append_decimal(std::string& line, int n)
{
	char digits[16];
	line.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

void fput_numbers(std::FILE* stream, std::string_view head,
		  std::initializer_list<named_number> numbers)
{
	// The lines are many and short: one buffer serves them all.
	static name_buffer line;
	// The static buffer still holds the previous line; clearing resets the length but keeps its
	// room.
	line.clear().add(head);
	for (const named_number& x : numbers) {
		if (line.size() > 0)
			line.add(' ');
		line.add(x.name).add('=').decimal(x.value);
	}
	line.add('\n');
	std::fwrite(line.view().data(), 1, line.size(), stream);
}

void put_numbers(std::string_view head, std::initializer_list<named_number> numbers)
{
	fput_numbers(stdout, head, numbers);
}

char* put_decimal(char* p, int n)
{
	if (n >= 0 && n < 10) { // most steps, units, paths and counts
		*p = static_cast<char>('0' + n);
		return p + 1;
	}
	return std::to_chars(p, p + DECIMAL_ROOM, n).ptr;
}

void name_buffer::grow(size_t k)
{
	// Must be read before the resize, which makes big_ non-empty. Later growth needs no copy,
	// since resize keeps the characters.
	bool moving = big_.empty();
	size_t have = moving ? ROOM : big_.size();
	// With 40 characters held, adding 20 gives max(96, 92) = 96; adding 100 gives 172.
	big_.resize(std::max(2 * have, n_ + k + 32));
	if (moving)
		std::memcpy(big_.data(), small_, n_);
}

int decimal_width(int n)
{
	char digits[16];
	return static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

std::string& intascii(int n, std::string& buf)
{
	// Only 0 to 99 yield two digits: 123 gives "<3".
	buf.assign(1, static_cast<char>(48 + n / 10));
	buf.push_back(static_cast<char>(48 + n % 10));
	return buf;
}

std::string intascii(int n)
{
	std::string buf;
	// The call returns a reference to the local buf, which the by-value return copies out.
	return intascii(n, buf);
}

void charchk(std::string_view s)
{
	for (char ch : s) {
		if (ch == '\0')
			break;
		std::printf("%i ", ch);
	}
	std::printf("\n");
}

std::string text_of(std::string_view s, int t)
{
	return std::string(s.substr(0, static_cast<size_t>(cnt_str(s, t))));
}
