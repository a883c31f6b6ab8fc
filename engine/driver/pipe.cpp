#include "pipe.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/datanet/dtnetgen.h"
#include "engine/datanet/pipereg.h"
#include "engine/dcnet/dcnetgen.h"
#include "engine/lcnet/lcnetgen.h"
#include "engine/schedule/schedreport.h"

#include <vector>

namespace {

// Appends a copy of r to the part list and marks r as copied.
assign* copy_to_part(assign* r)
{
	assign_store(&p_start, &p_last);
	copy_assign(p_last, r);
	r->pnetmark = 1;
	return p_last;
}

// The part list is handed over and forgotten; its copies are not released.
void empty_part()
{
	p_start = nullptr;
	p_last = nullptr;
}

// Splitting, step 1.
void clear_marks(assign* list)
{
	for (assign* r = list; r; r = r->next)
		r->pnetmark = 0;
}

// Splitting, step 2: part 0, every record that is not a pipelined call.
// For the global control net (dcmarks), the copies of records that follow
// into a later fork branch get forkmark = fm.
void copy_part0(assign* list, bool dcmarks, int fm)
{
	if (dcmarks)
		forkno = 0;
	for (assign* r = list; r; r = r->next) {
		if (checkpipefn(pn_start, r)) {
			if (dcmarks)
				forkno = r->fork;
			continue;
		}
		assign* c = copy_to_part(r);
		if (dcmarks) {
			c->forkmark = (fm == 1 && r->fork > forkno) ? 1 : 0;
			forkno = r->fork;
		}
	}
}

// Splitting, step 4: for every record with an fn, the first record at or
// after it that is not in a part yet opens the next stage, which takes it
// and every later unmarked record with exactly its fn.  build is called
// with the part list filled and the stage number k.
void build_stages(assign* list, void (*build)(int k))
{
	int k = 0;
	for (assign* r = list; r; r = r->next) {
		if (r->fn.empty())
			continue;
		assign* q = r;
		while (q && q->pnetmark == 1)
			q = q->next;
		if (!q)
			continue;
		const std::string F = q->fn;
		for (assign* x = q; x; x = x->next)
			if (x->pnetmark == 0 && x->fn == F)
				copy_to_part(x);
		test_a(p_start, "pnet");
		k = k + 1;
		build(k);
		empty_part();
	}
}

void set_tags_m()
{
	tagt = "m\n";
	tagp = "m\n";
}

void build_lc(int k)
{
	create_lc_net(p_start, k);
}

void build_dc(int k)
{
	pipefirst = 1;
	create_dc_net(p_start, k);
}

// After stage k: the lhsp list holds stage k's targets for stage k + 1.
void build_dt(int k)
{
	create_data_net(p_start, 1, k);
	lhsp_start = nullptr;
	lhsp_last = nullptr;
	checkaddlhsp(p_start);
}

} // namespace

int checkpipefn(const namelist* names, const assign* r)
{
	if (r->fn.empty())
		return 0;
	for (const namelist* n = names; n; n = n->next)
		if (cmp_str(n->name, r->fn, '\n') == 0)
			return 1;
	return 0;
}

int checkpipeinfork(const assign* list)
{
	forkno = 0;
	for (const assign* r = list; r; r = r->next) {
		if (r->fork > 0 && r->fork > forkno && checkpipefn(pn_start, r))
			return 1;
		forkno = r->fork;
	}
	return 0;
}

void copy_assign(assign* dst, const assign* src)
{
	assign* next = dst->next;
	*dst = *src;
	dst->next = next;
}

void create_lc_netp(assign* list)
{
	clear_marks(list);
	copy_part0(list, false, 0);
	test_a(p_start, "pnet");
	create_lc_net(p_start, 0);
	empty_part();
	build_stages(list, build_lc);
	set_tags_m();
}

void create_dc_netp(assign* list)
{
	int fm = checkpipeinfork(list);
	clear_marks(list);
	copy_part0(list, true, fm);
	test_a(p_start, "pnet");
	create_dc_net(p_start, 0);
	empty_part();
	pipestart = 1;
	build_stages(list, build_dc);
	set_tags_m();
}

void create_data_netp(assign* list, int main)
{
	(void)main;
	clear_marks(list);
	copy_part0(list, false, 0);
	test_a(p_start, "pnet");
	create_data_net(p_start, 1, 0);
	empty_part();
	build_stages(list, build_dt);
}

void reorderpdcnet(passigns* first)
{
	std::vector<const passigns*> moved;
	auto was_moved = [&moved](const passigns* e) {
		for (const passigns* m : moved)
			if (m == e)
				return true;
		return false;
	};

	passigns* w = first;
	passigns* x = first;
	while (x) {
		passigns* y = nullptr;
		if (w != x && w->tagt[0] == 'm' && x->tagt[0] == 'p' && x->io == 'o'
		    && !was_moved(x)) {
			for (passigns* c = x->next; c; c = c->next) {
				if (c->io == x->io && c->place[0] == x->place[0] && c->trans == x->trans) {
					y = c;
					break;
				}
			}
		}
		if (y) {
			w->next = x->next;
			x->next = y->next;
			y->next = x;
			if (dc_last == y)
				dc_last = x;
			moved.push_back(x);
			x = w->next;
		} else {
			w = x;
			x = x->next;
		}
	}
}
