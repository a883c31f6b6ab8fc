// The task call list nm: one record per main module record whose fn begins
// with a letter and contains a known task's name; ival1 is the position of
// the task whose name is exactly fn (0 if none), ival2 the record's cnct.
#include "build_list.h"
#include "engine/driver/taskfiles.h"

#include <gtest/gtest.h>

namespace {

class TaskFiles : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }
};

TEST_F(TaskFiles, TaskCallList)
{
	addliststore("inc", &tsk_start, &tsk_last);
	addliststore("a", &tsk_start, &tsk_last);
	addliststore("ab", &tsk_start, &tsk_last);
	auto r = build(&a_start, &a_last,
		       {{"q\n", "p\n", "ab", ""},      // exact name of task 3 (task a occurs in it too)
			{"x\n", "a\n", "+\n", "b\n"},  // an operator: no letter
			{"w\n", "p\n", "incx", ""},    // contains inc, equals no task
			{"y\n", "c\n", "m.g\n", ""},   // a function: no task name in it
			{"v\n", "p\n", "2inc", ""},    // begins with a digit
			{"u\n", "p\n", "inc", ""}});   // task 1
	r[0]->cnct = 4;
	r[2]->cnct = 6;
	r[5]->cnct = 9;
	tsknameliststore();

	struct want { const char* name; int ival1, ival2; };
	std::vector<want> expected = {{"ab", 3, 4}, {"incx", 0, 6}, {"inc", 1, 9}};
	std::vector<want> got;
	for (namelist* n = nm_start; n; n = n->next)
		got.push_back({n->name.c_str(), n->ival1, n->ival2});
	ASSERT_EQ(got.size(), expected.size());
	for (size_t i = 0; i < got.size(); i++) {
		SCOPED_TRACE(i);
		EXPECT_STREQ(got[i].name, expected[i].name);
		EXPECT_EQ(got[i].ival1, expected[i].ival1);
		EXPECT_EQ(got[i].ival2, expected[i].ival2);
	}
}

TEST_F(TaskFiles, NoTaskNoCallList)
{
	build(&a_start, &a_last, {{"u\n", "p\n", "inc", ""}});
	tsknameliststore();
	EXPECT_EQ(nm_start, nullptr);
}

} // namespace
