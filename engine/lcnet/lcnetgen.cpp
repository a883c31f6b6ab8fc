#include "lcnetgen.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/core/netelem.h"
#include "engine/reader/reader.h"

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The number part {k}{p}{f} of a step's names, kept for the step asked for
// last: the arcs of a step come one after another.
std::string_view step_part(int k, int path, int fork)
{
	static name_buffer part;
	static int kept[3] = {0, 0, 0};
	if (part.size() == 0 || k != kept[0] || path != kept[1] || fork != kept[2]) {
		part.clear().decimal(k).part(path).part(fork);
		kept[0] = k;
		kept[1] = path;
		kept[2] = fork;
	}
	return part.view();
}

// s = prefix{k}{p}{f}
name_buffer& set_step_name(name_buffer& s, std::string_view prefix, int k, int path, int fork)
{
	return s.clear().add(prefix).add(step_part(k, path, fork));
}

// The names of the element being made, and the done place of a step.
name_buffer trans_name, place_name, done_name;

// The slot letter of slot i; letters go on past 'z' in character order.
char slot_letter(int i)
{
	return static_cast<char>(97 + i);
}

// Appends one control arc with the current tags.
passigns* lc_element(std::string_view trans, std::string_view place, char io,
	std::string_view cfun)
{
	return net_element(&lc_start, &lc_last, trans, place, io, 'c', cfun);
}

bool fn_empty(const assign* r)
{
	return cnt_str(r->fn, '\n') == 0;
}

// The last character of the record's transition name is a digit: its
// target has several writers.
bool several_writers(const assign* r)
{
	std::string_view t = text_view(r->trans, '\n');
	return !t.empty() && std::isdigit(static_cast<unsigned char>(t.back()));
}

// A comparison whose next record is not the first branch of an if/case: a
// loop condition.  A comparison that ends the list has no branch after it.
bool loop_condition(const assign* r)
{
	return is_cmp(r) && !opens_if(r);
}

// A target text, fn text and unit: views of the texts of a record of
// a_start, whose targets and fn stay as they are while the net is built.
struct samefnrg_key {
	std::string_view lhs;
	std::string_view fn;
	int fu;
	bool operator==(const samefnrg_key&) const = default;
};

struct samefnrg_hash {
	size_t operator()(const samefnrg_key& k) const
	{
		size_t h = std::hash<std::string_view>()(k.lhs);
		h ^= std::hash<std::string_view>()(k.fn) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
		return h ^ (static_cast<size_t>(k.fu) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
	}
};

samefnrg_key samefnrg_key_of(const assign* r)
{
	return {text_view(r->lhs, '\n'), text_view(r->fn, '\n'), r->fu};
}

// test_mux_samefnrg's index while create_lc_net runs: the records of
// a_start with a non-empty fn, by target text, fn text and unit.
struct samefnrg_index {
	const assign* list = nullptr;
	std::unordered_map<samefnrg_key, int, samefnrg_hash> count;
};
samefnrg_index* samefnrg = nullptr;

// Holds the index for the duration of one create_lc_net.
struct samefnrg_scope {
	samefnrg_index index;
	samefnrg_scope()
	{
		index.list = a_start;
		for (const assign* q = a_start; q; q = q->next)
			if (!fn_empty(q))
				index.count[samefnrg_key_of(q)]++;
		samefnrg = &index;
	}
	~samefnrg_scope() { samefnrg = nullptr; }
	samefnrg_scope(const samefnrg_scope&) = delete;
	samefnrg_scope& operator=(const samefnrg_scope&) = delete;
};

// The outputs of an operation that write their step's done place
// themselves (the data net's "pnrm+", "pfun2+" and shared-unit "poutcl"
// arcs): a copy, an operation on a unit, a task call's output, whose
// target has one writer and whose result needs no select.  Comparisons
// report through their outcome places, targets with several writers
// through their merge and select places.  Output 1 is the target, output 2
// a task call's second output.
bool reports_done(const assign* r, int output)
{
	if (output == 2)
		return is_task_call(r) && std::isalpha(static_cast<unsigned char>(r->lhs2[0])) &&
		       second_writers(r) == 1;
	if (is_cmp(r) || several_writers(r))
		return false;
	if (fn_empty(r))
		return true;
	if (checkfu_assignlist(r->fn, r->fu) <= 1)
		return true;
	return cntlhs_assignlist(r) == 1;
}

// The step's start: c{k}{p}{f} takes its own place and hands a token to
// each of the n slot places c{k}{p}{f}a, c{k}{p}{f}b, ... (passignassign's
// arcs, the transition's name made once).
void start_slots(int k, int n, int path, int fork)
{
	std::string_view start = set_step_name(trans_name, "c", k, path, fork);
	lc_element(start, start, 'i', "lc");
	place_name.clear().add(start);
	for (int i = 0; i < n; i++) {
		place_name.truncate(start.size()).add(slot_letter(i));
		lc_element(start, place_name, 'o', "lc");
	}
}

} // namespace

void passignassign(int k, const char* tprefix, const char* pprefix, int i, int letter,
	char io, int path, int fork)
{
	set_step_name(trans_name, tprefix, k, path, fork);
	// (Most arcs join a transition to a place of its own name.)
	if (std::string_view(tprefix) == pprefix)
		place_name.clear().add(trans_name.view());
	else
		set_step_name(place_name, pprefix, k, path, fork);
	if (letter)
		place_name.add(slot_letter(i));
	lc_element(trans_name, place_name, io, "lc");
}

void passignassignlp(int k, int t, const char* tprefix, const char* pprefix, char io,
	int path, int fork)
{
	place_name.clear().add(pprefix);
	if (t != 0)
		place_name.decimal(t);
	place_name.part(fork);
	lc_element(set_step_name(trans_name, tprefix, k, path, fork), place_name, io, "lclp");
}

void vassignassign(int k, const char* tprefix, int n, char io, int path, int fork)
{
	place_name.clear().add('v').decimal(n);
	lc_element(set_step_name(trans_name, tprefix, k, path, fork), place_name, io, "lcv");
}

void create_jn_in(int k, char io, int path, int fork)
{
	lc_element(set_step_name(trans_name, "j", k, path, fork),
		set_step_name(place_name, "d", k, path, fork), io, "lcjn");
}

void create_jn_out(int k, int t, char io, int path, int fork)
{
	place_name.clear().add('d').decimal(t);
	place_name.part(fork);
	lc_element(set_step_name(trans_name, "j", k, path, fork), place_name, io, "lcjn");
}

int test_mux_samefnrg(const assign* r)
{
	// A comparison writes no register: two comparisons with one operator
	// share no result.
	if (fn_empty(r) || is_cmp(r))
		return 0;
	if (samefnrg && samefnrg->list == a_start) {
		auto c = samefnrg->count.find(samefnrg_key_of(r));
		return c != samefnrg->count.end() && c->second >= 2 ? 1 : 0;
	}
	int n = 0;
	for (const assign* q = a_start; q; q = q->next)
		if (cmp_str1(q->lhs, r->lhs, '\n') == 0 && !fn_empty(q)
			&& cmp_str1(q->fn, r->fn, '\n') == 0 && q->fu == r->fu)
			n++;
	return n >= 2 ? 1 : 0;
}

int chktsklhs(const assign* r)
{
	// A call without a second output has nothing to register.
	if (cnt_str(r->lhs2, '\n') == 0)
		return 0;
	int seconds_upto_r = 0;
	for (const assign* q = a_start; q; q = q->next) {
		if (cmp_str1(q->lhs2, r->lhs2, '\n') == 0)
			seconds_upto_r++;
		if (q == r)
			break;
	}
	int targets = 0;
	for (const assign* q = a_start; q; q = q->next)
		if (cmp_str1(q->lhs, r->lhs2, '\n') == 0)
			targets++;
	int n1 = second_writers(r);
	int n2 = n1 >= 2 ? targets + seconds_upto_r : 0;
	std::string head = "CHKTSKLHS info->fn=";
	head.append(text_view(r->fn, '\n')).append(" info->lhs1=").append(text_view(r->lhs2, '\n'));
	put_numbers(head, {{"n1", n1}, {"n2", n2}});
	if (n1 >= 2)
		checkaddlhs_name(r->lhs2);
	return n1;
}

void create_lc_net(assign* list)
{
	pathend = 0;
	// The searches over a_start answer from indexes while the net is built.
	list_index_scope indexes(list);
	samefnrg_scope samefn_index;
	int loopstart = 0, loopend = 0;
	std::vector<std::pair<int, int>> outer;
	// The outputs of a group that report to a done place of their own
	// (record, output 1 or 2); with two or more of them the step's done
	// transition joins their lettered done places.
	std::vector<std::pair<assign*, int>> reporters;
	// The head of a progress line.
	std::string line_head;

	assign* r = list;
	while (r) {
		const assign* first = r;
		int kk = first->cnct, p = first->path, f = first->fork;

		// A nested loop sets the enclosing loop's bounds aside until its
		// own end has been passed.
		while (!outer.empty() && kk >= loopend) {
			loopstart = outer.back().first;
			loopend = outer.back().second;
			outer.pop_back();
		}
		if (loop_condition(first)) {
			if (loopend > kk)
				outer.push_back({loopstart, loopend});
			loopstart = kk;
			loopend = find_endcnct(first, first->loop);
		}
		bool select = false;
		int n = 0;
		reporters.clear();

		for (; r && r->cnct == kk && r->path == p && r->fork == f; r = r->next) {
			// The target goes on the lhs list, pending, once: registering
			// it again for a shared register would change nothing.
			bool registered = several_writers(r) && !is_cmp(r);
			if (registered) {
				select = true;
				checkaddlhs_list(r);
			}
			for (int out = 1; out <= 2; out++)
				if (reports_done(r, out))
					reporters.push_back({r, out});
			// A task call's second output with several writers reports
			// through its merge and the select.
			if (is_task_call(r) && findnotskoutputs(r->fn) >= 2 && chktsklhs(r) >= 2)
				select = true;

			// The slots the operation's sub-net takes in the data net.
			n += data_slots(r);
			if (fn_empty(r)) {
				put_numbers("", {{"l1cn++", n}});
			} else if (!is_cmp(r)) {
				line_head.assign("info->fn=");
				line_head.append(text_view(r->fn, '\n'));
				put_numbers(line_head, {{"l3cn++", n}});
			}
			if (test_mux_samefnrg(r)) {
				select = true;
				if (!registered)
					checkaddlhs_list(r);
			}
		}

		if (n <= 0)
			continue;
		start_slots(kk, n, p, f);

		// Where the step's done token goes: back to the loop condition's
		// done place from the last step of a loop body of more than two
		// steps, else the step's own done place.  (The last step of a branch
		// keeps its own done place too: the branch join moves the token on;
		// so does a fork branch's step at the end of a loop body: the join
		// cell takes the token back.)
		// (A loop inside a branch hands it back along its path: d{L-1}_{p}.)
		int final_t = -1; // N(t) and the fork part, no path part; -1: d{k}{p}{f}
		// (So does a one-step body when another loop follows right after:
		// that loop's condition cell waits for the places of the step
		// before it, which the dummy cell of a one-step body would read.)
		bool back = kk == loopend - 1 && f == 0 &&
		            (loopend - loopstart > 2 || loop_right_after(loopstart, p));
		bool back_in_branch = back && loop_in_branch(loopstart, p, first->level);
		if (back && p == 0)
			final_t = loopstart - 1;
		name_buffer& final_done = done_name;
		if (back_in_branch) {
			set_step_name(final_done, "d", loopstart - 1, p, 0);
		} else if (final_t >= 0) {
			final_done.clear().add('d');
			if (final_t != 0)
				final_done.decimal(final_t);
			final_done.part(f);
		} else {
			set_step_name(final_done, "d", kk, p, f);
		}

		bool join = select || reporters.size() >= 2;
		if (!join) {
			// One output reports alone: it writes the final done place.
			for (auto [q, out] : reporters)
				(out == 1 ? q->done : q->done2) = final_done.view();
			continue;
		}
		// Every reporting output writes its own lettered done place, which
		// the step's done transition joins.  The select's done place takes
		// the letter after them.
		int nd = n > static_cast<int>(reporters.size()) ? n : static_cast<int>(reporters.size());
		for (size_t i = 0; i < reporters.size(); i++) {
			std::string& done =
				reporters[i].second == 1 ? reporters[i].first->done : reporters[i].first->done2;
			done = set_step_name(place_name, "d", kk, p, f).add(slot_letter(static_cast<int>(i))).view();
		}
		if (select) {
			passignassign(kk, "c", "c", n, 1, 'o', p, f);
			passignassign(kk, "v", "c", n, 1, 'i', p, f);
			for (int s = checklhs_assignlist(); s != 0; s = checklhs_assignlist())
				vassignassign(kk, "v", s, 'i', p, f);
			passignassign(kk, "v", "d", nd, 1, 'o', p, f);
		}
		for (size_t i = 0; i < reporters.size(); i++)
			passignassign(kk, "d", "d", static_cast<int>(i), 1, 'i', p, f);
		if (select)
			passignassign(kk, "d", "d", nd, 1, 'i', p, f);
		if (back_in_branch)
			lc_element(set_step_name(trans_name, "d", kk, p, f), final_done, 'o', "lclp");
		else if (final_t >= 0)
			passignassignlp(kk, final_t, "d", "d", 'o', p, f);
		else
			passignassign(kk, "d", "d", 0, 0, 'o', p, f);
	}

	create_jn_nets();
	freelhslist();
}

void create_jn_nets()
{
	// A module of two steps closes its branches with the dummy cells of the
	// global control net, which read each branch's own places.
	if (cmp_str("t", tagt, 0) != 0 && checkmodulelength(a_start) == 2)
		return;
	int loopstart = 0, loopend = 0;
	std::vector<std::pair<int, int>> outer;
	for (const assign* r = a_start; r; r = r->next) {
		while (!outer.empty() && r->cnct >= loopend) {
			loopstart = outer.back().first;
			loopend = outer.back().second;
			outer.pop_back();
		}
		if (loop_condition(r) && r->loop > 0) {
			if (loopend > r->cnct)
				outer.push_back({loopstart, loopend});
			loopstart = r->cnct;
			loopend = find_endcnct(r, r->loop);
		}
		// The last step group of a branch: the last record of its run of
		// records with its path whose level is its own.
		if (r->path <= 0 || is_cmp(r) || checkpathend(r) != 1)
			continue;
		// A branch that ends in a fork is closed by the fork's join cell
		// in the global control net, which hands over where the if ends.
		if (r->fork > 0)
			continue;
		int k = r->cnct;
		// The last body step of a loop inside the branch hands its token
		// back to the loop; the loop's exit ends the branch.
		if (k == loopend - 1 && loop_in_branch(loopstart, r->path, r->level))
			continue;
		// (Only a branch inside the loop goes back to it: a branch of
		// another if that ends at the same step is outside the loop.)
		int t = k == loopend - 1 && r->loop > 0 ? loopstart - 1 : find_ifend(r);
		create_jn_in(k, 'i', r->path, r->fork);
		create_jn_out(k, t, 'o', r->path, r->fork);
	}
}
