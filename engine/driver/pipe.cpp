#include "pipe.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/datanet/dtnetgen.h"
#include "engine/dcnet/dcnetgen.h"
#include "engine/lcnet/lcnetgen.h"

#include <vector>

namespace {

void set_tags_m()
{
	tagt = "m\n";
	tagp = "m\n";
}

} // namespace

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
	create_lc_net(list, 0);
	set_tags_m();
}

void create_dc_netp(assign* list)
{
	create_dc_net(list, 0);
	set_tags_m();
}

void create_data_netp(assign* list, int main)
{
	(void)main;
	create_data_net(list, 1, 0);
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
