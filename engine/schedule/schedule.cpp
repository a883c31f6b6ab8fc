#include "schedule.h"

#include "listsched.h"
#include "order.h"

#include "common/address_map.h"
#include "common/name_ids.h"
#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Indexes of one schedule1 run over its list, whose order does not change
// while it runs.  The walks below answer from them what they would find,
// the same record, in the same order.
struct sched_index {
	const assign* list = nullptr;
	std::vector<const assign*> order;                  // the list's records
	address_map position;                              // index in order
	// checkdependencies: the targets (up to their NUL) numbered, and the
	// positions of the records with each target in list order: those of
	// target t are at[from[t]] up to at[from[t + 1]].  Then the records
	// that have a second output.
	name_ids targets;
	std::vector<int> target_from, target_at;
	std::vector<char> lhs_length; // 1 at n when a target has n characters
	// The lengths, rising, of the targets that do not end in a newline: a
	// name whose n-th character is no newline can only begin with such a
	// target.
	std::vector<size_t> open_lengths;
	std::vector<int> with_lhs2;
	// getcnctprelevel: the last comparison whose successor has level L.
	std::unordered_map<int, const assign*> last_cmp_before_level;
	// chkbackschd: the latest record done so far with each unit and path.
	std::map<std::pair<int, int>, const assign*> last_by_unit;
};

sched_index* active = nullptr;

// The text of s up to its first NUL: what cmp_str with terminator 0 reads.
std::string_view whole(const std::string& s)
{
	return std::string_view(s).substr(0, s.find('\0'));
}

// Two names match when the whole first one stands at the start of the
// second (a newline in it included).
bool matches(const std::string& a, const std::string& b)
{
	return cmp_str(a, b, 0) == 0;
}

bool begins_with_letter(const std::string& s)
{
	if (s.empty())
		return false;
	char c = s[0];
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The operator of a record: the first character of fn, 0 when fn is empty.
char op_of(const assign* r)
{
	return r->fn.empty() ? '\0' : r->fn[0];
}

// The busy table of an operator and the number of units it may use; 0 for
// operators that have no table.
std::map<int, int>* table_of(char op, busy_tables& busy)
{
	switch (op) {
	case '+':
		return &busy.add;
	case '-':
		return &busy.sub;
	case '*':
		return &busy.mul;
	default:
		return nullptr;
	}
}

// checkdependencies over the records at positions lo to hi - 1 of the
// index: the last one whose target begins one of r's names sets the
// result, later second outputs may raise it.
int dependencies_indexed(const sched_index& x, int lo, int hi, const assign* r, int initial)
{
	auto passes = [r](const assign* e) {
		return e->fork == r->fork && !(r->path != 0 && e->path != r->path);
	};
	int best = -1;
	auto search = [&](const std::string& s) {
		if (x.lhs_length.empty())
			return;
		size_t cap = x.lhs_length.size() - 1; // the longest target
		// The latest record before hi, from lo on, whose target is the
		// first n characters of s (n up to s's NUL); best when it is later.
		// Any order of the lengths gives the same best.
		auto look = [&](size_t n) {
			int id = x.targets.find(std::string_view(s).substr(0, n));
			if (id < 0)
				return;
			auto first = x.target_at.begin() + x.target_from[static_cast<size_t>(id)];
			auto at = std::lower_bound(first, x.target_at.begin() + x.target_from[static_cast<size_t>(id) + 1], hi);
			while (at != first) {
				int p = *--at;
				if (p < lo || p <= best)
					break;
				if (passes(x.order[static_cast<size_t>(p)])) {
					best = p;
					break;
				}
			}
		};
		// The lengths a target may have: 0, one after a newline of s, or
		// that of a target without a newline at its end.
		if (x.lhs_length[0])
			look(0);
		for (size_t i = 0; i < s.size() && i < cap && s[i] != '\0'; i++)
			if (s[i] == '\n' && x.lhs_length[i + 1])
				look(i + 1);
		if (x.open_lengths.empty())
			return;
		std::string_view t = whole(s);
		size_t longest = std::min(t.size(), cap);
		for (size_t n : x.open_lengths) {
			if (n > longest)
				break;
			if (t[n - 1] != '\n')
				look(n);
		}
	};
	search(r->lhs);
	search(r->rhs1);
	search(r->rhs2);
	for (const parlist* p = r->par; p; p = p->next)
		search(p->name);
	// The index of an array word or bit ("m[i]") is read too.
	for (const std::string* n : {&r->lhs, &r->rhs1, &r->rhs2}) {
		if (n->find('[') == std::string::npos) // no index
			continue;
		std::string index = index_name(*n);
		if (!index.empty())
			search(index);
	}

	int dep = best >= 0 ? x.order[static_cast<size_t>(best)]->cnct : initial;
	int after = best >= 0 ? best + 1 : lo;
	for (auto at = std::lower_bound(x.with_lhs2.begin(), x.with_lhs2.end(), after);
	     at != x.with_lhs2.end() && *at < hi; ++at) {
		const assign* e = x.order[static_cast<size_t>(*at)];
		if (!passes(e))
			continue;
		if ((matches(e->lhs2, r->lhs) || matches(e->lhs2, r->rhs1) ||
		     matches(e->lhs2, r->rhs2)) &&
		    e->cnct > dep)
			dep = e->cnct;
	}
	return dep;
}

// Holds the index for the duration of one schedule1.
struct sched_scope {
	sched_index index;
	explicit sched_scope(assign* list)
	{
		index.list = list;
		std::vector<int> target_of;
		for (const assign* e = list; e; e = e->next) {
			int p = static_cast<int>(index.order.size());
			index.order.push_back(e);
			index.position.emplace(e, p);
			std::string_view target = whole(e->lhs);
			target_of.push_back(index.targets.add(target));
			if (index.lhs_length.size() <= target.size())
				index.lhs_length.resize(target.size() + 1, 0);
			index.lhs_length[target.size()] = 1;
			if (!target.empty() && target.back() != '\n')
				index.open_lengths.push_back(target.size());
			if (begins_with_letter(e->lhs2))
				index.with_lhs2.push_back(p);
			if (is_cmp(e) && e->next)
				index.last_cmp_before_level[e->next->level] = e;
		}
		std::sort(index.open_lengths.begin(), index.open_lengths.end());
		index.open_lengths.erase(std::unique(index.open_lengths.begin(), index.open_lengths.end()),
					 index.open_lengths.end());
		// The positions by target, counted first.
		index.target_from.assign(index.targets.size() + 1, 0);
		for (int t : target_of)
			index.target_from[static_cast<size_t>(t) + 1]++;
		for (size_t t = 0; t < index.targets.size(); t++)
			index.target_from[t + 1] += index.target_from[t];
		index.target_at.resize(target_of.size());
		std::vector<int> fill(index.target_from.begin(), index.target_from.end() - 1);
		for (size_t p = 0; p < target_of.size(); p++)
			index.target_at[static_cast<size_t>(fill[static_cast<size_t>(target_of[p])]++)] = static_cast<int>(p);
		active = &index;
	}
	~sched_scope() { active = nullptr; }
	sched_scope(const sched_scope&) = delete;
	sched_scope& operator=(const sched_scope&) = delete;
};
// Two records in two branches of one if or case: both have a branch
// number, the numbers differ and the records are at one if level.
bool other_branch(const assign* a, const assign* b)
{
	return a->path != 0 && b->path != 0 && a->path != b->path && a->level == b->level;
}

// The keys of busy_tables: operator, unit and cnct; cnct and the name of a
// function or task.
std::string_view unit_key(std::string& key, char op, int fu, int cnct)
{
	key.assign(1, op);
	key.append(reinterpret_cast<const char*>(&fu), sizeof fu);
	key.append(reinterpret_cast<const char*>(&cnct), sizeof cnct);
	return key;
}

std::string_view call_key(std::string& key, const std::string& fn, int cnct)
{
	key.assign(reinterpret_cast<const char*>(&cnct), sizeof cnct);
	key.append(fn);
	return key;
}

// Adds r to the chain of key.
void add_to_chain(busy_tables& busy, name_ids& keys, std::vector<int>& heads, std::string_view key,
		  const assign* r)
{
	size_t k = static_cast<size_t>(keys.add(key));
	if (k >= heads.size())
		heads.resize(k + 1, -1);
	busy.links.push_back({r, heads[k]});
	heads[k] = static_cast<int>(busy.links.size()) - 1;
}

// A record in the chain of key that is not in another branch than r.
bool clash_in_chain(const busy_tables& busy, const name_ids& keys, const std::vector<int>& heads,
		    std::string_view key, const assign* r)
{
	int k = keys.find(key);
	if (k < 0)
		return false;
	for (int l = heads[static_cast<size_t>(k)]; l >= 0; l = busy.links[static_cast<size_t>(l)].next)
		if (!other_branch(busy.links[static_cast<size_t>(l)].r, r))
			return true;
	return false;
}

// An earlier record of the list on r's unit (same operator, same fu) with
// r's cnct that is not in another branch than r.  busy holds every record
// schedule1 has numbered, by operator, unit and cnct.
bool unit_clash(busy_tables& busy, const assign* r)
{
	return clash_in_chain(busy, busy.served_keys, busy.served,
			      unit_key(busy.key, op_of(r), r->fu, r->cnct), r);
}

} // namespace

// ---- connection numbering -------------------------------------------------

int step_sum(long long a, long long b, long long c)
{
	long long v = a + b + c;
	if (v > STEP_LIMIT || v < -STEP_LIMIT) {
		step_overflow = 1;
		return v > 0 ? STEP_LIMIT : -STEP_LIMIT;
	}
	return static_cast<int>(v);
}

bool checkforkpend(const assign* r)
{
	return r->fork > 0 && r->next && r->next->fork < r->fork;
}

bool checkforkjoinend(const assign* r)
{
	return r->fork < forkno;
}

int checkdependencies(const assign* from, const assign* r, int initial)
{
	if (active) {
		const int* f = active->position.find(from);
		const int* t = active->position.find(r);
		if (f && t && *f <= *t)
			return dependencies_indexed(*active, *f, *t, r, initial);
	}
	int dep = initial;
	for (const assign* e = from; e && e != r; e = e->next) {
		if (e->fork != r->fork)
			continue;
		if (r->path != 0 && e->path != r->path)
			continue;
		bool on_par = false;
		for (const parlist* p = r->par; p; p = p->next)
			if (matches(e->lhs, p->name))
				on_par = true;
		// The index of an array word or bit ("m[i]") is read too.
		bool on_index = false;
		for (const std::string* n : {&r->lhs, &r->rhs1, &r->rhs2}) {
			std::string index = index_name(*n);
			if (!index.empty() && matches(e->lhs, index))
				on_index = true;
		}
		if (matches(e->lhs, r->lhs) || matches(e->lhs, r->rhs1) ||
		    matches(e->lhs, r->rhs2) || on_par || on_index)
			dep = e->cnct;
		if (begins_with_letter(e->lhs2) &&
		    (matches(e->lhs2, r->lhs) || matches(e->lhs2, r->rhs1) ||
		     matches(e->lhs2, r->rhs2)) &&
		    e->cnct > dep)
			dep = e->cnct;
	}
	return dep;
}

int checkdependencies_indexed(assign* list, const assign* from, const assign* r, int initial)
{
	sched_scope indexes(list);
	return checkdependencies(from, r, initial);
}

int getcnctprelevel(const assign* list, const assign* r)
{
	if (active && active->list == list) {
		auto c = active->last_cmp_before_level.find(r->level);
		return c == active->last_cmp_before_level.end() ? 0 : c->second->cnct;
	}
	const assign* cmp = nullptr;
	int level = 0;
	for (const assign* e = list; e; e = e->next) {
		if (is_cmp(e))
			cmp = e;
		if (cmp && cmp->next && cmp->next->level == r->level)
			level = cmp->cnct;
	}
	return level;
}

namespace {

// The order index of the list schedule1 numbers, for schnoloop.
const order_index* numbering = nullptr;

struct numbering_scope {
	explicit numbering_scope(const order_index& x) { numbering = &x; }
	~numbering_scope() { numbering = nullptr; }
	numbering_scope(const numbering_scope&) = delete;
	numbering_scope& operator=(const numbering_scope&) = delete;
};

} // namespace

int schnoloop(assign* list, assign* r, int loopflag, int running, int taskflag)
{
	int dep = checkdependencies(list, r, 0);
	if (loopflag) {
		running = step_sum(running, 1);
		r->cnct = running;
		put_numbers("scnolpl", {{"cnct", r->cnct}});
	} else if (r->path != 0) {
		// One after the comparison of the if or case whose branch r
		// stands in; earliest_cnct adds r's dependencies.  The latest
		// comparison (cmprel) or the level lookup may be another if's.
		int c = -1;
		const assign* cmp = nullptr;
		if (numbering && numbering->position(r) >= 0) {
			c = numbering->branch_cmp_of(static_cast<size_t>(numbering->position(r)));
			if (c >= 0)
				cmp = numbering->records()[static_cast<size_t>(c)];
		} else {
			std::vector<assign*> order = body_order(list);
			size_t at = 0;
			while (order[at] != r)
				at++;
			c = branch_cmp(order, at);
			if (c >= 0)
				cmp = order[static_cast<size_t>(c)];
		}
		if (cmp) {
			r->cnct = step_sum(forkcnct, cmp->cnct, 1);
		} else {
			r->cnct = step_sum(forkcnct, cmprel, 1);
			if (dep == 0)
				r->cnct = step_sum(forkcnct, getcnctprelevel(list, r), 1);
		}
		put_numbers("scnlcmp", {{"dep", dep}, {"cnct", r->cnct}, {"task", taskflag}});
	} else if (dep != 0) {
		r->cnct = step_sum(forkcnct, dep, 1);
		if (is_cmp(r)) {
			cmprel = r->cnct;
			glcnct = step_sum(r->cnct, 1);
		}
		put_numbers("scnolp3", {{"dep", dep}, {"cnct", r->cnct}});
	} else {
		if (gpath > 0)
			glcnct = 1;
		r->cnct = step_sum(forkcnct, glcnct);
		running = glcnct;
		if (is_cmp(r))
			cmprel = r->cnct;
		put_numbers("scnolp2", {{"glcnct", glcnct}, {"cnct", r->cnct}});
	}
	return running;
}

int schloop(assign* list, assign* r, int running)
{
	int dep;
	if (is_cmp(r)) {
		dep = checkdependencies(list, r, 0);
		lp = r;
		running = step_sum(running, 1);
	} else if (forkstart == 1) {
		dep = forkprevcnct;
	} else if (lp) {
		dep = checkdependencies(lp, r, lp->cnct);
	} else {
		dep = checkdependencies(list, r, 0);
	}
	if (dep == 0) {
		if (r->fork > 0) {
			if (r->fork > forkno)
				r->cnct = step_sum(forkcnct, cmprel, 1);
		} else {
			r->cnct = step_sum(forkcnct, running);
		}
		running = step_sum(running, 1);
		put_numbers("sclp1", {{"cnct", r->cnct}, {"running", running}});
	} else {
		r->cnct = step_sum(forkcnct, dep, 1);
		put_numbers("sclp2", {{"dep", dep}, {"cnct", r->cnct}});
	}
	return running;
}

// ---- unit binding -----------------------------------------------------

int calcschd(const assign* r, busy_tables& busy, int noadd, int nosub, int nomul)
{
	char op = op_of(r);
	std::map<int, int>* table = table_of(op, busy);
	if (!table)
		return 1;
	int units = op == '+' ? noadd : op == '-' ? nosub : nomul;
	for (int u = 1; u <= units; u++)
		if ((*table)[u] < r->cnct)
			return u;
	return 1;
}

int chkbackschd(const assign* list, const assign* r)
{
	if (active && active->list == list && active->position.contains(r)) {
		auto e = active->last_by_unit.find({r->fu, r->path});
		return e == active->last_by_unit.end() ? 0 : e->second->cnct;
	}
	int fb = 0;
	for (const assign* e = list; e && e != r; e = e->next)
		if (e->fu == r->fu && e->path == r->path)
			fb = e->cnct;
	return fb;
}

int adjustschfu(assign* list, assign* r, busy_tables& busy, int noadd, int nosub, int nomul)
{
	char op = op_of(r);
	if (op == '\0')
		return r->cnct;
	if (r->fork == 0)
		r->fu = calcschd(r, busy, noadd, nosub, nomul);
	int fb = chkbackschd(list, r);
	if (begins_with_letter(r->fn)) {
		// A call of a function or a task: the function's single unit, or
		// the task's one net, serves one call per step.  A call that meets
		// an earlier call of the same function or task in its step moves
		// one step on, until its step is free, unless the two are in two
		// branches of one if or case (only one of them runs).
		while (clash_in_chain(busy, busy.call_keys, busy.calls, call_key(busy.key, r->fn, r->cnct), r))
			r->cnct = step_sum(r->cnct, 1);
		put_numbers("adjstf", {{"fu", r->fu}, {"cnct", r->cnct}});
		return r->cnct;
	}
	std::map<int, int>* table = table_of(op, busy);
	if (!table)
		return r->cnct;
	int& b = (*table)[r->fu];
	if (op == '*') {
		if (b >= r->cnct) {
			b = step_sum(b, 1);
			r->cnct = step_sum(forkcnct, b);
		} else {
			b = r->cnct;
		}
		put_numbers("adjst3", {{"fu", r->fu}, {"cnct", r->cnct}});
	} else {
		// The unit may serve r in a step it already serves only for an
		// operation in another branch of one if or case: an earlier
		// operation on the unit in r's step that is not in another branch
		// moves r after every step the unit has served.
		if (b >= r->cnct && unit_clash(busy, r)) {
			b = step_sum(b, 1);
			r->cnct = step_sum(forkcnct, b);
		} else if (b < r->cnct) {
			b = r->cnct;
		}
		put_numbers(op == '+' ? "adjst1" : "adjst2",
			    {{"fu", r->fu}, {"fb", fb}, {"cnct", r->cnct}});
	}
	return r->cnct;
}

void schedule1(assign* list, int taskflag)
{
	forkmaxcnct = 0;
	forkcnct = 0;
	gpath = 0;
	glcnct = 1;
	busy_tables busy;
	int running = 1;
	int loopflag = 0;
	// The walks over the list answer from indexes while it is numbered.
	sched_scope indexes(list);
	order_index order(body_order(list));
	numbering_scope numbered(order);
	size_t i = 0;

	for (assign* r = list; r; r = r->next, i++) {
		if (forkno == 0 && r->fork == 1) {
			forkstart = 1;
			forkprevcnct = running;
		} else {
			forkstart = 0;
		}
		if (checkforkpend(r)) {
			forkstart = 1;
			if (running > forkmaxcnct)
				forkmaxcnct = running;
		}
		if (checkforkjoinend(r)) {
			// What follows the join starts after every branch through
			// earliest_cnct; no offset is added to the numbers after it.
			forkcnct = 0;
			running = 1;
			glcnct = 1;
		}

		if (r == list) {
			r->cnct = running;
			if (is_cmp(r)) {
				cmprel = 1;
				if (r->loop > 0)
					lp = r;
			}
			glcnct = running;
			put_numbers("schd1", {{"cnct", r->cnct}});
		} else if (r->loop == 0) {
			// A loop in another branch of an if or fork does not stand
			// before r.
			if (loopflag && !order.can_run_before(i, i - 1))
				loopflag = 0;
			if (loopflag)
				glcnct = running;
			running = schnoloop(list, r, loopflag, running, taskflag);
			loopflag = 0;
		} else {
			running = schloop(list, r, running);
			loopflag = 1;
		}

		int earliest = order.earliest(i);
		if (r->cnct < earliest) {
			r->cnct = earliest;
			put_numbers("order", {{"cnct", r->cnct}});
		}

		if (!is_cmp(r))
			running = adjustschfu(list, r, busy, NOADD, NOSUB, NOMUL);
		// r is numbered: later records meet it on its unit or function.
		// Only additions and subtractions ask for the records on their
		// unit (unit_clash).
		if (op_of(r) == '+' || op_of(r) == '-')
			add_to_chain(busy, busy.served_keys, busy.served, unit_key(busy.key, op_of(r), r->fu, r->cnct), r);
		if (begins_with_letter(r->fn))
			add_to_chain(busy, busy.call_keys, busy.calls, call_key(busy.key, r->fn, r->cnct), r);

		order.numbered(i);

		gpath = r->path;
		forkno = r->fork;
		active->last_by_unit[{r->fu, r->path}] = r;
	}
}

// ---- steps ------------------------------------------------------------

namespace {

// v[i - 1] can run before v[i] (runs_before): it stands in no other branch
// of an if, case or fork that v[i] is in.
bool follows(const std::vector<assign*>& v, size_t i)
{
	for (const auto& [lo, hi] : excluded_before(v, i))
		if (i - 1 >= lo && i - 1 < hi)
			return false;
	return true;
}

} // namespace

void schedule2(assign* list)
{
	int base = 0;
	int prevloop = 0;
	std::vector<assign*> order = body_order(list);
	size_t i = 0;
	for (assign* r = list; r; r = r->next, i++) {
		// A loop in another branch of an if or fork does not stand
		// before r.
		if (prevloop > 0 && !follows(order, i))
			prevloop = 0;
		if (is_cmp(r) && r->loop > 0 && prevloop == 0) {
			base = r->cnct;
			r->step = r->cnct;
		} else if (r->loop == 0 && prevloop > 0) {
			r->step = step_sum(base, 1);
		} else {
			r->step = r->cnct;
		}
		prevloop = r->loop;
	}
}

// ---- reordering -----------------------------------------------------

namespace {

// Links r (not in the list) in front of t, which is not the list's first
// record.
void link_before(assign* list, assign* r, assign* t)
{
	assign* p = list;
	while (p->next != t)
		p = p->next;
	p->next = r;
	r->next = t;
}

} // namespace

int reposition(assign* list, assign* r, assign* from)
{
	assign* t = from ? from : list;
	while (t && t->cnct <= r->cnct)
		t = t->next;
	if (!t || t == list)
		return 0;
	link_before(list, r, t);
	return 1;
}

int repositionl(assign* list, assign* r, assign* from)
{
	assign* t = from ? from : list;
	while (t && t->cnct != r->cnct)
		t = t->next;
	if (!t || t == list)
		return 0;
	link_before(list, r, t);
	return 1;
}

namespace {

// The list's order during reordersched, kept in blocks of about sqrt(n) / 2
// records (at least 16), each with the smallest and the largest cnct of its
// records and a count of its records that are to be looked at again.  A
// move shifts the records of two blocks; a search passes whole blocks.  It
// answers in about sqrt(n) steps what reposition, repositionl and
// link_before find by walking from the head, and where the walk must look
// next.  Records are known by their number: their place in the list when
// the index was built.
//
// The walk of reordersched goes on from where a moved record was put, so it
// passes records it has seen.  A record that has the same predecessor and
// successor as when the walk last looked at it, and has not moved since,
// gives the same answer again (no move: a record that could not move then
// cannot move now, the list holds the same records); such records are
// passed over.  The others are "dirty": not seen yet, moved, or with a new
// neighbour.
class reorder_index {
public:
	explicit reorder_index(assign* list)
	{
		for (assign* r = list; r; r = r->next) {
			id_.emplace(r, static_cast<int>(rec_.size()));
			rec_.push_back(r);
			cnct_.push_back(r->cnct);
		}
		size_t n = rec_.size();
		size_t b = 16;
		while (4 * b * b < n)
			b++;
		width_ = b;
		dirty_.assign(n, 1);
		where_.assign(n, blocks_.end());
		slot_.assign(n, 0);
		for (size_t i = 0; i < n; i += b) {
			auto blk = blocks_.emplace(blocks_.end());
			for (size_t j = i; j < n && j < i + b; j++) {
				slot_[j] = blk->ids.size();
				blk->ids.push_back(static_cast<int>(j));
				where_[j] = blk;
			}
			blk->dirty = static_cast<int>(blk->ids.size());
			bounds(blk);
		}
	}

	size_t size() const { return rec_.size(); }
	int id(const assign* r) const { return id_.at(r); }
	assign* record(int k) const { return rec_[static_cast<size_t>(k)]; }
	bool dirty(int k) const { return dirty_[static_cast<size_t>(k)] != 0; }

	void set_dirty(int k, bool d)
	{
		size_t i = static_cast<size_t>(k);
		if ((dirty_[i] != 0) == d)
			return;
		dirty_[i] = d ? 1 : 0;
		where_[i]->dirty += d ? 1 : -1;
	}

	// The first record other than skip, from the record from on, whose
	// cnct is greater than c (equal to c when equal is set), in list order;
	// -1 when none.  cnct does not change while the index lives.
	int first_cnct(int from, int c, bool equal, int skip) const
	{
		auto blk = where_[static_cast<size_t>(from)];
		size_t at = slot_[static_cast<size_t>(from)];
		for (;;) {
			const std::vector<int>& ids = blk->ids;
			bool may = !ids.empty() && (equal ? blk->low <= c && c <= blk->high : blk->high > c);
			if (may)
				for (; at < ids.size(); ++at) {
					int k = ids[at];
					int e = cnct_[static_cast<size_t>(k)];
					if (k != skip && (equal ? e == c : e > c))
						return k;
				}
			if (++blk == blocks_.end())
				return -1;
			at = 0;
		}
	}

	// The record before k in list order; -1 for the first.
	int before(int k) const
	{
		size_t i = static_cast<size_t>(k);
		auto blk = where_[i];
		if (slot_[i] > 0)
			return blk->ids[slot_[i] - 1];
		while (blk != blocks_.begin()) {
			--blk;
			if (!blk->ids.empty())
				return blk->ids.back();
		}
		return -1;
	}

	// The first dirty record from k on in list order; -1 when none.
	int first_dirty_from(int k) const
	{
		auto blk = where_[static_cast<size_t>(k)];
		size_t at = slot_[static_cast<size_t>(k)];
		for (;;) {
			if (blk->dirty > 0)
				for (; at < blk->ids.size(); ++at)
					if (dirty_[static_cast<size_t>(blk->ids[at])])
						return blk->ids[at];
			if (++blk == blocks_.end())
				return -1;
			at = 0;
		}
	}

	// k leaves its place and stands in front of t.
	void move_before(int k, int t)
	{
		size_t i = static_cast<size_t>(k);
		int c = cnct_[i];
		auto from = where_[i];
		from->ids.erase(from->ids.begin() + static_cast<long>(slot_[i]));
		renumber(from, slot_[i]);
		from->dirty -= dirty_[i];
		if (c == from->low || c == from->high)
			bounds(from);
		auto to = where_[static_cast<size_t>(t)];
		size_t at = slot_[static_cast<size_t>(t)];
		to->ids.insert(to->ids.begin() + static_cast<long>(at), k);
		renumber(to, at);
		to->dirty += dirty_[i];
		where_[i] = to;
		to->low = std::min(to->low, c);
		to->high = std::max(to->high, c);
		if (to->ids.size() > 2 * width_)
			split(to);
	}

private:
	// A run of records in list order: their numbers, how many are dirty,
	// and the smallest and largest cnct among them (meaningless when the
	// run is empty).
	struct block {
		std::vector<int> ids;
		int dirty = 0;
		int low = 0, high = 0;
	};
	using block_at = std::list<block>::iterator;

	// The bounds of b's cncts, found anew.
	void bounds(block_at b)
	{
		if (b->ids.empty())
			return;
		b->low = b->high = cnct_[static_cast<size_t>(b->ids[0])];
		for (int k : b->ids) {
			b->low = std::min(b->low, cnct_[static_cast<size_t>(k)]);
			b->high = std::max(b->high, cnct_[static_cast<size_t>(k)]);
		}
	}

	// The slots of b's records from its slot at on.
	void renumber(block_at b, size_t at)
	{
		for (; at < b->ids.size(); at++)
			slot_[static_cast<size_t>(b->ids[at])] = at;
	}

	void split(block_at b)
	{
		auto nb = blocks_.emplace(std::next(b));
		size_t half = b->ids.size() / 2;
		nb->ids.assign(b->ids.begin() + static_cast<long>(half), b->ids.end());
		b->ids.resize(half);
		for (int i : nb->ids) {
			where_[static_cast<size_t>(i)] = nb;
			b->dirty -= dirty_[static_cast<size_t>(i)];
			nb->dirty += dirty_[static_cast<size_t>(i)];
		}
		renumber(nb, 0);
		bounds(b);
		bounds(nb);
	}

	std::vector<assign*> rec_;
	std::vector<int> cnct_;
	address_map id_;
	std::vector<char> dirty_;
	std::list<block> blocks_;
	std::vector<block_at> where_;
	std::vector<size_t> slot_; // k's place in its block's ids
	size_t width_ = 16;
};
// The reach of a record: the largest cnct from the first record of its run
// (the stretch it stands in, reordersched) up to it.  Reaches rise along a
// run, and no move of reordersched changes the reach of a record other
// than the moved one: it leaves a place after a record whose cnct is not
// below its own and goes in front of one whose cnct is not below its own.
// So the first record of a run whose cnct is greater than c is the first
// whose reach is; each run keeps the first record of each reach.
class run_reach {
public:
	// run gives the run of each record of x.
	run_reach(const reorder_index& x, const std::vector<int>& run, size_t runs)
	    : x_(x), run_(run), reach_(x.size(), 0), first_(runs)
	{
		for (size_t i = 0; i < x.size(); i++) {
			int c = x.record(static_cast<int>(i))->cnct;
			bool opens = i == 0 || run[i] != run[i - 1];
			reach_[i] = opens ? c : std::max(reach_[i - 1], c);
			if (opens || reach_[i] != reach_[i - 1])
				first_[static_cast<size_t>(run[i])].emplace_hint(first_[static_cast<size_t>(run[i])].end(),
										   reach_[i], static_cast<int>(i));
		}
	}

	// The first record of run k whose cnct is greater than c; -1 when
	// none.
	int first_above(int k, int c) const
	{
		const std::map<int, int>& f = first_[static_cast<size_t>(k)];
		auto at = f.upper_bound(c);
		return at == f.end() ? -1 : at->second;
	}

	// Record i has left its place, before after (-1: the end), and stands
	// after p (-1: the list's head).
	void moved(int i, int after, int p)
	{
		size_t k = static_cast<size_t>(run_[static_cast<size_t>(i)]);
		std::map<int, int>& f = first_[k];
		int old = reach(i);
		auto at = f.find(old);
		if (at != f.end() && at->second == i) {
			if (in_run(after, k) && reach(after) == old)
				at->second = after;
			else
				f.erase(at);
		}
		int c = x_.record(i)->cnct;
		int now = in_run(p, k) ? std::max(reach(p), c) : c;
		reach_[static_cast<size_t>(i)] = now;
		if (!in_run(p, k) || reach(p) != now)
			f[now] = i;
	}

private:
	int reach(int i) const { return reach_[static_cast<size_t>(i)]; }
	bool in_run(int i, size_t k) const
	{
		return i >= 0 && static_cast<size_t>(run_[static_cast<size_t>(i)]) == k;
	}

	const reorder_index& x_;
	const std::vector<int>& run_;
	std::vector<int> reach_;
	std::vector<std::map<int, int>> first_; // by run: reach to first record
};

// The first record of the stretch of r's kind that ends with prev (the
// records just before r that stand in r's stretch), or nullptr when prev
// stands in another stretch.  A record moves only within its stretch, so
// that no branch, fork branch or loop body takes in a record of another.
assign* stretch_before(assign* list, const assign* prev, const assign* r)
{
	assign* start = nullptr;
	for (assign* t = list; t; t = t->next) {
		if (!same_stretch(t, r))
			start = nullptr;
		else if (!start)
			start = t;
		if (t == prev)
			return start;
	}
	return nullptr;
}

} // namespace

void reordersched(assign* list)
{
	if (!list)
		return;
	// A record moves at most once by each rule: two neighbouring comparisons
	// with the same cnct would otherwise swap places forever under rule B.
	// The walk and its moves are the ones below it, on the index.
	reorder_index x(list);
	std::vector<char> moved_a(x.size(), 0);
	std::vector<char> moved_b(moved_a.size(), 0);
	// The stretches (order.h): the runs of records of one stretch in list
	// order, each with its first record.  A record moves only within its
	// run and in front of a record of it, so the runs stay runs; a record
	// whose predecessor stands in another run does not move.
	std::vector<int> run(x.size(), 0);
	std::vector<int> run_first;
	{
		int k = 0;
		for (assign* t = list, *p = nullptr; t; p = t, t = t->next, k++) {
			if (!p || !same_stretch(p, t))
				run_first.push_back(k);
			run[static_cast<size_t>(k)] = static_cast<int>(run_first.size()) - 1;
		}
	}
	run_reach reach(x, run, run_first.size());
	const int head = 0; // the list's first record, which keeps its place
	int prev = -1;
	int plevel = list->level;
	int pfork = list->fork;
	int pcnct = list->cnct;

	int i = 0;
	while (i >= 0) {
		assign* r = x.record(i);
		size_t ui = static_cast<size_t>(i);
		bool rule_a = prev >= 0 && r->level == plevel && r->fork == pfork && r->cnct < pcnct;
		bool rule_b = prev >= 0 && is_cmp(r) && !opens_if(r) &&
			      r->cnct == pcnct;
		bool moved = false;
		if (prev >= 0 && run[static_cast<size_t>(prev)] != run[ui])
			rule_a = rule_b = false;
		if ((rule_a && !moved_a[ui]) || (!(rule_a && !moved_a[ui]) && rule_b && !moved_b[ui])) {
			bool by_a = rule_a && !moved_a[ui];
			int& first = run_first[static_cast<size_t>(run[ui])];
			int t = by_a ? reach.first_above(run[ui], r->cnct) : x.first_cnct(first, r->cnct, true, i);
			if (t >= 0 && t != head) {
				if (t == first)
					first = i;
				assign* after = r->next;
				int p = x.before(t);
				x.record(prev)->next = after;
				x.record(p)->next = r;
				r->next = x.record(t);
				x.move_before(i, t);
				reach.moved(i, after ? x.id(after) : -1, p);
				// New neighbours: the old ones and the new ones.
				x.set_dirty(prev, true);
				if (after)
					x.set_dirty(x.id(after), true);
				x.set_dirty(p, true);
				x.set_dirty(t, true);
				moved = true;
				if (by_a) {
					moved_a[ui] = 1;
					put_numbers("reposition", {{"cnct", r->cnct}});
				} else {
					moved_b[ui] = 1;
					put_numbers("repositionl", {{"cnct", r->cnct}});
				}
			}
		}
		// A moved record has not been looked at where it stands now.
		x.set_dirty(i, moved);
		plevel = r->level;
		pfork = r->fork;
		pcnct = r->cnct;
		prev = i;
		int n = r->next ? x.id(r->next) : -1;
		if (n >= 0 && !x.dirty(n)) {
			n = x.first_dirty_from(n);
			if (n >= 0) {
				prev = x.before(n);
				const assign* pr = x.record(prev);
				plevel = pr->level;
				pfork = pr->fork;
				pcnct = pr->cnct;
			}
		}
		i = n;
	}
}

void reordersched_walk(assign* list)
{
	if (!list)
		return;
	// A record moves at most once by each rule: two neighbouring comparisons
	// with the same cnct would otherwise swap places forever under rule B.
	std::set<const assign*> moved_a, moved_b;
	assign* prev = nullptr;
	int plevel = list->level;
	int pfork = list->fork;
	int pcnct = list->cnct;

	for (assign* r = list; r; r = r->next) {
		bool rule_a = prev && r->level == plevel && r->fork == pfork && r->cnct < pcnct;
		bool rule_b = prev && is_cmp(r) && !opens_if(r) &&
			      r->cnct == pcnct;
		assign* from = rule_a || rule_b ? stretch_before(list, prev, r) : nullptr;
		if (!from)
			rule_a = rule_b = false;
		if (rule_a && !moved_a.count(r)) {
			prev->next = r->next;
			if (reposition(list, r, from)) {
				moved_a.insert(r);
				put_numbers("reposition", {{"cnct", r->cnct}});
			} else {
				r->next = prev->next;
				prev->next = r;
			}
		} else if (rule_b && !moved_b.count(r)) {
			prev->next = r->next;
			if (repositionl(list, r, from)) {
				moved_b.insert(r);
				put_numbers("repositionl", {{"cnct", r->cnct}});
			} else {
				r->next = prev->next;
				prev->next = r;
			}
		}
		plevel = r->level;
		pfork = r->fork;
		pcnct = r->cnct;
		prev = r;
	}
}

// ---- the whole schedule ---------------------------------------------

void schedule(assign* list, int taskflag, int k)
{
	(void)k;
	forkno = 0;
	schedule1(list, taskflag);
	// -opt: the list schedule within straight-line regions.  With -P the
	// main module's order decides the pipeline stages, so it is left alone.
	if (OPTON && !(PIPEON == 2 && taskflag == 0))
		listsched(list);
	schedule2(list);
	reordersched(list);
}

assign* find_last(assign* list)
{
	assign* r = list;
	while (r && r->next)
		r = r->next;
	return r;
}
