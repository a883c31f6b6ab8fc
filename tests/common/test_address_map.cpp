// address_map: the flat map from record addresses to numbers that the
// passes' indexes use.

#include "common/address_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(AddressMap, EmptyMapFindsNothing)
{
	address_map m;
	int x = 0;
	EXPECT_EQ(m.find(&x), nullptr);
	EXPECT_FALSE(m.contains(&x));
	EXPECT_EQ(m.size(), 0u);
	EXPECT_THROW(m.at(&x), std::out_of_range);
}

// Records stand close together, as in the record pools: every one of
// many thousand neighbouring addresses keeps its own number through the
// table's growth, and the neighbours that were never added are absent.
TEST(AddressMap, NeighbouringAddressesKeepTheirNumbers)
{
	std::vector<long long> records(20001);
	address_map m;
	for (size_t i = 0; i < records.size(); i += 2)
		EXPECT_TRUE(m.emplace(&records[i], static_cast<int>(i)));
	EXPECT_EQ(m.size(), 10001u);
	for (size_t i = 0; i < records.size(); i++) {
		const int* v = m.find(&records[i]);
		if (i % 2 == 0) {
			ASSERT_NE(v, nullptr) << i;
			EXPECT_EQ(*v, static_cast<int>(i));
			EXPECT_EQ(m.at(&records[i]), static_cast<int>(i));
		} else {
			EXPECT_EQ(v, nullptr) << i;
		}
	}
}

TEST(AddressMap, ASecondEmplaceKeepsTheFirstValue)
{
	address_map m;
	int a = 0, b = 0;
	EXPECT_TRUE(m.emplace(&a, 7));
	EXPECT_FALSE(m.emplace(&a, 9));
	EXPECT_TRUE(m.emplace(&b, 9));
	EXPECT_EQ(m.at(&a), 7);
	EXPECT_EQ(m.at(&b), 9);
	EXPECT_EQ(m.size(), 2u);
}

TEST(AddressMap, ClearEmptiesTheMapForNewKeys)
{
	address_map m;
	std::vector<int> v(100);
	for (size_t i = 0; i < v.size(); i++)
		m.emplace(&v[i], static_cast<int>(i));
	m.clear();
	EXPECT_EQ(m.size(), 0u);
	EXPECT_FALSE(m.contains(&v[5]));
	EXPECT_TRUE(m.emplace(&v[5], 1));
	EXPECT_EQ(m.at(&v[5]), 1);
	EXPECT_FALSE(m.contains(&v[6]));
}

} // namespace
