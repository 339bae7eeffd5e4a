/*
 * Checks that ParallelWork::Run calls the job once for each index, returns when all have finished,
 * and hands a job's exception to the caller.
 */
#include "platform/core/ParallelWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace wl {
namespace {

class ParallelWorkCounts : public testing::TestWithParam<size_t> {};

TEST_P(ParallelWorkCounts, RunsEveryJobExactlyOnceBeforeReturning) {
    const size_t count = GetParam();
    std::vector<std::atomic<int>> runs(count);
    ParallelWork::Run(count, [&runs](size_t i) { runs[i].fetch_add(1); });
    // Read straight after Run with no waiting, so a job still pending would show as 0. With a
    // count of 0 the call just has to return.
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, ParallelWorkCounts, testing::Values(0u, 1u, 2u, 11u, 200u),
                         [](const testing::TestParamInfo<size_t>& count) { return "Jobs" + std::to_string(count.param); });

TEST(ParallelWork, AFaultIsTheLowestFaultyJobsAndComesAfterEveryJobRan) {
    std::atomic<int> ran{0};
    try {
        ParallelWork::Run(40, [&ran](size_t i) {
            ran.fetch_add(1);
            // Job 31 may throw first in time; the lower index still decides which fault comes
            // back.
            if (i == 7 || i == 31) throw std::runtime_error("job " + std::to_string(i));
        });
        FAIL() << "no fault came back";
    } catch (const std::runtime_error& fault) {
        EXPECT_STREQ(fault.what(), "job 7");
    }
    EXPECT_EQ(ran.load(), 40);
}

}  // namespace
}  // namespace wl
