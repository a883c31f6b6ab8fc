#include "records.h"

#include "druvexit.h"
#include "netrecords.h"
#include "record_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The combinations of element texts met since the last release: entry 0
// has every text empty.  Entries never move, so the views of them (in the
// table net_texts reads and in the keys) stay good until the release.
struct texts_pool {
	using entry = std::array<std::string, 5>;
	using key = net_texts::views;
	struct key_hash {
		size_t operator()(const key& k) const noexcept
		{
			// FNV-1a over each text and its length: the texts are short.
			std::uint64_t h = 14695981039346656037u;
			for (std::string_view t : k) {
				for (char c : t)
					h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
				h = (h ^ t.size()) * 1099511628211u;
			}
			return static_cast<size_t>(h);
		}
	};
	std::deque<entry> entries;
	std::vector<key> table;
	std::unordered_map<key, std::uint32_t, key_hash> ids;
	// What tagged() gave for tags and labels like these (by a hash of
	// them): elements come in runs with a few tags and labels, and a
	// look-up here is checked against the table instead of hashing all
	// five texts.  Each holds a combination with no constant or operator.
	static constexpr size_t RECENT = 256;
	std::array<std::uint32_t, RECENT> recent{};

	texts_pool() { release(); }
	std::uint32_t find(const key& k)
	{
		auto at = ids.find(k);
		if (at != ids.end())
			return at->second;
		if (entries.size() >= UINT32_MAX)
			out_of_memory();
		auto id = static_cast<std::uint32_t>(entries.size());
		const entry& e = entries.emplace_back(entry{std::string(k[0]), std::string(k[1]),
			std::string(k[2]), std::string(k[3]), std::string(k[4])});
		key kept{e[0], e[1], e[2], e[3], e[4]};
		table.push_back(kept);
		ids.emplace(kept, id);
		net_texts::table_ = table.data();
		net_texts::count_ = id + 1;
		return id;
	}
	void release()
	{
		ids.clear();
		table.assign(1, key{});
		entries.clear();
		entries.emplace_back();
		recent.fill(0);
		net_texts::table_ = table.data();
		net_texts::count_ = 1;
	}
};

namespace {

// A character loop: these texts are a few characters long.
bool same(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); i++)
		if (a[i] != b[i])
			return false;
	return true;
}

// Never destroyed: records may be given back after other statics are gone.
texts_pool& pool()
{
	static texts_pool* p = new texts_pool;
	return *p;
}

} // namespace

void net_texts::stale()
{
	std::fputs("druv: a net element outlived release_records()\n", stderr);
	std::abort();
}

void net_texts::set(field f, std::string_view s)
{
	texts_pool& p = pool();
	views k = p.table.at(id_);
	if (k[f] == s)
		return;
	k[f] = s;
	id_ = p.find(k);
}

net_texts net_texts::tagged(std::string_view tagt, std::string_view tagp, std::string_view cfun)
{
	texts_pool& p = pool();
	size_t h = tagt.size() * 3 + tagp.size();
	for (char c : cfun)
		h = h * 31 + static_cast<unsigned char>(c);
	if (!tagt.empty())
		h = h * 31 + static_cast<unsigned char>(tagt[0]);
	if (!tagp.empty())
		h = h * 31 + static_cast<unsigned char>(tagp[0]);
	std::uint32_t& slot = p.recent[h % texts_pool::RECENT];
	const views& seen = p.table[slot];
	if (!same(seen[CFUN], cfun) || !same(seen[TAGT], tagt) || !same(seen[TAGP], tagp))
		slot = p.find({tagt, tagp, cfun, {}, {}});
	net_texts t;
	t.id_ = slot;
	return t;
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
	pool().release();
}
