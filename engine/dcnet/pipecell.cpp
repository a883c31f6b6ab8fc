/*
 * Builds the control elements that chain pipeline stages by appending inputs and outputs to the
 * global control net. The elements take the tags in force, so the stage tags are set before the
 * first append. The exit cell also updates forkmaxcnct and forkend and records a finished fork
 * branch in the join list.
 */
#include "pipecell.h"

#include "dcutil.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"

#include <cstdio>

void create_pipe_join_cell1(const assign* r, int N, int m, int p, int f,
                            const std::string& label, int s)
{
	if (PIPEON == 2)
		tagt = stage_tag(s);
	std::string forkin = fork_in(f);
	std::string o = "o" + num_n(m);
	if (r->level > 1)
		o += level_part(r->level);
	o += forkin;
	dc_element(cell_trans(N, p, f), o, 'i', r->step, label + "o");
}

void create_dc_pipe_cell(const assign* r, int N, int A, int B, int O, int M,
                         int L, int p, int f, const std::string& label, int W,
                         int T, int k)
{
	if (PIPEON == 2 && k >= 1) {
		tagt = stage_tag(k);
		tagp = tagt;
	}
	if (N > forkmaxcnct)
		forkmaxcnct = N;

	std::string trans = cell_trans(N, p, f);
	std::string forkin = fork_in(f);

	// For f = 2 with sameforknoprev 0 the transition has the same name as branch 1's, whose inputs
	// already serve it, so just outputs are added.
	if (f < 2 || sameforknoprev == 1) {
		std::string o = "o";
		if (W == 1)
			o += 'd';
		o += M == 3 ? num_n(L) : num_n(A);
		o += forkin;
		dc_element(trans, o, 'i', N, label + "o");

		std::string d = dinput_prefix(M);
		if (W == 1)
			d += 'd';
		d += M > 0 ? cmp_digit() : num_n(B);
		d += forkin;
		dc_element(trans, d, 'i', N, label + "d");
	}

	dc_element(trans, "c" + num_n(N) + path_part(p) + path_part(f), 'o', N,
	           label + "c");

	std::string o = "o" + num_n(O);
	if (p != 0 && (pathend == 0 || checkmodulelength(a_start) == 2))
		o += path_part(p);
	o += path_part(f);
	dc_element(trans, o, 'o', N, label + "g");
	std::printf("dc_last->place=%s forkend=%i\n", o.c_str(), forkend);

	// The join list gets the exact place name just appended, fork part included, because
	// takejn_list matches whole names.
	forkend = checkforkend(r);
	if (forkend == 1)
		checkaddjn_list(o, N);

	(void)T; // a task call is joined to its task in the data net
}

void dc_stage_input(const std::string& trans, int N, int p, int f,
                    const std::string& label, int k)
{
	if (PIPEON != 2 || k < 2)
		return;
	passigns* e = dc_element(trans, "pv" + num_d(k - 1)
	                         + path_part(p) + path_part(f), 'i', N, label + "c");
	// Overrides the tag for this one place; tagp itself stays. For k = 3 both the place number and
	// the tag use 2.
	e->tagp = stage_tag(k - 1);
}
