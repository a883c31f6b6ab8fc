/*
 * Answers questions about scheduled records by walking their linked lists. Many searches start at
 * the global a_start, which must therefore hold the list being built. The records themselves are
 * never changed; the state written is noend and the lhs list, where names are marked by one
 * routine and the marks are handed back one by one by another. The slot count combines several of
 * these searches, and the control net takes its number of start places from it.
 */
#include "listcheck.h"

#include "common/tstring.h"
#include "engine/driver/globals.h"
#include "engine/reader/reader.h"

#include <cctype>
#include <vector>

std::string num_n(int x)
{
	if (x >= 0 && x <= 9)
		return std::string(1, static_cast<char>('0' + x));
	if (x >= 10 && x <= 99)
		return intascii(x);
	return std::to_string(x);
}

char num_d(int x)
{
	// One character only: 0 to 9 give digits, and larger values go on in character order, so 10
	// gives ':'.
	return static_cast<char>(48 + x);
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
	const assign* last = nullptr;
	for (const assign* r = list; r; r = r->next)
		if (r->loop == l)
			last = r;
	// The last record in list order decides, not the largest step: if it has cnct 6, the result is
	// 7. A loop without records gives 1.
	return last ? last->cnct + 1 : 1;
}

int findnoend_cnct(const assign* list)
{
	int e = findend_cnct(list);
	noend = 0;
	for (const assign* r = list; r; r = r->next) {
		if (r->cnct == e) {
			// Only the first record found at the highest step decides, and the result also stays
			// in the global noend.
			noend = r->loop >= 1 ? 1 : 0;
			break;
		}
	}
	return noend;
}

int checkpathend(const assign* r)
{
	// Looks no further than the unbroken run of the same path; records at another level are passed
	// over.
	for (const assign* n = r->next; n && n->path == r->path; n = n->next)
		if (n->level == r->level)
			return 0;
	return 1;
}

int lookaheadcmp(const assign* list, int k, int f)
{
	int n = 0;
	for (const assign* r = list; r; r = r->next)
		if (r->cnct == k && r->fork == f)
			n++;
	return n > 1 ? 1 : 0;
}

int cntfu_assignlist(const std::string& fn, int fu)
{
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

// Positions count from 1 and stay fixed because names are only appended, so they can number the
// select places. Setting ival1 again on a known name makes it pending once more.
int checkaddlhs_name(const std::string& name)
{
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
	int pos = 0;
	for (addlist* e = lhs_start; e; e = e->next) {
		pos++;
		if (e->ival1) {
			// Clearing the mark lets the caller repeat the call until it returns 0, taking each
			// pending name once.
			e->ival1 = 0;
			return pos;
		}
	}
	return 0;
}

int checkfu_assignlist(const std::string& fn, int u)
{
	int n = 0;
	// Stops at two matches, so 2 means "two or more".
	for (const assign* r = a_start; r && n < 2; r = r->next)
		if (cmp_str(fn, r->fn, ' ') == 0 && r->fu == u)
			n++;
	return n;
}

int cntlhs_assignlist(const assign* r)
{
	int n = 0;
	for (const assign* q = a_start; q; q = q->next)
		if (cmp_str(r->lhs, q->lhs, ' ') == 0)
			n++;
	return n;
}

int checksamefnmux(const assign* r, const assign* list)
{
	for (const assign* q = list; q && q != r; q = q->next)
		if (q->trans == r->trans && q->fn == r->fn)
			return 1;
	return 0;
}

int checkonefnlhs(const assign* r)
{
	for (const assign* q = a_start; q; q = q->next)
		if (q->fn == r->fn && q->fu == r->fu && q->lhs != r->lhs)
			return 1;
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
		// Both tests count, so r's own second output contributes one when r is in a_start.
		if (q->lhs == r->lhs2)
			n++;
		if (q->lhs2 == r->lhs2)
			n++;
	}
	return n;
}

int unit_mux(const std::string& fn, int u, int op)
{
	// An operand joins the list unless an entry (cut at its newline)
	// begins it already.
	std::vector<std::string> seen;
	for (const assign* q = a_start; q; q = q->next) {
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
	return seen.size() >= 2 ? 1 : 0;
}

int data_slots(const assign* r)
{
	if (r->fn.empty())
		return 1;
	// A comparison alone in its step and fork takes no slot; one that shares them takes one.
	if (is_cmp(r))
		return lookaheadcmp(a_start, r->cnct, r->fork);
	if (checkfu_assignlist(r->fn, r->fu) <= 1)
		return 1;
	int n = 1;
	if (unit_mux(r->fn, r->fu, 2) || !r->rhs2.empty())
		n++;
	// A task call on a shared unit with a second operand and a second output takes 1 + 1 + 1 + 1 =
	// 4 slots.
	if (is_task_call(r))
		return n + 1 + (!r->lhs2.empty() && std::isalpha(static_cast<unsigned char>(r->lhs2[0])) ? 1 : 0);
	const assign* list = PIPEON == 2 ? p_start : a_start;
	if (checksamefnmux(r, list) == 0 && !(cntlhs_assignlist(r) != 1 && !trans_digit(r)) && checkonefnlhs(r) == 1)
		n++;
	return n;
}

int find_ifend(const assign* r)
{
	if (r->path == 0)
		return r->cnct;
	// The last comparison before r that opens an if one level up.
	const assign* h = nullptr;
	for (const assign* q = a_start; q && q != r; q = q->next)
		if (is_cmp(q) && q->next && q->next->path == 1 && q->level == r->level - 1)
			h = q;
	if (!h)
		return r->cnct;
	int end = r->cnct;
	// Covers every branch of the if, nested levels included: branches ending at steps 4 and 6 both
	// give 6.
	for (const assign* q = h->next; q && q->level >= r->level && q->path != 0; q = q->next)
		if (q->cnct > end)
			end = q->cnct;
	return end;
}

int branch_ends(const assign* h)
{
	// Moves to the last record of h's step group first, since later records of the same group
	// would otherwise count as a continuation.
	const assign* last = h;
	while (last->next && last->next->cnct == h->cnct && last->next->path == h->path)
		last = last->next;
	return checkpathend(last);
}

int checkmodulelength(const assign* list)
{
	int largest = 0;
	int smallest = 1000;
	for (const assign* r = list; r; r = r->next) {
		if (r->cnct > largest)
			largest = r->cnct;
		if (r->cnct < smallest)
			smallest = r->cnct;
	}
	// Steps 3 and 4 give 4 - 3 + 1 = 2; an empty list gives -999 and so returns 0.
	return largest - smallest + 1 == 2 ? 2 : 0;
}
