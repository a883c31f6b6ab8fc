// A text of any length in 16 bytes.
//
// Net elements hold two names each, and a net of 20,000 operations some
// 400,000 elements; nearly every name ("add1a1\n", "r1034\n") has at most 15
// characters.  Such a text lives inside the object itself, followed by a
// NUL; a longer one is copied to the heap and the object keeps a pointer
// to it.  Reads as a constant std::string_view (or, through c_str(), a C
// string that lasts as long as the text is unchanged); a new value is given
// by assignment or +=.
#pragma once

#include <compare>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class short_text {
public:
	short_text() noexcept
	{
		buf_[0] = '\0';
		buf_[LAST] = INLINE;
	}
	explicit short_text(std::string_view s) : short_text() { assign(s); }
	short_text(const short_text& o) : short_text(o.view()) {}
	short_text& operator=(const short_text& o)
	{
		if (this != &o)
			assign(o.view());
		return *this;
	}
	short_text& operator=(std::string_view s)
	{
		assign(s);
		return *this;
	}
	short_text& operator=(const char* s) { return *this = std::string_view(s); }
	short_text& operator=(const std::string& s) { return *this = std::string_view(s); }
	~short_text()
	{
		if (is_long())
			delete heap();
	}

	std::string_view view() const noexcept
	{
		if (is_long())
			return *heap();
		return {buf_, inline_size()};
	}
	const char* c_str() const noexcept { return is_long() ? heap()->c_str() : buf_; }
	operator std::string_view() const noexcept { return view(); }
	std::string str() const { return std::string(view()); }
	size_t size() const noexcept { return view().size(); }
	bool empty() const noexcept { return size() == 0; }
	char operator[](size_t i) const noexcept { return view()[i]; }
	std::string substr(size_t pos, size_t n = std::string::npos) const
	{
		return std::string(view().substr(pos, n));
	}
	size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }

	short_text& operator+=(std::string_view s);
	short_text& operator+=(char c) { return *this += std::string_view(&c, 1); }

	friend bool operator==(const short_text& a, std::string_view b) noexcept
	{
		return a.view() == b;
	}
	friend bool operator==(const short_text& a, const short_text& b) noexcept
	{
		return a.view() == b.view();
	}
	friend auto operator<=>(const short_text& a, std::string_view b) noexcept
	{
		return a.view() <=> b;
	}
	friend auto operator<=>(const short_text& a, const short_text& b) noexcept
	{
		return a.view() <=> b.view();
	}

private:
	static constexpr size_t INLINE = 15;         // characters kept inside
	// The last byte holds INLINE minus the length, so that a text of
	// INLINE characters ends in a NUL too, or LONG for a text on the heap.
	static constexpr size_t LAST = 15;
	static constexpr unsigned char LONG = 0xff;

	bool is_long() const noexcept { return static_cast<unsigned char>(buf_[LAST]) == LONG; }
	size_t inline_size() const noexcept { return INLINE - static_cast<unsigned char>(buf_[LAST]); }
	void set_inline_size(size_t n) noexcept
	{
		buf_[n] = '\0';
		buf_[LAST] = static_cast<char>(INLINE - n);
	}
	std::string* heap() const noexcept
	{
		std::string* p;
		std::memcpy(&p, buf_, sizeof p);
		return p;
	}
	// s may be a view of this text itself.
	void assign(std::string_view s)
	{
		if (is_long()) {
			heap()->assign(s.data(), s.size());
		} else if (s.size() <= INLINE) {
			if (!s.empty())
				std::memmove(buf_, s.data(), s.size());
			set_inline_size(s.size());
		} else {
			std::string* p = new std::string(s);
			std::memcpy(buf_, &p, sizeof p);
			buf_[LAST] = static_cast<char>(LONG);
		}
	}

	alignas(std::string*) char buf_[16];
};

inline short_text& short_text::operator+=(std::string_view s)
{
	if (is_long()) {
		heap()->append(s.data(), s.size());
	} else if (size() + s.size() <= INLINE) {
		size_t n = size();
		if (!s.empty())
			std::memmove(buf_ + n, s.data(), s.size());
		set_inline_size(n + s.size());
	} else {
		std::string whole(view());
		whole.append(s.data(), s.size());
		assign(whole);
	}
	return *this;
}

inline std::ostream& operator<<(std::ostream& out, const short_text& t)
{
	return out << t.view();
}

// Joined with another text, as std::string joins.
inline std::string operator+(const short_text& a, std::string_view b)
{
	std::string s(a.view());
	return s.append(b);
}

inline std::string operator+(std::string_view a, const short_text& b)
{
	std::string s(a);
	return s.append(b.view());
}
