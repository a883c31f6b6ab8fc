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

// The five texts of an element are independent values: setting one keeps
// the other four, of this element only, and the combination tagged() gives
// has no constant and no operator even where an element with the same tags
// was given them.
TEST(Records, ElementTextsAreIndependentValues)
{
	passigns a, b;
	a.texts = net_texts::tagged("m_\n", "t_\n", "dcin");
	b.texts = a.texts;
	a.set_ini("5\n");
	a.set_fn("+\n");
	EXPECT_EQ(a.tagt(), "m_\n");
	EXPECT_EQ(a.tagp(), "t_\n");
	EXPECT_EQ(a.cfun(), "dcin");
	EXPECT_EQ(a.ini(), "5\n");
	EXPECT_EQ(a.fn(), "+\n");
	EXPECT_TRUE(b.ini().empty());
	EXPECT_TRUE(b.fn().empty());
	EXPECT_EQ(b.cfun(), "dcin");
	a.set_tagp("p7\n");
	EXPECT_EQ(a.tagp(), "p7\n");
	EXPECT_EQ(a.ini(), "5\n");
	EXPECT_EQ(b.tagp(), "t_\n");
	passigns c;
	c.texts = net_texts::tagged("m_\n", "t_\n", "dcin");
	EXPECT_TRUE(c.ini().empty());
	EXPECT_TRUE(c.fn().empty());
	a.set_ini("");
	EXPECT_TRUE(a.ini().empty());
	EXPECT_EQ(a.fn(), "+\n");
	release_records();
}

// Many labels met in turn, more than tagged() remembers: each element reads
// the label it was made with, the first ones too.
TEST(Records, EveryLabelReadsBackAmongMany)
{
	passigns *h = nullptr, *t = nullptr;
	const int n = 2000;
	for (int round = 0; round < 2; round++)
		for (int i = 0; i < n; i++) {
			passign_store(&h, &t);
			std::string label = "l" + std::to_string(i % 700) + (i % 2 ? "o" : "d");
			t->texts = net_texts::tagged(i % 3 ? "m_\n" : "t_\n", "m_\n", label);
		}
	int i = 0;
	for (const passigns* e = h; e; e = e->next, i++) {
		int k = i % n;
		std::string label = "l" + std::to_string(k % 700) + (k % 2 ? "o" : "d");
		ASSERT_EQ(e->cfun(), label) << "element " << i;
		ASSERT_EQ(e->tagt(), k % 3 ? "m_\n" : "t_\n") << "element " << i;
	}
	EXPECT_EQ(i, 2 * n);
	release_records();
}

// After a release the pool starts again: elements made then read empty
// texts until they are given some, and old combinations are made anew.
TEST(Records, ElementTextsStartAgainAfterARelease)
{
	passigns *h = nullptr, *t = nullptr;
	passign_store(&h, &t);
	t->texts = net_texts::tagged("t_\n", "t_\n", "lab");
	t->set_ini("3\n");
	release_records();
	h = t = nullptr;
	passign_store(&h, &t);
	EXPECT_TRUE(t->tagt().empty());
	EXPECT_TRUE(t->cfun().empty());
	EXPECT_TRUE(t->ini().empty());
	t->texts = net_texts::tagged("t_\n", "t_\n", "lab");
	EXPECT_EQ(t->cfun(), "lab");
	EXPECT_TRUE(t->ini().empty());
	release_records();
}

static_assert(sizeof(void*) != 8 || sizeof(passigns) == 64, "a net element takes 64 bytes");

} // namespace
