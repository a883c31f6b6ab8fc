// A map from record addresses to numbers, for the indexes the passes build
// over their lists (a record's position, its answer to a question asked
// many times).  One flat array with open addressing: a look-up reads one or
// two neighbouring slots, where a node-based map reads a bucket and then a
// node elsewhere in memory, a cache miss each on lists of many thousand
// records.  Keys are never removed one by one; clear() empties the map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

class address_map {
public:
	// Adds key with value unless key is there already (its value stays);
	// true when added.  key is not null.
	bool emplace(const void* key, int value)
	{
		if ((count_ + 1) * 2 > slots_.size())
			grow();
		size_t i = home(key);
		while (slots_[i].key) {
			if (slots_[i].key == key)
				return false;
			i = (i + 1) & mask_;
		}
		slots_[i] = {key, value};
		count_++;
		return true;
	}

	// The value of key; null when key is not there.
	const int* find(const void* key) const
	{
		if (count_ == 0)
			return nullptr;
		for (size_t i = home(key);; i = (i + 1) & mask_) {
			if (slots_[i].key == key)
				return &slots_[i].value;
			if (!slots_[i].key)
				return nullptr;
		}
	}

	bool contains(const void* key) const { return find(key) != nullptr; }

	// The value of key, which must be there.
	int at(const void* key) const
	{
		const int* v = find(key);
		if (!v)
			throw std::out_of_range("address_map::at: no such record");
		return *v;
	}

	size_t size() const { return count_; }

	void clear()
	{
		slots_.clear();
		count_ = 0;
		mask_ = 0;
	}

private:
	struct slot {
		const void* key = nullptr;
		int value = 0;
	};

	size_t home(const void* key) const
	{
		// Records are aligned and close together: mix the address bits
		// (Fibonacci hashing), then take the high ones.
		std::uint64_t x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
		x *= 0x9E3779B97F4A7C15ULL;
		return static_cast<size_t>(x >> 32) & mask_;
	}

	void grow()
	{
		std::vector<slot> old;
		old.swap(slots_);
		size_t n = old.empty() ? 64 : old.size() * 2;
		slots_.assign(n, slot{});
		mask_ = n - 1;
		count_ = 0;
		for (const slot& s : old)
			if (s.key)
				emplace(s.key, s.value);
	}

	std::vector<slot> slots_;
	size_t count_ = 0;
	size_t mask_ = 0;
};
