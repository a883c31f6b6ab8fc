// The list checks answer from their indexes (while a list_index_scope
// lives) as they do by walking the list.
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListCheck : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }
};

// Random lists whose targets share beginnings: "x\n", "xy\n", a target
// without a newline ("x"), one with a space ("x y\n", asked about up to the
// space), an empty one and one with a NUL; trans and fn from a few texts.
// cntlhs_assignlist (targets that begin with r's, counted) and
// checksamefnmux (an earlier record with r's trans and fn, also for a record
// of another list) must give the walk's answers, asked in any order and
// more than once.
TEST_F(ListCheck, IndexedChecksAnswerAsTheWalk)
{
	unsigned long long s = 5;
	auto next = [&s](unsigned bound) {
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<unsigned>((s >> 33) % bound);
	};
	const std::string targets[] = {"x\n", "xy\n", "x", "x y\n", "", std::string("x\0q\n", 4), "y\n", "xyz\n"};
	const std::string texts[] = {"+\n", "*\n", "xa", "xya", "", "f\n"};
	for (int round = 0; round < 30; round++) {
		SCOPED_TRACE("round " + std::to_string(round));
		engine_reset();
		std::vector<assign*> recs;
		for (int k = 0; k < 50; k++) {
			assign_store(&a_start, &a_last);
			a_last->lhs = targets[next(8)];
			a_last->trans = texts[next(6)];
			a_last->fn = texts[next(6)];
			recs.push_back(a_last);
		}
		// A record of another list (the pools give every record back at
		// engine_reset).
		assign* other_start = nullptr;
		assign* other_last = nullptr;
		assign_store(&other_start, &other_last);
		other_last->trans = texts[next(6)];
		other_last->fn = texts[next(6)];
		recs.push_back(other_last);

		std::vector<int> lhs_walk, same_walk;
		for (const assign* r : recs) {
			lhs_walk.push_back(cntlhs_assignlist(r));
			same_walk.push_back(checksamefnmux(r, a_start));
		}
		list_index_scope indexes;
		for (int pass = 0; pass < 2; pass++)
			for (size_t i = recs.size(); i-- > 0;) {
				ASSERT_EQ(cntlhs_assignlist(recs[i]), lhs_walk[i]) << "record " << i;
				ASSERT_EQ(checksamefnmux(recs[i], a_start), same_walk[i]) << "record " << i;
			}
	}
}

} // namespace
