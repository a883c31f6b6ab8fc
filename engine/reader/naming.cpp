// Instance counting, transition naming and comparison numbering over one
// assign list (a task's, or the main module's).
#include "reader.h"

#include "common/tstring.h"
#include "engine/driver/globals.h"

#include <cctype>

namespace {

bool same_text(std::string_view a, std::string_view b)
{
	return a.substr(0, a.find('\0')) == b.substr(0, b.find('\0'));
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

// Writer number of r for the name of entry: every operation writes its
// targets as a writer of its own, and instance counting recorded the
// writers of a name in list order, one operator entry each (an operation's
// fn, a copy's source).  The m-th record of the list, counted from 0, that
// writes the name with r's fn (a copy: with r's source) takes the m-th
// entry that matches it.
int writer_number(const assign* list, const assign* r, const addlist* entry, bool second)
{
	bool copy = same_text(r->fn, "");
	auto same_writer = [&](const assign* q) {
		return same_text(q->fn, r->fn) && (!copy || same_text(q->rhs1, r->rhs1));
	};
	int m = 0;
	for (const assign* q = list; q && q != r; q = q->next) {
		if (!same_writer(q))
			continue;
		if (same_text(q->lhs, entry->name))
			m++;
		if (begins_with_letter(q->lhs2) && same_text(q->lhs2, entry->name))
			m++;
	}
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
	return addl_last;
}

// Steps 3 and 4 of instance counting for one target name; t carries over.
void count_target(const std::string& name, const assign* r, int& t)
{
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

void create_trans_names(assign* list)
{
	int c = 0;
	for (assign* r = list; r; r = r->next) {
		for (addlist* e = addl_start; e; e = e->next) {
			if (!same_text(e->name, r->lhs))
				continue;
			r->trans = e->name;
			if (!same_text(r->lhs, "cmp"))
				app_ch(r->trans, 'a', '\n');
			e->ival2++;
			int n = e->ival1;
			int k = writer_number(list, r, e, false);
			if (cmp_str("cmp.", r->lhs, '.') == 0) {
				if (c > 0)
					app_ch(r->trans, 48 + c, '\n');
				c++;
			} else if (n > 1) {
				app_ch(r->trans, 48 + k, '\n');
			}
		}
		if (begins_with_letter(r->lhs2)) {
			for (addlist* e = addl_start; e; e = e->next) {
				if (!same_text(e->name, r->lhs2))
					continue;
				e->ival2++;
				if (e->ival1 > 1)
					r->lhs2no = writer_number(list, r, e, true);
			}
		}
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
