// Game 9's fixed rules: the seventeen patterns, the kind each place of the row expects, and the share
// of the tree's fruit that each kind of a pattern gets.
#include "games/patterns/Game9Manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

using Manager = Game9Manager;

TEST(Game9Rules, SeventeenLevelsWithTheirPatternsInOrder) {
    const std::vector<std::vector<int>> expected = {
        {0, 3},       {1, 2},          {4, 0},          {3, 1, 1},       {2, 2, 4},      {4, 2, 0},
        {3, 3, 3, 0}, {4, 2, 2, 2},    {1, 1, 0, 0},    {2, 3, 0, 0},    {4, 0, 1, 0},   {2, 0, 0, 3},
        {2, 3, 1, 4}, {0, 0, 0, 0, 4}, {1, 2, 2, 2, 3}, {4, 3, 1, 3, 2}, {2, 1, 3, 4, 0}};
    const Manager::GameConfig config = Manager::BuildGameConfig();
    ASSERT_EQ(config.levels.size(), expected.size());
    int shown = 0, filled = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(config.levels[i].fruitSequence, expected[i]) << "level " << i + 1;
        shown += static_cast<int>(expected[i].size());
        filled += Manager::kPlaceCount - static_cast<int>(expected[i].size());
    }
    // What a whole game shows on the row and what the child puts there.
    EXPECT_EQ(shown, 63);
    EXPECT_EQ(filled, 141);
}

struct ExpectedRow {
    int level;              // 1-based
    std::vector<int> kinds; // for the places after the pattern, left to right
};

void PrintTo(const ExpectedRow& c, std::ostream* os) {
    *os << "level " << c.level;
}

class Game9ExpectedKinds : public ::testing::TestWithParam<ExpectedRow> {};

TEST_P(Game9ExpectedKinds, PlacesAfterThePatternRepeatIt) {
    const ExpectedRow& row = GetParam();
    const Manager::GameConfig config = Manager::BuildGameConfig();
    const Manager::Level& level = config.levels[static_cast<std::size_t>(row.level - 1)];
    const int length = static_cast<int>(level.fruitSequence.size());
    ASSERT_EQ(static_cast<int>(row.kinds.size()), Manager::kPlaceCount - length);
    for (int k = length; k < Manager::kPlaceCount; ++k)
        EXPECT_EQ(Manager::ExpectedKind(level, k), row.kinds[static_cast<std::size_t>(k - length)])
            << "level " << row.level << ", place " << k;
}

INSTANTIATE_TEST_SUITE_P(Levels, Game9ExpectedKinds,
                         ::testing::Values(ExpectedRow{1, {0, 3, 0, 3, 0, 3, 0, 3, 0, 3}},
                                           ExpectedRow{9, {1, 1, 0, 0, 1, 1, 0, 0}},
                                           ExpectedRow{14, {0, 0, 0, 0, 4, 0, 0}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct Share {
    int occurrences, length, fruitCount, dealt;
};

void PrintTo(const Share& c, std::ostream* os) {
    *os << c.occurrences << "/" << c.length << " of " << c.fruitCount << " fruits: " << c.dealt;
}

class Game9Dealing : public ::testing::TestWithParam<Share> {};

TEST_P(Game9Dealing, AKindGetsTheFlooredShareOfTheTree) {
    const Share& s = GetParam();
    EXPECT_EQ(Manager::DealtCount(s.occurrences, s.length, s.fruitCount), s.dealt)
        << s.occurrences << "/" << s.length << " of " << s.fruitCount;
}

INSTANTIATE_TEST_SUITE_P(Shares, Game9Dealing,
                         ::testing::Values(
                             // 3, 1, 1 on a tree of twelve: four and eight
                             Share{1, 3, 12, 4}, Share{2, 3, 12, 8},
                             // halves of an odd tree round down, leaving one over
                             Share{1, 2, 15, 7},
                             // quarters of fifteen: 3.75 and 11.25
                             Share{1, 4, 15, 3}, Share{3, 4, 15, 11},
                             // fifths and thirds of fifteen come out whole
                             Share{1, 5, 15, 3}, Share{4, 5, 15, 12}, Share{1, 3, 15, 5}, Share{2, 3, 15, 10},
                             Share{3, 5, 15, 9}),
                         [](const auto& info) {
                             const Share& s = info.param;
                             return std::to_string(s.occurrences) + "Of" + std::to_string(s.length) + "Of" +
                                    std::to_string(s.fruitCount);
                         });

} // namespace
} // namespace barnlark::test
