#include "records.h"

#include "druvexit.h"
#include "netrecords.h"
#include "record_pool.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace {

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

std::string_view label_text(std::string_view label)
{
	// Node-based: a label keeps its place while others join.
	static std::unordered_set<std::string> pool;
	return *pool.emplace(label).first;
}
