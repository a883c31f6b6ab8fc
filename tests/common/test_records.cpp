// Store functions: records start empty, link at the tail, and are given back.
#include "common/netrecords.h"
#include "common/records.h"

#include <gtest/gtest.h>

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
	              r.pipe1, r.forkmark, r.pnetmark})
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

} // namespace
