// Owner of every record of one kind.  Records live in blocks of
// BLOCK records that never move, so their addresses stay put while lists
// link them together; release() gives them all back (the blocks are kept
// for the records made after it).  The blocks come from record_block, which
// carves them out of large regions the kernel may back with huge pages: a
// net of 20,000 operations holds some 400,000 elements, and a page fault
// for every 4 KB of them took a quarter of the run.  Used by the store
// functions only.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

[[noreturn]] void out_of_memory();

// Memory for bytes bytes of records, aligned for any record; it stays
// until the process ends.
void* record_block(std::size_t bytes);

template <typename T>
class record_pool {
public:
	record_pool() = default;
	record_pool(const record_pool&) = delete;
	record_pool& operator=(const record_pool&) = delete;
	~record_pool() { release(); }

	T* make()
	{
		try {
			if (used_ == BLOCK || blocks_.empty()) {
				T* b;
				if (!spare_.empty()) {
					b = spare_.back();
					spare_.pop_back();
				} else {
					b = static_cast<T*>(record_block(sizeof(T) * BLOCK));
				}
				blocks_.push_back(b);
				used_ = 0;
			}
			T* r = new (blocks_.back() + used_) T();
			used_++;
			count_++;
			return r;
		} catch (const std::bad_alloc&) {
			out_of_memory();
		}
	}
	void release()
	{
		for (std::size_t i = 0; i < blocks_.size(); i++) {
			std::size_t n = i + 1 == blocks_.size() ? used_ : BLOCK;
			for (std::size_t j = 0; j < n; j++)
				blocks_[i][j].~T();
			spare_.push_back(blocks_[i]);
		}
		blocks_.clear();
		used_ = 0;
		count_ = 0;
	}
	std::size_t size() const { return count_; }

private:
	static constexpr std::size_t BLOCK = 256;
	std::vector<T*> blocks_;
	std::vector<T*> spare_;
	std::size_t used_ = 0;
	std::size_t count_ = 0;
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
