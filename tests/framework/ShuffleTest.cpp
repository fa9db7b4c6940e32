// Random selection from a list: what it keeps, that every order can come out, and that a seed repeats it.
#include "ParamNames.h"
#include "TestApp.h"

#include "framework/ListHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <vector>

namespace barnlark::test {
namespace {

// Draws from small lists with seeded generators and checks mostly what was drawn rather than in
// which order, since the order is random by design. The parameterised test holds the rules for
// lengths and repeated values over fifty seeds; the others look at many seeds together, compare
// equal seeds, and use the app's own generator on scene objects. Sorted makes two lists comparable
// regardless of order.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct ShuffleCase {
    const char* what;
    std::vector<int> input;
    int maxOutputLength;
    // maxOutputLength held between 0 and the input's size: 7 asked of 3 gives 3, and -2 gives 0.
    std::size_t expectedLength;
};

void PrintTo(const ShuffleCase& c, std::ostream* os) {
    *os << c.what;
}

class ShuffleTest : public ::testing::TestWithParam<ShuffleCase> {};

// Whatever the seed: the length asked for (capped by the input), no element used more often than it is
// in the input, and the input itself untouched.
TEST_P(ShuffleTest, OutputIsADrawWithoutRepetition) {
    const ShuffleCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        const std::vector<int> input = c.input;
        std::vector<int> out = ListHelper::ShuffleList(input, c.maxOutputLength, random);
        EXPECT_EQ(input, c.input);
        ASSERT_EQ(out.size(), c.expectedLength) << c.what;
        // Copies of a value not yet drawn. For {2, 2, 2, 5, 5, 9} the count for 2 starts at 3, so
        // a fourth 2 takes it to -1; a value foreign to the input starts at 0 and fails on its
        // first draw.
        std::map<int, int> left;
        for (int v : input)
            ++left[v];
        for (int v : out)
            EXPECT_GE(--left[v], 0) << c.what << ": " << v << " drawn too often";
        if (c.expectedLength == input.size()) {
            EXPECT_EQ(Sorted(out), Sorted(input)) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, ShuffleTest,
    ::testing::Values(ShuffleCase{"nine of ten colours", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 9},
                      ShuffleCase{"plain shuffle", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 10},
                      ShuffleCase{"more asked than there are", {3, 1, 4}, 7, 3},
                      ShuffleCase{"repeated values keep their counts", {2, 2, 2, 5, 5, 9}, 6, 6},
                      ShuffleCase{"repeats, fewer asked", {2, 2, 2, 5, 5, 9}, 4, 4},
                      ShuffleCase{"none asked", {1, 2, 3}, 0, 0},
                      ShuffleCase{"negative length", {1, 2, 3}, -2, 0}, ShuffleCase{"empty input", {}, 5, 0}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(Shuffle, EveryOrderAndEverySelectionComesOutOverSeeds) {
    std::set<std::vector<int>> orders, pairs;
    std::map<int, int> firstPlace;
    for (std::uint32_t seed = 1; seed <= 600; ++seed) {
        engine::Random random(seed);
        std::vector<int> out = ListHelper::ShuffleList(std::vector<int>{0, 1, 2}, 3, random);
        orders.insert(out);
        ++firstPlace[out[0]];
        pairs.insert(ListHelper::ShuffleList(std::vector<int>{0, 1, 2}, 2, random));
    }
    EXPECT_EQ(orders.size(), 6u) << "all 3! orders";
    EXPECT_EQ(pairs.size(), 6u) << "all ordered pairs, so every element can be left out";
    // 600 draws over three values give 200 for each on average; the standard deviation is about
    // 11.5, so a margin of 60 leaves chance little room.
    for (auto [value, count] : firstPlace)
        EXPECT_NEAR(count, 200, 60) << value << " comes first too rarely or often";
}

TEST(Shuffle, SameSeedGivesTheSameDrawAndOtherSeedsOthers) {
    const std::vector<int> input{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Two generators, because a draw moves its generator on: b must start from the same state as a
    // did.
    engine::Random a(42), b(42);
    std::vector<int> first = ListHelper::ShuffleList(input, 9, a);
    EXPECT_EQ(first, ListHelper::ShuffleList(input, 9, b));
    std::set<std::vector<int>> others;
    for (std::uint32_t seed = 43; seed < 53; ++seed) {
        engine::Random r(seed);
        others.insert(ListHelper::ShuffleList(input, 9, r));
    }
    // Of the ten seeds, 43 to 52, two may happen to agree: nine distinct results pass, eight do
    // not.
    EXPECT_GT(others.size(), 8u);
}

TEST(Shuffle, WorksOnObjectReferencesFromTheAppsGenerator) {
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 5; ++i)
        objects.push_back(scene.CreateObject("Spot"));
    auto out = ListHelper::ShuffleList(objects, 3, app.engine->random());
    ASSERT_EQ(out.size(), 3u);
    // The objects share one name, so they are told apart by pointer; a set of three shows that
    // none was drawn twice.
    std::set<engine::SceneObject*> distinct(out.begin(), out.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (auto* o : out)
        EXPECT_NE(std::find(objects.begin(), objects.end(), o), objects.end());
}

} // namespace
} // namespace barnlark::test
