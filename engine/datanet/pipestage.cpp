/*
 * Numbers the pipelined functions as their calls are met, then moves the elements built for them
 * to their stages' tags. The numbering lives in the caller's fns vector, so one vector has to
 * serve the whole walk. Retagging needs the data, local and global control lists complete, since
 * one use of a name elsewhere decides whether it stays with the module.
 */
#include "pipestage.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/netelem.h"
#include "engine/dcnet/dcutil.h"

#include <unordered_map>

namespace {

// An element's name in the main module's files.
std::string name_key(std::string_view tag, int taskno, std::string_view name)
{
	std::string key;
	append_element_name(key, name, tag, taskno, 0);
	return key;
}

// The stage every element naming a key belongs to; -1 once two differ.
void note(std::unordered_map<std::string, int>& stages, const std::string& key, int k)
{
	// try_emplace keeps an existing entry, so stages 1, 1, 2 for one key leave 1, 1, -1; no caller
	// passes -1, so a conflict is final.
	auto [it, added] = stages.try_emplace(key, k);
	if (!added && it->second != k)
		it->second = -1;
}

bool main_tag(std::string_view tag)
{
	return !tag.empty() && tag[0] == 'm';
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

int pipe_stage_of(const assign* r, std::vector<std::string>& fns)
{
	if (!checkpipefn(pn_start, r))
		return 0;
	// With fns holding f and g, a call of g gives 2; a new h is appended and gives 3.
	for (size_t i = 0; i < fns.size(); i++)
		if (fns[i] == r->fn)
			return static_cast<int>(i) + 1;
	fns.push_back(r->fn);
	return static_cast<int>(fns.size());
}

void name_pipeline_stages(const std::vector<std::pair<passigns*, int>>& staged)
{
	std::unordered_map<const passigns*, int> stage_of;
	for (const auto& [e, k] : staged)
		stage_of[e] = k;

	std::unordered_map<std::string, int> trans_stage;
	std::unordered_map<std::string, int> place_stage;
	for (const passigns* e = pa_start; e; e = e->next) {
		auto s = stage_of.find(e);
		// Elements not in staged count as stage 0, so sharing a name with them yields -1 or 0, and
		// both fail the tests for a positive stage below.
		int k = s == stage_of.end() ? 0 : s->second;
		note(trans_stage, name_key(e->tagt(), e->taskno, e->trans), k);
		note(place_stage, name_key(e->tagp(), e->taskno, e->place), k);
	}
	for (passigns* list : {lc_start, dc_start})
		for (const passigns* e = list; e; e = e->next) {
			note(trans_stage, name_key(e->tagt(), e->taskno, e->trans), 0);
			note(place_stage, name_key(e->tagp(), e->taskno, e->place), 0);
		}

	// (Keys are looked up before any tag changes.)
	std::vector<std::pair<passigns*, int>> trans_to, place_to;
	for (passigns* e = pa_start; e; e = e->next) {
		int kt = trans_stage[name_key(e->tagt(), e->taskno, e->trans)];
		int kp = place_stage[name_key(e->tagp(), e->taskno, e->place)];
		if (kt > 0 && main_tag(e->tagt()))
			trans_to.push_back({e, kt});
		if (kp > 0 && main_tag(e->tagp()))
			place_to.push_back({e, kp});
	}
	for (auto& [e, k] : trans_to)
		e->set_tagt(stage_tag(k) + "\n");
	for (auto& [e, k] : place_to)
		e->set_tagp(stage_tag(k) + "\n");
}
