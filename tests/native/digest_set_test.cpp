// The compact set of digests the bridge keeps its taken keys and its logbook's records in.
#include "main/digest_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Digests added one by one (past the unsorted run, so merges happen) and many at once,
// with repeats: each is found, none is counted twice, and others are not found.
TEST(DigestSet, FindsWhatWasAddedOneByOneOrManyAtOnce) {
    app::DigestSet set;
    for (std::uint64_t d = 1; d <= 1000; ++d) set.Insert(d * 7919);
    for (std::uint64_t d = 1; d <= 1000; ++d) set.Insert(d * 7919);
    std::vector<std::uint64_t> many;
    for (std::uint64_t d = 500; d <= 1500; ++d) many.push_back(d * 7919);
    set.InsertMany(many);
    set.Insert(3);
    EXPECT_EQ(set.Size(), 1501u);
    for (std::uint64_t d = 1; d <= 1500; ++d) EXPECT_TRUE(set.Contains(d * 7919)) << d;
    EXPECT_TRUE(set.Contains(3));
    EXPECT_FALSE(set.Contains(7918));
    EXPECT_FALSE(set.Contains(0));

    app::DigestSet part;
    part.InsertMany({7919, 2 * 7919, 5});
    EXPECT_EQ(set.CountMissingFrom(part), 1499u);
    EXPECT_EQ(part.CountMissingFrom(set), 1u);
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(7919));
}

}  // namespace
