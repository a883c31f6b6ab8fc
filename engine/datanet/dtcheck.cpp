#include "dtcheck.h"

#include "common/tstring.h"
#include "dtelem.h"
#include "engine/core/globals.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace {


// FNV-1a over a text, a character at a time: the texts are short, and the
// hash of each first part of a text comes on the way to the whole.
constexpr std::uint64_t FNV_BASIS = 14695981039346656037u;
std::uint64_t fnv_step(std::uint64_t h, char c)
{
	return (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
}

std::uint64_t fnv(std::string_view s)
{
	std::uint64_t h = FNV_BASIS;
	for (char c : s)
		h = fnv_step(h, c);
	return h;
}


// A mux list's records, kept for every use of the same fn and unit.
struct mux_chain {
	addlist* head = nullptr;
	addlist* tail = nullptr;
};

struct unit_mux_lists {
	int unit;
	std::array<mux_chain, 2> lists;
};

// The units a function text runs on: how many distinct ones (counted up
// to 2) and the first.
struct unit_use {
	int distinct = 0;
	int first = 0;
};

// The answers of the walks over a_start, made once per key on first use.
struct dt_indexes {
	const assign* list = nullptr; // a_start when the scope began
	// assign_mux_lists: per fn (cut at a space), and per unit in the order
	// met, the first two entries of each mux list.
	text_map<std::vector<unit_mux_lists>> mux;
	// unit_users: per fn (cut at a space), each unit asked and its answer.
	text_map<std::vector<std::pair<int, int>>> users;
	// checkfna_list: per fn (cut at its newline), the units used.
	text_map<unit_use> units_newline;
	// checkreglist: the texts (cut at the newline) of the register list's
	// entries seen so far by their hashes, and their lengths; the list is
	// only appended to.
	const addlist* reg_head = nullptr;
	const addlist* reg_seen = nullptr;
	std::unordered_multimap<std::uint64_t, std::string> reg_texts;
	std::vector<size_t> reg_lengths; // in increasing order
	std::vector<std::uint64_t> prefix_hashes;
	// checkio: what follows the last ']' of each port line seen so far.
	const dlist* io_head = nullptr;
	const dlist* io_seen = nullptr;
	std::vector<std::string_view> io_tails;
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
// begins the operand already, or the list has limit entries.
void mux_add(std::string_view operand, addlist** head, addlist** tail, int limit = INT_MAX)
{
	int pos = 0;
	for (const addlist* e = *head; e; e = e->next) {
		pos++;
		if (cmp_str(e->name, operand, '\n') == 0)
			return;
	}
	if (pos >= limit)
		return;
	addliststore(operand, head, tail);
	(*tail)->ival1 = pos + 1;
}

// Points head and tail at a kept list.  One that has been appended to since
// it was handed out is copied anew, its own entries only.
void hand_out(mux_chain& c, addlist** head, addlist** tail)
{
	if (c.tail && c.tail->next) {
		mux_chain fresh;
		for (const addlist* e = c.head;; e = e->next) {
			addliststore(e->name, &fresh.head, &fresh.tail);
			fresh.tail->ival1 = e->ival1;
			if (e == c.tail)
				break;
		}
		c = fresh;
	}
	*head = c.head;
	*tail = c.tail;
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

int unit_users(const std::string& fn, int u)
{
	dt_indexes* x = index_for(a_start);
	if (!x)
		return checkfu_assignlist(fn, u);
	std::string_view key = text_view(fn, ' ');
	auto it = x->users.find(key);
	if (it == x->users.end())
		it = x->users.try_emplace(std::string(key)).first;
	for (const auto& [unit, n] : it->second)
		if (unit == u)
			return n;
	int n = checkfu_assignlist(fn, u);
	it->second.emplace_back(u, n);
	return n;
}

int checkfna_list(std::string_view fn, int u)
{
	if (dt_indexes* x = index_for(a_start)) {
		std::string_view key = text_view(fn, '\n');
		auto it = x->units_newline.find(key);
		if (it == x->units_newline.end()) {
			unit_use use;
			for (const assign* r = a_start; r && use.distinct < 2; r = r->next) {
				if (cmp_str(key, r->fn, '\n') != 0)
					continue;
				if (use.distinct == 0) {
					use.distinct = 1;
					use.first = r->fu;
				} else if (r->fu != use.first) {
					use.distinct = 2;
				}
			}
			it = x->units_newline.emplace(std::string(key), use).first;
		}
		const unit_use& use = it->second;
		return use.distinct == 0 || (use.distinct == 1 && use.first == u) ? 1 : 2;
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
		std::string_view text = text_view(fn, ' ');
		auto at = active->mux.find(text);
		if (at == active->mux.end())
			at = active->mux.try_emplace(std::string(text)).first;
		std::vector<unit_mux_lists>& units = at->second;
		auto it = std::find_if(units.begin(), units.end(),
		                       [u](const unit_mux_lists& m) { return m.unit == u; });
		if (it == units.end()) {
			std::array<mux_chain, 2> c{};
			auto full = [](const mux_chain& m) { return m.tail && m.tail->ival1 == 2; };
			for (const assign* r = list; r && !(full(c[0]) && full(c[1])); r = r->next) {
				if (cmp_str(text, r->fn, ' ') != 0 || r->fu != u)
					continue;
				mux_add(r->rhs1, &c[0].head, &c[0].tail, 2);
				mux_add(r->rhs2, &c[1].head, &c[1].tail, 2);
			}
			units.push_back({u, c});
			it = units.end() - 1;
		}
		hand_out(it->lists[0], &mux1_start, &mux1_last);
		hand_out(it->lists[1], &mux2_start, &mux2_last);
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

int checkreglist(std::string_view name)
{
	if (active) {
		dt_indexes* x = active;
		if (x->reg_head != reg_start || !reg_start) {
			x->reg_head = reg_start;
			x->reg_seen = nullptr;
			x->reg_texts.clear();
			x->reg_lengths.clear();
		}
		for (const addlist* e = x->reg_seen ? x->reg_seen->next : reg_start; e; e = e->next) {
			std::string_view t = text_view(e->name, '\n');
			x->reg_texts.emplace(fnv(t), t);
			auto at = std::lower_bound(x->reg_lengths.begin(), x->reg_lengths.end(), t.size());
			if (at == x->reg_lengths.end() || *at != t.size())
				x->reg_lengths.insert(at, t.size());
			x->reg_seen = e;
		}
		// An entry matches when its text is the name's first characters:
		// only the lengths that entries have are looked up, longest first
		// (the name's own register is the likeliest), each with the hash
		// of that many characters, all made in one pass.
		std::string_view s = whole(name);
		auto end = std::upper_bound(x->reg_lengths.begin(), x->reg_lengths.end(), s.size());
		if (end == x->reg_lengths.begin())
			return 0;
		std::vector<std::uint64_t>& h = x->prefix_hashes;
		h.resize(*(end - 1) + 1);
		h[0] = FNV_BASIS;
		for (size_t i = 1; i < h.size(); i++)
			h[i] = fnv_step(h[i - 1], s[i - 1]);
		for (auto n = end; n-- != x->reg_lengths.begin();) {
			auto [at, last] = x->reg_texts.equal_range(h[*n]);
			for (; at != last; ++at)
				if (at->second == s.substr(0, *n))
					return 1;
		}
		return 0;
	}
	for (const addlist* e = reg_start; e; e = e->next)
		if (cmp_str(e->name, name, '\n') == 0)
			return 1;
	return 0;
}

int checkio(std::string_view name, const dlist* lines)
{
	std::string_view w = whole(name);
	if (active) {
		// The tails of the lines, kept as the list grows.
		dt_indexes* x = active;
		if (x->io_head != lines || !lines) {
			x->io_head = lines;
			x->io_seen = nullptr;
			x->io_tails.clear();
		}
		for (const dlist* l = x->io_seen ? x->io_seen->next : lines; l; l = l->next) {
			std::string_view line = l->line;
			size_t br = line.rfind(']');
			if (br != std::string_view::npos)
				x->io_tails.push_back(line.substr(br + 1));
			x->io_seen = l;
		}
		for (std::string_view tail : x->io_tails)
			if (tail.find(w) != std::string_view::npos)
				return 1;
		return 0;
	}
	for (const dlist* l = lines; l; l = l->next) {
		size_t br = l->line.rfind(']');
		if (br == std::string::npos)
			continue;
		if (l->line.find(w, br + 1) != std::string::npos)
			return 1;
	}
	return 0;
}
