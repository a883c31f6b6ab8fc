// Numbers for names, for the indexes the passes build over their lists:
// the first name added is 0, the next new one 1, and so on.  The texts are
// kept one after the other in one string and found through one flat array
// with open addressing, so that a look-up neither builds a string nor
// visits a node elsewhere in memory.  Names are compared whole, every byte
// (a NUL or a newline too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class name_ids {
public:
	// The number of name; a new name gets the next number.
	int add(std::string_view name)
	{
		if ((names_.size() + 1) * 2 > slots_.size())
			grow();
		size_t h = hash(name);
		size_t i = place(name, h);
		if (slots_[i].id >= 0)
			return slots_[i].id;
		int id = static_cast<int>(names_.size());
		names_.push_back({text_.size(), name.size()});
		text_.append(name);
		slots_[i] = {h, id};
		return id;
	}

	// The number of name; -1 when it was never added.
	int find(std::string_view name) const
	{
		if (names_.empty())
			return -1;
		return slots_[place(name, hash(name))].id;
	}

	// The name numbered id.
	std::string_view name(int id) const
	{
		const span& s = names_[static_cast<size_t>(id)];
		return std::string_view(text_.data() + s.from, s.length);
	}

	size_t size() const { return names_.size(); }

private:
	struct span {
		size_t from, length;
	};
	struct slot {
		size_t hash = 0;
		int id = -1;
	};

	static size_t hash(std::string_view s)
	{
		// Eight bytes at a time, each word mixed in by a multiplication;
		// the last 1 to 7 bytes in one word of their own.
		const std::uint64_t k = 0x9E3779B97F4A7C15ULL;
		const char* p = s.data();
		size_t n = s.size();
		std::uint64_t h = n * k;
		std::uint64_t w;
		for (; n >= 8; p += 8, n -= 8) {
			std::memcpy(&w, p, 8);
			h = (h ^ w) * k;
			h ^= h >> 32;
		}
		w = 0;
		if (n >= 4) {
			std::uint32_t a, b; // the first and the last four (they overlap)
			std::memcpy(&a, p, 4);
			std::memcpy(&b, p + n - 4, 4);
			w = static_cast<std::uint64_t>(a) << 32 | b;
		} else if (n > 0) {
			w = static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
			    static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
			    static_cast<unsigned char>(p[n - 1]);
		}
		h = (h ^ w) * k;
		return static_cast<size_t>(h ^ (h >> 29));
	}

	// The slot of name (hash h), or the free slot where it would go.
	size_t place(std::string_view name, size_t h) const
	{
		size_t i = h & mask_;
		for (; slots_[i].id >= 0; i = (i + 1) & mask_) {
			if (slots_[i].hash != h)
				continue;
			const span& s = names_[static_cast<size_t>(slots_[i].id)];
			if (s.length == name.size() &&
			    (name.empty() || std::memcmp(text_.data() + s.from, name.data(), name.size()) == 0))
				break;
		}
		return i;
	}

	void grow()
	{
		size_t n = slots_.empty() ? 64 : slots_.size() * 2;
		std::vector<slot> old(n, slot{});
		old.swap(slots_);
		mask_ = n - 1;
		for (const slot& s : old) {
			if (s.id < 0)
				continue;
			size_t i = s.hash & mask_;
			while (slots_[i].id >= 0)
				i = (i + 1) & mask_;
			slots_[i] = s;
		}
	}

	std::string text_;
	std::vector<span> names_;
	std::vector<slot> slots_;
	size_t mask_ = 0;
};
