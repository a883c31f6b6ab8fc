#include "dccell.h"

#include "dcdmcell.h"
#include "dcutil.h"
#include "pipecell.h"

#include "common/tstring.h"
#include "engine/driver/globals.h"
#include "engine/lcnet/listcheck.h"
#include "engine/reader/reader.h"

#include <cctype>
#include <cstdio>

namespace {

void stage_tags(int k)
{
	tagt = stage_tag(k);
	tagp = tagt;
}

} // namespace

void create_dc_cell_net(const assign* r, int N, int A, int B, int O, int M,
                        int X, int L, int p, int f, const std::string& label,
                        int W, int T, int k)
{
	if (PIPEON == 2 && k >= 1)
		stage_tags(k);
	else if (PIPEON == 2 && k == 0 && r->fork >= 1 && r->forkmark == 1)
		stage_tags(1);

	if (N > forkmaxcnct)
		forkmaxcnct = N;

	std::string trans = cell_trans(N, p, f);
	std::string forkin = fork_in(f);

	if (f < 2 || sameforknoprev == 1) {
		std::string o = "o";
		if (W == 1)
			o += 'd';
		o += M == 3 ? num_n(L) : num_n(A);
		if (branchcont)
			o += path_part(p);
		if (r->level > 1)
			o += level_part(r->level);
		o += forkin;
		dc_element(trans, o, 'i', r->step, label + "o");

		std::string d = dinput_prefix(M);
		if (W == 1)
			d += 'd';
		d += M > 0 ? cmp_digit() : num_n(B);
		if (branchcont && M == 0)
			d += path_part(p);
		d += forkin;
		dc_element(trans, d, 'i', N, label + "d");
		if (X)
			dcpassigndinput(r, N, B, 0, p, f, W);
	}

	if (Ptask == 0) {
		namelist* call = search_namelist21(N - 1, nm_start);
		if (call)
			dc_task_input(r, N, call->ival1, 0);
	}

	dc_element(trans, "c" + num_n(N) + path_part(p) + path_part(f), 'o', N,
	           label + "c");

	dc_stage_input(trans, N, p, f, label, k);

	std::string num = O != 0 ? num_n(O) : std::string();
	std::string o = "o" + num;
	if (p != 0) {
		if (pathend == 0) {
			o += path_part(p);
		} else if (cmp_str("t", tagt, 0) != 0 && checkmodulelength(a_start) == 2) {
			o += path_part(p);
		} else if (O == N && r->level <= 1) {
			// The last cell of a branch hands over to the cell after the
			// if, which waits for the fired place of the if's last step.
			o = "o" + num_n(find_ifend(r));
		} else if (O == N) {
			totalpathend = checktotalpathend(a_start);
			if (!num.empty() && N <= num[0] - 48) {
				// The last character gives way to the step the
				// branches end at.
				o.pop_back();
				o += num_n(totalpathend);
			}
		}
	}
	o += path_part(f);
	dc_element(trans, o, 'o', N, label + "g");
	std::printf("dc_last->place=%s forkend=%i\n", o.c_str(), forkend);

	forkend = checkforkend(r);
	if (forkend == 1)
		checkaddjn_list(o, N);

	dc_task_output(r, N, O, p, f, label, T);

	if (cmp_str("t", tagt, 0) != 0) {
		tagt = "m_\n";
		tagp = "m_\n";
	}
}

void create_dc_exit_cell(int N, int A, int B, int O, int M, int L, int p,
                         int f, const std::string& label, int W)
{
	(void)O;
	if (N > forkmaxcnct)
		forkmaxcnct = N;

	std::string trans = cell_trans(N, p, f);
	std::string forkin = fork_in(f);

	if (f < 2 || sameforknoprev == 1) {
		std::string o = "o";
		if (W == 1)
			o += 'd';
		o += M == 3 ? num_n(L) : num_n(A);
		o += forkin;
		dc_element(trans, o, 'i', 2, label + "o");

		std::string d = dinput_prefix(M);
		if (W == 1)
			d += 'd';
		d += M > 0 ? std::string("1") : num_n(B);
		d += forkin;
		dc_element(trans, d, 'i', N, label + "d");
	}

	dc_element(trans, "d" + num_n(N) + path_part(p) + path_part(f), 'o', N,
	           label + "c");

	std::string o = "o" + num_n(N);
	if (p != 0 && (pathend == 0 || checkmodulelength(a_start) == 2))
		o += path_part(p);
	o += path_part(f);
	dc_element(trans, o, 'o', N, label + "g");
	if (forkend == 1)
		checkaddjn_list(o, N);
}

void dcpassigndinput(const assign* r, int N, int B, int M, int p, int f, int W)
{
	std::printf("dcpassignlevel=%i\n", r->level);
	std::string forkin = fork_in(f);
	std::string d = dinput_prefix(M);
	if (W == 1)
		d += 'd';
	d += M < 1 ? num_n(B) : cmp_digit();
	d += forkin;
	if (r->level > 1)
		d += level_part(r->level);
	dc_element(cell_trans(N, p, f), d, 'i', r->step, "cmpad");
}

void dc_task_input(const assign* r, int N, int T, int mode)
{
	int e = search_task_end(T);
	std::printf("ENDCNCT=%i\n", e);
	std::string trans = (mode == 1 ? "ddc" : "dc") + num_n(N);
	passigns* el = dc_element(trans, "o" + num_n(e), 'i', r->step, "dti");
	el->tagp = "t_\n";
	el->taskno = T;
}

void dc_task_output(const assign* r, int N, int O, int p, int f,
                    const std::string& label, int T)
{
	(void)O;
	int tst = 0;
	if (std::isalpha(static_cast<unsigned char>(r->fn[0]))) {
		tst = checktsklistno(r->fn);
		std::printf("WE HAVE SEARCH info->fn=%s tst=%i\n", r->fn.c_str(), tst);
	}
	std::printf("CNCT=%i tst=%i\n", N, tst);
	if (tst == 0)
		return;
	std::string place = "o" + path_part(p) + path_part(f);
	passigns* el = dc_element(cell_trans(N, p, f), place, 'o', 0, label + "e");
	el->tagp = "t_\n";
	el->taskno = T;
}

int checkforkend(const assign* r)
{
	if (r->fork <= 0)
		return 0;
	// The records of r's step in r's branch; the branch ends with them when
	// no record follows or the next one belongs to another branch (a later
	// branch of the fork, or the statements after the join).
	const assign* q = r;
	while (q->next && q->next->cnct == r->cnct && q->next->path == r->path &&
	       q->next->fork == r->fork)
		q = q->next;
	return !q->next || q->next->fork != r->fork ? 1 : 0;
}

int checktotalpathend(const assign* list)
{
	std::map<const assign*, int>* kept = dc_kept_totalpathend();
	if (kept) {
		auto k = kept->find(list);
		if (k != kept->end())
			return k->second;
	}
	int largest_level = 0;
	int end = 0;
	for (const assign* r = list; r; r = r->next) {
		if (r->level >= largest_level && r->cnct > end)
			end = r->cnct;
		if (r->level > largest_level)
			largest_level = r->level;
	}
	if (kept)
		kept->emplace(list, end);
	return end;
}

int search_task_end(int T)
{
	int e = 0;
	for (tasklist* t = tkla_start; t; t = t->next) {
		if (t->taskno != T)
			continue;
		const assign* list = static_cast<const assign*>(t->start);
		e = findend_cnct(list);
		for (const assign* r = list; r; r = r->next) {
			if (r->cnct == e) {
				if (r->loop >= 1)
					e += 1;
				break;
			}
		}
	}
	return e;
}

namelist* search_namelist21(int c, namelist* list)
{
	for (namelist* n = list; n; n = n->next)
		if (n->ival2 == c)
			return n;
	return nullptr;
}
