// The app's one random generator: whole numbers from [min, max), floats from [min, max].
#include "EngineTestSupport.h"
#include "ParamNames.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>

namespace barnlark::test {
namespace {

// Draws many numbers from generators with fixed seeds and checks their bounds, coverage and
// spread, so a failure comes back on every run. Whole numbers leave out the maximum, while floats
// may reach both ends and take them in either order. The last tests compare whole series of draws
// to show that the seed alone decides them and that the engine hands out one shared generator.
struct IntCase {
    int min, max;
};

// GoogleTest finds this by its name and argument type and prints a failing case as, say, [-3, 3).
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.max << ")";
}

class RandomInts : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomInts, DrawEveryWholeNumberFromMinUpToButNotIncludingMax) {
    const IntCase c = GetParam();
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
        seen.insert(v);
    }
    // With the bounds checked on each draw, the count is enough: -3 to 3 allows the six values -3
    // to 2, and six different ones seen means none was missed.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
}

INSTANTIATE_TEST_SUITE_P(Random, RandomInts,
                         ::testing::Values(IntCase{0, 2}, IntCase{0, 10}, IntCase{-3, 3}, IntCase{5, 6}),
                         [](const auto& info) {
                             return "From" + NumberName(static_cast<float>(info.param.min)) + "To" +
                                    NumberName(static_cast<float>(info.param.max));
                         });

TEST(Random, AnEmptyOrReversedWholeNumberRangeGivesItsMinimum) {
    engine::Random r(3);
    EXPECT_EQ(r.Range(4, 4), 4);
    // The first argument comes back, not the smaller one: 9, not 2.
    EXPECT_EQ(r.Range(9, 2), 9);
}

// The width of this range, 2^32 - 1, does not fit an int, so a plain max - min would overflow.
TEST(Random, TheWidestWholeNumberRangeStaysInsideIt) {
    engine::Random r(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

struct FloatCase {
    float min, max;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.max << "]";
}

class RandomFloats : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloats, StayWithinBothEndsAndSpreadOverTheRange) {
    const FloatCase c = GetParam();
    engine::Random r(5);
    // Floats accept reversed ends: the case 2, -2 is checked as -2 to 2.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // Each starts at the opposite end, so the first draw replaces or equals both.
    float least = hi, most = lo;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(c.min, c.max);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        least = std::min(least, v);
        most = std::max(most, v);
    }
    // The draws must come within a hundredth of the range of each end, 0.1 for -5 to 5. The small
    // constant lets the case 1.5 to 1.5 pass, where 0 < 0 would fail.
    EXPECT_LT(least - lo, (hi - lo) * 0.01f + 1e-6f);
    EXPECT_LT(hi - most, (hi - lo) * 0.01f + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomFloats,
                         ::testing::Values(FloatCase{0, 1}, FloatCase{0.1f, 0.3f}, FloatCase{-5, 5},
                                           FloatCase{0, 6.2831855f}, FloatCase{2, -2}, FloatCase{1.5f, 1.5f}),
                         [](const auto& info) {
                             return "From" + NumberName(info.param.min) + "To" + NumberName(info.param.max);
                         });

// Takes whole numbers and floats in turn, so two series match only if both kinds move the
// generator on alike.
std::vector<float> Draws(engine::Random& r) {
    std::vector<float> v;
    for (int i = 0; i < 20; ++i)
        v.push_back(i % 2 ? r.Range(0.f, 100.f) : static_cast<float>(r.Range(0, 1000)));
    return v;
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndAnotherSeedOtherDraws) {
    engine::Random a(42), b(42), c(43);
    auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(42);
    EXPECT_EQ(first, Draws(a)) << "seeding again starts the same series";
}

TEST(Random, TheEngineHasOneGeneratorForTheWholeApp) {
    EngineApp app;
    app.engine->random().Seed(9);
    engine::Random own(9);
    // random() is called a second time here: were it to return a copy, the seed set above would be
    // lost and the series would differ.
    EXPECT_EQ(Draws(app.engine->random()), Draws(own));
}

} // namespace
} // namespace barnlark::test
