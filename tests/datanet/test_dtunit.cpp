// Operations on a unit of their own and task calls, element by element,
// worked from the unit recipes (pfun1..pfun6, pfnlc, pfnfm, pfcntro,
// pfunb) through the walk.
#include "dtfixture.h"

#include "engine/datanet/dtnetgen.h"

using V = std::vector<std::string>;

// (u, v) = tk(a, b) in step 3; task 1 (ports p, q in, r, s out; body
// r = p + q, s = p - q) ends at connection 4; single writers.  The call's
// unit is the task's transition: it takes the actuals and the call's slot
// c3a and writes the task's entry places o and d and the formals p and q.
// Each output's transition takes its formal (r, s) when the end fork d4r
// has copied the task's end (d4 and o4) for it: d4ra for u, d4rb for v.
// With no local control net to name them, the outputs report to d3a and
// d3b.
TEST_F(DataNet, TaskCallWithTwoOutputs)
{
	task("tk", 2, 2);
	formals(1, {"p", "q"}, {"r", "s"});
	task_body(1, 4, {{"r", "p", "q"}, {"s", "p", "q"}});
	assign* r = add("u", "", "a", "b", "ua", 3, 1);
	r->fn = "tk";
	r->lhs2 = "v\n";
	create_data_net(a_start, 1);
	EXPECT_EQ(shown(), (V{
		"pfun1 m_ua t_r id #1",            // the task's first output
		"pfcntrl m_ua t_d4ra ic #1",       // its copy of the task's end
		"pfun2+ m_ua m_d3a oc",            // done place with the output letter
		"pfun3 m_ua m_u od",
		"pfun4 t_tk m_a id V fn=tk C3 #1", // the task is the unit
		"pfun5 t_tk m_b id #1",
		"pfnlc1 t_tk m_c3a ic I #1",       // the call's slot
		"pfnlc t_tk t_o oc #1",            // starts the task
		"pfnlc t_tk t_d oc #1",
		"pfnfm t_tk t_p od #1",            // the formal inputs
		"pfnfm t_tk t_q od #1",
		"pfun1 m_va t_s id #1",
		"pfcntrl m_va t_d4rb ic #1",
		"pfun2+ m_va m_d3b oc",
		"pfun3 m_va m_v od",
		"pfunb t_d4r t_d4 ic #1",          // the end fork, once per output
		"pfunb t_d4r t_o4 ic #1",
		"pfunb t_d4r t_d4ra oc #1",
		"pfunb t_d4r t_d4rb oc #1",
	}));
	EXPECT_EQ(r->lhs, "u\n");  // restored after the second output
	EXPECT_EQ(r->trans, "ua");
	EXPECT_EQ(tsk_start->ival1, 1);  // outputs built for tk
}

// A task with three outputs: the reader keeps two, so the end fork copies
// the end twice.  Its body reads only p and writes only r and s: the unit
// writes only the formal p.  A task with one output (task 2, end 6): its
// output transition takes the task's end places d6 and o6 themselves.
TEST_F(DataNet, TaskCallWithThreeOutputsAndWithOne)
{
	task("tk", 2, 3);
	task("one", 1, 1);
	formals(1, {"p", "q"}, {"r", "s", "t"});
	formals(2, {"n"}, {"m"});
	task_body(1, 4, {{"r", "p", "5"}, {"s", "p", "p"}});
	task_body(2, 6, {{"m", "n", "n"}});
	assign* r = add("u", "", "a", "b", "ua", 1, 1);
	r->fn = "tk";
	r->lhs2 = "v\n";
	r = add("w", "", "a", "", "wa", 2, 1);
	r->fn = "one";
	create_data_net(a_start, 1);
	V got = shown();
	ASSERT_EQ(got.size(), 28u);
	EXPECT_EQ(V(got.begin() + 9, got.begin() + 10), (V{"pfnfm t_tk t_p od #1"}));
	V fork(got.begin() + 14, got.begin() + 18);
	EXPECT_EQ(fork, (V{
		"pfunb t_d4r t_d4 ic #1",
		"pfunb t_d4r t_o4 ic #1",
		"pfunb t_d4r t_d4ra oc #1",
		"pfunb t_d4r t_d4rb oc #1",
	}));
	V one(got.begin() + 18, got.end());
	EXPECT_EQ(one, (V{
		"pfun1 m_wa t_m id #2",
		"pfcntrl m_wa t_d6 ic #2",
		"pfcntro m_wa t_o6 ic #2",
		"pfun2+ m_wa m_d2 oc",
		"pfun3 m_wa m_w od",
		"pfun4 t_one m_a id V fn=one C2 #2",
		"pfnlc1 t_one m_c2a ic I #2",
		"pfnlc t_one t_o oc #2",
		"pfnlc t_one t_d oc #2",
		"pfnfm t_one t_n od #2",
	}));
}

// x = y + z in step 5, branch 1 of an if, fork 2: the adder's start place is
// the slot the local control net hands out, path and fork parts included
// (c5_1_2a); the done place keeps the data net's own rule (d5_2) because no
// local control net has named it here.  A constant first operand of a
// function is a constant place.
TEST_F(DataNet, UnitInAForkInsideAnIfAndAConstantOperand)
{
	assign* r = add("x", "+", "y", "z", "xa", 5, 1);
	r->path = 1;
	r->fork = 2;
	add("w", "f", "3", "b", "wa", 6, 1);
	create_data_net(a_start, 1);
	EXPECT_EQ(shown(), (V{
		"pfun1 m_xa m_xa id",
		"pfcntrl m_xa m_+c ic",
		"pfun2+ m_xa m_d5_2 oc",
		"pfun3 m_xa m_x od",
		"pfun4 m_+ m_y id V fn=+ C5",
		"pfun5 m_+ m_z id",
		"pfnlc1 m_+ m_c5_1_2a ic I",
		"pfnlc2 m_+ m_+c oc",
		"pfun6 m_+ m_xa od",
		"pfun1 m_wa m_wa id",
		"pfcntrl m_wa m_fc ic",
		"pfun2+ m_wa m_d6 oc",
		"pfun3 m_wa m_w od",
		"pfun4 m_f m_p1 id C ini=3 fn=f C6",
		"pfun5 m_f m_b id",
		"pfnlc1 m_f m_c6a ic I",
		"pfnlc2 m_f m_fc oc",
		"pfun6 m_f m_wa od",
	}));
}

// The same function on two units: every unit name carries the unit digit.
TEST_F(DataNet, UnitDigitWhenTheFunctionRunsOnTwoUnits)
{
	add("x", "+", "a", "b", "xa", 1, 2);
	add("y", "+", "c", "d", "ya", 1, 1);
	create_data_net(a_start, 1);
	EXPECT_EQ(elem("pfcntrl", "xa"), "pfcntrl m_xa m_+2c ic");
	EXPECT_EQ(elem("pfun4", "+2"), "pfun4 m_+2 m_a id V fn=+ C1");
	EXPECT_EQ(elem("pfnlc1", "+2"), "pfnlc1 m_+2 m_c1a ic I");
	EXPECT_EQ(elem("pfnlc2", "+2"), "pfnlc2 m_+2 m_+2c oc");
	EXPECT_EQ(elem("pfnlc1", "+1"), "pfnlc1 m_+1 m_c1b ic I");
	EXPECT_EQ(elem("pfun6", "+1"), "pfun6 m_+1 m_ya od");
}

// A net that ends inside a loop: the operation in the last connection reports
// to the bare done place d (d_1 in fork 1); one before it does not.
TEST_F(DataNet, EndOfDesignRule)
{
	cmp(">=", "i", "n", "cmp", 1)->loop = 1;
	assign* r = add("x", "+", "y", "z", "xa", 2, 1);
	r->loop = 1;
	r = add("u", "*", "y", "z", "ua", 3, 1);
	r->loop = 1;
	r->fork = 1;
	create_data_net(a_start, 1);
	EXPECT_EQ(noend, 1);
	EXPECT_EQ(elem("pfun2+", "xa"), "pfun2+ m_xa m_d2 oc");
	EXPECT_EQ(elem("pfun2+", "ua"), "pfun2+ m_ua m_d_1 oc");
}

// A multi-writer target of a unit reports to {lhs}m and gets the merge.
TEST_F(DataNet, UnitWritesAMultiWriterTarget)
{
	add("x", "+", "a", "b", "xa1", 1, 1);
	add("x", "", "c", "", "xa2", 2);
	create_data_net(a_start, 1);
	V got = shown();
	ASSERT_GE(got.size(), 13u);
	EXPECT_EQ(V(got.begin(), got.begin() + 4), (V{
		"pfun1 m_xa1 m_xa1 id",
		"pfcntrl m_xa1 m_+c ic",
		"pfunlc m_xa1 m_xm oc",
		"pfun3 m_xa1 m_xa od",
	}));
	EXPECT_EQ(V(got.begin() + 9, got.begin() + 13), (V{
		"pfun7pv m_xa m_xa id",
		"pfunlc m_xa m_xm ic",
		"pfun8pv m_xa m_v1 oc",
		"pfun9pv m_xa m_x od V",
	}));
}

// The second output q has two writers: its transition is qa1 (writer number
// lhs2no), takes the formal s and the end copy d4rb, reports to qm and
// writes qa; the merge qa follows.
TEST_F(DataNet, TaskSecondOutputWithSeveralWriters)
{
	task("tk", 2, 2);
	formals(1, {"p", "q"}, {"r", "s"});
	task_body(1, 4, {{"r", "p", "q"}, {"s", "p", "q"}});
	assign* r = add("u", "", "a", "b", "ua", 3, 1);
	r->fn = "tk";
	r->lhs2 = "q\n";
	r->lhs2no = 1;
	add("q", "", "c", "", "qa2", 4);
	create_data_net(a_start, 1);
	V got = shown();
	ASSERT_GE(got.size(), 23u);
	EXPECT_EQ(V(got.begin() + 11, got.begin() + 19), (V{
		"pfun1 m_qa1 t_s id #1",
		"pfcntrl m_qa1 t_d4rb ic #1",
		"pfunlc m_qa1 m_qm oc",
		"pfun3 m_qa1 m_qa od",
		"pfun7pv m_qa m_qa id",
		"pfunlc m_qa m_qm ic",
		"pfun8pv m_qa m_v1 oc",
		"pfun9pv m_qa m_q od V",
	}));
}
