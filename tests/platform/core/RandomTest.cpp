/*
 * Checks the bounds of the random numbers, including empty ranges, and that a seed fixes the whole
 * sequence.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace wl {
namespace {

TEST(Random, IntegersStayInTheHalfOpenRangeAndFloatsInTheClosedOne) {
    Random random(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Int(0, 5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        seen.insert(n);
        const float f = random.Float(1.0f, 1.5f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of the range comes up";
    EXPECT_EQ(random.Int(3, 3), 3) << "an empty range gives its start";
    EXPECT_EQ(random.Float(2, 2), 2);
}

TEST(Random, TheSameSeedReplaysTheSameNumbers) {
    Random a(7);
    Random b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Int(0, 1000), b.Int(0, 1000));
    a.Seed(7);
    b.Seed(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) differences += a.Int(0, 1000) != b.Int(0, 1000);
    // Equal sequences would give 0. Unrelated draws from 1000 values agree about once in a
    // thousand, so nearly all 100 should differ; 90 leaves room for chance.
    EXPECT_GT(differences, 90);
}

}  // namespace
}  // namespace wl
