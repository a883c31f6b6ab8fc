#include "schedule.h"

#include "listsched.h"

#include "common/tstring.h"
#include "engine/driver/globals.h"
#include "engine/lcnet/listcheck.h"

#include <cstdio>
#include <set>

namespace {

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

// Whether e reads the name a or (when it begins with a letter) b: an
// operand of e matches it.
bool reads_name(const assign* e, const std::string& a, const std::string& b)
{
	auto read = [e](const std::string& n) {
		if (matches(n, e->rhs1) || matches(n, e->rhs2))
			return true;
		for (const parlist* p = e->par; p; p = p->next)
			if (matches(n, p->name))
				return true;
		return false;
	};
	return (!a.empty() && read(a)) || (begins_with_letter(b) && read(b));
}

// Two records in two branches of one if or case: both have a branch
// number, the numbers differ and the records are at one if level.
bool other_branch(const assign* a, const assign* b)
{
	return a->path != 0 && b->path != 0 && a->path != b->path && a->level == b->level;
}

// An earlier record of the list on r's unit (same operator, same fu) with
// r's cnct that is not in another branch than r.
bool unit_clash(const assign* list, const assign* r)
{
	for (const assign* e = list; e && e != r; e = e->next)
		if (op_of(e) == op_of(r) && e->fu == r->fu && e->cnct == r->cnct && !other_branch(e, r))
			return true;
	return false;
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
		// The latest of the writes r depends on: r may read or overwrite
		// only after every one of them.
		if ((matches(e->lhs, r->lhs) || matches(e->lhs, r->rhs1) ||
		     matches(e->lhs, r->rhs2) || on_par) &&
		    e->cnct > dep)
			dep = e->cnct;
		if (begins_with_letter(e->lhs2) &&
		    (matches(e->lhs2, r->lhs) || matches(e->lhs2, r->rhs1) ||
		     matches(e->lhs2, r->rhs2)) &&
		    e->cnct > dep)
			dep = e->cnct;
		// r's second output (a task call's) after every earlier write of it.
		if (begins_with_letter(r->lhs2) &&
		    (matches(e->lhs, r->lhs2) || (begins_with_letter(e->lhs2) && matches(e->lhs2, r->lhs2))) &&
		    e->cnct > dep)
			dep = e->cnct;
		// Write after read: r must not overwrite a value that an earlier
		// operation still reads in r's step or later.
		if (!is_cmp(r) && reads_name(e, r->lhs, r->lhs2) && e->cnct > dep)
			dep = e->cnct;
	}
	return dep;
}

int getcnctprelevel(const assign* list, const assign* r)
{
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

int schnoloop(assign* list, assign* r, int loopflag, int running, int taskflag)
{
	int dep = checkdependencies(list, r, 0);
	if (loopflag) {
		running = step_sum(running, 1);
		r->cnct = running;
		std::printf("scnolpl cnct=%i\n", r->cnct);
	} else if (r->path != 0) {
		r->cnct = step_sum(forkcnct, cmprel, 1);
		if (dep == 0)
			r->cnct = step_sum(forkcnct, getcnctprelevel(list, r), 1);
		std::printf("scnlcmp dep=%i cnct=%i task=%i\n", dep, r->cnct, taskflag);
	} else if (dep != 0) {
		r->cnct = step_sum(forkcnct, dep, 1);
		if (is_cmp(r)) {
			cmprel = r->cnct;
			glcnct = step_sum(r->cnct, 1);
		}
		std::printf("scnolp3 dep=%i cnct=%i\n", dep, r->cnct);
	} else {
		if (gpath > 0)
			glcnct = 1;
		r->cnct = step_sum(forkcnct, glcnct);
		running = glcnct;
		if (is_cmp(r))
			cmprel = r->cnct;
		std::printf("scnolp2 glcnct=%i cnct=%i\n", glcnct, r->cnct);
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
		std::printf("sclp1 cnct=%i running=%i\n", r->cnct, running);
	} else {
		r->cnct = step_sum(forkcnct, dep, 1);
		std::printf("sclp2 dep=%i cnct=%i\n", dep, r->cnct);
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
		for (;;) {
			bool clash = false;
			for (const assign* e = list; e && e != r; e = e->next)
				if (e->fn == r->fn && e->cnct == r->cnct && !other_branch(e, r))
					clash = true;
			if (!clash)
				break;
			r->cnct = step_sum(r->cnct, 1);
		}
		std::printf("adjstf fu=%i cnct=%i\n", r->fu, r->cnct);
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
		std::printf("adjst3 fu=%i cnct=%i\n", r->fu, r->cnct);
	} else {
		// The unit may serve r in a step it already serves only for an
		// operation in another branch of one if or case: an earlier
		// operation on the unit in r's step that is not in another branch
		// moves r after every step the unit has served.
		if (b >= r->cnct && unit_clash(list, r)) {
			b = step_sum(b, 1);
			r->cnct = step_sum(forkcnct, b);
		} else if (b < r->cnct) {
			b = r->cnct;
		}
		std::printf("%s fu=%i fb=%i cnct=%i\n", op == '+' ? "adjst1" : "adjst2",
			    r->fu, fb, r->cnct);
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

	for (assign* r = list; r; r = r->next) {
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
			forkcnct = step_sum(forkmaxcnct, lp ? -lp->cnct : 0);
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
			std::printf("schd1 cnct=%i\n", r->cnct);
		} else if (r->loop == 0) {
			if (loopflag)
				glcnct = running;
			running = schnoloop(list, r, loopflag, running, taskflag);
			loopflag = 0;
		} else {
			running = schloop(list, r, running);
			loopflag = 1;
		}

		if (!is_cmp(r))
			running = adjustschfu(list, r, busy, NOADD, NOSUB, NOMUL);

		gpath = r->path;
		forkno = r->fork;
	}
}

// ---- steps ------------------------------------------------------------

void schedule2(assign* list)
{
	int base = 0;
	int prevloop = 0;
	for (assign* r = list; r; r = r->next) {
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

int reposition(assign* list, assign* r)
{
	assign* t = list;
	while (t && t->cnct <= r->cnct)
		t = t->next;
	if (!t || t == list)
		return 0;
	link_before(list, r, t);
	return 1;
}

int repositionl(assign* list, assign* r)
{
	assign* t = list;
	while (t && t->cnct != r->cnct)
		t = t->next;
	if (!t || t == list)
		return 0;
	link_before(list, r, t);
	return 1;
}

void reordersched(assign* list)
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
		bool rule_b = prev && is_cmp(r) && (!r->next || r->next->path != 1) &&
			      r->cnct == pcnct;
		if (rule_a && !moved_a.count(r)) {
			prev->next = r->next;
			if (reposition(list, r)) {
				moved_a.insert(r);
				std::printf("reposition cnct=%i\n", r->cnct);
			} else {
				r->next = prev->next;
				prev->next = r;
			}
		} else if (rule_b && !moved_b.count(r)) {
			prev->next = r->next;
			if (repositionl(list, r)) {
				moved_b.insert(r);
				std::printf("repositionl cnct=%i\n", r->cnct);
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
