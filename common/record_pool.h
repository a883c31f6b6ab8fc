// Owner of every record of one kind.  Records live in a deque, so their
// addresses stay put while lists link them together; release() gives them
// all back.  Used by the store functions only.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <new>

[[noreturn]] void out_of_memory();

template <typename T>
class record_pool {
public:
	T* make()
	{
		try {
			return &records_.emplace_back();
		} catch (const std::bad_alloc&) {
			out_of_memory();
		}
	}
	void release() { records_.clear(); }
	size_t size() const { return records_.size(); }

private:
	std::deque<T> records_;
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
