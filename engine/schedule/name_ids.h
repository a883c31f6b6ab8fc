// Numbers for names, for the scheduler's indexes: the first name added is
// 0, the next new one 1, and so on.  The texts are kept one after the other
// in one string and found through one flat array with open addressing, so
// that a look-up neither builds a string nor visits a node elsewhere in
// memory.  Names are compared whole, every byte (a NUL or a newline too).
#pragma once

#include <cstddef>
#include <cstdint>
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
		size_t i = h & mask_;
		while (slots_[i].id >= 0) {
			if (slots_[i].hash == h && text(slots_[i]) == name)
				return slots_[i].id;
			i = (i + 1) & mask_;
		}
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
		size_t h = hash(name);
		for (size_t i = h & mask_; slots_[i].id >= 0; i = (i + 1) & mask_)
			if (slots_[i].hash == h && text(slots_[i]) == name)
				return slots_[i].id;
		return -1;
	}

	// The name numbered id.
	std::string_view name(int id) const
	{
		const span& s = names_[static_cast<size_t>(id)];
		return std::string_view(text_).substr(s.from, s.length);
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
		// FNV-1a: the names are short.
		std::uint64_t h = 0xcbf29ce484222325ULL;
		for (char c : s) {
			h ^= static_cast<unsigned char>(c);
			h *= 0x100000001b3ULL;
		}
		return static_cast<size_t>(h ^ (h >> 29));
	}

	std::string_view text(const slot& s) const { return name(s.id); }

	void grow()
	{
		size_t n = slots_.empty() ? 64 : slots_.size() * 2;
		slots_.assign(n, slot{});
		mask_ = n - 1;
		for (size_t id = 0; id < names_.size(); id++) {
			size_t h = hash(name(static_cast<int>(id)));
			size_t i = h & mask_;
			while (slots_[i].id >= 0)
				i = (i + 1) & mask_;
			slots_[i] = {h, static_cast<int>(id)};
		}
	}

	std::string text_;
	std::vector<span> names_;
	std::vector<slot> slots_;
	size_t mask_ = 0;
};
