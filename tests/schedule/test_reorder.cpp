// Reordering after scheduling: rule A moves a record with a smaller cnct than
// the one before it (same level and fork) in front of the first record with
// a greater cnct; rule B moves a comparison with the same cnct as the one
// before it, whose successor is not on path 1, in front of the first record
// with that cnct.  Both count from the first record of the moved record's
// stretch.  Only next links change.
#include "build_list.h"
#include "engine/schedule/schedule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Reorder : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }
};

// A list given as (kind, cnct, level, fork, path): kind 'c' for a
// comparison, anything else for a copy named by the kind letter.
struct rec { char kind; int cnct, level, fork, path; };

std::vector<assign*> make(const std::vector<rec>& in)
{
	std::vector<row> rows;
	for (const rec& r : in) {
		row w;
		w.lhs = r.kind == 'c' ? "cmp" : std::string(1, r.kind) + "\n";
		w.rhs1 = "a\n";
		w.cnct = r.cnct;
		w.level = r.level;
		w.fork = r.fork;
		w.path = r.path;
		rows.push_back(w);
	}
	return build(&a_start, &a_last, rows);
}

// The order after reordering, as indexes into the stored records.
std::vector<int> order(const std::vector<assign*>& stored)
{
	std::vector<int> out;
	for (assign* r = stored.empty() ? nullptr : stored[0]; r; r = r->next) {
		for (size_t i = 0; i < stored.size(); i++)
			if (stored[i] == r)
				out.push_back(static_cast<int>(i));
		if (out.size() > stored.size())
			break; // a cycle: the test fails below
	}
	return out;
}

TEST_F(Reorder, Cases)
{
	struct reorder_case {
		const char* name;
		std::vector<rec> list;
		std::vector<int> want;
	};
	reorder_case cases[] = {
		// rule A, twice, each time in front of the 3; the walk goes over
		// the stretch behind the moved record again
		{"A sorts by cnct", {{'h', 1, 0, 0, 0}, {'a', 3, 0, 0, 0}, {'b', 2, 0, 0, 0}, {'d', 2, 0, 0, 0}},
		 {0, 2, 3, 1}},
		{"A needs the same level", {{'h', 1, 0, 0, 0}, {'a', 3, 0, 0, 0}, {'b', 2, 1, 0, 0}}, {0, 1, 2}},
		{"A needs the same fork", {{'h', 1, 0, 0, 0}, {'a', 3, 0, 1, 0}, {'b', 2, 0, 2, 0}}, {0, 1, 2}},
		// the first record with a greater cnct is the list's first record:
		// the record stays
		{"A never in front of the first record", {{'h', 2, 0, 0, 0}, {'a', 3, 0, 0, 0}, {'b', 1, 0, 0, 0}},
		 {0, 1, 2}},
		// rule B: in front of the first record with the same cnct
		{"B moves a comparison up", {{'h', 1, 0, 0, 0}, {'a', 2, 0, 0, 0}, {'c', 2, 0, 0, 0}, {'x', 3, 1, 0, 2}},
		 {0, 2, 1, 3}},
		{"B not when the successor is on path 1",
		 {{'h', 1, 0, 0, 0}, {'a', 2, 0, 0, 0}, {'c', 2, 0, 0, 0}, {'x', 3, 1, 0, 1}}, {0, 1, 2, 3}},
		{"B on the last record (no successor)", {{'h', 1, 0, 0, 0}, {'a', 2, 0, 0, 0}, {'c', 2, 0, 0, 0}},
		 {0, 2, 1}},
		{"B only on comparisons", {{'h', 1, 0, 0, 0}, {'a', 2, 0, 0, 0}, {'b', 2, 0, 0, 0}}, {0, 1, 2}},
		{"B never in front of the first record", {{'c', 1, 0, 0, 0}, {'c', 1, 0, 0, 0}}, {0, 1}},
		// two neighbouring comparisons with one cnct: each moves once in
		// front of the other, then stays; the walk ends
		{"B ends on neighbouring comparisons",
		 {{'h', 1, 0, 0, 0}, {'c', 2, 0, 0, 0}, {'c', 2, 1, 0, 0}, {'x', 3, 1, 0, 2}}, {0, 1, 2, 3}},
		{"one record", {{'h', 4, 0, 0, 0}}, {0}},
		// both rules count from the first record of the moved record's
		// stretch (same path, level, loop and fork): a record of an else
		// branch or of a later fork branch never goes into another branch
		{"A stays out of another if branch",
		 {{'c', 1, 0, 0, 0}, {'x', 2, 1, 0, 1}, {'y', 3, 1, 0, 1}, {'z', 2, 1, 0, 2}}, {0, 1, 2, 3}},
		{"A moves within its if branch",
		 {{'c', 1, 0, 0, 0}, {'x', 2, 1, 0, 1}, {'y', 3, 1, 0, 1}, {'z', 2, 1, 0, 2}, {'w', 3, 1, 0, 2},
		  {'v', 2, 1, 0, 2}},
		 {0, 1, 2, 3, 5, 4}},
		{"A moves within its fork branch",
		 {{'h', 1, 0, 0, 0}, {'a', 2, 0, 1, 0}, {'b', 3, 0, 1, 0}, {'x', 2, 0, 2, 0}, {'y', 3, 0, 2, 0},
		  {'z', 2, 0, 2, 0}},
		 {0, 1, 2, 3, 5, 4}},
	};
	for (const reorder_case& c : cases) {
		SCOPED_TRACE(c.name);
		engine_reset();
		auto stored = make(c.list);
		reordersched(a_start);
		EXPECT_EQ(order(stored), c.want);
		// prev keeps the order of storing
		for (size_t i = 1; i < stored.size(); i++)
			EXPECT_EQ(stored[i]->prev, stored[i - 1]);
	}
}

// reordersched passes over the records whose neighbours did not change
// since it last looked at them, and finds where records go from an index;
// the plain walk looks at every record again after each move.  On lists
// of every size up to 400 with few or many cnct values, levels, forks,
// comparisons and paths, drawn from a fixed seed, both give the same
// order and print the same moves.
TEST_F(Reorder, SameOrderAsThePlainWalk)
{
	unsigned long long s = 7;
	auto next = [&s](unsigned bound) {
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<int>((s >> 33) % bound);
	};
	for (int round = 0; round < 300; round++) {
		SCOPED_TRACE(round);
		int n = 1 + next(round < 200 ? 30 : 400);
		unsigned spread = 1 + static_cast<unsigned>(next(round % 3 == 0 ? 5 : 60));
		std::vector<rec> list;
		for (int i = 0; i < n; i++) {
			bool cmp = next(5) == 0;
			int level = next(4) == 0 ? next(3) : 0;
			int fork = next(6) == 0 ? next(3) : 0;
			int path = next(4) == 0 ? next(3) : 0;
			list.push_back({cmp ? 'c' : 'x', next(spread), level, fork, path});
		}
		std::vector<std::vector<int>> got;
		std::vector<std::string> printed;
		for (int k = 0; k < 2; k++) {
			engine_reset();
			auto stored = make(list);
			testing::internal::CaptureStdout();
			if (k == 0)
				reordersched_walk(a_start);
			else
				reordersched(a_start);
			printed.push_back(testing::internal::GetCapturedStdout());
			got.push_back(order(stored));
		}
		ASSERT_EQ(got[1], got[0]);
		ASSERT_EQ(printed[1], printed[0]);
	}
}

TEST_F(Reorder, EmptyListIsLeftAlone)
{
	reordersched(nullptr);
	EXPECT_EQ(a_start, nullptr);
}

TEST_F(Reorder, FindLastFollowsTheNewLinks)
{
	auto stored = make({{'h', 1, 0, 0, 0}, {'a', 3, 0, 0, 0}, {'b', 2, 0, 0, 0}});
	reordersched(a_start);
	EXPECT_EQ(find_last(a_start), stored[1]);
	EXPECT_EQ(find_last(nullptr), nullptr);
}

} // namespace
