#include "order.h"

#include "common/tstring.h"
#include "engine/core/listcheck.h"

#include <algorithm>
#include <string_view>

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
	if (!n.empty() && n[0] >= '0' && n[0] <= '9')
		return;
	size_t end = n.find('\n');
	if (end == std::string::npos)
		end = n.size();
	std::string_view rest = std::string_view(n).substr(end);
	while (end > 1 && n[end - 1] >= '0' && n[end - 1] <= '9') {
		end--;
		std::string& shorter = reads.emplace_back();
		shorter.reserve(end + rest.size());
		shorter.append(n, 0, end);
		shorter.append(rest);
	}
}

// The names r reads: its operands (with the names a select may hide) and
// the indexes of its target and operands.
std::vector<std::string> reads_of(const assign* r)
{
	std::vector<std::string> n;
	n.reserve(16);
	add_read(n, r->rhs1);
	add_read(n, r->rhs2);
	for (const parlist* p = r->par; p; p = p->next)
		add_read(n, p->name);
	for (const std::string* s : {&r->lhs, &r->rhs1, &r->rhs2})
		n.push_back(index_name(*s));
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

// The length of the key of a name: its text up to and with its newline; 0
// when it has no newline before its end or a NUL.  A name without a newline
// has no exact key (the search's test is "the whole first name at the
// start of the second").
size_t key_length(std::string_view n)
{
	for (size_t i = 0; i < n.size(); i++) {
		if (n[i] == '\n')
			return i + 1;
		if (n[i] == '\0')
			return 0;
	}
	return 0;
}

// Calls put with the key of the name n, when n is not empty; clears exact
// (and puts nothing) when n has no key.
template <class Put>
void name_key(const std::string& n, bool& exact, Put put)
{
	if (n.empty())
		return;
	size_t length = key_length(n);
	if (length == 0) {
		exact = false;
		return;
	}
	put(std::string_view(n).substr(0, length));
}

// The keys of the names add_read gives for the key of an operand: its own,
// then those of the names a select may hide (the key with digits before
// its newline left out), built in buf.
template <class Put>
void operand_keys(std::string_view key, std::string& buf, Put put)
{
	put(key);
	if (key[0] >= '0' && key[0] <= '9')
		return;
	size_t end = key.size() - 1;
	while (end > 1 && key[end - 1] >= '0' && key[end - 1] <= '9') {
		end--;
		buf.assign(key.substr(0, end));
		buf.push_back('\n');
		put(std::string_view(buf));
	}
}

// The keys of targets_of(r)'s names.
template <class Put>
void write_keys(const assign* r, bool& exact, Put put)
{
	if (is_cmp(r))
		return;
	name_key(r->lhs, exact, put);
	if (begins_with_letter(r->lhs2))
		name_key(r->lhs2, exact, put);
}

} // namespace

order_index::order_index(std::vector<assign*> v) : v_(std::move(v))
{
	while (size_ < v_.size())
		size_ *= 2;
	tree_.assign(2 * size_, 0);
	run_start_.resize(v_.size());
	// First the names written, each numbered ...
	std::vector<int> written;
	std::vector<size_t> written_start;
	written.reserve(v_.size());
	written_start.reserve(v_.size() + 1);
	written_start.push_back(0);
	for (size_t i = 0; i < v_.size(); i++) {
		const assign* r = v_[i];
		where_.emplace(r, static_cast<int>(i));
		run_start_[i] = i > 0 && !is_cmp(v_[i - 1]) && same_stretch(v_[i - 1], r) ? run_start_[i - 1] : i;
		write_keys(r, exact_, [&](std::string_view k) { written.push_back(names_.add(k)); });
		written_start.push_back(written.size());
	}
	// ... then each record's keys: the names it reads that are written
	// (those of reads_of(r), in its order), and the names it writes.  An
	// operand's keys depend on its key alone: they are worked out once for
	// each, the k-th operand key's at keys[from[k]] up to keys[from[k + 1]].
	std::string buf;
	name_ids operands;
	std::vector<int> keys;
	std::vector<size_t> from{0};
	auto put_written = [this](std::string_view k) {
		int id = names_.find(k);
		if (id >= 0)
			keys_.push_back(id);
	};
	auto operand = [&](const std::string& n) {
		if (n.empty())
			return;
		size_t length = key_length(n);
		if (length == 0) {
			exact_ = false;
			return;
		}
		size_t known = operands.size();
		size_t k = static_cast<size_t>(operands.add(std::string_view(n).substr(0, length)));
		if (k == known) {
			operand_keys(operands.name(static_cast<int>(k)), buf, [&](std::string_view key) {
				int id = names_.find(key);
				if (id >= 0)
					keys.push_back(id);
			});
			from.push_back(keys.size());
		}
		keys_.insert(keys_.end(), keys.begin() + static_cast<long>(from[k]),
			     keys.begin() + static_cast<long>(from[k + 1]));
	};
	keys_.reserve(4 * v_.size());
	key_start_.reserve(2 * v_.size() + 1);
	key_start_.push_back(0);
	for (size_t i = 0; i < v_.size(); i++) {
		const assign* r = v_[i];
		operand(r->rhs1);
		operand(r->rhs2);
		for (const parlist* p = r->par; p; p = p->next)
			operand(p->name);
		for (const std::string* n : {&r->lhs, &r->rhs1, &r->rhs2})
			if (n->find('[') != std::string::npos) // only such a name has an index
				name_key(index_name(*n), exact_, put_written);
		key_start_.push_back(keys_.size());
		keys_.insert(keys_.end(), written.begin() + static_cast<long>(written_start[i]),
			     written.begin() + static_cast<long>(written_start[i + 1]));
		key_start_.push_back(keys_.size());
	}
	writers_.assign(names_.size(), -1);
	readers_.assign(names_.size(), -1);
	writers_top_.assign(names_.size(), 0);
	readers_top_.assign(names_.size(), 0);
}

int order_index::position(const assign* r) const
{
	const int* w = where_.find(r);
	return w ? *w : -1;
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
	auto add = [&](std::vector<int>& head, std::vector<int>& top, int key) {
		size_t k = static_cast<size_t>(key);
		links_.push_back({i, head[k]});
		head[k] = static_cast<int>(links_.size()) - 1;
		top[k] = std::max(top[k], r->cnct + 1);
	};
	for (size_t k = key_start_[2 * i + 1]; k < key_start_[2 * i + 2]; k++)
		add(writers_, writers_top_, keys_[k]);
	for (size_t k = key_start_[2 * i]; k < key_start_[2 * i + 1]; k++)
		add(readers_, readers_top_, keys_[k]);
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
	// Earlier writers of r's operands, indexes and targets; earlier
	// readers of r's targets.  With nothing excluded, every record of a
	// chain counts: its largest cnct answers.
	auto after = [&](const std::vector<int>& head, const std::vector<int>& top, int key) {
		size_t k = static_cast<size_t>(key);
		if (ex.empty()) {
			e = std::max(e, top[k]);
			return;
		}
		for (int l = head[k]; l >= 0; l = links_[static_cast<size_t>(l)].next) {
			size_t j = links_[static_cast<size_t>(l)].record;
			if (can(j))
				e = std::max(e, v_[j]->cnct + 1);
		}
	};
	for (size_t k = key_start_[2 * i]; k < key_start_[2 * i + 1]; k++)
		after(writers_, writers_top_, keys_[k]);
	for (size_t k = key_start_[2 * i + 1]; k < key_start_[2 * i + 2]; k++) {
		after(writers_, writers_top_, keys_[k]);
		after(readers_, readers_top_, keys_[k]);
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
