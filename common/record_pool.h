// Owner of every record of one kind.  Records live in blocks of
// BLOCK records that never move, so their addresses stay put while lists
// link them together; release() gives them all back.  (A deque's blocks
// hold only 512 bytes: two net elements each, one allocation per two
// records.)  Used by the store functions only.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

[[noreturn]] void out_of_memory();

template <typename T>
class record_pool {
public:
	T* make()
	{
		try {
			if (used_ == BLOCK || blocks_.empty()) {
				blocks_.push_back(std::make_unique<std::vector<T>>());
				blocks_.back()->reserve(BLOCK);
				used_ = 0;
			}
			used_++;
			count_++;
			return &blocks_.back()->emplace_back();
		} catch (const std::bad_alloc&) {
			out_of_memory();
		}
	}
	void release()
	{
		blocks_.clear();
		used_ = 0;
		count_ = 0;
	}
	size_t size() const { return count_; }

private:
	static constexpr size_t BLOCK = 256;
	std::vector<std::unique_ptr<std::vector<T>>> blocks_;
	size_t used_ = 0;
	size_t count_ = 0;
};

// Links a new record at the tail of the list given by its head and tail.
template <typename T>
T* link_record(record_pool<T>& pool, T** head, T** tail)
{
	T* r = pool.make();
	if (*tail)
		(*tail)->next = r;
	else
		*head = r;
	*tail = r;
	return r;
}
