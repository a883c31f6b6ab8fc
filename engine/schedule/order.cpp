#include "order.h"

#include "common/tstring.h"
#include "engine/core/listcheck.h"

#include <algorithm>

namespace {

bool begins_with_letter(const std::string& s)
{
	return !s.empty() && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
}

// w writes name: its target or its second output is the whole name (the
// dependency search's test: the whole first name at the start of the
// second).
bool writes(const assign* w, const std::string& name)
{
	if (name.empty() || is_cmp(w))
		return false;
	if (!w->lhs.empty() && cmp_str(w->lhs, name, 0) == 0)
		return true;
	return begins_with_letter(w->lhs2) && cmp_str(w->lhs2, name, 0) == 0;
}

// An operand with a select carries the select's bound behind its name
// ("x3" for x[3:0] in an operation), so a name that ends in digits may be
// the name without them: n and every such shorter name, each with n's
// newline.
void add_read(std::vector<std::string>& reads, const std::string& n)
{
	reads.push_back(n);
	size_t end = n.find('\n');
	if (end == std::string::npos)
		end = n.size();
	std::string rest = n.substr(end);
	while (end > 1 && n[end - 1] >= '0' && n[end - 1] <= '9') {
		end--;
		if (!(n[0] >= '0' && n[0] <= '9'))
			reads.push_back(n.substr(0, end) + rest);
	}
}

// The names r reads: its operands (with the names a select may hide) and
// the indexes of its target and operands.
std::vector<std::string> reads_of(const assign* r)
{
	std::vector<std::string> n;
	add_read(n, r->rhs1);
	add_read(n, r->rhs2);
	for (const parlist* p = r->par; p; p = p->next)
		add_read(n, p->name);
	for (const std::string& s : {r->lhs, r->rhs1, r->rhs2})
		n.push_back(index_name(s));
	return n;
}

// The names r writes: its targets (not the "cmp" of a comparison).
std::vector<std::string> targets_of(const assign* r)
{
	std::vector<std::string> n;
	if (!is_cmp(r)) {
		n.push_back(r->lhs);
		if (begins_with_letter(r->lhs2))
			n.push_back(r->lhs2);
	}
	return n;
}

// r reads the whole name t.
bool reads(const assign* r, const std::string& t)
{
	for (const std::string& n : reads_of(r))
		if (!n.empty() && cmp_str(t, n, 0) == 0)
			return true;
	return false;
}

} // namespace

bool same_stretch(const assign* a, const assign* b)
{
	return a->path == b->path && (a->path == 0 || a->level == b->level) && a->loop == b->loop &&
	       a->fork == b->fork;
}

std::vector<assign*> body_order(assign* list)
{
	std::vector<assign*> v;
	for (assign* r = list; r; r = r->next)
		v.push_back(r);
	return v;
}

bool opens_loop(const std::vector<assign*>& v, size_t i)
{
	return is_cmp(v[i]) && v[i]->loop > (i > 0 ? v[i - 1]->loop : 0);
}

int branch_cmp(const std::vector<assign*>& v, size_t i)
{
	const assign* r = v[i];
	if (r->path <= 0)
		return -1;
	// An if's comparison stands one level above its branches ...
	for (size_t j = i; j-- > 0;)
		if (is_cmp(v[j]) && !opens_loop(v, j) && v[j]->level == r->level - 1)
			return static_cast<int>(j);
	// ... a case's comparison on the level of its items.
	for (size_t j = i; j-- > 0;)
		if (is_cmp(v[j]) && !opens_loop(v, j) && v[j]->level == r->level && v[j]->path != r->path)
			return static_cast<int>(j);
	return -1;
}

std::vector<std::pair<size_t, size_t>> excluded_before(const std::vector<assign*>& v, size_t i)
{
	std::vector<std::pair<size_t, size_t>> out;
	// Other branches of every if or case around v[i]: the records between
	// the comparison and the first record of v[i]'s own branch.
	size_t x = i;
	while (v[x]->path > 0) {
		int c = branch_cmp(v, x);
		if (c < 0)
			break;
		size_t start = x;
		for (size_t j = static_cast<size_t>(c) + 1; j < x; j++)
			if (v[j]->path == v[x]->path && v[j]->level == v[x]->level) {
				start = j;
				break;
			}
		if (static_cast<size_t>(c) + 1 < start)
			out.push_back({static_cast<size_t>(c) + 1, start});
		x = static_cast<size_t>(c);
	}
	// Other branches of the fork v[i] stands in: going back, the branch
	// numbers of one fork fall until a record outside it.
	if (v[i]->fork > 0)
		for (size_t j = i; j-- > 0 && v[j]->fork > 0 && v[j]->fork <= v[j + 1]->fork;)
			if (v[j]->fork != v[i]->fork) {
				if (!out.empty() && out.back().first == j + 1)
					out.back().first = j;
				else
					out.push_back({j, j + 1});
			}
	std::sort(out.begin(), out.end());
	return out;
}

std::vector<char> runs_before(const std::vector<assign*>& v, size_t i)
{
	std::vector<char> can(i, 1);
	for (const auto& [lo, hi] : excluded_before(v, i))
		for (size_t j = lo; j < hi && j < i; j++)
			can[j] = 0;
	return can;
}

std::string index_name(const std::string& name)
{
	size_t open = name.find('[');
	if (open == std::string::npos)
		return "";
	size_t close = name.find(']', open);
	if (close == std::string::npos || close == open + 1)
		return "";
	return name.substr(open + 1, close - open - 1) + "\n";
}

bool shares_last_step(const std::vector<assign*>& v, size_t i, size_t last)
{
	if (!is_cmp(v[i]) || opens_loop(v, i))
		return false;
	// After the branches of an if, a fork's join or a loop, the step the
	// records before reached belongs to that construct: the comparison
	// goes one step on, like the first record of a stretch.
	const assign* before = last > 0 ? v[last - 1] : nullptr;
	return !before || is_cmp(before) || same_stretch(before, v[i]);
}

int earliest_cnct(const std::vector<assign*>& v, size_t i)
{
	const assign* r = v[i];
	std::vector<char> can = runs_before(v, i);
	int e = 0;

	std::vector<std::string> names = reads_of(r);
	std::vector<std::string> targets = targets_of(r);
	names.insert(names.end(), targets.begin(), targets.end());
	for (size_t j = 0; j < i; j++) {
		if (!can[j])
			continue;
		bool after = false;
		for (const std::string& n : names)
			if (writes(v[j], n))
				after = true;
		// A read that comes before r's write in the source must not see
		// the value r writes: r goes one step after it.
		for (const std::string& t : targets)
			if (reads(v[j], t))
				after = true;
		if (after)
			e = std::max(e, v[j]->cnct + 1);
	}

	size_t start = i;
	if (!is_cmp(r))
		while (start > 0 && !is_cmp(v[start - 1]) && same_stretch(v[start - 1], r))
			start--;
	int reached = 0;
	for (size_t j = 0; j < start; j++)
		if (can[j])
			reached = std::max(reached, v[j]->cnct);
	size_t last = i;
	while (last > 0 && !can[last - 1])
		last--;
	if (shares_last_step(v, i, last))
		return std::max(e, reached);
	return std::max(e, reached + 1);
}

// ---- the index ----------------------------------------------------------

namespace {

// The key of a name: its text up to and with its newline.  A name without
// a newline has no exact key (the search's test is "the whole first name
// at the start of the second").
bool has_newline(const std::string& n)
{
	size_t end = n.find('\0');
	return n.substr(0, end).find('\n') != std::string::npos;
}

std::string key_of(const std::string& n)
{
	return n.substr(0, n.find('\n') + 1);
}

} // namespace

order_index::order_index(std::vector<assign*> v) : v_(std::move(v))
{
	while (size_ < v_.size())
		size_ *= 2;
	tree_.assign(2 * size_, 0);
	run_start_.resize(v_.size());
	for (size_t i = 0; i < v_.size(); i++) {
		const assign* r = v_[i];
		where_.emplace(r, static_cast<int>(i));
		run_start_[i] = i > 0 && !is_cmp(v_[i - 1]) && same_stretch(v_[i - 1], r) ? run_start_[i - 1] : i;
		for (const std::string& n : reads_of(r))
			if (!n.empty() && !has_newline(n))
				exact_ = false;
		for (const std::string& n : targets_of(r))
			if (!n.empty() && !has_newline(n))
				exact_ = false;
	}
}

int order_index::position(const assign* r) const
{
	auto w = where_.find(r);
	return w == where_.end() ? -1 : w->second;
}

std::vector<std::pair<size_t, size_t>> order_index::excluded(size_t i) const
{
	return excluded_before(v_, i);
}

bool order_index::can_run_before(size_t i, size_t j) const
{
	for (const auto& [lo, hi] : excluded(i))
		if (j >= lo && j < hi)
			return false;
	return true;
}

int order_index::largest(size_t lo, size_t hi) const
{
	int m = 0;
	for (lo += size_, hi += size_; lo < hi; lo /= 2, hi /= 2) {
		if (lo & 1)
			m = std::max(m, tree_[lo++]);
		if (hi & 1)
			m = std::max(m, tree_[--hi]);
	}
	return m;
}

void order_index::numbered(size_t i)
{
	const assign* r = v_[i];
	for (size_t k = i + size_; k >= 1; k /= 2)
		tree_[k] = std::max(tree_[k], r->cnct);
	if (!exact_)
		return;
	for (const std::string& t : targets_of(r))
		if (!t.empty())
			writers_[key_of(t)].push_back(i);
	for (const std::string& n : reads_of(r))
		if (!n.empty())
			readers_[key_of(n)].push_back(i);
}

int order_index::earliest(size_t i) const
{
	if (!exact_)
		return earliest_cnct(v_, i);
	const assign* r = v_[i];
	std::vector<std::pair<size_t, size_t>> ex = excluded(i);
	auto can = [&ex](size_t j) {
		for (const auto& [lo, hi] : ex)
			if (j >= lo && j < hi)
				return false;
		return true;
	};
	int e = 0;
	auto after = [&](const std::unordered_map<std::string, std::vector<size_t>>& m, const std::string& n) {
		auto it = m.find(key_of(n));
		if (it == m.end())
			return;
		for (size_t j : it->second)
			if (can(j))
				e = std::max(e, v_[j]->cnct + 1);
	};
	// Earlier writers of r's operands, indexes and targets; earlier
	// readers of r's targets.
	std::vector<std::string> targets = targets_of(r);
	for (const std::string& n : reads_of(r))
		if (!n.empty())
			after(writers_, n);
	for (const std::string& t : targets)
		if (!t.empty()) {
			after(writers_, t);
			after(readers_, t);
		}

	size_t start = is_cmp(r) ? i : run_start_[i];
	// The largest cnct before start, the excluded ranges left out.
	int reached = 0;
	size_t from = 0;
	for (const auto& [lo, hi] : ex) {
		if (lo >= start)
			break;
		if (from < lo)
			reached = std::max(reached, largest(from, lo));
		from = std::max(from, hi);
	}
	if (from < start)
		reached = std::max(reached, largest(from, start));
	// The last record before i that can run before it.
	size_t last = i;
	for (auto x = ex.rbegin(); x != ex.rend(); ++x)
		if (x->first < last && x->second >= last)
			last = x->first;
	if (shares_last_step(v_, i, last))
		return std::max(e, reached);
	return std::max(e, reached + 1);
}
