#include "records.h"

#include "druvexit.h"
#include "netrecords.h"
#include "record_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace {

// The region record blocks are carved from: REGION bytes of address
// space, aligned to a huge page, of which only the pages touched take
// memory.  (Defined before the pools, so it outlives them.)
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
constexpr std::size_t REGION = std::size_t{64} << 20;
constexpr std::size_t RECORD_ALIGN = 64;
char* region_next = nullptr;
char* region_end = nullptr;

// A new region of at least bytes bytes; the old one's rest is left unused.
void new_region(std::size_t bytes)
{
	std::size_t size = bytes > REGION ? (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE : REGION;
	std::size_t mapped = size + HUGE_PAGE;
	void* m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
		       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
	if (m == MAP_FAILED)
		out_of_memory();
	// Trim the mapping to a huge-page boundary at both ends.
	auto base = reinterpret_cast<std::uintptr_t>(m);
	std::uintptr_t start = (base + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
	if (start > base)
		munmap(m, start - base);
	std::uintptr_t tail = base + mapped - (start + size);
	if (tail > 0)
		munmap(reinterpret_cast<void*>(start + size), tail);
	// Only a hint: without huge pages the region works as well, slower.
	madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
	region_next = reinterpret_cast<char*>(start);
	region_end = region_next + size;
}

record_pool<assign> assign_pool;
record_pool<addlist> addlist_pool;
record_pool<namelist> namelist_pool;
record_pool<parlist> parlist_pool;
record_pool<tasklist> tasklist_pool;
record_pool<dlist> dlist_pool;
record_pool<passigns> passigns_pool;
record_pool<draw> draw_pool;

} // namespace

void out_of_memory()
{
	std::printf("\nout of memory");
	std::fflush(stdout);
	// Standard output also carries the progress text; the user sees the
	// failure on standard error as well.
	std::fputs("druv: out of memory\n", stderr);
	druv_exit(3);
}

void* record_block(std::size_t bytes)
{
	bytes = (bytes + RECORD_ALIGN - 1) / RECORD_ALIGN * RECORD_ALIGN;
	if (!region_next || static_cast<std::size_t>(region_end - region_next) < bytes)
		new_region(bytes);
	void* b = region_next;
	region_next += bytes;
	return b;
}

void assign_store(assign** head, assign** tail)
{
	assign* old = *tail;
	assign* r = link_record(assign_pool, head, tail);
	r->prev = old;
}

void addliststore(std::string_view name, addlist** head, addlist** tail)
{
	std::string copy(name.substr(0, name.find('\0')));
	link_record(addlist_pool, head, tail)->name = std::move(copy);
}

void nameliststore(namelist** head, namelist** tail)
{
	link_record(namelist_pool, head, tail);
}

void parliststore(parlist** head, parlist** tail)
{
	link_record(parlist_pool, head, tail);
}

void taska_store(tasklist** head, tasklist** tail)
{
	link_record(tasklist_pool, head, tail);
}

void taskpa_store(tasklist** head, tasklist** tail)
{
	link_record(tasklist_pool, head, tail);
}

void dlstore(std::string_view line, dlist** head, dlist** tail)
{
	std::string copy(line.substr(0, line.find('\0')));
	dlist* old = *tail;
	dlist* r = link_record(dlist_pool, head, tail);
	r->line = std::move(copy);
	r->prev = old;
}

void passign_store(passigns** head, passigns** tail)
{
	link_record(passigns_pool, head, tail);
}

void draw_store(draw** head, draw** tail)
{
	link_record(draw_pool, head, tail);
}

void release_records()
{
	assign_pool.release();
	addlist_pool.release();
	namelist_pool.release();
	parlist_pool.release();
	tasklist_pool.release();
	dlist_pool.release();
	passigns_pool.release();
	draw_pool.release();
}

namespace {

// Looked up by string_view, so that a text already pooled costs no copy.
struct text_hash {
	using is_transparent = void;
	size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using text_set = std::unordered_set<std::string, text_hash, std::equal_to<>>;

// Node-based: a text keeps its place while others join.
text_set& text_pool()
{
	static text_set* pool = new text_set;
	return *pool;
}

} // namespace

const std::string pooled_text::empty_text;
const std::string rare_text::empty_text;

pooled_text& pooled_text::operator=(std::string_view s)
{
	if (*text_ == s)
		return *this;
	// Elements are mostly made in runs with the same tag.
	static const std::string* last = &empty_text;
	if (*last != s) {
		text_set& pool = text_pool();
		auto at = pool.find(s);
		if (at == pool.end())
			at = pool.emplace(s).first;
		last = &*at;
	}
	text_ = last;
	return *this;
}

