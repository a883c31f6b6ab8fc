// Instance counting, transition naming and comparison numbering over
// hand-built record lists.
#include "reader_test.h"

#include <string>
#include <vector>

namespace {

using Naming = ReaderTest;

struct op {
	std::string lhs;
	std::string fn;
	std::string rhs1;
	int fu;
	std::string lhs2 = "";
};

assign* build(const std::vector<op>& ops)
{
	for (const op& o : ops) {
		assign_store(&a_start, &a_last);
		a_last->lhs = o.lhs;
		a_last->fn = o.fn;
		a_last->rhs1 = o.rhs1;
		a_last->fu = o.fu;
		a_last->lhs2 = o.lhs2;
	}
	return a_start;
}

std::vector<std::string> names(assign* list)
{
	std::vector<std::string> out;
	for (const assign* r = list; r; r = r->next)
		out.push_back(r->trans);
	return out;
}

const addlist* entry(const std::string& name)
{
	for (const addlist* e = addl_start; e; e = e->next)
		if (e->name == name)
			return e;
	return nullptr;
}

// The operator list of an entry as "op:<operator>" / "src:<source>" with
// the position, in list order.
std::vector<std::string> operators(const addlist* e)
{
	std::vector<std::string> out;
	for (const addlist* o = e->sublist; o; o = o->next)
		out.push_back((o->ival3 ? "op:" : "src:") + o->name + "@" + std::to_string(o->ival2));
	return out;
}

// x is written by "+" twice and by a copy: the second "+" is no new writer,
// so x has two instances; the "+" records are 'xa1', the copy 'xa2'.  y has
// one writer: 'ya'.  Three comparisons: 'cmp', 'cmp1', 'cmp2', and the
// entry "cmp" counts every comparison (their unit is 0).
TEST_F(Naming, WritersOperatorsAndComparisons)
{
	assign* list = build({
		{"x\n", "+\n", "a\n", 1},
		{"cmp", ">=", "a\n", 0},
		{"x\n", "+\n", "b\n", 2},
		{"y\n", "", "x\n", 1},
		{"cmp", "==", "a\n", 0},
		{"x\n", "", "c\n", 1},
		{"cmp", ">=", "b\n", 0},
	});
	cnt_instances(list);
	create_trans_names(list);
	EXPECT_EQ(names(list), (std::vector<std::string>{"xa1", "cmp", "xa1", "ya", "cmp1", "xa2", "cmp2"}));

	const addlist* x = entry("x\n");
	ASSERT_NE(x, nullptr);
	EXPECT_EQ(x->ival1, 2);
	EXPECT_EQ(x->ival2, 3);
	EXPECT_EQ(operators(x), (std::vector<std::string>{"op:+\n@1", "src:c\n@2"}));
	const addlist* c = entry("cmp");
	ASSERT_NE(c, nullptr);
	EXPECT_EQ(c->ival1, 3);
	EXPECT_EQ(operators(c), (std::vector<std::string>{"op:>=@1", "op:==@2"}));
	EXPECT_EQ(entry("y\n")->ival1, 1);
	// Entries in order of first appearance.
	EXPECT_EQ(addl_start->name, "x\n");
	EXPECT_EQ(addl_start->next->name, "cmp");
	EXPECT_EQ(addl_start->next->next->name, "y\n");
	EXPECT_EQ(addl_start->next->next->next, nullptr);
}

// An entry counts for every target that begins with its name: a also
// counts the writer of ab, so a has two instances and is named 'aa1'.
// Two copies from different sources are told apart by their source.
TEST_F(Naming, PrefixNamesShareCountsAndCopiesByTheirSource)
{
	assign* list = build({
		{"a\n", "", "p\n", 1},
		{"ab\n", "", "q\n", 1},
		{"s\n", "", "p\n", 1},
		{"s\n", "", "q\n", 1},
		{"s\n", "", "p\n", 1},
	});
	cnt_instances(list);
	create_trans_names(list);
	EXPECT_EQ(entry("a\n")->ival1, 2);
	EXPECT_EQ(entry("ab\n")->ival1, 1);
	EXPECT_EQ(entry("s\n")->ival1, 3);
	// The third copy of s is a new writer again (copies always are); its
	// number is the last entry with its own source.
	EXPECT_EQ(names(list), (std::vector<std::string>{"aa1", "aba", "sa3", "sa2", "sa3"}));
}

// A task call with two outputs counts both names; the second output's
// writer number goes to lhs2no when that name has several writers.
TEST_F(Naming, SecondOutputOfATaskCall)
{
	assign* list = build({
		{"u\n", "t2", "a\n", 1, "v\n"},
		{"v\n", "", "a\n", 1},
		{"w\n", "t1", "a\n", 1, "k\n"},
	});
	cnt_instances(list);
	create_trans_names(list);
	EXPECT_EQ(names(list), (std::vector<std::string>{"ua", "va2", "wa"}));
	std::vector<assign*> r = records(list);
	EXPECT_EQ(r[0]->lhs2no, 1);
	EXPECT_EQ(r[2]->lhs2no, 0); // k has one writer
	EXPECT_EQ(entry("v\n")->ival1, 2);
	EXPECT_EQ(entry("v\n")->ival2, 2);
	EXPECT_EQ(entry("k\n")->ival1, 1);
	EXPECT_EQ(entry("k\n")->ival2, 1);
}

// The first record of an empty instance list also enters its second output.
TEST_F(Naming, FirstRecordEntersBothOutputs)
{
	assign* list = build({{"u\n", "t", "a\n", 1, "v\n"}, {"z\n", "", "a\n", 1, "9\n"}});
	cnt_instances(list);
	ASSERT_NE(entry("u\n"), nullptr);
	ASSERT_NE(entry("v\n"), nullptr);
	EXPECT_EQ(entry("9\n"), nullptr); // not a letter
	EXPECT_EQ(operators(entry("v\n")), (std::vector<std::string>{"op:t@1"}));
}

// Comparison numbering: a loop raises the count for the records inside;
// the first record after the loop keeps the raised value and the count
// drops after it.  From the first record with a path on, a record deeper
// than that record's level gets one more.
TEST_F(Naming, ComparisonNumbering)
{
	struct ctx {
		int loop, path, level, want;
	};
	const ctx cases[] = {
		{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 2}, {1, 0, 0, 2}, {0, 0, 0, 1},
		{0, 0, 0, 0}, {0, 1, 1, 1}, {0, 1, 2, 2}, {0, 0, 0, 1}, {3, 2, 1, 2},
	};
	for (const ctx& c : cases) {
		assign_store(&a_start, &a_last);
		a_last->loop = c.loop;
		a_last->path = c.path;
		a_last->level = c.level;
	}
	process_cmp(a_start);
	std::vector<int> got, want;
	for (assign* r : records(a_start))
		got.push_back(r->cmp);
	for (const ctx& c : cases)
		want.push_back(c.want);
	EXPECT_EQ(got, want);
}

} // namespace

namespace {

// The whole outcome of counting and naming: every entry with its counts and
// operator list, every record's transition and second-output number.
std::vector<std::string> outcome(assign* list)
{
	std::vector<std::string> out;
	for (const addlist* e = addl_start; e; e = e->next) {
		std::string s = e->name + " " + std::to_string(e->ival1) + " " + std::to_string(e->ival2);
		for (const std::string& o : operators(e))
			s += " " + o;
		out.push_back(s);
	}
	for (const assign* r = list; r; r = r->next)
		out.push_back(r->trans + " " + std::to_string(r->lhs2no));
	return out;
}

} // namespace

// cnt_instances and create_trans_names look names up in an index of the
// instance list; the walks look at every entry.  On 400 random lists of up
// to 60 records whose targets begin one another ("x", "xy", "x" without its
// newline, "cmp"), with copies, operators, functions, units 0 to 2 and
// second outputs, drawn from a fixed seed, both give the same counts,
// operator lists, transition names and second-output numbers.
TEST_F(Naming, IndexSameAsTheWalk)
{
	unsigned long long s = 3;
	auto next = [&s](unsigned bound) {
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<unsigned>((s >> 33) % bound);
	};
	const char* targets[] = {"x\n", "xy\n", "x", "y\n", "cmp", "xyz\n", "z\n"};
	const char* fns[] = {"", "+\n", "-\n", "*\n", "f\n", ""};
	const char* sources[] = {"a\n", "b\n", "x\n", "1\n"};
	for (int round = 0; round < 400; round++) {
		SCOPED_TRACE(round);
		std::vector<op> ops;
		unsigned n = 1 + next(60);
		for (unsigned i = 0; i < n; i++) {
			op o{targets[next(7)], fns[next(6)], sources[next(4)], static_cast<int>(next(3))};
			if (next(6) == 0)
				o.lhs2 = targets[next(7)];
			ops.push_back(o);
		}
		std::vector<std::vector<std::string>> got;
		for (int k = 0; k < 2; k++) {
			engine_reset();
			assign* list = build(ops);
			if (k == 0) {
				cnt_instances_walk(list);
				create_trans_names_walk(list);
			} else {
				cnt_instances(list);
				create_trans_names(list);
			}
			got.push_back(outcome(list));
		}
		ASSERT_EQ(got[1], got[0]);
	}
}
