// Order around control constructs.
//
// The connection rules of the scheduler place a record after the earlier
// writers they see.  They miss writers outside the record's fork branch or
// if branch (a fork or an if after other statements), the index of an array
// word or bit written through a variable ("m[i]" reads i), and they do not
// keep a construct's steps apart from the steps around it.  earliest_cnct
// gives the smallest connection number at which a record keeps every order
// its source means:
//  - one after every earlier writer of one of its operands (an operand
//    whose name ends in digits may be a select: "x3" for x[3:0], which
//    reads x), targets or indexes, and after every earlier reader of one
//    of its targets (the
//    read must not see the value the record writes), that can run before
//    it: every earlier record except those in another branch of an if,
//    case or fork that the record is in;
//  - a loop comparison, and the first record of every stretch (a run of
//    records of one path, level, loop and fork branch, ended by a
//    comparison): one after the last step that the earlier records reached,
//    those of other branches excepted, so that the branches of an if, a
//    case or a fork all start one step after what stands before them, and
//    what follows a join, a loop or the branches of an if starts after all
//    of it;
//  - an if or case comparison: not before that last step (it may share it
//    when the record before it stands in its stretch or is a comparison;
//    after the branches of an if, a join or a loop it goes one step on).
// The scheduler raises a record's cnct to this number before binding its
// unit; a body without forks, branches and indexes whose rules already keep
// these orders is scheduled as before.
#pragma once

#include "common/address_map.h"
#include "common/name_ids.h"
#include "common/records.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// a and b stand in one stretch: same path, level (on a path), loop and fork
// branch.  Statements of an if without else in the main module stand on a
// level but on no path; they belong to the stretch around them.
bool same_stretch(const assign* a, const assign* b);

// The records of a list in next order.
std::vector<assign*> body_order(assign* list);

// 1 when v[i] is a loop comparison: a comparison whose loop number is
// above the loop number of the record before it.
bool opens_loop(const std::vector<assign*>& v, size_t i);

// The index of the comparison of the if or case whose branch v[i] stands
// in, or -1 when v[i] stands in no branch (path 0) or none is found.
int branch_cmp(const std::vector<assign*>& v, size_t i);

// For every record before v[i]: 1 when it can run before v[i], 0 when it
// stands in another branch of an if, case or fork that v[i] is in.
std::vector<char> runs_before(const std::vector<assign*>& v, size_t i);

// The same as ranges [first, last) in list order, sorted: the records
// before v[i] that cannot run before it.
std::vector<std::pair<size_t, size_t>> excluded_before(const std::vector<assign*>& v, size_t i);

// The index text of a name with a select ("m[i]\n" gives "i\n"); empty
// when the name has no '['.
std::string index_name(const std::string& name);

// The smallest cnct that v[i] may take (see above); the records before it
// are already scheduled.
int earliest_cnct(const std::vector<assign*>& v, size_t i);

// 1 when the comparison v[i] may share the last step of the records before
// it: v[i] opens no loop, and the record just before it (last - 1, last
// being i with the excluded records before it skipped) is a comparison or
// stands in v[i]'s stretch.
bool shares_last_step(const std::vector<assign*>& v, size_t i, size_t last);

// earliest_cnct, branch_cmp and runs_before answered from indexes, for a
// list numbered record by record in list order (schedule1): once v[i] has
// its final cnct, numbered(i) adds it.  earliest(i) equals
// earliest_cnct(v, i) when v[0] to v[i-1] are numbered; it looks at the
// earlier writers and readers of r's names, not at every earlier record.
class order_index {
public:
	explicit order_index(std::vector<assign*> v);
	order_index(const order_index&) = delete;
	order_index& operator=(const order_index&) = delete;

	const std::vector<assign*>& records() const { return v_; }
	// The position of r in the list; -1 when r is not in it.
	int position(const assign* r) const;
	int branch_cmp_of(size_t i) const { return branch_cmp(v_, i); }
	// runs_before(v, i)[j], for j < i.
	bool can_run_before(size_t i, size_t j) const;
	int earliest(size_t i) const;
	void numbered(size_t i);

private:
	// The records before v[i] that cannot run before it, as ranges
	// [first, last) in list order.
	std::vector<std::pair<size_t, size_t>> excluded(size_t i) const;
	// The largest cnct of the numbered records in [lo, hi); 0 when none.
	int largest(size_t lo, size_t hi) const;

	std::vector<assign*> v_;
	bool exact_ = true; // every name ends in a newline: keys are exact
	std::vector<size_t> run_start_;
	// The keys of the names the records read and write, as numbers of
	// names_ (a name up to and with its newline).  Only names that some
	// record of the list writes have a number: no other name has an
	// earlier writer, and only written names are asked for their readers.
	// Those v[i] reads are keys_[key_start_[2i]] up to key_start_[2i + 1],
	// those it writes follow up to key_start_[2i + 2].
	name_ids names_;
	std::vector<int> keys_;
	std::vector<size_t> key_start_;
	address_map where_;
	// The numbered records that write, and that read, each key: chains
	// through links_ from the newest (-1 ends one), and the largest cnct
	// of each chain plus one (0 when empty).
	struct link {
		size_t record;
		int next;
	};
	std::vector<link> links_;
	std::vector<int> writers_, readers_;
	std::vector<int> writers_top_, readers_top_;
	size_t size_ = 1;
	std::vector<int> tree_;
};
