// The frame tests assert "no allocation" with this counter; they mean something only if it counts.
#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

namespace barnlark::test {
namespace {

TEST(AllocationCounter, CountsPlainArrayAndNothrowNew) {
    const std::size_t start = AllocationCount();
    auto single = std::make_unique<int>(1);
    EXPECT_EQ(AllocationCount() - start, 1u);
    auto many = std::make_unique<int[]>(16);
    EXPECT_EQ(AllocationCount() - start, 2u);
    std::unique_ptr<int> quiet(new (std::nothrow) int(3));
    EXPECT_EQ(AllocationCount() - start, 3u);
    std::vector<int> grown;
    grown.reserve(100);
    EXPECT_EQ(AllocationCount() - start, 4u);
    EXPECT_EQ(*single + many[0] * 0 + *quiet, 4); // keeps the allocations from being optimised away
}

} // namespace
} // namespace barnlark::test
