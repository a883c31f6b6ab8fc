#include "dtnetgen.h"

#include "common/tstring.h"
#include "dtass.h"
#include "dtcheck.h"
#include "dtelem.h"
#include "dtmuxass.h"
#include "dtunit.h"
#include "pipestage.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/reader/reader.h"

void create_data_net(assign* list, int main)
{
	// 1. No task has its outputs built yet in this net.
	for (addlist* t = tsk_start; t; t = t->next)
		t->ival1 = 0;

	// The searches over a_start answer from indexes while the net is built.
	dt_index_scope indexes;
	list_index_scope list_indexes(list);
	// The element texts of each label are looked up once.
	dt_elem_scope elements;

	// 2. Counters and the end connection.  Each task and the main module
	//    have units of their own (their nets are apart): the unit use list
	//    starts empty for each of them.
	fn_start = fn_last = nullptr;
	cmpcntr = 0;
	plccntr = 0;
	int end = findend_cnct(list);
	noend = findnoend_cnct(list);

	// 3.
	int k = 1;
	int s = 1;
	int prevpath = list ? list->path : 0;
	int prevfork = list ? list->fork : 0;

	// With -P the main module is built whole; the elements of the calls of
	// -P functions are noted with their stage and named afterwards.
	bool stages = PIPEON == 2 && main == 1 && Ptask == 0;
	std::vector<std::string> stage_fns;
	std::vector<std::pair<passigns*, int>> staged;

	// 4. Every record in list order.
	for (assign* r = list; r; r = r->next) {
		int sk = stages ? pipe_stage_of(r, stage_fns) : 0;
		passigns* before = pa_last;
		// The slot letters start again at each step group (the same cnct,
		// path and fork).
		if (r->cnct != k) {
			k = r->cnct;
			s = 1;
		} else if (r->path != prevpath || r->fork != prevfork) {
			s = 1;
		}
		prevpath = r->path;
		prevfork = r->fork;

		if (is_cmp(r)) {
			s = pcmp_assign(r, lookaheadcmp(a_start, k, r->fork), s);
		} else if (r->fn.empty()) {
			s = pnorm_assign(r, s);
		} else {
			int n = findnotskoutputs(r->fn);
			if (unit_users(r->fn, r->fu) <= 1) {
				s = pfun_assign(r, s, main, 0, n >= 2 ? 1 : 0, end);
			} else {
				assign_mux_lists(r->fn, a_start, r->fu);
				s = pfun_shassign(r, s);
				freemux1list();
				freemux2list();
			}
			int t = findnmtsklist(r->fn);
			if (t >= 1 && n >= 2)
				tskoutputs(r, s, main, n, t, end);
		}
		if (sk > 0)
			for (passigns* e = before ? before->next : pa_start; e; e = e->next)
				staged.push_back({e, sk});
	}
	if (!staged.empty())
		name_pipeline_stages(staged);

	// 5.
	freereglist();
	freelhslist();
}
