// Shared function units, element by element, worked from the shared-unit
// recipes (pfun1m1..pfun3m2, pfuncl1, pfuncl2, pfun1fn..pfun3cl, pfun4fn..
// pfun6fn, ptsk4fn..ptsk6fn) through the walk.
#include "dtfixture.h"

#include "engine/datanet/dtnetgen.h"

using V = std::vector<std::string>;

// x = a + b in step 1 and y = c + d in step 2 on the one adder.
TEST_F(DataNet, AdderSharedByTwoAdditions)
{
	add("x", "+", "a", "b", "xa", 1, 1);
	add("y", "+", "c", "d", "ya", 2, 1);
	create_data_net(a_start, 1);
	EXPECT_EQ(shown(), (V{
		"pfun1m1 m_+a1 m_a id V",
		"pfunm1lc m_+a1 m_+m1 oc",
		"pfun2m1 m_+a1 m_c1a ic I",
		"pfun3m1 m_+a1 m_+a od",
		"pfun1m2 m_+b1 m_b id V",
		"pfunm2lc m_+b1 m_+m2 oc",
		"pfun2m2 m_+b1 m_c1b ic I",
		"pfun3m2 m_+b1 m_+b od",
		"pfun1fn m_+ m_+a id fn=+ C1",
		"pfun2fn m_+ m_+b id",
		"pfun3fn m_+ m_+out od",
		"pfun1cl m_+ m_+m1 ic",
		"pfun2cl m_+ m_+m2 ic",
		"pfun3cl m_+ m_+c oc",
		"pfun4fn m_xa m_+out id",
		"pfun5fn m_xa m_+c ic",
		"poutcl m_xa m_c1c ic I",  // the adder also writes y
		"poutcl m_xa m_d1 oc",
		"pfun6fn m_xa m_x od",
		"pfun1m1 m_+a2 m_c id V",  // second use: no unit elements
		"pfunm1lc m_+a2 m_+m1 oc",
		"pfun2m1 m_+a2 m_c2a ic I",
		"pfun3m1 m_+a2 m_+a od",
		"pfun1m2 m_+b2 m_d id V",
		"pfunm2lc m_+b2 m_+m2 oc",
		"pfun2m2 m_+b2 m_c2b ic I",
		"pfun3m2 m_+b2 m_+b od",
		"pfun4fn m_ya m_+out id",
		"pfun5fn m_ya m_+c ic",
		"poutcl m_ya m_c2c ic I",
		"poutcl m_ya m_d2 oc",
		"pfun6fn m_ya m_y od",
	}));
	ASSERT_NE(fn_start, nullptr);  // the use list keeps the pair's count
	EXPECT_EQ(fn_start->ival1, 2);
	EXPECT_EQ(fn_start->ival2, 1);
	EXPECT_EQ(mux1_start, nullptr);
}

// Both uses add to a: operand 1 goes through the pass transitions +m1{K},
// and the unit reads a itself.  A later net (a task's nets come before the
// main module's) has units of its own: the use list starts again, so its
// first use builds the unit there.  (The use list once lived on from net to
// net, and a unit used first in a task's net was missing from the main
// module's: its output read +out, which nothing wrote.)
TEST_F(DataNet, SameFirstOperandAndAThirdUseInALaterNet)
{
	add("x", "+", "a", "b", "xa", 1, 1);
	add("y", "+", "a", "d", "ya", 12, 1);
	create_data_net(a_start, 1);
	EXPECT_EQ(elem("pfuncl1", "+m11"), "pfuncl1 m_+m11 m_c1a ic");
	EXPECT_EQ(elem("pfun1fn", "+"), "pfun1fn m_+ m_a id fn=+ C1");
	V got = shown();
	EXPECT_EQ(got[0], "pfuncl1 m_+m11 m_c1a ic");
	EXPECT_EQ(got[1], "pfuncl1 m_+m11 m_+m1 oc");
	EXPECT_EQ(got[2], "pfun1m2 m_+b1 m_b id V");
	EXPECT_EQ(elem("pfuncl1", "+m112"), "pfuncl1 m_+m112 m_c12a ic");

	// The next net: the same pair, its uses 1 and 2 there.
	pa_start = pa_last = nullptr;
	a_start = a_last = nullptr;
	add("z", "+", "e", "f", "za", 1, 1);
	add("w", "+", "g", "f", "wa", 2, 1);
	create_data_net(a_start, 1);
	EXPECT_EQ(elem("pfun1m1", "+a1"), "pfun1m1 m_+a1 m_e id V");
	EXPECT_EQ(elem("pfun1m1", "+a2"), "pfun1m1 m_+a2 m_g id V");
	EXPECT_EQ(elem("pfuncl2", "+m21"), "pfuncl2 m_+m21 m_c1b ic I");
	EXPECT_EQ(elem("pfun1fn", "+"), "pfun1fn m_+ m_+a id fn=+ C1");
	EXPECT_EQ(fn_start->ival1, 2);
}

// Two adders, each shared by two additions: unit names carry the digit.
TEST_F(DataNet, TwoAddersEachSharedTwice)
{
	add("p", "+", "a", "b", "pa", 1, 1);
	add("q", "+", "c", "b", "qa", 1, 2);
	add("r", "+", "e", "f", "ra", 2, 1);
	add("s", "+", "g", "b", "sa", 2, 2);
	create_data_net(a_start, 1);
	V got = shown();
	// q's share: adder 2, first use; operand 2 is b for both uses of adder 2:
	// the pass transition +m221 carries the unit digit as its ready place
	// +m22 does (as +m21 it was adder 1's pass of operand 2 in step 1).
	// p took the slots a, b and c of step 1.
	V q(got.begin() + 19, got.begin() + 38);
	EXPECT_EQ(q, (V{
		"pfun1m1 m_+2a1 m_c id V",
		"pfunm1lc m_+2a1 m_+m21 oc",
		"pfun2m1 m_+2a1 m_c1d ic I",
		"pfun3m1 m_+2a1 m_+2a od",
		"pfuncl2 m_+m221 m_c1e ic I",
		"pfuncl2 m_+m221 m_+m22 oc",
		"pfun1fn m_+2 m_+2a id fn=+ C1",
		"pfun2fn m_+2 m_b id",
		"pfun3fn m_+2 m_+2out od",
		"pfun1cl m_+2 m_+m21 ic",
		"pfun2cl m_+2 m_+m22 ic",
		"pfun3cl m_+2 m_+2c oc",
		"pfun4fn m_qa m_+2out id",
		"pfun5fn m_qa m_+2c ic",
		"poutcl m_qa m_c1f ic I",
		"poutcl m_qa m_d1 oc",
		"pfun6fn m_qa m_q od",
		"pfun1m1 m_+1a2 m_e id V",
		"pfunm1lc m_+1a2 m_+m11 oc",
	}));
}

// An operation whose trans and fn equal an earlier record's builds its
// input transitions only; the target is written through its select place.
TEST_F(DataNet, RepeatedOperationHasNoSecondOutput)
{
	add("x", "+", "a", "b", "xa", 1, 1);
	add("x", "+", "c", "d", "xa", 2, 1);
	create_data_net(a_start, 1);
	V got = shown();
	ASSERT_EQ(got.size(), 18u + 8u);
	EXPECT_EQ(V(got.begin() + 14, got.begin() + 18), (V{
		"pfun4fn m_xa m_+out id",
		"pfun5fn m_xa m_+c ic",
		"pfuncl_ m_xa m_v1 oc",  // x has two writers, {T} has no digit
		"pfun6fn m_xa m_x od",
	}));
	EXPECT_EQ(got.back(), "pfun3m2 m_+b2 m_+b od");
}

// An output port gets the mark O on the arc into its register.
TEST_F(DataNet, OutputPortMarked)
{
	port("#module top\n");
	port("output [7:0] y\n");
	add("x", "*", "a", "b", "xa", 1, 1);
	add("y", "*", "c", "d", "ya", 2, 1);
	create_data_net(a_start, 1);
	EXPECT_EQ(elem("pfun6fn", "xa"), "pfun6fn m_xa m_x od");
	EXPECT_EQ(elem("pfun6fn", "ya"), "pfun6fn m_ya m_y od O");
}

// f(a, b, e) and f(c, b, g): operand 2 has no multiplexer, so the unit reads
// b and the third operand e directly; only the first use builds the unit.
TEST_F(DataNet, ThreeOperandFunctionOnASharedUnit)
{
	assign* r = add("x", "f", "a", "b", "xa", 1, 1);
	parliststore(&par_start, &par_last);
	par_last->name = "e\n";
	r->par = par_start;
	par_start = par_last = nullptr;
	r = add("y", "f", "c", "b", "ya", 2, 1);
	parliststore(&par_start, &par_last);
	par_last->name = "g\n";
	r->par = par_start;
	create_data_net(a_start, 1);
	V got = shown();
	EXPECT_EQ(V(got.begin(), got.begin() + 17), (V{
		"pfun1m1 m_fa1 m_a id V",
		"pfunm1lc m_fa1 m_fm1 oc",
		"pfun2m1 m_fa1 m_c1a ic I",
		"pfun3m1 m_fa1 m_fa od",
		"pfuncl2 m_fm21 m_c1b ic I",
		"pfuncl2 m_fm21 m_fm2 oc",
		"pfun1fn m_f m_fa id fn=f C1",
		"pfun2fn m_f m_b id",
		"pfun2afn m_f m_e id",
		"pfun3fn m_f m_fout od",
		"pfun1cl m_f m_fm1 ic",
		"pfun2cl m_f m_fm2 ic",
		"pfun3cl m_f m_fc oc",
		"pfun4fn m_xa m_fout id",
		"pfun5fn m_xa m_fc ic",
		"poutcl m_xa m_c1c ic I",
		"poutcl m_xa m_d1 oc",
	}));
}

// The other two forms of the third-operand arc of a shared unit's first use:
// with a multiplexer on operand 2 the unit reads the operand's text + {u} +
// "b" (e -> eb, no unit digit here); with a constant second operand shared
// by all uses (no multiplexer) it reads a new constant place holding the
// operand's text, after the constant place of operand 2 itself (p1, then p2).
TEST_F(DataNet, ThirdOperandWithMultiplexerAndWithConstantSecondOperand)
{
	struct tcase {
		const char* rhs2a;
		const char* rhs2b;
		const char* pfun2fn;
		const char* pfun2afn;
	};
	const tcase cases[] = {
		{"b", "d", "pfun2fn m_f m_fb id", "pfun2afn m_f m_eb id"},
		{"5", "5", "pfun2fn m_f m_p1 id C ini=5", "pfun2afn m_f m_p2 id C ini=e"},
	};
	for (const tcase& c : cases) {
		engine_reset();
		tagt = tagp = "m_\n";
		assign* r = add("x", "f", "a", c.rhs2a, "xa", 1, 1);
		parliststore(&par_start, &par_last);
		par_last->name = "e\n";
		r->par = par_start;
		par_start = par_last = nullptr;
		r = add("y", "f", "c", c.rhs2b, "ya", 2, 1);
		parliststore(&par_start, &par_last);
		par_last->name = "g\n";
		r->par = par_start;
		create_data_net(a_start, 1);
		EXPECT_EQ(elem("pfun2fn", "f"), c.pfun2fn) << c.rhs2a;
		EXPECT_EQ(elem("pfun2afn", "f"), c.pfun2afn) << c.rhs2a;
	}
}

// Two calls of task tk (ports p, q in, r, s out; end connection 4) share
// its unit.  Each call's operands go through the multiplexers tka{j} and
// tkb{j} into the unit, the task's transition, which writes the formals p
// and q and the task's entry places o and d (built at the first use).
// Each output's transition takes its formal and the end fork's copy
// (d4ra, d4rb) and also the call's own return slot (c1c and c1d for the
// first call, c3c and c3d for the second), so that the task's end goes
// back to the call that started it.  The second output's transition is ya
// (y has one writer, no writer digit) and reports itself.  The second call
// builds no unit and no second fork.
TEST_F(DataNet, SecondCallOfATaskOnItsSharedUnit)
{
	task("tk", 2, 2);
	formals(1, {"p", "q"}, {"r", "s"});
	task_body(1, 4, {{"r", "p", "q"}, {"s", "p", "q"}});
	assign* r = add("x", "", "a", "b", "xa", 1, 1);
	r->fn = "tk";
	r->lhs2 = "y\n";
	r = add("w", "", "c", "d", "wa", 3, 1);
	r->fn = "tk";
	r->lhs2 = "z\n";
	create_data_net(a_start, 1);
	EXPECT_EQ(shown(), (V{
		"pfun1m1 m_tka1 m_a id V",
		"pfunm1lc m_tka1 m_tkm1 oc",
		"pfun2m1 m_tka1 m_c1a ic I",
		"pfun3m1 m_tka1 m_tka od",
		"pfun1m2 m_tkb1 m_b id V",
		"pfunm2lc m_tkb1 m_tkm2 oc",
		"pfun2m2 m_tkb1 m_c1b ic I",
		"pfun3m2 m_tkb1 m_tkb od",
		"pfun1fn t_tk m_tka id fn=tk C1 #1",
		"pfun2fn t_tk m_tkb id #1",
		"pfnlc t_tk t_o oc #1",
		"pfnlc t_tk t_d oc #1",
		"pfnfm t_tk t_p od #1",
		"pfnfm t_tk t_q od #1",
		"pfun1cl t_tk m_tkm1 ic #1",
		"pfun2cl t_tk m_tkm2 ic #1",
		"pfun4fn m_xa t_r id #1",
		"pfun5fn m_xa t_d4ra ic #1",
		"poutcl m_xa m_c1c ic I",
		"poutcl m_xa m_d1 oc",
		"pfun6fn m_xa m_x od",
		"ptsk4fn m_ya t_s id #1",
		"ptsk5fn m_ya t_d4rb ic #1",
		"poutclt m_ya m_c1d ic I",
		"poutclt m_ya m_d1 oc",
		"ptsk6fn m_ya m_y od",
		"pfunb t_d4r t_d4 ic #1",
		"pfunb t_d4r t_o4 ic #1",
		"pfunb t_d4r t_d4ra oc #1",
		"pfunb t_d4r t_d4rb oc #1",
		"pfun1m1 m_tka2 m_c id V",
		"pfunm1lc m_tka2 m_tkm1 oc",
		"pfun2m1 m_tka2 m_c3a ic I",
		"pfun3m1 m_tka2 m_tka od",
		"pfun1m2 m_tkb2 m_d id V",
		"pfunm2lc m_tkb2 m_tkm2 oc",
		"pfun2m2 m_tkb2 m_c3b ic I",
		"pfun3m2 m_tkb2 m_tkb od",
		"pfun4fn m_wa t_r id #1",
		"pfun5fn m_wa t_d4ra ic #1",
		"poutcl m_wa m_c3c ic I",
		"poutcl m_wa m_d3 oc",
		"pfun6fn m_wa m_w od",
		"ptsk4fn m_za t_s id #1",
		"ptsk5fn m_za t_d4rb ic #1",
		"poutclt m_za m_c3d ic I",
		"poutclt m_za m_d3 oc",
		"ptsk6fn m_za m_z od",
	}));
}

// q also has another writer (q = c), so the second output's transition
// carries the writer number: qa1, as tskoutputs names it.  It reports to
// the merge (qm, qa; it once wrote the place qa0's done and read a result
// place qa1 that only a task element wrote) and the merge qa follows, with
// q's select number.
TEST_F(DataNet, SharedTaskSecondOutputWithSeveralWriters)
{
	task("tk", 2, 2);
	formals(1, {"p", "q"}, {"r", "s"});
	task_body(1, 4, {{"r", "p", "q"}, {"s", "p", "q"}});
	assign* r = add("x", "", "a", "b", "xa", 1, 1);
	r->fn = "tk";
	r->lhs2 = "q\n";
	r->lhs2no = 1;
	r = add("w", "", "c", "d", "wa", 3, 1);
	r->fn = "tk";
	r->lhs2 = "z\n";
	add("q", "", "c", "", "qa2", 4);
	create_data_net(a_start, 1);
	V got = shown();
	V second;
	for (const std::string& e : got)
		if (e.find(" m_qa1 ") != std::string::npos || e.find(" m_qa ") != std::string::npos)
			second.push_back(e);
	EXPECT_EQ(second, (V{
		"ptsk4fn m_qa1 t_s id #1",
		"ptsk5fn m_qa1 t_d4rb ic #1",
		"poutclt m_qa1 m_c1d ic I",
		"pnrmlc m_qa1 m_qm oc",
		"ptsk6fn m_qa1 m_qa od",
		"pfun7pv m_qa m_qa id",
		"pfunlc m_qa m_qm ic",
		"pfun8pv m_qa m_v1 oc",
		"pfun9pv m_qa m_q od V",
		"pnrm3 m_qa2 m_qa od",  // the copy q = c, the other writer
	}));
	EXPECT_EQ(elem("pfuna", "tk"), "(none)");
}
