// The checker's rules on hand-written nets: a sound ring of two steps, and
// one net per finding kind made from it by a small change.  Every case
// states the whole output, worked by hand from the rules.
//
// The sound ring (main module, ports a, b in and y out): step 1 computes
// u = a + b on the adder, step 2 copies u into y.
//   m_dc1: o2, d2 -> c1, o1      (the first cell: o2 and d2 hold the tokens)
//   m_add: a, b, c1 -> addc, ua  (the adder; cncr 1)
//   m_ua:  ua, addc -> d1, u     (the operation's own transition)
//   m_dc2: o1, d1 -> c2, o2
//   m_ya:  u, c2 -> d2, y
// Control places in the order the reader meets them (outdn, outlc, outdc):
// addc, d1, c1, c2, d2, o2, o1; markings print in that order.
#include "netfiles.h"
#include "tools/check/check.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string DN = "m_ua m_ua i d\n"
                       "m_ua m_addc i c\n"
                       "m_ua m_d1 o c\n"
                       "m_ua m_u o d\n"
                       "m_add m_a i d mark=V fn=+ cncr=1\n"
                       "m_add m_b i d\n"
                       "m_add m_c1 i c mark=I\n"
                       "m_add m_addc o c\n"
                       "m_add m_ua o d\n"
                       "m_ya m_u i d mark=I\n"
                       "m_ya m_c2 i c mark=I\n"
                       "m_ya m_d2 o c\n"
                       "m_ya m_y o d mark=V\n";
const std::string DC = "m_dc1 m_o2 i c\n"
                       "m_dc1 m_d2 i c\n"
                       "m_dc1 m_c1 o c\n"
                       "m_dc1 m_o1 o c\n"
                       "m_dc2 m_o1 i c\n"
                       "m_dc2 m_d1 i c\n"
                       "m_dc2 m_c2 o c\n"
                       "m_dc2 m_o2 o c\n";

std::string replace(std::string s, const std::string& from, const std::string& to)
{
	size_t at = s.find(from);
	EXPECT_NE(at, std::string::npos) << from;
	if (at != std::string::npos)
		s.replace(at, from.size(), to);
	return s;
}

struct rule_case {
	const char* name;
	std::string dn, lc, dc;
	std::vector<std::string> expected;
	long max_states = 200000;
};

std::vector<std::string> run_check(const rule_case& c)
{
	workdir w;
	write_outio(w, {"a", "b"}, {"y"});
	write_main(w, c.dn, c.lc, c.dc);
	netio::design d;
	std::string error;
	EXPECT_TRUE(netio::read_design(w.path(), d, error)) << error;
	check::options o;
	o.max_states = c.max_states;
	return check::check_design(d, o);
}

TEST(CheckRules, EachFaultGivesItsFindingLines)
{
	const std::vector<rule_case> cases = {
	    // The ring as it is: every place read and written, the game goes
	    // round once and comes back to o2, d2.
	    {"sound", DN, "", DC, {}},
	    // m_ya also reads the register w, which nothing writes and which is
	    // no input port: a data place, so the game does not change.
	    {"dead place", DN + "m_ya m_w i d\n", "", DC, {"dead place m_w: read by m_ya, written by nothing"}},
	    // The adder also writes m_tmp: a data place but no register (no
	    // transition m_tmpa writes it), so it is not final.
	    {"sink place", DN + "m_add m_tmp o d\n", "", DC, {"sink place m_tmp: written by m_add, read by nothing"}},
	    // m_ya's register y is also read by m_dc2 as a control place: y is
	    // data and control, and m_dc2 waits for it for ever (y never holds a
	    // token) after m_ua: deadlock at d1, o1.
	    {"mixed place",
	     DN,
	     "",
	     DC + "m_dc2 m_y i c\n",
	     {"mixed place m_y: data at m_ya (outdn line 15), control at m_dc2 (outdc line 11)",
	      "deadlock at m_d1 m_o1: nothing can fire (1 dead marking)"}},
	    // m_dc2 reads the place o2 it writes: it can never fire first.
	    {"self loop",
	     DN,
	     "",
	     DC + "m_dc2 m_o2 i c\n",
	     {"self loop m_dc2: reads and writes control place m_o2",
	      "deadlock at m_d1 m_o1: nothing can fire (1 dead marking)"}},
	    // m_ya writes the port y twice (a data arc, so the game is not
	    // changed).
	    {"duplicate arc",
	     DN + "m_ya m_y o d\n",
	     "",
	     DC,
	     {"duplicate arc m_ya -> m_y: outdn line 15 and outdn line 16"}},
	    // m_ya reads the register u twice: an operation reads a data place
	    // once per operand (u - u), which is no fault.
	    {"an operand read twice", DN + "m_ya m_u i d\n", "", DC, {}},
	    // A transition without any arc into it, one without any out of it.
	    {"no inputs", DN + "m_zz m_y o d\n", "", DC, {"no inputs m_zz: reads no place"}},
	    {"no outputs", DN + "m_zz m_a i d\n", "", DC, {"no outputs m_zz: writes no place"}},
	    // A second operation of step 1 (cncr 1) reads u, which the first one
	    // of step 1 writes.  It has no control arcs, so the game is the same.
	    {"same step",
	     DN + "m_va m_u i d mark=V cncr=1\nm_va m_v o d\n",
	     "",
	     DC,
	     {"same step 1: m_va reads m_u, which m_ua writes"}},
	    // m_ua also writes o1, which m_dc1 marked and m_dc2 has not taken
	    // yet: o1 holds two tokens when m_ua fires (marking addc, o1).
	    // That marking is not explored further.
	    {"two tokens", DN + "m_ua m_o1 o c\n", "", DC, {"two tokens in m_o1 when m_ua fires at m_addc m_o1"}},
	    // Step 1 gets a second slot c1b (the local control net splits c1)
	    // whose operation m_va writes no done place: m_dc2 can fire while
	    // c1b still waits for m_va, and runs where m_va has not fired end the
	    // pass with c1b marked.
	    {"early cell",
	     replace(DN, "m_add m_c1 i c", "m_add m_c1a i c") + "m_va m_a i d\nm_va m_c1b i c\nm_va m_v o d\n",
	     "m_c1 m_c1 i c\nm_c1 m_c1a o c\nm_c1 m_c1b o c\n",
	     DC,
	     {"early cell m_dc2: fires while m_c1b of step 1 (m_va) holds a token",
	      "tokens left at pass end: m_c1b still holds a token"}},
	    // m_ya also waits for q2, which nothing writes: after m_dc2 the game
	    // stops at c2, o2.
	    {"deadlock",
	     DN + "m_ya m_q2 i c\n",
	     "",
	     DC,
	     {"dead place m_q2: read by m_ya, written by nothing",
	      "deadlock at m_c2 m_o2: nothing can fire (1 dead marking)"}},
	    // m_ua writes x instead of d1, and x and x2 pass a token round for
	    // ever: once m_dc1 has fired no pass end can be reached any more,
	    // from c1, o1 (the first such marking met) nor from addc, o1, x, o1
	    // and x2, o1.  d1 is then read and never written.
	    {"no pass end",
	     replace(DN, "m_ua m_d1 o c", "m_ua m_x o c"),
	     "m_lp m_x i c\nm_lp m_x2 o c\nm_lq m_x2 i c\nm_lq m_x o c\n",
	     DC,
	     {"dead place m_d1: read by m_dc2, written by nothing",
	      "no pass end from m_c1 m_o1: every run from there circles (4 markings)"}},
	    // m_ya also writes e2, which nothing reads: the pass ends with it
	    // marked.
	    {"tokens left",
	     DN + "m_ya m_e2 o c\n",
	     "",
	     DC,
	     {"sink place m_e2: written by m_ya, read by nothing", "tokens left at pass end: m_e2 still holds a token"}},
	    // The sound ring has six markings; three are all the limit allows.
	    {"state limit", DN, "", DC, {"state limit 3 reached: the exploration is not complete"}, 3},
	    {"state limit not reached", DN, "", DC, {}, 6},
	    // No global control net: no first cell, no initial marking; the
	    // places the cells wrote are now read and never written.
	    {"no cell",
	     DN,
	     "",
	     "",
	     {"dead place m_c1: read by m_add, written by nothing", "dead place m_c2: read by m_ya, written by nothing",
	      "sink place m_d1: written by m_ua, read by nothing", "sink place m_d2: written by m_ya, read by nothing",
	      "no cell: outdc holds no element, so there is no initial marking"}},
	};
	for (const rule_case& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(run_check(c), c.expected);
	}
}

// A comparison's outcome is a choice: the loop below runs 0, 1, 2 ...
// times.  Both ways must reach the pass end; the sound ring with a loop
// is sound, and closing the exit makes the false way dead.
TEST(CheckRules, ComparisonOutcomesAreAChoice)
{
	// Step 1 compares; ca1 runs the body (back to the compare), cb1 leaves.
	const std::string dn = "m_cmp m_a i d fn=< cncr=1\n"
	                       "m_cmp m_b i d\n"
	                       "m_cmp m_c1 i c\n"
	                       "m_cmp m_ca1 o c fn=<\n"
	                       "m_cmp m_cb1 o c\n";
	const std::string dc = "m_dc1 m_o2 i c\nm_dc1 m_d2 i c\nm_dc1 m_c1 o c\nm_dc1 m_o1 o c\n"
	                       "m_dcl m_ca1 i c\nm_dcl m_c1 o c\n"
	                       "m_dc2 m_o1 i c\nm_dc2 m_cb1 i c\nm_dc2 m_o2 o c\nm_dc2 m_d2 o c\n";
	rule_case loop{"loop", dn, "", dc, {}};
	EXPECT_EQ(run_check(loop), std::vector<std::string>{});
	// The loop cell waits for a mistyped ca2: the false outcome still
	// reaches the pass end, the true one stops at ca1, o1.
	rule_case broken{"broken",
	                 dn,
	                 "",
	                 "m_dc1 m_o2 i c\nm_dc1 m_d2 i c\nm_dc1 m_c1 o c\nm_dc1 m_o1 o c\n"
	                 "m_dcl m_ca2 i c\nm_dcl m_c1 o c\n"
	                 "m_dc2 m_o1 i c\nm_dc2 m_cb1 i c\nm_dc2 m_o2 o c\nm_dc2 m_d2 o c\n",
	                 {"dead place m_ca2: read by m_dcl, written by nothing",
	                  "sink place m_ca1: written by m_cmp, read by nothing",
	                  "deadlock at m_ca1 m_o1: nothing can fire (1 dead marking)"}};
	EXPECT_EQ(run_check(broken), broken.expected);
}

// A shared adder used in branch 1 of a fork (step 1, through its input
// transition m_adda1 from slot c1_1a; its output transition m_ua from
// c1_1b) and again after the join (step 3: m_adda2 from c3a, m_ya from
// c3b).  Branch 2 takes two steps (m_va, then m_wa), so its cell m_dc2_2
// may fire while branch 1's adder still waits at addm1: work of a parallel
// branch, not of the step before on dc2_2's path.  The unit reads no start
// place and takes its step 1 from its cncr; it takes branch 1's parts "_1"
// from m_adda1, the only writer of its control inputs at that step.  (With
// no parts the unit counted for every branch, and the checker found "early
// cell m_dc2_2: fires while m_addm1 of step 1 (m_add) holds a token".)  A
// unit whose writers at its step are on two paths keeps no parts.
TEST(CheckRules, SharedUnitInAForkBranchBelongsToThatBranch)
{
	const std::string dn = "m_adda1 m_a i d mark=V\n"
	                       "m_adda1 m_c1_1a i c mark=I\n"
	                       "m_adda1 m_addm1 o c\n"
	                       "m_adda1 m_adda o d\n"
	                       "m_add m_adda i d fn=+ cncr=1\n"
	                       "m_add m_addm1 i c\n"
	                       "m_add m_addout o d\n"
	                       "m_add m_addc o c\n"
	                       "m_ua m_addout i d\n"
	                       "m_ua m_addc i c\n"
	                       "m_ua m_c1_1b i c mark=I\n"
	                       "m_ua m_d1_1 o c\n"
	                       "m_ua m_u o d\n"
	                       "m_va m_a i d mark=I\n"
	                       "m_va m_c1_2 i c mark=I\n"
	                       "m_va m_d1_2 o c\n"
	                       "m_va m_v o d mark=V\n"
	                       "m_wa m_v i d mark=I\n"
	                       "m_wa m_c2_2 i c mark=I\n"
	                       "m_wa m_d2_2 o c\n"
	                       "m_wa m_w o d mark=V\n"
	                       "m_adda2 m_w i d mark=V\n"
	                       "m_adda2 m_c3a i c mark=I\n"
	                       "m_adda2 m_addm1 o c\n"
	                       "m_adda2 m_adda o d\n"
	                       "m_ya m_addout i d\n"
	                       "m_ya m_addc i c\n"
	                       "m_ya m_c3b i c mark=I\n"
	                       "m_ya m_d3 o c\n"
	                       "m_ya m_y o d\n";
	const std::string lc = "m_c1_1 m_c1_1 i c\nm_c1_1 m_c1_1a o c\nm_c1_1 m_c1_1b o c\n"
	                       "m_c3 m_c3 i c\nm_c3 m_c3a o c\nm_c3 m_c3b o c\n";
	const std::string dc = "m_dc1 m_o3 i c\nm_dc1 m_d3 i c\n"
	                       "m_dc1 m_c1_1 o c\nm_dc1 m_c1_2 o c\nm_dc1 m_o1_1 o c\nm_dc1 m_o1_2 o c\n"
	                       "m_dc2_2 m_o1_2 i c\nm_dc2_2 m_d1_2 i c\nm_dc2_2 m_c2_2 o c\nm_dc2_2 m_o2_2 o c\n"
	                       "m_ddc2 m_o2_2 i c\nm_ddc2 m_o1_1 i c\nm_ddc2 m_d2_2 i c\nm_ddc2 m_d1_1 i c\n"
	                       "m_ddc2 m_d2 o c\nm_ddc2 m_o2 o c\n"
	                       "m_dc3 m_o2 i c\nm_dc3 m_d2 i c\nm_dc3 m_c3 o c\nm_dc3 m_o3 o c\n";
	EXPECT_EQ(run_check({"fork", dn, lc, dc, {}}), std::vector<std::string>{});
	// The same adder fed at step 1 from branch 2 as well (m_adda3 from
	// branch 2's slot c1_2b): its writers at step 1 are on two branches, it
	// keeps no parts, and dc2_2 may fire while the adder still waits.
	const std::string lc2 = lc + "m_c1_2 m_c1_2 i c\nm_c1_2 m_c1_2a o c\nm_c1_2 m_c1_2b o c\n";
	const std::string dn2 = replace(dn, "m_va m_c1_2 i c", "m_va m_c1_2a i c") +
	                        "m_adda3 m_b i d\nm_adda3 m_c1_2b i c\nm_adda3 m_addm1 o c\nm_adda3 m_adda o d\n";
	std::vector<std::string> found = run_check({"two branches", dn2, lc2, dc, {}});
	EXPECT_NE(std::find(found.begin(), found.end(),
	                    "early cell m_dc2_2: fires while m_addm1 of step 1 (m_add) holds a token"),
	          found.end());
}

TEST(CheckRules, KindsAreTheLeadingWords)
{
	EXPECT_EQ(check::finding_kind("dead place m_c2a: read by m_add, written by nothing"), "dead-place");
	EXPECT_EQ(check::finding_kind("no pass end from m_x: every run from there circles (1 marking)"), "no-pass-end");
	EXPECT_EQ(check::finding_kind("no cell: outdc holds no element, so there is no initial marking"), "no-cell");
	EXPECT_EQ(check::finding_kind("sound"), "");
	EXPECT_EQ(check::finding_kinds().size(), 15u);
}

} // namespace
