// Terminated strings.
//
// Every name the engine handles is a text that ends at a chosen terminator
// character (newline for names read from the design dump, also space, point
// or NUL) or at the end of the string, whichever comes first.  The helpers
// below measure, compare, copy, extend and print such texts, each taking the
// terminator as an argument.  The terminator is compared with every character
// taken as a signed char, so bytes 128..255 never match an ASCII terminator.
//
// Storage is a std::string holding the characters before the array's NUL:
// a long name simply makes a longer string, nothing can overrun.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

// The text of s as a view into it: the characters before the first t, or
// the first NUL, or the end.
inline std::string_view text_view(std::string_view s, int t)
{
	size_t n = 0;
	while (n < s.size() && s[n] != '\0' && static_cast<int>(static_cast<signed char>(s[n])) != t)
		n++;
	return std::string_view(s.data(), n);
}

// Length of the text of s: the characters before the first t (or the end).
int cnt_str(std::string_view s, int t);

// Prefix test: 0 when b begins with the text of a (a cut at t), 1 otherwise.
// Only a's terminator counts; an empty text of a always gives 0.
int cmp_str(std::string_view a, std::string_view b, int t);

// Exact comparison of two texts with the same terminator: 1 when their
// lengths differ, else the result of a bounded compare (0 when equal).
int cmp_str1(std::string_view a, std::string_view b, int t);

// dst = the text of src, without the terminator.  dst may be src.
void cpy_str_tocc(std::string& dst, std::string_view src, int t);

// dst = everything after the first c in src (or all of src if c is absent).
std::string& cpy_str_fromcc(std::string& dst, std::string_view src, int c);

// Text of s followed by c; whatever stood after the terminator is gone.
std::string& app_ch(std::string& s, int c, int t);

// Overwrites s's terminator with c, keeping what follows it.
std::string& app_ch1(std::string& s, int c, int t);

// Replaces the last character of the text with c (the text is not empty).
std::string& rep_ch(std::string& s, int c, int t);

// Cuts dst at its terminator and appends the whole of src.
std::string& app_str(std::string& dst, std::string_view src, int t);

// dst = src without any occurrence of c.  dst may be src.
std::string& rmvc(std::string& dst, std::string_view src, int c);

// Writes the text of s (without the terminator).
void put_str(std::string_view s, int t);
void fput_str(std::FILE* stream, std::string_view s, int t);

// Writes n spaces to stream (nothing when n is 0 or less): the padding of
// the reports' columns.
void fput_spaces(std::FILE* stream, int n);

// For a line put together in a string and written at once: n spaces (none
// when n is 0 or less); the padding of a text cell, n spaces when the text
// is narrower than its column and one when it fills or passes it (n <= 0),
// so that no two cells ever run together; a text cell of the given width
// (the text of s up to its newline, then its padding); n in decimal.
void append_spaces(std::string& line, int n);
void append_pad(std::string& line, int n);
void append_cell(std::string& line, std::string_view s, int width);
void append_decimal(std::string& line, int n);

// A name and a number of a progress line: " name=value".
struct named_number {
	std::string_view name;
	int value;
};

// Writes one line of the run's progress text to stream with one write: head,
// then "name=value" for each pair (the value in decimal), a space before
// each pair but a first one with no head, then a newline ("adjst3"
// {{"fu", 1}, {"cnct", 2}} -> "adjst3 fu=1 cnct=2\n"; "" {{"n", 4}} ->
// "n=4\n").  put_numbers writes it to standard output.
void fput_numbers(std::FILE* stream, std::string_view head,
		  std::initializer_list<named_number> numbers);
void put_numbers(std::string_view head, std::initializer_list<named_number> numbers);

// Writes n in decimal at p, which has room for DECIMAL_ROOM characters
// ("-2147483648"), and returns the end of what it wrote.
constexpr int DECIMAL_ROOM = 11;
char* put_decimal(char* p, int n);

// The number of characters of n in decimal.
int decimal_width(int n);

// A name put together piece by piece.  Up to ROOM characters stay in the
// object itself; past them the name moves to a heap buffer that only
// grows, so any length fits, and a buffer kept from name to name allocates
// nothing once it has had room for the longest.  Read as a view, which
// lasts until the next change; a piece added must not be a view of the
// buffer itself.
class name_buffer {
public:
	name_buffer& clear()
	{
		n_ = 0;
		return *this;
	}
	name_buffer& add(std::string_view s)
	{
		if (!s.empty())
			std::memcpy(room(s.size()), s.data(), s.size());
		n_ += s.size();
		return *this;
	}
	name_buffer& add(char c)
	{
		*room(1) = c;
		n_++;
		return *this;
	}
	// x in decimal.
	name_buffer& decimal(int x)
	{
		char* p = room(DECIMAL_ROOM);
		n_ += static_cast<size_t>(put_decimal(p, x) - p);
		return *this;
	}
	// A path or fork part of a net name: "_" and x in decimal, nothing for 0.
	name_buffer& part(int x) { return x == 0 ? *this : add('_').decimal(x); }
	// Keeps the first n characters (all of them when there are fewer).
	name_buffer& truncate(size_t n)
	{
		if (n < n_)
			n_ = n;
		return *this;
	}
	std::string_view view() const { return {data(), n_}; }
	operator std::string_view() const { return view(); }
	size_t size() const { return n_; }

private:
	static constexpr size_t ROOM = 48;
	const char* data() const { return big_.empty() ? small_ : big_.data(); }
	char* room(size_t k)
	{
		size_t have = big_.empty() ? ROOM : big_.size();
		if (have - n_ < k)
			grow(k);
		return (big_.empty() ? small_ : big_.data()) + n_;
	}
	void grow(size_t k);
	char small_[ROOM] = {};
	std::string big_; // the name once it passed ROOM characters
	size_t n_ = 0;
};

// n as two characters 48 + n / 10 and 48 + n % 10 (7 -> "07", 100 -> ":0").
std::string& intascii(int n, std::string& buf);
std::string intascii(int n);

// Debugging aid: the decimal code of every character of s on standard output.
void charchk(std::string_view s);

// The text of s up to its terminator, as a string (a convenience for
// callers that build names from pieces).
std::string text_of(std::string_view s, int t);

// A hash map keyed by texts that is looked up by std::string_view, without
// making a key string for each look-up.
struct text_hash {
	using is_transparent = void;
	size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <typename V>
using text_map = std::unordered_map<std::string, V, text_hash, std::equal_to<>>;
