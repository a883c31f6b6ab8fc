#include "listcheck.h"

#include "globals.h"

#include "common/address_map.h"
#include "common/name_ids.h"
#include "common/tstring.h"

#include <cctype>
#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A hash of a pair of texts, or of a text and a number, for the indexes
// that are only looked up.
struct pair_hash {
	template <typename A, typename B>
	size_t operator()(const std::pair<A, B>& k) const
	{
		size_t h = std::hash<A>()(k.first);
		return h ^ (std::hash<B>()(k.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
	}
};

struct list_indexes {
	const assign* list = nullptr; // a_start when the scope began
	// cntfu_assignlist: records of a_start by fn text and unit.
	bool fu_built = false;
	std::map<std::pair<std::string, int>, int> fu_count;
	// lookaheadcmp: records of one list by cnct and fork.
	const assign* cnct_list = nullptr;
	std::map<std::pair<int, int>, int> cnct_fork;
	// The lhs list: each entry's text and position (from 1), and the
	// positions whose pending flag is set.
	const addlist* lhs_head = nullptr;
	std::unordered_map<std::string, int> lhs_position;
	std::vector<addlist*> lhs_entries;
	std::set<int> pending;
	// find_endcnct and findnoend_cnct: the lists indexed, each record's
	// list and position, per list and loop the last record, and from each
	// position on the largest cnct (at least 0) and where it first stands.
	struct base {
		std::vector<const assign*> order;
		std::unordered_map<int, int> last_of_loop;
		std::vector<int> largest;
		std::vector<int> first_largest; // -1: no record has it
	};
	std::vector<base> bases;
	// unit_mux: the answers by fn text, unit and operand.
	std::map<std::tuple<std::string, int, int>, int> unit_mux_memo;
	// checksamefnmux: per list, each trans and fn that a record has (the
	// pair's key: trans_fn_key), and for each record of the list the
	// answer (an earlier record has its trans and fn).
	const assign* samefn_list = nullptr;
	address_map samefn_before;
	name_ids samefn;
	std::string samefn_key;
	// checkonefnlhs: per fn and unit, up to two distinct targets.
	bool fnlhs_built = false;
	std::unordered_map<std::pair<std::string, int>, std::vector<std::string>, pair_hash> fnlhs;
	std::unordered_map<const assign*, std::pair<int, int>> where;
	// checkfu_assignlist: per fn (cut at a space), the records of a_start
	// on each unit, counted up to 2.
	std::map<std::string, std::map<int, int>> units_space;
	// cntlhs_assignlist: every target of a_start (up to its NUL)
	// numbered, the count of each, and the numbers in the order of their
	// targets.
	bool lhs_built = false;
	name_ids lhs_targets;
	std::vector<int> lhs_count;
	std::vector<int> lhs_sorted;
	name_ids lhs_asked; // r's texts asked about, numbered
	std::vector<int> lhs_answer; // by number
	// checkmodulelength: the answer for each list asked about.
	std::map<const assign*, int> modulelength;
	// find_ifend: the records of a_start that open an if (a comparison
	// whose next record is on path 1), by level, in list order.
	bool ifs_built = false;
	std::unordered_map<int, std::vector<const assign*>> ifs_by_level;
	address_map a_position;
	// The net walks' questions about a_start (built with the above): the
	// comparisons among its first i + 1 records; per step the comparisons
	// that open a loop, and those inside a loop, in list order; per loop
	// its first comparison; the first position of each step and of each
	// path and level; the steps, paths and forks that hold a record that
	// is no comparison.
	std::vector<int> cmps_through;
	std::unordered_map<int, std::vector<const assign*>> loop_cmps;
	std::unordered_map<int, std::vector<const assign*>> cmps_in_loop;
	std::unordered_map<int, const assign*> first_cmp_of_loop;
	std::unordered_map<int, int> first_at_cnct;
	std::map<std::pair<int, int>, int> first_at_branch;
	std::set<std::tuple<int, int, int>> work_at;
};

list_indexes* active = nullptr;

// The trans and fn of r as one key, in key: trans's length, trans, fn.
std::string_view trans_fn_key(std::string& key, const assign* r)
{
	size_t n = r->trans.size();
	key.assign(reinterpret_cast<const char*>(&n), sizeof n);
	key.append(r->trans);
	key.append(r->fn);
	return key;
}

// Brings the lhs-list index up to the list: made anew when the list is not
// the one indexed (freed, or another one), else the entries appended since.
void sync_lhs(list_indexes& x)
{
	if (x.lhs_head != lhs_start || !lhs_start) {
		x.lhs_head = lhs_start;
		x.lhs_position.clear();
		x.lhs_entries.clear();
		x.pending.clear();
	}
	addlist* e = x.lhs_entries.empty() ? lhs_start : x.lhs_entries.back()->next;
	for (; e; e = e->next) {
		x.lhs_entries.push_back(e);
		int pos = static_cast<int>(x.lhs_entries.size());
		x.lhs_position.try_emplace(text_of(e->name, '\n'), pos);
		if (e->ival1)
			x.pending.insert(pos);
	}
}

// Indexes the list that begins with head for find_endcnct and
// findnoend_cnct.
void index_base(list_indexes& x, const assign* head)
{
	if (!head || x.where.count(head))
		return;
	int b = static_cast<int>(x.bases.size());
	x.bases.emplace_back();
	list_indexes::base& l = x.bases.back();
	for (const assign* r = head; r; r = r->next) {
		int p = static_cast<int>(l.order.size());
		x.where.emplace(r, std::make_pair(b, p));
		l.order.push_back(r);
		l.last_of_loop[r->loop] = p;
	}
	size_t n = l.order.size();
	l.largest.assign(n, 0);
	l.first_largest.assign(n, -1);
	for (size_t i = n; i-- > 0;) {
		int c = l.order[i]->cnct;
		int after = i + 1 < n ? l.largest[i + 1] : 0;
		int e = c > after ? c : after;
		l.largest[i] = e;
		if (c == e)
			l.first_largest[i] = static_cast<int>(i);
		else
			l.first_largest[i] = i + 1 < n ? l.first_largest[i + 1] : -1;
	}
}

} // namespace

namespace {

// Builds the index of a_start for find_ifend and the net walks, once per
// scope.
void a_walk_index(list_indexes& x)
{
	if (x.ifs_built)
		return;
	x.ifs_built = true;
	int pos = 0;
	int cmps = 0;
	for (const assign* q = a_start; q; q = q->next, pos++) {
		x.a_position.emplace(q, pos);
		bool cmp = is_cmp(q);
		if (cmp)
			cmps++;
		x.cmps_through.push_back(cmps);
		if (opens_if(q))
			x.ifs_by_level[q->level].push_back(q);
		if (opens_loop_cmp(q))
			x.loop_cmps[q->cnct].push_back(q);
		if (cmp && q->loop > 0)
			x.cmps_in_loop[q->cnct].push_back(q);
		if (cmp)
			x.first_cmp_of_loop.try_emplace(q->loop, q);
		x.first_at_cnct.try_emplace(q->cnct, pos);
		x.first_at_branch.try_emplace({q->path, q->level}, pos);
		if (!cmp)
			x.work_at.emplace(q->cnct, q->path, q->fork);
	}
}

// The index of a_start when a scope is in force over it, else null.
list_indexes* a_index()
{
	if (!active || active->list != a_start)
		return nullptr;
	a_walk_index(*active);
	return active;
}

// r's position in a_start (from the index); a record not in a_start
// stands after all of them.
int a_pos(const list_indexes& x, const assign* r)
{
	const int* at = x.a_position.find(r);
	return at ? *at : static_cast<int>(x.cmps_through.size());
}

// The first of the records that matches p (any path when p < 0), else the
// first of them.
const assign* on_path(const std::vector<const assign*>* v, int p)
{
	if (!v || v->empty())
		return nullptr;
	for (const assign* q : *v)
		if (p < 0 || q->path == p)
			return q;
	return v->front();
}

template <typename M>
const typename M::mapped_type* found(const M& m, const typename M::key_type& k)
{
	auto it = m.find(k);
	return it == m.end() ? nullptr : &it->second;
}

} // namespace

list_index_scope::list_index_scope(const assign* also)
{
	delete active;
	active = new list_indexes;
	active->list = a_start;
	index_base(*active, a_start);
	index_base(*active, also);
}

namespace {

// The record's list and position in an index in force, or null.
const std::pair<int, int>* indexed(const assign* r)
{
	if (!active)
		return nullptr;
	auto w = active->where.find(r);
	return w == active->where.end() ? nullptr : &w->second;
}

} // namespace

list_index_scope::~list_index_scope()
{
	delete active;
	active = nullptr;
}

std::string num_step(int x)
{
	return x != 0 ? num_n(x) : std::string();
}

std::string num_n(int x)
{
	if (x >= 0 && x <= 9)
		return std::string(1, static_cast<char>('0' + x));
	if (x >= 10 && x <= 99)
		return intascii(x);
	return std::to_string(x);
}

std::string num_d(int x)
{
	return std::to_string(x);
}

std::string& app_num(std::string& s, int n, int t)
{
	s.resize(static_cast<size_t>(cnt_str(s, t)));
	s += std::to_string(n);
	return s;
}

int findend_cnct(const assign* list)
{
	int e = 0;
	for (const assign* r = list; r; r = r->next)
		if (r->cnct > e)
			e = r->cnct;
	return e;
}

int find_endcnct(const assign* list, int l)
{
	if (const std::pair<int, int>* w = indexed(list)) {
		const list_indexes::base& b = active->bases[static_cast<size_t>(w->first)];
		auto k = b.last_of_loop.find(l);
		if (k == b.last_of_loop.end() || k->second < w->second)
			return 1;
		return b.order[static_cast<size_t>(k->second)]->cnct + 1;
	}
	const assign* last = nullptr;
	for (const assign* r = list; r; r = r->next)
		if (r->loop == l)
			last = r;
	return last ? last->cnct + 1 : 1;
}

int findnoend_cnct(const assign* list)
{
	if (const std::pair<int, int>* w = indexed(list)) {
		const list_indexes::base& b = active->bases[static_cast<size_t>(w->first)];
		int f = b.first_largest[static_cast<size_t>(w->second)];
		noend = f >= 0 && b.order[static_cast<size_t>(f)]->loop >= 1 ? 1 : 0;
		return noend;
	}
	int e = findend_cnct(list);
	noend = 0;
	for (const assign* r = list; r; r = r->next) {
		if (r->cnct == e) {
			noend = r->loop >= 1 ? 1 : 0;
			break;
		}
	}
	return noend;
}

int checkpathend(const assign* r)
{
	for (const assign* n = r->next; n && n->path == r->path; n = n->next)
		if (n->level == r->level)
			return 0;
	return 1;
}

int lookaheadcmp(const assign* list, int k, int f)
{
	if (active) {
		list_indexes& x = *active;
		if (x.cnct_list != list || !list) {
			x.cnct_list = list;
			x.cnct_fork.clear();
			for (const assign* r = list; r; r = r->next)
				x.cnct_fork[{r->cnct, r->fork}]++;
		}
		auto c = x.cnct_fork.find({k, f});
		return c != x.cnct_fork.end() && c->second > 1 ? 1 : 0;
	}
	int n = 0;
	for (const assign* r = list; r; r = r->next)
		if (r->cnct == k && r->fork == f)
			n++;
	return n > 1 ? 1 : 0;
}

int cntfu_assignlist(const std::string& fn, int fu)
{
	if (active && active->list == a_start) {
		list_indexes& x = *active;
		if (!x.fu_built) {
			x.fu_built = true;
			for (const assign* r = a_start; r; r = r->next)
				x.fu_count[{text_of(r->fn, '\n'), r->fu}]++;
		}
		auto c = x.fu_count.find({text_of(fn, '\n'), fu});
		return c == x.fu_count.end() ? 0 : c->second;
	}
	int n = 0;
	for (const assign* r = a_start; r; r = r->next)
		if (r->fu == fu && cmp_str1(r->fn, fn, '\n') == 0)
			n++;
	return n;
}

bool is_cmp(const assign* r)
{
	return cmp_str("cmp.", r->lhs, '.') == 0;
}

bool opens_loop_cmp(const assign* q)
{
	return is_cmp(q) && q->loop > (q->prev ? q->prev->loop : 0);
}

bool opens_if(const assign* h)
{
	if (!is_cmp(h) || !h->next)
		return false;
	if (opens_loop_cmp(h))
		return false;
	const assign* n = h->next;
	return n->path == 1 || (n->path > 0 && n->path % 2 == 1 && n->level == h->level + 1);
}

const assign* loop_cmp_at(int L, int p)
{
	// Loops in two branches of one if may have their conditions at the
	// same step: the path tells them apart.
	if (list_indexes* x = a_index())
		return on_path(found(x->loop_cmps, L), p);
	const assign* any = nullptr;
	for (const assign* q = a_start; q; q = q->next)
		if (q->cnct == L && opens_loop_cmp(q)) {
			if (p < 0 || q->path == p)
				return q;
			if (!any)
				any = q;
		}
	return any;
}

const assign* loop_right_after(int L, int p)
{
	const assign* q = loop_cmp_at(L, p);
	if (!q)
		return nullptr;
	const assign* n = loop_cmp_at(find_endcnct(q, q->loop), q->path);
	return n && n != q && n->path == q->path && n->level == q->level ? n : nullptr;
}

bool loop_in_branch(int L, int p, int lvl)
{
	const assign* q = p != 0 ? loop_cmp_at(L, p) : nullptr;
	return q && q->path == p && q->level == lvl;
}

int arm_mode(int path)
{
	if (path <= 0)
		return 0;
	return path % 2 == 1 ? 1 : 2;
}

int checkaddlhs_name(const std::string& name)
{
	if (active) {
		list_indexes& x = *active;
		sync_lhs(x);
		auto p = x.lhs_position.find(text_of(name, '\n'));
		if (p != x.lhs_position.end()) {
			x.lhs_entries[static_cast<size_t>(p->second - 1)]->ival1 = 1;
			x.pending.insert(p->second);
			return p->second;
		}
		addliststore(name, &lhs_start, &lhs_last);
		lhs_last->ival1 = 1;
		sync_lhs(x);
		return static_cast<int>(x.lhs_entries.size());
	}
	int pos = 0;
	for (addlist* e = lhs_start; e; e = e->next) {
		pos++;
		if (cmp_str1(e->name, name, '\n') == 0) {
			e->ival1 = 1;
			return pos;
		}
	}
	addliststore(name, &lhs_start, &lhs_last);
	lhs_last->ival1 = 1;
	return pos + 1;
}

int checkaddlhs_list(const assign* r)
{
	if (is_cmp(r))
		return 0;
	return checkaddlhs_name(r->lhs);
}

int checklhs_assignlist()
{
	if (active) {
		list_indexes& x = *active;
		sync_lhs(x);
		while (!x.pending.empty()) {
			int pos = *x.pending.begin();
			x.pending.erase(x.pending.begin());
			addlist* e = x.lhs_entries[static_cast<size_t>(pos - 1)];
			if (e->ival1) {
				e->ival1 = 0;
				return pos;
			}
		}
		return 0;
	}
	int pos = 0;
	for (addlist* e = lhs_start; e; e = e->next) {
		pos++;
		if (e->ival1) {
			e->ival1 = 0;
			return pos;
		}
	}
	return 0;
}

int checkfu_assignlist(const std::string& fn, int u)
{
	if (active && active->list == a_start) {
		list_indexes& x = *active;
		std::string key = text_of(fn, ' ');
		auto [it, added] = x.units_space.try_emplace(key);
		if (added)
			for (const assign* r = a_start; r; r = r->next)
				if (cmp_str(key, r->fn, ' ') == 0 && it->second[r->fu] < 2)
					it->second[r->fu]++;
		auto c = it->second.find(u);
		return c == it->second.end() ? 0 : c->second;
	}
	int n = 0;
	for (const assign* r = a_start; r && n < 2; r = r->next)
		if (cmp_str(fn, r->fn, ' ') == 0 && r->fu == u)
			n++;
	return n;
}

int cntlhs_assignlist(const assign* r)
{
	if (active && active->list == a_start) {
		list_indexes& x = *active;
		if (!x.lhs_built) {
			x.lhs_built = true;
			for (const assign* q = a_start; q; q = q->next) {
				std::string_view t(q->lhs);
				size_t k = static_cast<size_t>(x.lhs_targets.add(t.substr(0, t.find('\0'))));
				if (k == x.lhs_count.size())
					x.lhs_count.push_back(0);
				x.lhs_count[k]++;
			}
			for (size_t k = 0; k < x.lhs_count.size(); k++)
				x.lhs_sorted.push_back(static_cast<int>(k));
			std::sort(x.lhs_sorted.begin(), x.lhs_sorted.end(), [&x](int a, int b) {
				return x.lhs_targets.name(a) < x.lhs_targets.name(b);
			});
		}
		// Every target that begins with r's (cut at a space) stands in
		// the sorted targets from r's text on.
		std::string_view key = std::string_view(r->lhs).substr(0, static_cast<size_t>(cnt_str(r->lhs, ' ')));
		size_t asked = x.lhs_asked.size();
		size_t k = static_cast<size_t>(x.lhs_asked.add(key));
		if (k < asked)
			return x.lhs_answer[k];
		int n = 0;
		auto at = std::lower_bound(x.lhs_sorted.begin(), x.lhs_sorted.end(), key,
					   [&x](int e, std::string_view t) { return x.lhs_targets.name(e) < t; });
		for (; at != x.lhs_sorted.end() && x.lhs_targets.name(*at).substr(0, key.size()) == key; ++at)
			n += x.lhs_count[static_cast<size_t>(*at)];
		x.lhs_answer.push_back(n);
		return n;
	}
	int n = 0;
	for (const assign* q = a_start; q; q = q->next)
		if (cmp_str(r->lhs, q->lhs, ' ') == 0)
			n++;
	return n;
}

int checksamefnmux(const assign* r, const assign* list)
{
	if (active) {
		list_indexes* x = active;
		if (x->samefn_list != list) {
			x->samefn_list = list;
			x->samefn_before.clear();
			x->samefn = name_ids();
			for (const assign* q = list; q; q = q->next) {
				size_t known = x->samefn.size();
				x->samefn.add(trans_fn_key(x->samefn_key, q));
				x->samefn_before.emplace(q, x->samefn.size() > known ? 0 : 1);
			}
		}
		if (const int* p = x->samefn_before.find(r))
			return *p;
		// A record not in the list has every record before it.
		return x->samefn.find(trans_fn_key(x->samefn_key, r)) >= 0 ? 1 : 0;
	}
	for (const assign* q = list; q && q != r; q = q->next)
		if (q->trans == r->trans && q->fn == r->fn)
			return 1;
	return 0;
}

int checkonefnlhs(const assign* r)
{
	if (active && active->list == a_start) {
		list_indexes* x = active;
		if (!x->fnlhs_built) {
			x->fnlhs_built = true;
			for (const assign* q = a_start; q; q = q->next) {
				std::vector<std::string>& t = x->fnlhs[{q->fn, q->fu}];
				if (t.size() < 2 && (t.empty() || t[0] != q->lhs))
					t.push_back(q->lhs);
			}
		}
		auto f = x->fnlhs.find({r->fn, r->fu});
		if (f != x->fnlhs.end())
			for (const std::string& lhs : f->second)
				if (lhs != r->lhs)
					return 1;
		return 0;
	}
	for (const assign* q = a_start; q; q = q->next)
		if (q->fn == r->fn && q->fu == r->fu && q->lhs != r->lhs)
			return 1;
	return 0;
}

int findnmtsklist(std::string_view text)
{
	int pos = 1;
	for (const addlist* e = tsk_start; e; e = e->next, pos++)
		if (text.find(e->name) != std::string_view::npos)
			return pos;
	return 0;
}

bool is_task_call(const assign* r)
{
	return !r->fn.empty() && std::isalpha(static_cast<unsigned char>(r->fn[0])) && findnmtsklist(r->fn) > 0;
}

bool trans_digit(const assign* r)
{
	std::string t = text_of(r->trans, '\n');
	return !t.empty() && std::isdigit(static_cast<unsigned char>(t.back()));
}

int second_writers(const assign* r)
{
	int n = 0;
	for (const assign* q = a_start; q; q = q->next) {
		if (q->lhs == r->lhs2)
			n++;
		if (q->lhs2 == r->lhs2)
			n++;
	}
	return n;
}

int unit_mux(const std::string& fn, int u, int op)
{
	// The answer depends on fn's text (cut at a space), u and op only: kept
	// while the list indexes stand.
	std::tuple<std::string, int, int> key{text_of(fn, ' '), u, op};
	if (active && active->list == a_start) {
		auto m = active->unit_mux_memo.find(key);
		if (m != active->unit_mux_memo.end())
			return m->second;
	}
	// An operand joins the list unless an entry (cut at its newline)
	// begins it already; two entries answer.
	std::vector<std::string> seen;
	for (const assign* q = a_start; q && seen.size() < 2; q = q->next) {
		if (cmp_str(fn, q->fn, ' ') != 0 || q->fu != u)
			continue;
		const std::string& operand = op == 1 ? q->rhs1 : q->rhs2;
		bool known = false;
		for (const std::string& e : seen)
			if (cmp_str(e, operand, '\n') == 0)
				known = true;
		if (!known)
			seen.push_back(operand);
	}
	int answer = seen.size() >= 2 ? 1 : 0;
	if (active && active->list == a_start)
		active->unit_mux_memo.emplace(key, answer);
	return answer;
}

int data_slots(const assign* r)
{
	if (r->fn.empty())
		return 1;
	if (is_cmp(r))
		return lookaheadcmp(a_start, r->cnct, r->fork);
	if (checkfu_assignlist(r->fn, r->fu) <= 1)
		return 1;
	int n = 1;
	if (unit_mux(r->fn, r->fu, 2) || !r->rhs2.empty())
		n++;
	if (is_task_call(r))
		return n + 1 + (!r->lhs2.empty() && std::isalpha(static_cast<unsigned char>(r->lhs2[0])) ? 1 : 0);
	if (checksamefnmux(r, a_start) == 0 && !(cntlhs_assignlist(r) != 1 && !trans_digit(r)) && checkonefnlhs(r) == 1)
		n++;
	return n;
}

int find_ifend(const assign* r)
{
	if (r->path == 0)
		return r->cnct;
	// The last comparison before r that opens an if one level up.
	const assign* h = nullptr;
	if (active && active->list == a_start) {
		list_indexes& x = *active;
		a_walk_index(x);
		auto v = x.ifs_by_level.find(r->level - 1);
		if (v != x.ifs_by_level.end()) {
			// A record not in a_start has every record of it before it.
			const int* at = x.a_position.find(r);
			const std::vector<const assign*>& ifs = v->second;
			if (!at) {
				h = ifs.back();
			} else {
				int rp = *at;
				auto it = std::partition_point(ifs.begin(), ifs.end(), [&](const assign* q) {
					return x.a_position.at(q) < rp;
				});
				if (it != ifs.begin())
					h = *(it - 1);
			}
		}
	} else {
		for (const assign* q = a_start; q && q != r; q = q->next)
			if (opens_if(q) && q->level == r->level - 1)
				h = q;
	}
	if (!h)
		return r->cnct;
	int end = r->cnct;
	const assign* q = h->next;
	for (; q && q->level >= r->level && q->path != 0; q = q->next)
		if (q->cnct > end)
			end = q->cnct;
	// An if that ends the branch it stands in hands over where the
	// enclosing if ends: that branch's last step is the if's.
	bool goes_on = q && q->path == h->path && q->level == h->level;
	if (h->path != 0 && !goes_on)
		end = std::max(end, find_ifend(h));
	return end;
}

int branch_ends(const assign* h)
{
	const assign* last = h;
	while (last->next && last->next->cnct == h->cnct && last->next->path == h->path)
		last = last->next;
	// (A comparison there opens a nested if: the branch goes on into it,
	// also when the comparison is the group's only record.)
	if (opens_if(last))
		return 0;
	return checkpathend(last);
}

int checkmodulelength(const assign* list)
{
	if (active) {
		auto k = active->modulelength.find(list);
		if (k != active->modulelength.end())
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
	if (active)
		active->modulelength.emplace(list, result);
	return result;
}

const assign* if_before(const assign* r)
{
	if (list_indexes* x = a_index()) {
		auto v = x->ifs_by_level.find(r->level - 1);
		if (v == x->ifs_by_level.end())
			return nullptr;
		int rp = a_pos(*x, r);
		const std::vector<const assign*>& ifs = v->second;
		auto it = std::partition_point(ifs.begin(), ifs.end(), [&](const assign* q) {
			return x->a_position.at(q) < rp;
		});
		return it != ifs.begin() ? *(it - 1) : nullptr;
	}
	const assign* h = nullptr;
	for (const assign* q = a_start; q && q != r; q = q->next)
		if (opens_if(q) && q->level == r->level - 1)
			h = q;
	return h;
}

int cmps_through(const assign* h)
{
	if (list_indexes* x = a_index()) {
		const int* at = x->a_position.find(h);
		return at ? x->cmps_through[static_cast<size_t>(*at)] : 0;
	}
	int n = 0;
	for (const assign* q = a_start; q; q = q->next) {
		if (is_cmp(q))
			n++;
		if (q == h)
			return n;
	}
	return 0;
}

const assign* cmp_in_loop_at(int L, int p)
{
	if (list_indexes* x = a_index())
		return on_path(found(x->cmps_in_loop, L), p);
	const assign* any = nullptr;
	for (const assign* q = a_start; q; q = q->next)
		if (is_cmp(q) && q->loop > 0 && q->cnct == L) {
			if (p < 0 || q->path == p)
				return q;
			if (!any)
				any = q;
		}
	return any;
}

const assign* first_cmp_of_loop(int l)
{
	if (list_indexes* x = a_index()) {
		const assign* const* q = found(x->first_cmp_of_loop, l);
		return q ? *q : nullptr;
	}
	for (const assign* q = a_start; q; q = q->next)
		if (is_cmp(q) && q->loop == l)
			return q;
	return nullptr;
}

bool first_at_step(const assign* r)
{
	if (list_indexes* x = a_index()) {
		const int* f = found(x->first_at_cnct, r->cnct);
		return !f || *f >= a_pos(*x, r);
	}
	for (const assign* q = a_start; q && q != r; q = q->next)
		if (q->cnct == r->cnct)
			return false;
	return true;
}

bool first_of_branch(const assign* r)
{
	if (list_indexes* x = a_index()) {
		const int* f = found(x->first_at_branch, {r->path, r->level});
		return !f || *f >= a_pos(*x, r);
	}
	for (const assign* q = a_start; q && q != r; q = q->next)
		if (q->path == r->path && q->level == r->level)
			return false;
	return true;
}

bool work_at_step(int cnct, int path, int fork)
{
	if (list_indexes* x = a_index())
		return x->work_at.count({cnct, path, fork}) > 0;
	for (const assign* q = a_start; q; q = q->next)
		if (q->cnct == cnct && q->path == path && q->fork == fork && !is_cmp(q))
			return true;
	return false;
}
