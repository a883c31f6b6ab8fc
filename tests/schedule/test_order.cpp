// The order around control constructs (order.h) on hand-built lists in the
// reader's order: which comparison opens a record's branch, which earlier
// records can run before it, and the earliest cnct it may take.  Every
// expectation is worked from the rules in order.h.
#include "build_list.h"
#include "engine/schedule/order.h"

#include <gtest/gtest.h>

namespace {

class Order : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }

	std::vector<assign*> rows(const std::vector<row>& r)
	{
		build(&a_start, &a_last, r);
		return body_order(a_start);
	}
};

// row fields: lhs, rhs1, fn, rhs2, path, level, loop, fork, fu, cnct.

// if (c) { x; if (d) y1 else y2; z } else w; v: the nested comparison
// stands in the then-branch (path 1, level 1), its branches on level 2.
std::vector<row> nested_if()
{
	return {{"cmp", "c\n", "==", "k\n", 0, 0, 0, 0, 0, 1},
		{"x\n", "a\n", "+\n", "b\n", 1, 1, 0, 0, 1, 2},
		{"cmp", "d\n", "==", "k\n", 1, 1, 0, 0, 0, 2},
		{"y\n", "x\n", "", "", 1, 2, 0, 0, 1, 3},
		{"y\n", "b\n", "", "", 2, 2, 0, 0, 1, 3},
		{"z\n", "y\n", "+\n", "x\n", 1, 1, 0, 0, 1, 4},
		{"w\n", "a\n", "", "", 2, 1, 0, 0, 1, 0},
		{"v\n", "z\n", "+\n", "w\n", 0, 0, 0, 0, 1, 0}};
}

TEST_F(Order, BranchComparisonIsTheIfOneLevelUp)
{
	auto v = rows(nested_if());
	const int want[] = {-1, 0, 0, 2, 2, 0, 0, -1};
	for (size_t i = 0; i < v.size(); i++)
		EXPECT_EQ(branch_cmp(v, i), want[i]) << "record " << i;
}

// A case written as one comparison (a hand-written "#case" dump) has its
// items on its own level: the comparison on the item's level with another
// path opens the item's branch.
TEST_F(Order, BranchComparisonOfACaseItem)
{
	auto v = rows({{"cmp", "s\n", "==", "1\n"},
		       {"x\n", "a\n", "", "", 1, 0},
		       {"x\n", "b\n", "", "", 2, 0}});
	EXPECT_EQ(branch_cmp(v, 1), 0);
	EXPECT_EQ(branch_cmp(v, 2), 0);
}

// The records of another branch of an if around a record do not run before
// it; those of its own branch, of the branches nested in it and outside the
// if do.
TEST_F(Order, OtherBranchesOfAnIfDoNotRunBefore)
{
	auto v = rows(nested_if());
	EXPECT_EQ(runs_before(v, 4), (std::vector<char>{1, 1, 1, 0}));           // y2: not y1
	EXPECT_EQ(runs_before(v, 5), (std::vector<char>{1, 1, 1, 1, 1}));        // z: its nested if
	EXPECT_EQ(runs_before(v, 6), (std::vector<char>{1, 0, 0, 0, 0, 0}));     // w: no then-branch
	EXPECT_EQ(runs_before(v, 7), (std::vector<char>{1, 1, 1, 1, 1, 1, 1}));  // v: everything
}

// Fork branches: going back from a record, the branch numbers of its fork
// fall; a record of another branch of that fork does not run before it.  A
// second fork right after the first starts again at branch 1.
TEST_F(Order, OtherBranchesOfAForkDoNotRunBefore)
{
	auto v = rows({{"p\n", "q\n", "", ""},
		       {"x\n", "a\n", "", "", 0, 0, 0, 1},
		       {"u\n", "x\n", "", "", 0, 0, 0, 1},
		       {"y\n", "b\n", "", "", 0, 0, 0, 2},
		       {"z\n", "c\n", "", "", 0, 0, 0, 3},
		       {"e\n", "a\n", "", "", 0, 0, 0, 1},
		       {"f\n", "b\n", "", "", 0, 0, 0, 2},
		       {"w\n", "x\n", "", ""}});
	EXPECT_EQ(runs_before(v, 2), (std::vector<char>{1, 1}));
	EXPECT_EQ(runs_before(v, 3), (std::vector<char>{1, 0, 0}));
	EXPECT_EQ(runs_before(v, 4), (std::vector<char>{1, 0, 0, 0}));
	EXPECT_EQ(runs_before(v, 6), (std::vector<char>{1, 1, 1, 1, 1, 0}));
	EXPECT_EQ(runs_before(v, 7), std::vector<char>(7, 1));
}

TEST_F(Order, LoopComparisonOpensALoopNumberAboveTheRecordBefore)
{
	auto v = rows({{"cmp", "i\n", "<", "n\n", 0, 0, 1},
		       {"cmp", "a\n", "==", "b\n", 0, 0, 1},
		       {"x\n", "a\n", "", "", 1, 1, 1},
		       {"cmp", "j\n", "<", "n\n", 1, 1, 2},
		       {"y\n", "a\n", "", "", 0, 0, 0}});
	EXPECT_TRUE(opens_loop(v, 0));
	EXPECT_FALSE(opens_loop(v, 1)); // an if in the loop's body
	EXPECT_TRUE(opens_loop(v, 3));  // an inner loop
	EXPECT_FALSE(opens_loop(v, 4)); // no comparison
}

TEST_F(Order, IndexName)
{
	EXPECT_EQ(index_name("m[i]\n"), "i\n");
	EXPECT_EQ(index_name("m[2]\n"), "2\n");
	EXPECT_EQ(index_name("m\n"), "");
	EXPECT_EQ(index_name("m[]\n"), "");
	EXPECT_EQ(index_name("m[i\n"), "");
}

// The earliest cnct, record by record of the nested if with the cncts of
// the list (the records before are scheduled):
//  - the nested comparison may share the step reached before it (2);
//  - y1 starts its branch: one after the nested comparison (3), and reads
//    x (2);
//  - y2 does not see y1 (3): one after the nested comparison too;
//  - z follows the nested if: one after its branches (4);
//  - w, the else branch, sees only the comparison (1): 2;
//  - v follows the if: one after every branch (z at 4), and reads z, w.
TEST_F(Order, EarliestCnctAroundAnIf)
{
	auto v = rows(nested_if());
	v[6]->cnct = 2;
	const int want[] = {0, 2, 2, 3, 3, 4, 2, 5};
	for (size_t i = 0; i < v.size(); i++)
		EXPECT_EQ(earliest_cnct(v, i), want[i]) << "record " << i;
}

// A loop comparison takes a step of its own after what stands before it;
// the body after it; what follows the loop after the body's last step,
// whatever it reads.
TEST_F(Order, EarliestCnctAroundALoop)
{
	auto v = rows({{"x\n", "a\n", "*\n", "b\n", 0, 0, 0, 0, 1, 1},
		       {"z\n", "x\n", "*\n", "2\n", 0, 0, 0, 0, 1, 2},
		       {"w\n", "a\n", "+\n", "1\n", 0, 0, 0, 0, 1, 1},
		       {"cmp", "w\n", "!=", "0\n", 0, 0, 1, 0, 0, 3},
		       {"w\n", "w\n", "-\n", "1\n", 0, 0, 1, 0, 1, 4},
		       {"u\n", "w\n", "*\n", "3\n", 0, 0, 1, 0, 1, 6},
		       {"y\n", "a\n", "", "", 0, 0, 0, 0, 1, 0}});
	EXPECT_EQ(earliest_cnct(v, 3), 3); // not beside z (2)
	EXPECT_EQ(earliest_cnct(v, 4), 4);
	EXPECT_EQ(earliest_cnct(v, 6), 7); // after u (6), reading nothing
}

// Writers of an index and fork branches: the first record of a fork that
// follows other records starts after them; a record of the second branch
// does not wait for the first branch; after the join, after every branch.
TEST_F(Order, EarliestCnctWithIndexesAndForks)
{
	auto v = rows({{"i\n", "2\n", "", "", 0, 0, 0, 0, 1, 1},
		       {"m[i]\n", "a\n", "*\n", "2\n", 0, 0, 0, 0, 1, 1},
		       {"s\n", "a\n", "+\n", "b\n", 0, 0, 0, 0, 1, 1},
		       {"d\n", "s\n", "-\n", "b\n", 0, 0, 0, 1, 1, 2},
		       {"g\n", "d\n", "*\n", "b\n", 0, 0, 0, 1, 1, 3},
		       {"e\n", "a\n", "*\n", "b\n", 0, 0, 0, 2, 2, 1},
		       {"y\n", "e\n", "+\n", "a\n", 0, 0, 0, 0, 1, 0}});
	EXPECT_EQ(earliest_cnct(v, 1), 2); // m[i] reads i
	v[1]->cnct = 2;
	EXPECT_EQ(earliest_cnct(v, 3), 3); // the fork after m[i] (2)
	EXPECT_EQ(earliest_cnct(v, 5), 3); // not after d or g
	EXPECT_EQ(earliest_cnct(v, 6), 4); // after g (3)
}

// A record that writes what an earlier record read goes one step after
// the read (the read must not see the new value); a reader in another
// branch of the if does not count.
TEST_F(Order, EarliestCnctAfterEarlierReadersOfItsTarget)
{
	auto v = rows({{"y\n", "x\n", "+\n", "b\n", 0, 0, 0, 0, 1, 3},
		       {"x\n", "a\n", "", "", 0, 0, 0, 0, 1, 0},
		       {"cmp", "x\n", "==", "b\n", 0, 0, 0, 0, 0, 4},
		       {"u\n", "w\n", "", "", 1, 1, 0, 0, 1, 5},
		       {"w\n", "a\n", "", "", 2, 1, 0, 0, 1, 0},
		       {"z\n", "m[w]\n", "", "", 0, 0, 0, 0, 1, 6},
		       {"w\n", "b\n", "", "", 0, 0, 0, 0, 1, 0}});
	EXPECT_EQ(earliest_cnct(v, 1), 4); // after y (3) read x
	EXPECT_EQ(earliest_cnct(v, 4), 5); // not after u (5): the then branch
	EXPECT_EQ(earliest_cnct(v, 6), 7); // after z (6) read the index w
}

// An if's comparison may share the step reached before it only when the
// record before it stands in its stretch (or is a comparison); after the
// branches of an if, a fork's join or a loop, that step belongs to the
// construct, and the comparison goes one step on.  The comparison reads
// nothing written before it, so only the step reached counts.
TEST_F(Order, ComparisonSharesAStepOnlyWithItsStretch)
{
	struct when {
		const char* what;
		std::vector<row> list; // the comparison is the last row
		int want;
	};
	const when cases[] = {
		{"after a record of its stretch",
		 {{"t\n", "a\n", "", "", 0, 0, 0, 0, 1, 1},
		  {"cmp", "c\n", "==", "k\n", 0, 0, 0, 0, 0, 0}},
		 1},
		{"after an if's branches",
		 {{"cmp", "c\n", "==", "k\n", 0, 0, 0, 0, 0, 1},
		  {"x\n", "a\n", "", "", 1, 1, 0, 0, 1, 2},
		  {"x\n", "b\n", "", "", 2, 1, 0, 0, 1, 2},
		  {"cmp", "d\n", "==", "k\n", 0, 0, 0, 0, 0, 0}},
		 3},
		{"after a fork's join",
		 {{"e\n", "a\n", "", "", 0, 0, 0, 1, 1, 1},
		  {"f\n", "b\n", "", "", 0, 0, 0, 2, 1, 1},
		  {"cmp", "d\n", "==", "k\n", 0, 0, 0, 0, 0, 0}},
		 2},
		{"after a loop",
		 {{"cmp", "i\n", "<", "n\n", 0, 0, 1, 0, 0, 1},
		  {"i\n", "i\n", "+\n", "1\n", 0, 0, 1, 0, 1, 2},
		  {"cmp", "d\n", "==", "k\n", 0, 0, 0, 0, 0, 0}},
		 3},
		{"first in a branch, after its if's comparison",
		 {{"t\n", "a\n", "", "", 0, 0, 0, 0, 1, 1},
		  {"cmp", "c\n", "==", "k\n", 0, 0, 0, 0, 0, 1},
		  {"cmp", "d\n", "==", "k\n", 1, 1, 0, 0, 0, 0}},
		 1},
	};
	for (const when& w : cases) {
		engine_reset();
		auto v = rows(w.list);
		size_t i = v.size() - 1;
		EXPECT_EQ(earliest_cnct(v, i), w.want) << w.what;
		order_index ix(v);
		for (size_t j = 0; j < i; j++)
			ix.numbered(j);
		EXPECT_EQ(ix.earliest(i), w.want) << w.what << " (index)";
	}
}

// An operand that ends in digits may be a select ("x3" for x[3:0]): it
// counts as a read of x, x3 and of the names between (x1 for "x12"); a
// constant is no name.
TEST_F(Order, EarliestCnctReadsThroughASelect)
{
	auto v = rows({{"x\n", "a\n", "+\n", "1\n", 0, 0, 0, 0, 1, 4},
		       {"u\n", "b\n", "", "", 0, 0, 0, 0, 1, 6},
		       {"x1\n", "a\n", "", "", 0, 0, 0, 0, 1, 2},
		       {"y\n", "x3\n", "*\n", "b\n", 0, 0, 0, 0, 1, 0},
		       {"z\n", "x12\n", "", "", 0, 0, 0, 0, 1, 0},
		       {"w\n", "12\n", "+\n", "u1\n", 0, 0, 0, 0, 1, 0}});
	EXPECT_EQ(earliest_cnct(v, 3), 5); // after x (4)
	EXPECT_EQ(earliest_cnct(v, 4), 5); // after x (4) and x1 (2)
	EXPECT_EQ(earliest_cnct(v, 5), 7); // after u (6), through "u1"
}

} // namespace

// The index answers as the walk does: random lists of records in if
// branches (nested), fork branches and loops, with operands among a few
// names (some array words with an index, some with a select bound), each
// record numbered in list order.  earliest and can_run_before must equal
// earliest_cnct and runs_before at every record; a fault in the excluded
// ranges, the writer or reader lists or the largest-cnct tree shows as a
// difference.  (The index's branch comparison is branch_cmp itself, so it
// is not compared here.)
TEST_F(Order, IndexAnswersAsTheWalk)
{
	unsigned long long s = 7;
	auto next = [&s](unsigned bound) {
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<unsigned>((s >> 33) % bound);
	};
	const char* names[] = {"a\n", "b\n", "x\n", "y\n", "i\n", "m[i]\n", "x3\n", "z\n"};
	for (int round = 0; round < 40; round++) {
		engine_reset();
		std::vector<row> list;
		int level = 0, path = 0, fork = 0, loop = 0;
		for (int k = 0; k < 60; k++) {
			unsigned what = next(10);
			if (what == 0 && level < 3) {
				list.push_back({"cmp", names[next(8)], "==", names[next(8)], path, level, loop, fork, 0, 0});
				level++;
				path = 1;
				continue;
			}
			if (what == 1 && level > 0) {
				path = path == 1 ? 2 : 0;
				if (path == 0)
					level--;
			} else if (what == 2) {
				fork = fork < 3 ? fork + 1 : 0;
			} else if (what == 3) {
				loop = loop ? 0 : 1;
			}
			const char* fn = next(3) == 0 ? "" : "+\n";
			list.push_back({names[next(8)], names[next(8)], fn, *fn ? names[next(8)] : "", path, level,
					loop, fork, 1, 0});
		}
		auto v = rows(list);
		order_index x(v);
		for (size_t i = 0; i < v.size(); i++) {
			SCOPED_TRACE("round " + std::to_string(round) + " record " + std::to_string(i));
			std::vector<char> can = runs_before(v, i);
			for (size_t j = 0; j < i; j++)
				ASSERT_EQ(x.can_run_before(i, j), can[j] != 0) << "j " << j;
			int e = earliest_cnct(v, i);
			ASSERT_EQ(x.earliest(i), e);
			v[i]->cnct = e + static_cast<int>(next(3));
			x.numbered(i);
		}
	}
}
