// druv-check as users run it: its verdict, exit status and messages, and
// the three reproductions of the known net faults run through the real
// engine (druv-iverilog, druv, druv-check).  The reproductions fail today
// with the finding kinds named below; when the builders are mended they
// turn sound and these expectations change with them.
#include "netfiles.h"
#include "tools/check/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

const std::string SOUND_DN = "m_ua m_ua i d\nm_ua m_addc i c\nm_ua m_d1 o c\nm_ua m_u o d\n"
                             "m_add m_a i d mark=V fn=+ cncr=1\nm_add m_b i d\nm_add m_c1 i c mark=I\n"
                             "m_add m_addc o c\nm_add m_ua o d\n"
                             "m_ya m_u i d mark=I\nm_ya m_c2 i c mark=I\nm_ya m_d2 o c\nm_ya m_y o d mark=V\n";
const std::string SOUND_DC = "m_dc1 m_o2 i c\nm_dc1 m_d2 i c\nm_dc1 m_c1 o c\nm_dc1 m_o1 o c\n"
                             "m_dc2 m_o1 i c\nm_dc2 m_d1 i c\nm_dc2 m_c2 o c\nm_dc2 m_o2 o c\n";

run_result check_in(const workdir& w, std::vector<std::string> args = {})
{
	args.insert(args.begin(), DRUV_CHECK);
	return w.run(args);
}

TEST(CheckProgram, SoundNetPrintsSoundAndExitsZero)
{
	workdir w;
	write_outio(w, {"a", "b"}, {"y"});
	write_main(w, SOUND_DN, "", SOUND_DC);
	run_result r = check_in(w);
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.out, "sound\n");
	EXPECT_EQ(r.err, "");
	// The directory may also be named.
	workdir other;
	r = other.run({DRUV_CHECK, w.path()});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.out, "sound\n");
}

TEST(CheckProgram, FindingsExitOneAndTheLimitIsAnOption)
{
	workdir w;
	write_outio(w, {"a", "b"}, {"y"});
	write_main(w, SOUND_DN + "m_ya m_w i d\n", "", SOUND_DC);
	run_result r = check_in(w);
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "dead place m_w: read by m_ya, written by nothing\n");
	// --kinds: the kinds in one line, in the order of the rules.
	write_main(w, SOUND_DN + "m_ya m_w i d\nm_zz m_a i d\n", "", SOUND_DC);
	r = check_in(w, {"--kinds"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "no-outputs dead-place\n");
	write_main(w, SOUND_DN, "", SOUND_DC);
	r = check_in(w, {"--kinds"});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.out, "sound\n");
	r = check_in(w, {"--max-states", "2"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "state limit 2 reached: the exploration is not complete\n");
}

TEST(CheckProgram, UnreadableInputExitsTwoNamingFileAndLine)
{
	workdir w;
	write_outio(w, {"a", "b"}, {"y"});
	write_main(w, SOUND_DN, "", SOUND_DC);
	std::string dc = w.read("outdc");
	w.write("outdc", dc.substr(0, dc.size() - 10)); // cut inside the last line
	run_result r = check_in(w);
	EXPECT_EQ(r.status, 2);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, "druv-check: outdc line 10: no newline at the end (the file is cut short)\n");
	std::remove(w.file("outdc").c_str());
	r = check_in(w);
	EXPECT_EQ(r.status, 2);
	EXPECT_EQ(r.err, "druv-check: outdc: cannot open file\n");
	for (const std::vector<std::string>& bad :
	     {std::vector<std::string>{"--max-states"}, {"--max-states", "0"}, {"--max-states", "12x"}, {"-q"}, {"a", "b"}}) {
		r = check_in(w, bad);
		EXPECT_EQ(r.status, 2) << bad[0];
		EXPECT_EQ(r.out, "");
		EXPECT_NE(r.err, "");
	}
}

// ---- the reproductions, through the engine ----

struct repro {
	const char* name;
	const char* source;
	std::set<std::string> kinds;       // every kind of finding, today (none: sound)
	std::vector<std::string> lines;    // lines the fault shows, today
};

std::set<std::string> kinds_of(const std::string& out)
{
	std::set<std::string> k;
	std::istringstream in(out);
	std::string line;
	while (std::getline(in, line))
		k.insert(check::finding_kind(line));
	return k;
}

TEST(CheckReproductions, KnownFaultsAreFoundAndMendedOnesAreSound)
{
	const std::vector<repro> cases = {
	    // Two operations in one step: before the done join the done place
	    // m_d1 got two tokens and the next cell fired on the first ("two
	    // tokens in m_d1 when m_va fires ...", "early cell m_dc2: fires while
	    // m_c1b of step 1 (m_add) holds a token"); each operation now reports
	    // to its own lettered done place, joined by m_d1.
	    {"two_ops",
	     "module two_ops(a, b, y);\n input [7:0] a, b; output [7:0] y; reg [7:0] y, u, v;\n"
	     " always @(a or b) begin u = a * b; v = a + b; y = u - v; end\nendmodule\n",
	     {}, {"sound"}},
	    // if/else: the branch done transitions shared one name with the
	    // select's done transition ("self loop m_d2_1: reads and writes
	    // control place m_d2_1", "sink place m_d2: written by m_d2_1,
	    // m_d2_2, read by nothing") and the units read m_c2a, which no branch
	    // wrote; the branch joins are now j{k}{p} at each branch's last step
	    // and the units read their branch's slot.
	    {"ifelse",
	     "module ifelse(a, b, y);\n input [7:0] a, b; output [7:0] y; reg [7:0] y;\n"
	     " always @(a or b) if (a == b) y = a + b; else y = a - b;\nendmodule\n",
	     {}, {"sound"}},
	    // fork/join: no join cell wrote m_o1 and m_d1 ("dead place m_d1:
	    // read by m_dc2, written by nothing", the same for m_o1), and one
	    // fan-out m_c1_1 served both branches, so the second branch's slot
	    // was never made ("dead place m_c1_2b: read by m_sub, written by
	    // nothing").  Each branch now has its own step group (m_c1_1a,
	    // m_c1_2a; done places m_d1_1, m_d1_2) and the join cell m_ddc1
	    // waits for both branches and writes m_o1 and m_d1.
	    {"fork",
	     "module forkjoin(a, b, y);\n input [7:0] a, b; output [15:0] y; reg [15:0] y; reg [7:0] e, f;\n"
	     " always @(a or b) begin fork e = a + b; f = a - b; join y = e * f; end\nendmodule\n",
	     {}, {"sound"}},
	};
	for (const repro& c : cases) {
		SCOPED_TRACE(c.name);
		workdir w;
		w.write("design.v", c.source);
		run_result r = w.run({DRUV_IVERILOG, "-o", "dat", "design.v"});
		ASSERT_EQ(r.status, 0) << r.err;
		r = w.druv({"dat"});
		ASSERT_EQ(r.status, 0) << r.err;
		r = check_in(w);
		EXPECT_EQ(r.status, c.kinds.empty() ? 0 : 1) << r.out;
		if (!c.kinds.empty()) {
			EXPECT_EQ(kinds_of(r.out), c.kinds) << r.out;
		}
		for (const std::string& l : c.lines)
			EXPECT_NE(r.out.find(l + "\n"), std::string::npos) << l << "\n" << r.out;
	}
}

} // namespace
