/*
 * Supplies the cell builders of the global control net with name parts, list predicates, element
 * storage and upkeep of the join list. Names come either as fresh strings or appended to a
 * caller's name_buffer, and the finished name goes to dc_element, which appends to
 * dc_start/dc_last. The predicates depend on the scheduled order of the records. While a scope
 * object lives, searches answer from tables kept per list head; otherwise they walk the list.
 */
#include "dcutil.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/core/netelem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct dc_indexes {
	std::map<const assign*, int> totalpathend;
	// searchinpnorm: per list, the cncts of its records that are no
	// comparison, sorted, each once.
	std::map<const assign*, std::vector<int>> plain_cncts;
};

dc_indexes* active = nullptr;

} // namespace

dc_index_scope::dc_index_scope()
{
	// Only one set of tables exists: a new scope drops the one in force, and once any scope ends,
	// searches walk the lists again.
	delete active;
	active = new dc_indexes;
}

dc_index_scope::~dc_index_scope()
{
	delete active;
	active = nullptr;
}

std::map<const assign*, int>* dc_kept_totalpathend()
{
	return active ? &active->totalpathend : nullptr;
}

int searchinpnorm(const assign* list, const assign* r)
{
	return searchinpnorm_at(list, r->cnct);
}

int searchinpnorm_at(const assign* list, int c)
{
	if (active) {
		// The first question about a list head fills its table. An empty result also counts as
		// filled, so a list of comparisons alone is not walked again.
		auto [it, added] = active->plain_cncts.try_emplace(list);
		std::vector<int>& cncts = it->second;
		if (added) {
			for (const assign* q = list; q; q = q->next)
				if (!is_cmp(q))
					cncts.push_back(q->cnct);
			std::sort(cncts.begin(), cncts.end());
			cncts.erase(std::unique(cncts.begin(), cncts.end()), cncts.end());
		}
		return std::binary_search(cncts.begin(), cncts.end(), c - 1) ? 1 : 0;
	}
	for (const assign* q = list; q; q = q->next)
		if (q->cnct == c - 1 && !is_cmp(q))
			return 1;
	return 0;
}

std::string path_part(int p)
{
	if (p == 0)
		return std::string();
	return "_" + num_d(p);
}

std::string level_part(int level)
{
	return "_" + num_d(level - 1);
}

passigns* dc_element(std::string_view trans, std::string_view place,
                     char io, int step, std::string_view cfun)
{
	passigns* e = net_element(&dc_start, &dc_last, trans, place, io, 'c', cfun);
	e->step = step;
	return e;
}

std::string cell_trans(int N, int p, int f)
{
	std::string t = "dc" + num_n(N) + path_part(p);
	if (f != 0 && sameforknoprev == 1)
		t += path_part(f);
	return t;
}

std::string fork_in(int f)
{
	return (f != 0 && sameforknoprev == 1) ? path_part(f) : "";
}

std::string_view dinput_prefix(int M)
{
	if (M == 1)
		return "ca";
	if (M == 2 || M == 3)
		return "cb";
	return "d";
}

std::string cmp_digit()
{
	// Every call prints the line, so a digit needed twice should be kept rather than asked for
	// again.
	put_numbers("", {{"CMPCNTR", cmpcntr}});
	return num_d(cmpcntr);
}

name_buffer& set_cell_trans(name_buffer& s, int N, int p, int f)
{
	s.clear().add("dc").decimal(N).part(p);
	return add_fork_in(s, f);
}

name_buffer& add_fork_in(name_buffer& s, int f)
{
	return sameforknoprev == 1 ? s.part(f) : s;
}

name_buffer& add_cmp_digit(name_buffer& s)
{
	put_numbers("", {{"CMPCNTR", cmpcntr}});
	return s.decimal(cmpcntr);
}

std::string stage_tag(int k)
{
	return "p" + num_d(k);
}

int checkforkend(const assign* r)
{
	if (r->fork <= 0)
		return 0;
	// The records of r's step in r's branch; the branch ends with them when
	// no record follows or the next one belongs to another branch (a later
	// branch of the fork, or the statements after the join).
	const assign* q = r;
	while (q->next && q->next->cnct == r->cnct && q->next->path == r->path &&
	       q->next->fork == r->fork)
		q = q->next;
	// If the branch has another step, the walk stops before a record with the same fork number and
	// the answer is 0.
	return !q->next || q->next->fork != r->fork ? 1 : 0;
}

void checkaddjn_list(std::string_view name, int n)
{
	for (addlist* e = jn_start; e; e = e->next)
		if (cmp_str(name, e->name, 32) == 0)
			return;
	addliststore(name, &jn_start, &jn_last);
	jn_last->ival1 = n;
	reorderjn(jn_start);
}

bool takejn_list(std::string_view name)
{
	addlist* before = nullptr;
	for (addlist* e = jn_start; e; before = e, e = e->next) {
		if (e->name != name)
			continue;
		if (before)
			before->next = e->next;
		else
			jn_start = e->next;
		// Without this, jn_last would still point at the entry taken off; it becomes null when
		// that was the only one.
		if (jn_last == e)
			jn_last = before;
		return true;
	}
	return false;
}

void reorderjn(addlist* head)
{
	if (!head)
		return;
	// v stays fixed during the pass, so the head ends with the last larger entry, not the largest:
	// 3, 5, 4 becomes 4, 3, 5.
	int v = head->ival1;
	for (addlist* e = head; e; e = e->next) {
		if (e->ival1 > v) {
			std::swap(e->name, head->name);
			std::swap(e->ival1, head->ival1);
		}
	}
}
