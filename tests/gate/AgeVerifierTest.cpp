// The birth-year gate of the farm: digits, delete, close, the reading of the digits shown, the hand-over
// 0.3 s after the fourth digit, one hand-over per opening, the back key, and the keys that change places.
#include "CornerFixture.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <set>
#include <vector>

namespace barnlark::test {
namespace {

struct GateTest : CornerFixture {
    std::vector<int> handedOver;
    void Open() {
        gate().Open([this](int year) {
            handedOver.push_back(year);
            return false;
        });
        app->Step();
    }
    std::string Display() {
        std::string shown;
        for (engine::SceneObject* slot : Find("AgeGate/Display").children()) {
            auto* s = slot->GetComponent<engine::Sprite>();
            shown += s->enabled && s->picture ? s->picture->id.substr(s->picture->id.size() - 1) : "_";
        }
        return shown;
    }
};

struct KeysCase {
    const char* keys;
    const char* display; // "_" for an empty slot
    int year;
    int cursor;
};

TEST_F(GateTest, DigitsDeleteAndTheYearShown) {
    const KeysCase cases[] = {
        {"19", "19__", 19, 2},   {"19<8", "18__", 18, 2},
        {"<", "____", 0, 0},                            // delete on an empty display changes nothing
        {"1<<", "____", 0, 0},   {"007", "007_", 7, 3}, // leading zeros
        {"198", "198_", 198, 3},
    };
    for (const KeysCase& c : cases) {
        handedOver.clear();
        Open();
        Type(c.keys);
        EXPECT_EQ(Display(), c.display) << c.keys;
        EXPECT_EQ(gate().year(), c.year) << c.keys;
        EXPECT_EQ(gate().cursorPosition(), c.cursor) << c.keys;
        EXPECT_TRUE(handedOver.empty()) << c.keys;
        BackKey();
    }
}

TEST_F(GateTest, EveryKeyPlops) {
    Open();
    const std::size_t before = Count("play global plop");
    Type("<1<");
    EXPECT_EQ(Count("play global plop") - before, 3u);
}

struct HandOverCase {
    const char* keys;
    int year;
};

TEST_F(GateTest, TheFourthDigitHandsTheYearOverAfterAPause) {
    // Between them the cases press every digit, so each key shows and reads back its own digit.
    const HandOverCase cases[] = {{"1980", 1980}, {"0012", 12}, {"3456", 3456}, {"7777", 7777}};
    for (const HandOverCase& c : cases) {
        handedOver.clear();
        Open();
        Type(std::string(c.keys).substr(0, 3));
        Press(std::string(1, c.keys[3]));
        // The press was delivered one frame ago; the hand-over comes 0.3 s after it, not before.
        app->StepSeconds(0.25f);
        EXPECT_TRUE(handedOver.empty()) << c.keys;
        EXPECT_TRUE(Active("AgeGate"));
        app->StepSeconds(0.1f);
        EXPECT_EQ(handedOver, std::vector<int>{c.year}) << c.keys;
        EXPECT_FALSE(Active("AgeGate"));
    }
}

TEST_F(GateTest, CloseHandsOverWhatIsShown) {
    const HandOverCase cases[] = {{"19x", 19}, {"x", 0}, {"1<x", 0}};
    for (const HandOverCase& c : cases) {
        handedOver.clear();
        Open();
        Type(c.keys);
        EXPECT_EQ(handedOver, std::vector<int>{c.year}) << c.keys;
        EXPECT_FALSE(Active("AgeGate"));
    }
}

TEST_F(GateTest, KeysDuringTheLastPauseStillHandOverOnce) {
    Open();
    Type("19805"); // the fifth digit overwrites the fourth and starts a second wait
    Type("x");     // and the close key on top
    app->StepSeconds(1);
    EXPECT_EQ(handedOver, std::vector<int>{1985});
}

TEST_F(GateTest, DeleteRightAfterTheFourthDigitTakesTwoAndStopsNothing) {
    Open();
    Type("1980<");
    EXPECT_EQ(Display(), "19__");
    EXPECT_EQ(gate().cursorPosition(), 2);
    app->StepSeconds(0.5f); // the wait started by the fourth digit still closes the gate
    EXPECT_EQ(handedOver, std::vector<int>{19});
}

TEST_F(GateTest, TheBackKeyClosesTheGateAndHandsOverNothingThatPasses) {
    Open();
    Type("198");
    BackKey();
    EXPECT_EQ(handedOver, std::vector<int>{0});
    EXPECT_FALSE(Active("AgeGate"));
    EXPECT_FALSE(app->platform.quit) << "the back key reached the quit button behind the gate";
}

TEST_F(GateTest, EachOpeningStartsEmptyWithTheDigitKeysInNewPlaces) {
    std::vector<engine::Vec3> authored;
    std::set<std::vector<int>> arrangements;
    for (int opening = 0; opening < 6; ++opening) {
        Open();
        EXPECT_EQ(Display(), "____");
        EXPECT_EQ(gate().cursorPosition(), 0);
        std::vector<std::pair<float, float>> places;
        std::vector<int> order;
        for (int d = 0; d < 10; ++d) {
            const engine::Vec3 p = Key(std::to_string(d)).localPosition;
            places.push_back({p.x, p.y});
        }
        // Ten distinct places, always the same set: the keys trade places and never overlap.
        auto sorted = places;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        static std::vector<std::pair<float, float>> first;
        if (first.empty()) first = sorted;
        EXPECT_EQ(sorted, first);
        for (auto& p : places)
            order.push_back(static_cast<int>(std::find(first.begin(), first.end(), p) - first.begin()));
        arrangements.insert(order);
        Type("1");
        BackKey();
    }
    EXPECT_GE(arrangements.size(), 5u) << "the keypad keeps its arrangement between openings";
}

} // namespace
} // namespace barnlark::test
