// Reading "dr" and "outdc" back into the viewer's cell and arc lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/viewer/inputd.h"
#include "viewer_support.h"

namespace {

struct cells_seen {
	std::string name;
	int step, nocells, noinputs, nooutputs;
};

std::vector<cells_seen> cells_of(draw* d)
{
	std::vector<cells_seen> v;
	for (; d; d = d->next)
		v.push_back({d->name, d->step, d->nocells, d->noinputs, d->nooutputs});
	return v;
}

bool operator==(const cells_seen& a, const cells_seen& b)
{
	return a.name == b.name && a.step == b.step && a.nocells == b.nocells
	       && a.noinputs == b.noinputs && a.nooutputs == b.nooutputs;
}

std::ostream& operator<<(std::ostream& o, const cells_seen& c)
{
	return o << c.name << " " << c.step << " " << c.nocells << " " << c.noinputs << " "
	         << c.nooutputs;
}

std::string arcs_of(passigns* p)
{
	std::string s;
	for (; p; p = p->next)
		s += p->trans + " " + p->place + " " + p->io + p->dc + "\n";
	return s;
}

int count_arcs(passigns* p)
{
	int n = 0;
	for (; p; p = p->next)
		n++;
	return n;
}

// Reads task k's files in w; returns input_d's result, stdout in out.
int read_in(const workdir& w, int k, std::string& unopened, std::string* out = nullptr)
{
	in_dir here(w);
	testing::internal::CaptureStdout();
	int ok = input_d(k, unopened);
	std::string o = testing::internal::GetCapturedStdout();
	if (out)
		*out = o;
	return ok;
}

// The two files exactly as the engine lays them out (fixed columns,
// trailing blanks), written out by hand.
const char* DR =
	"//dc draw\n"
	"trans        step         nocells      noinputs     nooutputs\n"
	"m_dc1        1            1            2            2             \n"
	"m_dc2        2            2            2            1             \n"
	"m_dc3        2            2            3            12            \n";

const char* OUTDC =
	"//global control net output\n"
	"trans        place        i/o          d/c          G/L          ini          \n"
	"m_dc1        m_o3         i            c            G                                                    \n"
	"m_dc1        m_d3         i            c            L                                                    \n"
	"m_dc1        m_o1         o            c            G                                                    \n";

} // namespace

// Every field of both lists comes from its word; the d/c word is dropped
// and the G/L letter is kept in dc; the trace names each cell with its
// nocells, noinputs and nooutputs.
TEST(InputD, ReadsCellsAndArcsWordByWord)
{
	workdir w;
	w.write("dr", DR);
	w.write("outdc", OUTDC);
	std::string unopened, out;
	ASSERT_EQ(read_in(w, 0, unopened, &out), 1);
	std::vector<cells_seen> want = {
		{"m_dc1", 1, 1, 2, 2}, {"m_dc2", 2, 2, 2, 1}, {"m_dc3", 2, 2, 3, 12}};
	EXPECT_EQ(cells_of(dr_start), want);
	for (draw* d = dr_start; d; d = d->next)
		EXPECT_EQ(d->tagt, "");
	// The environment prints nothing of its own on standard output.
	EXPECT_EQ(out, "");

	EXPECT_EQ(arcs_of(dc_start), "m_dc1 m_o3 iG\nm_dc1 m_d3 iL\nm_dc1 m_o1 oG\n");
	for (passigns* p = dc_start; p; p = p->next) {
		EXPECT_EQ(p->tagt(), "");
		EXPECT_EQ(p->tagp(), "");
		EXPECT_EQ(p->step, 0);
		EXPECT_EQ(p->mark, 0);
		EXPECT_EQ(p->fn(), "");
	}
	EXPECT_EQ(dc_last->place, "m_o1");
	EXPECT_EQ(dr_last->name, "m_dc3");
}

// Whatever follows the last full record (the engine's trailing blanks and
// newline, nothing at all, empty lines), the last record is read once; a
// record cut short at the end of the file is not made.
TEST(InputD, LastRecordIsNeitherDoubledNorLost)
{
	struct end_case {
		const char* what;
		std::string dr_tail, outdc_tail;
		int cells, arcs;
	};
	std::string dr_body = "m_dc1        1            1            2            2";
	std::string arc_body = "m_dc1        m_o3         i            c            G";
	std::vector<end_case> cases = {
		{"engine's blanks and newline", dr_body + "             \n",
		 arc_body + std::string(51, ' ') + "\n", 1, 1},
		{"no newline at all", dr_body, arc_body, 1, 1},
		{"empty lines after it", dr_body + "\n\n\n", arc_body + "\n\n  \n", 1, 1},
		{"a record cut short", dr_body + "\nm_dc2 2 1\n", arc_body + "\nm_dc2 m_o1 o\n", 1, 1},
	};
	for (const end_case& c : cases) {
		workdir w;
		w.write("dr", "//dc draw\ntrans step nocells noinputs nooutputs\n" + c.dr_tail);
		w.write("outdc", "//global control net output\ntrans place i/o d/c G/L ini\n"
		                 + c.outdc_tail);
		std::string unopened;
		ASSERT_EQ(read_in(w, 0, unopened), 1) << c.what;
		std::vector<cells_seen> want = {{"m_dc1", 1, 1, 2, 2}};
		EXPECT_EQ(cells_of(dr_start), want) << c.what;
		EXPECT_EQ(arcs_of(dc_start), "m_dc1 m_o3 iG\n") << c.what;
	}
}

// A dr with only its title and header gives no cells; outdc is still read.
// A line that stops early is continued on the next line.  Words of any
// length are kept whole.
TEST(InputD, EmptyDrShortLinesAndLongWords)
{
	workdir w;
	w.write("dr", "//dc draw\ntrans        step         nocells      noinputs     nooutputs\n");
	w.write("outdc", OUTDC);
	std::string unopened;
	ASSERT_EQ(read_in(w, 0, unopened), 1);
	EXPECT_EQ(dr_start, nullptr);
	EXPECT_EQ(count_arcs(dc_start), 3);

	std::string longname = "m_a_very_long_cell_name_of_thirty";
	std::string longplace = "m_a_place_name_longer_than_19";
	w.write("dr", "//dc draw\ntrans step nocells noinputs nooutputs\n"
	              "m_dc1 1 1\n2 1\n" + longname + " 2 1 2 1\n");
	w.write("outdc", "//global control net output\ntrans place i/o d/c G/L ini\n"
	                 + longname + " " + longplace + " o c\nG\n");
	ASSERT_EQ(read_in(w, 0, unopened), 1);
	std::vector<cells_seen> want = {{"m_dc1", 1, 1, 2, 1}, {longname, 2, 1, 2, 1}};
	EXPECT_EQ(cells_of(dr_start), want);
	EXPECT_EQ(arcs_of(dc_start), longname + " " + longplace + " oG\n");
}

// Task k reads "./dr" and "./outdc" followed by the character '0' + k.
TEST(InputD, TaskFilesCarryTheTaskCharacter)
{
	EXPECT_EQ(dr_file(0), "./dr");
	EXPECT_EQ(outdc_file(0), "./outdc");
	EXPECT_EQ(dr_file(-1), "./dr");
	EXPECT_EQ(dr_file(2), "./dr2");
	EXPECT_EQ(outdc_file(2), "./outdc2");
	EXPECT_EQ(dr_file(10), "./dr:");

	workdir w;
	w.write("dr", DR);
	w.write("outdc", OUTDC);
	w.write("dr2", "//dc draw\ntrans step nocells noinputs nooutputs\nt2_dc1 1 1 2 2\n");
	w.write("outdc2", "//global control net output\ntrans place i/o d/c G/L ini\n"
	                  "t2_dc1 t2_o1 o c G\n");
	std::string unopened;
	ASSERT_EQ(read_in(w, 2, unopened), 1);
	std::vector<cells_seen> want = {{"t2_dc1", 1, 1, 2, 2}};
	EXPECT_EQ(cells_of(dr_start), want);
	EXPECT_EQ(arcs_of(dc_start), "t2_dc1 t2_o1 oG\n");
}

// A file that cannot be opened is named on the error stream and to the
// caller, and ends nothing.  A missing dr leaves both lists alone; a missing
// outdc leaves the arcs alone.
TEST(InputD, MissingFileIsReportedAndLeavesTheListsAlone)
{
	workdir w;
	w.write("dr", DR);
	w.write("outdc", OUTDC);
	std::string unopened;
	ASSERT_EQ(read_in(w, 0, unopened), 1);
	draw* cells = dr_start;
	passigns* arcs = dc_start;

	testing::internal::CaptureStderr();
	EXPECT_EQ(read_in(w, 3, unopened), 0);
	// Said by the caller (an alert, or the export command's message).
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(unopened, "./dr3");
	EXPECT_EQ(dr_start, cells);
	EXPECT_EQ(dc_start, arcs);

	w.write("dr3", "//dc draw\ntrans step nocells noinputs nooutputs\nt3_dc1 1 1 2 2\n");
	testing::internal::CaptureStderr();
	EXPECT_EQ(read_in(w, 3, unopened), 0);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(unopened, "./outdc3");
	ASSERT_NE(dr_start, nullptr);
	EXPECT_EQ(dr_start->name, "t3_dc1");
	EXPECT_EQ(dc_start, arcs);
}

// The lists are replaced on every call, but the records of an earlier call
// stay as they were: an older diagram window still shows their texts.
TEST(InputD, EarlierRecordsStayValid)
{
	workdir w;
	w.write("dr", DR);
	w.write("outdc", OUTDC);
	w.write("dr1", "//dc draw\ntrans step nocells noinputs nooutputs\nt1_dc1 1 1 2 2\n");
	w.write("outdc1", "//global control net output\ntrans place i/o d/c G/L ini\n"
	                  "t1_dc1 t1_o1 o c G\n");
	std::string unopened;
	ASSERT_EQ(read_in(w, 0, unopened), 1);
	draw* first = dr_start;
	passigns* arc = dc_start;
	const char* label = first->name.c_str();
	ASSERT_EQ(read_in(w, 1, unopened), 1);
	EXPECT_NE(dr_start, first);
	EXPECT_STREQ(label, "m_dc1");
	EXPECT_EQ(first->next->name, "m_dc2");
	EXPECT_EQ(arc->place, "m_o3");
	EXPECT_EQ(count_arcs(arc), 3);
}
