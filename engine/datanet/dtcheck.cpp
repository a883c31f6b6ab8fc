#include "dtcheck.h"

#include "common/tstring.h"
#include "engine/core/globals.h"

#include <array>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {


// The answers of the walks over a_start, made once per key on first use.
struct dt_indexes {
	const assign* list = nullptr; // a_start when the scope began
	// assign_mux_lists: per fn (cut at a space) and unit, the first two
	// entries of each mux list.
	std::map<std::pair<std::string, int>, std::array<std::vector<std::string>, 2>> mux;
	// checkfna_list: per fn (cut at its newline), the units used.
	std::map<std::string, std::set<int>> units_newline;
	// checkreglist: the texts (cut at the newline) of the register list's
	// entries seen so far; the list is only appended to.
	const addlist* reg_head = nullptr;
	const addlist* reg_seen = nullptr;
	std::unordered_set<std::string> reg_texts;
};

dt_indexes* active = nullptr;

// The index in force for a walk over list, or none.
dt_indexes* index_for(const assign* list)
{
	return active && active->list == list ? active : nullptr;
}

// The text of s up to its first NUL: what the second operand of cmp_str
// can match.
std::string_view whole(std::string_view s)
{
	return s.substr(0, s.find('\0'));
}

// Adds an operand to a mux list unless an entry's text (cut at its newline)
// begins the operand already.
void mux_add(const std::string& operand, addlist** head, addlist** tail)
{
	int pos = 0;
	for (const addlist* e = *head; e; e = e->next) {
		pos++;
		if (cmp_str(e->name, operand, '\n') == 0)
			return;
	}
	addliststore(operand, head, tail);
	(*tail)->ival1 = pos + 1;
}

// The same on a list kept to its first two entries.
void mux_add_first_two(const std::string& operand, std::vector<std::string>& entries)
{
	if (entries.size() >= 2)
		return;
	for (const std::string& e : entries)
		if (cmp_str(e, operand, '\n') == 0)
			return;
	entries.push_back(operand);
}

} // namespace

dt_index_scope::dt_index_scope()
{
	delete active;
	active = new dt_indexes;
	active->list = a_start;
}

dt_index_scope::~dt_index_scope()
{
	delete active;
	active = nullptr;
}

int checkfna_list(const std::string& fn, int u)
{
	if (dt_indexes* x = index_for(a_start)) {
		std::string key = text_of(fn, '\n');
		auto [it, added] = x->units_newline.try_emplace(key);
		if (added)
			for (const assign* r = a_start; r; r = r->next)
				if (cmp_str(key, r->fn, '\n') == 0)
					it->second.insert(r->fu);
		const std::set<int>& units = it->second;
		return units.empty() || (units.size() == 1 && *units.begin() == u) ? 1 : 2;
	}
	for (const assign* r = a_start; r; r = r->next)
		if (cmp_str(fn, r->fn, '\n') == 0 && r->fu != u)
			return 2;
	return 1;
}

int checkfnlist(const std::string& fn, int u)
{
	for (addlist* e = fn_start; e; e = e->next) {
		if (cmp_str(e->name, fn, '\n') == 0 && e->ival2 == u) {
			e->ival1++;
			return e->ival1;
		}
	}
	return 0;
}

void assign_mux_lists(const std::string& fn, const assign* list, int u)
{
	if (active && active->list == list && !mux1_start && !mux2_start) {
		std::string key = text_of(fn, ' ');
		auto [it, added] = active->mux.try_emplace({key, u});
		if (added) {
			for (const assign* r = list; r; r = r->next) {
				if (cmp_str(key, r->fn, ' ') != 0 || r->fu != u)
					continue;
				mux_add_first_two(r->rhs1, it->second[0]);
				mux_add_first_two(r->rhs2, it->second[1]);
			}
		}
		for (const std::string& e : it->second[0])
			mux_add(e, &mux1_start, &mux1_last);
		for (const std::string& e : it->second[1])
			mux_add(e, &mux2_start, &mux2_last);
		return;
	}
	for (const assign* r = list; r; r = r->next) {
		if (cmp_str(fn, r->fn, ' ') != 0 || r->fu != u)
			continue;
		mux_add(r->rhs1, &mux1_start, &mux1_last);
		mux_add(r->rhs2, &mux2_start, &mux2_last);
	}
}

int muxlistlength(const addlist* list)
{
	return list && list->next ? 1 : 0;
}

int checkreglist(const std::string& name)
{
	if (active) {
		dt_indexes* x = active;
		if (x->reg_head != reg_start || !reg_start) {
			x->reg_head = reg_start;
			x->reg_seen = nullptr;
			x->reg_texts.clear();
		}
		for (const addlist* e = x->reg_seen ? x->reg_seen->next : reg_start; e; e = e->next) {
			x->reg_texts.insert(text_of(e->name, '\n'));
			x->reg_seen = e;
		}
		// An entry matches when its text is the name's first characters.
		std::string_view s = whole(name);
		for (size_t n = 0; n <= s.size(); n++)
			if (x->reg_texts.count(std::string(s.substr(0, n))))
				return 1;
		return 0;
	}
	for (const addlist* e = reg_start; e; e = e->next)
		if (cmp_str(e->name, name, '\n') == 0)
			return 1;
	return 0;
}

int checkio(const std::string& name, const dlist* lines)
{
	std::string whole = name.substr(0, name.find('\0'));
	for (const dlist* l = lines; l; l = l->next) {
		size_t br = l->line.rfind(']');
		if (br == std::string::npos)
			continue;
		if (l->line.find(whole, br + 1) != std::string::npos)
			return 1;
	}
	return 0;
}
