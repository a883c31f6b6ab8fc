#include "listsched.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/reader/reader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// ---- names a record reads and writes --------------------------------------

// The variable a text names: the text up to its newline, an array word
// ("m[i]", "m[1]") standing for its array "m".  Empty for constants.
std::string name_key(const std::string& text)
{
	std::string k = text.substr(0, text.find_first_of(std::string("\n\0", 2)));
	size_t bracket = k.find('[');
	if (bracket != std::string::npos)
		k.erase(bracket);
	if (k.empty() || (k[0] >= '0' && k[0] <= '9'))
		return std::string();
	return k;
}

// The index name of an array word target "m[i]"; empty when there is none.
std::string index_key(const std::string& target)
{
	size_t open = target.find('[');
	if (open == std::string::npos)
		return std::string();
	size_t close = target.find(']', open);
	return name_key(target.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
}

struct key_table {
	std::unordered_map<std::string, int> ids;
	int id(const std::string& k)
	{
		auto it = ids.emplace(k, static_cast<int>(ids.size()));
		return it.first->second;
	}
};

// The names read by r.  An operand that carries a bit select has the
// select's bound appended to its name ("x3" for x[3]), so a read of a name
// that ends in digits also counts as a read of the name without them.
void add_read(std::vector<int>& reads, key_table& keys, const std::string& text)
{
	std::string k = name_key(text);
	if (k.empty())
		return;
	reads.push_back(keys.id(k));
	size_t end = k.size();
	while (end > 1 && k[end - 1] >= '0' && k[end - 1] <= '9') {
		end--;
		reads.push_back(keys.id(k.substr(0, end)));
	}
}

bool begins_with_letter(const std::string& s)
{
	return !s.empty() && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
}

// ---- resources ------------------------------------------------------------

// The unit kind of a record: '+', '-' or '*' for arithmetic, 'f' for a
// function call, 0 for a copy.
char unit_kind(const assign* r)
{
	if (r->fn.empty())
		return 0;
	char c = r->fn[0];
	if (c == '+' || c == '-' || c == '*')
		return c;
	return begins_with_letter(r->fn) ? 'f' : 0;
}

int unit_count(char kind)
{
	switch (kind) {
	case '+':
		return NOADD;
	case '-':
		return NOSUB;
	case '*':
		return NOMUL;
	default:
		return 1;
	}
}

// One unit in use in one step.
struct occupant {
	char kind;
	int fu;
	std::string fn; // the function, for kind 'f'
};

using occupancy = std::map<int, std::vector<occupant>>;

bool taken(const occupancy& occ, int step, char kind, int fu, const std::string& fn)
{
	auto it = occ.find(step);
	if (it == occ.end())
		return false;
	for (const occupant& o : it->second)
		if (o.kind == kind && (kind == 'f' ? o.fn == fn : o.fu == fu))
			return true;
	return false;
}

// ---- regions --------------------------------------------------------------

// (is_task_call: a call of a task, from the list checks.)
bool movable(const assign* r)
{
	return !is_cmp(r) && !is_task_call(r);
}

bool same_context(const assign* a, const assign* b)
{
	return a->path == b->path && a->level == b->level && a->loop == b->loop && a->fork == b->fork;
}

struct node {
	assign* r = nullptr;
	int orig = 0;            // schedule1's cnct
	std::vector<int> succ;   // later records of the region that depend on it
	int npred = 0;           // earlier records of the region it depends on, not yet placed
	int prio = 0;            // records on the longest dependent chain from it on
	int rel = 0, dl = 0;     // earliest and latest allowed connection number
	int earliest = 0;
	char kind = 0;
	std::string fn;
	int val = 0, unit = 0;
	bool placed = false;
};

// The state of the whole list while its regions are scheduled.
struct list_state {
	std::vector<assign*> recs; // stored order
	std::vector<int> orig;     // schedule1's cnct by position
	key_table keys;
	std::vector<std::vector<int>> reads, writes;
};

// The dependence edges inside the region [lo, hi): a later record depends
// on an earlier one that writes a name it reads or writes, or that reads a
// name it writes.  Edges to the last writer and the readers since it
// suffice: the writers of one name are chained themselves.
void region_edges(const list_state& s, int lo, std::vector<node>& nodes)
{
	std::unordered_map<int, int> lastwriter;
	std::unordered_map<int, std::vector<int>> readers;
	std::set<std::pair<int, int>> edges;
	auto edge = [&](int from, int to) {
		if (from != to && edges.insert({from, to}).second) {
			nodes[static_cast<size_t>(from)].succ.push_back(to);
			nodes[static_cast<size_t>(to)].npred++;
		}
	};
	for (int k = 0; k < static_cast<int>(nodes.size()); k++) {
		size_t p = static_cast<size_t>(lo + k);
		for (int key : s.reads[p]) {
			auto w = lastwriter.find(key);
			if (w != lastwriter.end())
				edge(w->second, k);
		}
		for (int key : s.writes[p]) {
			auto w = lastwriter.find(key);
			if (w != lastwriter.end())
				edge(w->second, k);
			auto rd = readers.find(key);
			if (rd != readers.end())
				for (int q : rd->second)
					edge(q, k);
		}
		for (int key : s.reads[p])
			readers[key].push_back(k);
		for (int key : s.writes[p]) {
			lastwriter[key] = k;
			readers[key].clear();
		}
	}
}

struct by_priority {
	const std::vector<node>* nodes;
	bool operator()(int a, int b) const
	{
		const node& x = (*nodes)[static_cast<size_t>(a)];
		const node& y = (*nodes)[static_cast<size_t>(b)];
		if (x.prio != y.prio)
			return x.prio < y.prio; // the longer chain first
		return a > b;               // then the earlier record
	}
};

struct by_earliest {
	const std::vector<node>* nodes;
	bool operator()(int a, int b) const
	{
		return (*nodes)[static_cast<size_t>(a)].earliest > (*nodes)[static_cast<size_t>(b)].earliest;
	}
};

// The ready queue of a record: its unit kind, and inside a fork its unit, or
// its function.
std::string queue_of(const node& n, int fork)
{
	std::string q;
	if (n.kind == 0)
		return q;
	q += n.kind;
	if (n.kind == 'f')
		q += n.fn;
	else if (fork > 0)
		q += std::to_string(n.r->fu);
	return q;
}

// List scheduling of the nodes within [first, last].  Returns false when a
// record finds no step up to last.
bool list_schedule(std::vector<node>& nodes, int fork, int first, int last, occupancy& occ)
{
	using ready_queue = std::priority_queue<int, std::vector<int>, by_priority>;
	std::priority_queue<int, std::vector<int>, by_earliest> pending(by_earliest{&nodes});
	std::map<std::string, ready_queue> ready;
	for (int k = 0; k < static_cast<int>(nodes.size()); k++) {
		node& n = nodes[static_cast<size_t>(k)];
		n.earliest = n.rel;
		if (n.npred == 0)
			pending.push(k);
	}
	size_t placed = 0;
	int v = first;
	while (placed < nodes.size()) {
		bool any_ready = false;
		for (auto& q : ready)
			if (!q.second.empty())
				any_ready = true;
		if (!any_ready) {
			if (pending.empty())
				return false; // a cycle: cannot happen with edges that run forward
			v = std::max(v, nodes[static_cast<size_t>(pending.top())].earliest);
		}
		if (v > last)
			return false;
		while (!pending.empty() && nodes[static_cast<size_t>(pending.top())].earliest <= v) {
			int k = pending.top();
			pending.pop();
			auto it = ready.find(queue_of(nodes[static_cast<size_t>(k)], fork));
			if (it == ready.end())
				it = ready.emplace(queue_of(nodes[static_cast<size_t>(k)], fork), ready_queue(by_priority{&nodes})).first;
			it->second.push(k);
		}
		std::vector<int> now;
		for (auto& q : ready) {
			ready_queue& rq = q.second;
			if (rq.empty())
				continue;
			const node& top = nodes[static_cast<size_t>(rq.top())];
			if (top.kind == 0) {
				while (!rq.empty()) {
					now.push_back(rq.top());
					rq.pop();
				}
			} else if (top.kind == 'f' || fork > 0) {
				int u = top.kind == 'f' ? 1 : top.r->fu;
				if (!taken(occ, v, top.kind, u, top.fn)) {
					nodes[static_cast<size_t>(rq.top())].unit = u;
					now.push_back(rq.top());
					rq.pop();
				}
			} else {
				for (int u = 1; u <= unit_count(top.kind) && !rq.empty(); u++) {
					if (taken(occ, v, top.kind, u, std::string()))
						continue;
					nodes[static_cast<size_t>(rq.top())].unit = u;
					now.push_back(rq.top());
					rq.pop();
				}
			}
		}
		for (int k : now) {
			node& n = nodes[static_cast<size_t>(k)];
			n.val = v;
			n.placed = true;
			placed++;
			if (n.kind != 0)
				occ[v].push_back({n.kind, n.unit, n.fn});
			for (int s : n.succ) {
				node& m = nodes[static_cast<size_t>(s)];
				m.earliest = std::max(m.earliest, v + 1);
				if (--m.npred == 0)
					pending.push(s);
			}
		}
		v++;
	}
	return true;
}

// Schedules the region [lo, hi) of the list anew; keeps schedule1's numbers
// when the new schedule is longer or breaks an order with the records
// outside the region.
void schedule_region(list_state& s, int lo, int hi, assign* head)
{
	std::vector<node> nodes(static_cast<size_t>(hi - lo));
	int first = INT_MAX, last = INT_MIN;
	for (int k = 0; k < hi - lo; k++) {
		node& n = nodes[static_cast<size_t>(k)];
		n.r = s.recs[static_cast<size_t>(lo + k)];
		n.orig = n.r->cnct;
		n.kind = unit_kind(n.r);
		if (n.kind == 'f')
			n.fn = text_of(n.r->fn, '\n');
		first = std::min(first, n.orig);
		last = std::max(last, n.orig);
	}
	int fork = nodes[0].r->fork;
	region_edges(s, lo, nodes);
	for (int k = hi - lo - 1; k >= 0; k--) {
		node& n = nodes[static_cast<size_t>(k)];
		n.prio = 1;
		for (int t : n.succ)
			n.prio = std::max(n.prio, nodes[static_cast<size_t>(t)].prio + 1);
	}
	int critical = 0;
	std::map<std::string, int> uses;
	for (const node& n : nodes) {
		critical = std::max(critical, n.prio);
		if (n.kind != 0)
			uses[queue_of(n, fork)]++;
	}
	int bound = critical;
	for (const auto& u : uses) {
		int units = (u.first.size() == 1) ? unit_count(u.first[0]) : 1;
		bound = std::max(bound, (u.second + units - 1) / units);
	}

	// The order with the records outside the region: one that stood in an
	// earlier step stays earlier, one in the same step stays in the same
	// step or before (before the region) or after (after it).
	std::map<int, int> before_max, after_min; // schedule1's cnct -> current cnct
	int after_loops = first;                  // a region after a loop follows it
	occupancy occ;
	for (int p = 0; p < static_cast<int>(s.recs.size()); p++) {
		if (p >= lo && p < hi)
			continue;
		const assign* x = s.recs[static_cast<size_t>(p)];
		int o = s.orig[static_cast<size_t>(p)];
		if (p < lo && nodes[0].r->loop == 0 && x->loop > 0)
			after_loops = std::max(after_loops, x->cnct + 1);
		if (p < lo && x->cnct >= first) {
			auto it = before_max.emplace(o, x->cnct).first;
			it->second = std::max(it->second, x->cnct);
		}
		// A record after a loop follows the whole loop, wherever schedule1
		// put it: it gives the loop's body no bound, and a region after the
		// loop starts after the loop's last step when that fits.
		bool after_loop = nodes[0].r->loop > 0 && x->loop == 0;
		if (p >= hi && x->cnct <= last && !after_loop) {
			auto it = after_min.emplace(o, x->cnct).first;
			it->second = std::min(it->second, x->cnct);
		}
		char kind = unit_kind(x);
		if (kind != 0 && x->cnct >= first && x->cnct <= last)
			occ[x->cnct].push_back({kind, kind == 'f' ? 1 : x->fu, kind == 'f' ? text_of(x->fn, '\n') : std::string()});
	}
	for (node& n : nodes) {
		n.rel = after_loops;
		n.dl = last;
		for (const auto& b : before_max) {
			if (b.first > n.orig)
				break;
			n.rel = std::max(n.rel, b.first < n.orig ? b.second + 1 : b.second);
		}
		for (auto a = after_min.rbegin(); a != after_min.rend(); ++a) {
			if (a->first < n.orig)
				break;
			n.dl = std::min(n.dl, a->first > n.orig ? a->second - 1 : a->second);
		}
	}
	// The list's first record keeps the first step: the list's head is
	// held by the caller.
	if (nodes[0].r == head)
		nodes[0].prio = INT_MAX;

	bool ok = list_schedule(nodes, fork, first, last, occ);
	int newlast = INT_MIN;
	for (const node& n : nodes) {
		if (!n.placed || n.val > n.dl || n.val < n.rel)
			ok = false;
		newlast = std::max(newlast, n.val);
	}
	if (nodes[0].r == head && nodes[0].val != first)
		ok = false;
	// Where every record keeps its step, schedule1's units stay too.
	bool same = true;
	for (const node& n : nodes)
		if (n.val != n.orig)
			same = false;
	if (ok && !same) {
		for (node& n : nodes) {
			n.r->cnct = n.val;
			if (n.kind == '+' || n.kind == '-' || n.kind == '*') {
				if (fork == 0)
					n.r->fu = n.unit;
			}
		}
	}
	std::printf("listsched region %i..%i records=%i steps=%i list=%i critical=%i bound=%i %s\n", first, last,
		    hi - lo, last - first + 1, ok ? newlast - first + 1 : 0, critical, bound,
		    !ok ? "kept" : same ? "same" : "taken");
}

// cnct values used before that no record uses now are closed up.
int closed_up(const std::vector<int>& removed, int v)
{
	return v - static_cast<int>(std::upper_bound(removed.begin(), removed.end(), v) - removed.begin());
}

} // namespace

std::vector<std::pair<int, int>> find_regions(const assign* list)
{
	std::vector<const assign*> recs;
	for (const assign* r = list; r; r = r->next)
		recs.push_back(r);
	std::vector<std::pair<int, int>> regions;
	int n = static_cast<int>(recs.size());
	for (int lo = 0; lo < n;) {
		int hi = lo + 1;
		if (movable(recs[static_cast<size_t>(lo)]))
			while (hi < n && movable(recs[static_cast<size_t>(hi)]) &&
			       same_context(recs[static_cast<size_t>(lo)], recs[static_cast<size_t>(hi)]))
				hi++;
		if (hi - lo >= 2)
			regions.push_back({lo, hi});
		lo = hi;
	}
	return regions;
}

void listsched(assign* list)
{
	list_state s;
	for (assign* r = list; r; r = r->next) {
		s.recs.push_back(r);
		s.orig.push_back(r->cnct);
		std::vector<int> reads, writes;
		add_read(reads, s.keys, r->rhs1);
		add_read(reads, s.keys, r->rhs2);
		for (const parlist* p = r->par; p; p = p->next)
			add_read(reads, s.keys, p->name);
		if (!is_cmp(r)) {
			add_read(reads, s.keys, index_key(text_of(r->lhs, '\n')));
			std::string w = name_key(r->lhs);
			if (!w.empty())
				writes.push_back(s.keys.id(w));
			if (begins_with_letter(r->lhs2)) {
				std::string w2 = name_key(r->lhs2);
				if (!w2.empty())
					writes.push_back(s.keys.id(w2));
			}
		}
		s.reads.push_back(reads);
		s.writes.push_back(writes);
	}

	std::vector<std::pair<int, int>> regions = find_regions(list);
	for (const auto& g : regions)
		schedule_region(s, g.first, g.second, list);

	// Close up the numbers no record uses any more.
	std::set<int> before(s.orig.begin(), s.orig.end()), now;
	for (const assign* r : s.recs)
		now.insert(r->cnct);
	std::vector<int> removed;
	for (int v : before)
		if (!now.count(v))
			removed.push_back(v);
	if (!removed.empty()) {
		for (assign* r : s.recs)
			r->cnct = closed_up(removed, r->cnct);
		forkmaxcnct = closed_up(removed, forkmaxcnct);
		forkprevcnct = closed_up(removed, forkprevcnct);
		cmprel = closed_up(removed, cmprel);
		glcnct = closed_up(removed, glcnct);
	}
}
