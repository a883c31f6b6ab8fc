#include "dcutil.h"

#include "engine/driver/globals.h"
#include "engine/lcnet/listcheck.h"

#include <array>
#include <cstdio>
#include <set>

namespace {

struct dc_indexes {
	std::array<std::map<const assign*, int>, 2> answers;
	// searchinpnorm: per list, the cncts of its records that are no
	// comparison.
	std::map<const assign*, std::set<int>> plain_cncts;
};

dc_indexes* active = nullptr;

} // namespace

dc_index_scope::dc_index_scope()
{
	delete active;
	active = new dc_indexes;
}

dc_index_scope::~dc_index_scope()
{
	delete active;
	active = nullptr;
}

std::map<const assign*, int>* dc_kept_answers(int question)
{
	return active ? &active->answers[static_cast<size_t>(question)] : nullptr;
}

int checkmodulelength(const assign* list)
{
	std::map<const assign*, int>* kept = dc_kept_answers(0);
	if (kept) {
		auto k = kept->find(list);
		if (k != kept->end())
			return k->second;
	}
	int largest = 0;
	int smallest = 1000;
	for (const assign* r = list; r; r = r->next) {
		if (r->cnct > largest)
			largest = r->cnct;
		if (r->cnct < smallest)
			smallest = r->cnct;
	}
	int result = largest - smallest + 1 == 2 ? 2 : 0;
	if (kept)
		kept->emplace(list, result);
	return result;
}

int checkmoduleend(const assign* list, int c)
{
	return findend_cnct(list) == c ? c : 0;
}

int searchinpnorm(const assign* list, const assign* r)
{
	if (active) {
		auto [it, added] = active->plain_cncts.try_emplace(list);
		if (added)
			for (const assign* q = list; q; q = q->next)
				if (!is_cmp(q))
					it->second.insert(q->cnct);
		return it->second.count(r->cnct - 1) ? 1 : 0;
	}
	for (const assign* q = list; q; q = q->next)
		if (q->cnct == r->cnct - 1 && !is_cmp(q))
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

passigns* dc_element(const std::string& trans, const std::string& place,
                     char io, int step, const std::string& cfun)
{
	passign_store(&dc_start, &dc_last);
	passigns* e = dc_last;
	e->trans = trans;
	e->place = place;
	e->io = io;
	e->dc = 'c';
	e->tagt = tagt;
	e->tagp = tagp;
	e->step = step;
	e->cfun = cfun;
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

std::string dinput_prefix(int M)
{
	if (M == 1)
		return "ca";
	if (M == 2 || M == 3)
		return "cb";
	return "d";
}

std::string cmp_digit()
{
	std::printf("CMPCNTR=%i\n", cmpcntr);
	return num_d(cmpcntr);
}

std::string stage_tag(int k)
{
	return "p" + num_d(k);
}
