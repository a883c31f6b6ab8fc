// Instance counting, transition naming and comparison numbering over one
// assign list (a task's, or the main module's).
#include "reader.h"

#include "common/name_ids.h"
#include "common/tstring.h"
#include "engine/core/globals.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string_view up_to_nul(std::string_view s)
{
	return s.substr(0, s.find('\0'));
}

bool same_text(std::string_view a, std::string_view b)
{
	return up_to_nul(a) == up_to_nul(b);
}


// An operator list entry holds an operator (ival3 = 1) or a source.
std::string_view op_operator(const addlist* op)
{
	return op->ival3 ? std::string_view(op->name) : std::string_view();
}

std::string_view op_source(const addlist* op)
{
	return op->ival3 ? std::string_view() : std::string_view(op->name);
}

bool begins_with_letter(const std::string& s)
{
	return !s.empty() && std::isalpha(static_cast<unsigned char>(s[0]));
}

// The instance list's entries while cnt_instances or create_trans_names
// runs: by their whole text (up to the NUL) and by their text cut at the
// newline, each with its position, so that a name finds the entries equal
// to it and those whose text it begins with without walking the list.
struct instance_index {
	std::vector<addlist*> entries;
	// The texts numbered, and the positions of the entries with each.
	name_ids wholes, texts;
	std::vector<std::vector<int>> by_whole, by_text;
	std::vector<char> text_length; // 1 at n when a text has n characters
	// Room for count_target_indexed's marks.
	std::vector<std::pair<int, int>> marks;

	void add(addlist* e)
	{
		int pos = static_cast<int>(entries.size());
		entries.push_back(e);
		std::string_view n(e->name);
		put(wholes, by_whole, n.substr(0, n.find('\0')), pos);
		std::string_view text = n.substr(0, static_cast<size_t>(cnt_str(n, '\n')));
		put(texts, by_text, text, pos);
		if (text_length.size() <= text.size())
			text_length.resize(text.size() + 1, 0);
		text_length[text.size()] = 1;
	}

	// Entries whose whole text equals name's.
	const std::vector<int>* equal(std::string_view name) const
	{
		int k = wholes.find(name.substr(0, name.find('\0')));
		return k < 0 ? nullptr : &by_whole[static_cast<size_t>(k)];
	}

	// Entries whose text cut at the newline is text.
	const std::vector<int>* with_text(std::string_view text) const
	{
		if (text.size() >= text_length.size() || !text_length[text.size()])
			return nullptr;
		int k = texts.find(text);
		return k < 0 ? nullptr : &by_text[static_cast<size_t>(k)];
	}

private:
	static void put(name_ids& ids, std::vector<std::vector<int>>& at, std::string_view text, int pos)
	{
		size_t k = static_cast<size_t>(ids.add(text));
		if (k == at.size())
			at.emplace_back();
		at[k].push_back(pos);
	}
};

instance_index* instances = nullptr;

// Holds the index for the duration of one pass over a list.
struct instance_scope {
	instance_index index;
	instance_scope()
	{
		for (addlist* e = addl_start; e; e = e->next)
			index.add(e);
		instances = &index;
	}
	~instance_scope() { instances = nullptr; }
	instance_scope(const instance_scope&) = delete;
	instance_scope& operator=(const instance_scope&) = delete;
};

// The writers create_trans_names_walk has passed: per name and writer
// (an operation's fn; a copy's source), how many earlier records of the
// list wrote the name so.  The key is the three texts, each up to its NUL,
// joined by NULs; key holds the last key made.
struct writer_counts {
	text_map<int> count;
	std::string key;
};

// The key of r as a writer of name, in seen.key.
const std::string& writer_key(writer_counts& seen, std::string_view name, const assign* r)
{
	bool copy = same_text(r->fn, "");
	std::string& key = seen.key;
	key.assign(up_to_nul(name));
	key.push_back('\0');
	key.append(up_to_nul(r->fn));
	key.push_back('\0');
	if (copy)
		key.append(up_to_nul(r->rhs1));
	return key;
}

// Writer number of r for the name of entry: every operation writes its
// targets as a writer of its own, and instance counting recorded the
// writers of a name in list order, one operator entry each (an operation's
// fn, a copy's source).  The m-th record of the list, counted from 0, that
// writes the name with r's fn (a copy: with r's source) takes the m-th
// entry that matches it; seen counts the records before r.
int writer_number(writer_counts& seen, const assign* r, const addlist* entry, bool second)
{
	bool copy = same_text(r->fn, "");
	auto it = seen.count.find(writer_key(seen, entry->name, r));
	int m = it == seen.count.end() ? 0 : it->second;
	// r's second output was recorded after its target.
	if (second && same_text(r->lhs, entry->name))
		m++;
	for (const addlist* op = entry->sublist; op; op = op->next) {
		bool match = copy ? same_text(op_source(op), r->rhs1) && op->ival3 == 0
		                  : same_text(op_operator(op), r->fn);
		if (match && m-- == 0)
			return op->ival2;
	}
	return accessn1(r, entry);
}

addlist* new_instance(const std::string& name, const assign* r)
{
	addliststore(name, &addl_start, &addl_last);
	addl_last->ival1 = 1;
	addl_last->ival2 = 0;
	fnliststore(r, addl_last);
	if (instances)
		instances->add(addl_last);
	return addl_last;
}

// count_target from the index.  The walk's rule, entry by entry in list
// order: the entry equal to the name sets t from function_add_test; t is 1
// after every entry when r has no unit; an entry whose text (cut at its
// newline) the name begins with counts one more writer while t is 1.
void count_target_indexed(instance_index& x, const std::string& name, const assign* r, int& t)
{
	// The entries that matter, in list order: 1 = equal, 2 = counted.
	std::vector<std::pair<int, int>>& marks = x.marks;
	marks.clear();
	if (const std::vector<int>* eq = x.equal(name))
		for (int pos : *eq)
			marks.push_back({pos, 1});
	std::string_view whole(name);
	whole = whole.substr(0, whole.find('\0'));
	for (size_t n = 0; n <= whole.size(); n++)
		if (const std::vector<int>* counted = x.with_text(whole.substr(0, n)))
			for (int pos : *counted)
				marks.push_back({pos, 2});
	std::sort(marks.begin(), marks.end());
	// One mark per entry.
	size_t kept = 0;
	for (size_t i = 0; i < marks.size(); i++) {
		if (kept > 0 && marks[kept - 1].first == marks[i].first)
			marks[kept - 1].second |= marks[i].second;
		else
			marks[kept++] = marks[i];
	}
	marks.resize(kept);
	bool found = false;
	for (const auto& [pos, mark] : marks) {
		addlist* e = x.entries[static_cast<size_t>(pos)];
		if (mark & 1) {
			found = true;
			t = function_add_test(e, r);
		}
		if (r->fu == 0)
			t = 1;
		if ((mark & 2) && t == 1)
			e->ival1++;
	}
	// The entries in between change t only when r has no unit.
	if (r->fu == 0 && !x.entries.empty())
		t = 1;
	if (!found)
		new_instance(name, r);
}

// Steps 3 and 4 of instance counting for one target name; t carries over.
void count_target(const std::string& name, const assign* r, int& t)
{
	if (instances) {
		count_target_indexed(*instances, name, r, t);
		return;
	}
	bool found = false;
	for (addlist* e = addl_start; e; e = e->next) {
		if (same_text(e->name, name)) {
			found = true;
			t = function_add_test(e, r);
		}
		if (r->fu == 0)
			t = 1;
		if (cmp_str(e->name, name, '\n') == 0 && t == 1)
			e->ival1++;
	}
	if (!found)
		new_instance(name, r);
}

} // namespace

void fnliststore(const assign* r, addlist* entry)
{
	addlist* head = entry->sublist;
	addlist* tail = head;
	int n = 0;
	for (addlist* op = head; op; op = op->next) {
		tail = op;
		n++;
	}
	bool is_operator = !r->fn.empty() && r->fn[0] != '\0';
	addliststore(is_operator ? r->fn : r->rhs1, &head, &tail);
	tail->ival3 = is_operator ? 1 : 0;
	tail->ival2 = n + 1;
	entry->sublist = head;
}

int function_add_test(addlist* entry, const assign* r)
{
	// Every operation is a writer of its own, also when an earlier one
	// wrote the name with the same operator: each has its own transition,
	// which takes its own unit use (and its own call of a task).
	fnliststore(r, entry);
	return 1;
}

int accessn1(const assign* r, const addlist* entry)
{
	bool copy = same_text(r->fn, "");
	int k = 0;
	for (const addlist* op = entry->sublist; op; op = op->next) {
		if (copy && !same_text(op_source(op), r->rhs1))
			continue;
		if (same_text(op_operator(op), r->fn))
			k = op->ival2;
	}
	return k;
}

void cnt_instances(assign* list)
{
	// The instance list is looked up through an index while it is counted.
	instance_scope indexes;
	cnt_instances_walk(list);
}

void cnt_instances_walk(assign* list)
{
	for (assign* r = list; r; r = r->next) {
		int t = 1;
		if (!addl_start) {
			new_instance(r->lhs, r);
			if (begins_with_letter(r->lhs2))
				new_instance(r->lhs2, r);
			continue;
		}
		count_target(r->lhs, r, t);
		if (begins_with_letter(r->lhs2))
			count_target(r->lhs2, r, t);
	}
}

namespace {

// The entries of the instance list equal to name, in list order: from the
// index when one is in force, else by walking.
std::vector<addlist*> equal_entries(const std::string& name)
{
	std::vector<addlist*> out;
	if (instances) {
		if (const std::vector<int>* eq = instances->equal(name))
			for (int pos : *eq)
				out.push_back(instances->entries[static_cast<size_t>(pos)]);
		return out;
	}
	for (addlist* e = addl_start; e; e = e->next)
		if (same_text(e->name, name))
			out.push_back(e);
	return out;
}

void count_writer(writer_counts& seen, std::string_view name, const assign* r)
{
	const std::string& key = writer_key(seen, name, r);
	auto it = seen.count.find(key);
	if (it != seen.count.end())
		it->second++;
	else
		seen.count.emplace(key, 1);
}

} // namespace

void create_trans_names(assign* list)
{
	instance_scope indexes;
	create_trans_names_walk(list);
}

void create_trans_names_walk(assign* list)
{
	int c = 0;
	writer_counts seen;
	for (assign* r = list; r; r = r->next) {
		for (addlist* e : equal_entries(r->lhs)) {
			r->trans = e->name;
			if (!same_text(r->lhs, "cmp"))
				app_ch(r->trans, 'a', '\n');
			e->ival2++;
			int n = e->ival1;
			int k = writer_number(seen, r, e, false);
			if (cmp_str("cmp.", r->lhs, '.') == 0) {
				if (c > 0)
					app_str(r->trans, std::to_string(c), '\n');
				c++;
			} else if (n > 1) {
				app_str(r->trans, std::to_string(k), '\n');
			}
		}
		if (begins_with_letter(r->lhs2)) {
			for (addlist* e : equal_entries(r->lhs2)) {
				e->ival2++;
				if (e->ival1 > 1)
					r->lhs2no = writer_number(seen, r, e, true);
			}
		}
		count_writer(seen, r->lhs, r);
		if (begins_with_letter(r->lhs2))
			count_writer(seen, r->lhs2, r);
	}
}

void process_cmp(assign* list)
{
	int c = 0, p = 0, s = 0, v = 0;
	for (assign* r = list; r; r = r->next) {
		if (r->loop > p) {
			c++;
			r->cmp = c;
			p = r->loop;
		} else if (r->loop < p) {
			r->cmp = c;
			c--;
			p = r->loop;
		} else {
			r->cmp = c;
		}
		if (r->path >= 1 && s == 0) {
			c++;
			r->cmp = c;
			s = r->path;
			v = r->level;
		} else if (s > 0 && r->level > v) {
			r->cmp = c + 1;
		} else if (s > 0) {
			r->cmp = c;
		}
	}
}
