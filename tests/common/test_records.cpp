// Store functions: records start empty, link at the tail, and are given back.
#include "common/netrecords.h"
#include "common/records.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(Records, StoreIntoEmptyListSetsHeadAndTail)
{
	assign *head = nullptr, *tail = nullptr;
	assign_store(&head, &tail);
	ASSERT_NE(head, nullptr);
	EXPECT_EQ(head, tail);
	EXPECT_EQ(head->prev, nullptr);
	EXPECT_EQ(head->next, nullptr);

	assign* first = head;
	assign_store(&head, &tail);
	EXPECT_EQ(head, first);          // the head stays
	EXPECT_NE(tail, first);          // only the tail moves
	EXPECT_EQ(first->next, tail);
	EXPECT_EQ(tail->prev, first);    // prev points at the record stored before
	release_records();
}

TEST(Records, FreshAssignHasInd1MinusOneAndEverythingElseZero)
{
	assign *head = nullptr, *tail = nullptr;
	assign_store(&head, &tail);
	const assign& r = *tail;
	EXPECT_EQ(r.ind1, -1);
	for (int v : {r.lhs2no, r.path, r.level, r.loop, r.fork, r.cnct, r.step, r.fu, r.cmp,
	              r.pipe1})
		EXPECT_EQ(v, 0);
	for (const std::string* s : {&r.lhs, &r.lhs2, &r.rhs1, &r.rhs2, &r.fn, &r.trans})
		EXPECT_TRUE(s->empty());
	EXPECT_EQ(r.par, nullptr);
	release_records();
}

TEST(Records, NameAndLineStoresCopyTheirText)
{
	addlist *ah = nullptr, *at = nullptr;
	addliststore("x\n", &ah, &at);
	addliststore("y\n", &ah, &at);
	EXPECT_EQ(ah->name, "x\n");
	EXPECT_EQ(ah->next->name, "y\n");
	EXPECT_EQ(at->ival1 + at->ival2 + at->ival3, 0);
	EXPECT_EQ(at->sublist, nullptr);

	dlist *dh = nullptr, *dt = nullptr;
	dlstore("#module top\n", &dh, &dt);
	dlstore("input [7:0] a\n", &dh, &dt);
	EXPECT_EQ(dh->line, "#module top\n");
	EXPECT_EQ(dt->prev, dh);
	EXPECT_EQ(dh->prev, nullptr);
	release_records();
}

TEST(Records, EveryKindLinksAtTheTail)
{
	namelist *nh = nullptr, *nt = nullptr;
	parlist *ph = nullptr, *pt = nullptr;
	tasklist *th = nullptr, *tt = nullptr;
	passigns *sh = nullptr, *st = nullptr;
	draw *dh = nullptr, *dt = nullptr;
	for (int i = 0; i < 3; i++) {
		nameliststore(&nh, &nt);
		parliststore(&ph, &pt);
		i % 2 ? taska_store(&th, &tt) : taskpa_store(&th, &tt);
		passign_store(&sh, &st);
		draw_store(&dh, &dt);
	}
	EXPECT_EQ(nh->next->next, nt);
	EXPECT_EQ(ph->next->next, pt);
	EXPECT_EQ(th->next->next, tt);
	EXPECT_EQ(sh->next->next, st);
	EXPECT_EQ(dh->next->next, dt);
	EXPECT_EQ(st->step, 0);
	EXPECT_EQ(st->io, 0);
	EXPECT_TRUE(st->trans.empty());
	EXPECT_EQ(dt->step, 0);
	EXPECT_EQ(nt->next, nullptr);
	release_records();
}

// Records come in blocks of 256 that release_records keeps for later
// records: across several blocks, every record made after a release is a
// fresh one (its texts, tags and numbers empty), and no two live records
// share memory.
TEST(Records, RecordsMadeAfterAReleaseAreFreshAndDistinct)
{
	const int n = 700; // two full blocks and part of a third
	for (int round = 0; round < 2; round++) {
		passigns *h = nullptr, *t = nullptr;
		std::set<const passigns*> seen;
		for (int i = 0; i < n; i++) {
			passign_store(&h, &t);
			EXPECT_TRUE(t->trans.empty()) << "round " << round << " record " << i;
			EXPECT_TRUE(t->tagt().empty()) << "round " << round << " record " << i;
			EXPECT_EQ(t->step, 0) << "round " << round << " record " << i;
			EXPECT_EQ(t->next, nullptr);
			EXPECT_TRUE(seen.insert(t).second) << "record " << i << " shares memory";
			// A text too long to live inside the string itself, so a
			// record not given back would leak it.
			t->trans = "a transition name longer than any small text " + std::to_string(i);
			t->set_tagt("m_\n");
			t->step = i + 1;
		}
		int count = 0;
		for (const passigns* e = h; e; e = e->next)
			EXPECT_EQ(e->step, ++count);
		EXPECT_EQ(count, n);
		release_records();
	}
}

// Tags and labels are kept once in a pool: giving one element a new tag
// leaves every other element that had the same one as it was, and an
// element keeps its text after the text it was given from is gone.
TEST(Records, PooledTagsAreValuesOfTheirOwnElement)
{
	passigns a, b;
	EXPECT_TRUE(a.tagt().empty());
	EXPECT_EQ(a.tagt().size(), 0u);
	{
		std::string made = std::string("m") + "_\n";
		a.set_tagt(made);
		b.set_tagt(made);
		b.set_tagp(made);
	}
	b.set_tagt("t_\n");
	EXPECT_EQ(a.tagt(), "m_\n");
	EXPECT_EQ(b.tagt(), "t_\n");
	EXPECT_EQ(b.tagp(), "m_\n");
	// The same text through every way of reading it.
	std::string whole(a.tagt());
	EXPECT_EQ(whole, "m_\n");
	EXPECT_EQ(a.tagt()[0], 'm');
	EXPECT_EQ(a.tagt().substr(1), "_\n");
	EXPECT_EQ(a.tagt().size(), 3u);
	// A stage tag made anew from the old one, as the pipelined data net
	// lowers its stage number.
	b.set_tagp("p3");
	std::string lowered(b.tagp());
	lowered[1] = '2';
	b.set_tagp(lowered);
	EXPECT_EQ(b.tagp(), "p2");
	a.set_tagp("p3");
	EXPECT_EQ(a.tagp(), "p3");
	a.set_tagt("");
	EXPECT_TRUE(a.tagt().empty());
	EXPECT_EQ(b.tagt(), "t_\n");
}

} // namespace
