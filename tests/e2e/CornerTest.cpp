// The grown-ups' corner of the farm through the real program: the language chosen in the chooser
// survives a restart, the gate lets the store page open for a grown-up's year only, and a monkey's
// minute on the farm opens nothing.
#include "Program.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace barnlark::test {
namespace {

const std::string kStore = "open-url https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark";

std::string TapLine(double at, float x, float y) {
    char line[160];
    std::snprintf(line, sizeof line, "%.3f touch-began %g %g\n%.3f press %g %g\n%.3f touch-ended\n%.3f release\n",
                  at, x, y, at, x, y, at + 0.1, at + 0.1);
    return line;
}

const DumpedObject* ObjectAt(const std::vector<DumpedObject>& dump, const std::string& path) {
    for (const auto& o : dump)
        if (o.path == path) return &o;
    return nullptr;
}

TEST(CornerProgram, TheChosenLanguageIsStoredAndKeptAfterARestart) {
    TempFolder settings;
    // The language button, then the third flag of the first page (French).
    auto run = RunProgram({"--seconds", "2", "--settings", settings.path()},
                          TapLine(0.5, 3.5f, 4.55f) + TapLine(1.0, 2.3f, 1.65f));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "settings-write"), std::vector<std::string>{"settings-write language fr"});

    auto restart = RunProgram({"--frames", "3", "--settings", settings.path(), "--dump-scene"}, "", false);
    ASSERT_EQ(restart.exitCode, 0) << restart.err;
    const auto dump = ParseDump(restart.out);
    const DumpedObject* flag = ObjectAt(dump, "Canvas/LanguageButton/Flag");
    ASSERT_TRUE(flag);
    EXPECT_NE(flag->json.find("\"corner/flag_fr\""), std::string::npos) << flag->json;
}

// Opens the gate with the store button, reads where this seed's shuffle put the keys, then types
// `year` on them in a second run with the same seed and touches, a key every `pause` seconds (0: all
// in the same instant, faster than frames).
std::vector<std::string> StoreLinksAfterTyping(const std::string& year, double pause = 0.3) {
    const std::string open = TapLine(0.5, 4.7f, 4.55f);
    auto look = RunProgram({"--seconds", "1", "--seed", "7", "--dump-scene"}, open, false);
    EXPECT_EQ(look.exitCode, 0) << look.err;
    const auto dump = ParseDump(look.out);
    std::string script = open;
    double at = 1.0;
    for (char d : year) {
        const DumpedObject* key = ObjectAt(dump, std::string("AgeGate/Keypad/Key") + d);
        EXPECT_TRUE(key && key->active) << d;
        if (!key) return {};
        if (pause > 0) {
            script += TapLine(at, key->x, key->y);
        } else {
            char line[120];
            std::snprintf(line, sizeof line, "%.3f touch-began %g %g\n%.3f touch-ended\n", at, key->x, key->y, at);
            script += line;
        }
        at += pause;
    }
    auto run = RunProgram({"--seconds", "3", "--seed", "7"}, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Events(run.trace, "open-url");
}

TEST(CornerProgram, AGrownUpsYearOpensTheStorePageOnce) {
    EXPECT_EQ(StoreLinksAfterTyping("1980"), std::vector<std::string>{kStore});
}

TEST(CornerProgram, KeysFasterThanFramesAreEachTaken) {
    EXPECT_EQ(StoreLinksAfterTyping("1980", 0), std::vector<std::string>{kStore});
}

TEST(CornerProgram, AChildsYearOpensNothing) {
    EXPECT_TRUE(StoreLinksAfterTyping("2020").empty());
}

TEST(CornerProgram, AMonkeysMinuteOnTheFarmOpensNothing) {
    // The monkey soon taps an entry and leaves the farm; runs of successive seeds, each ended when it
    // leaves, add up to a minute on the farm. Some of them open the overlays and the gate.
    double onTheFarm = 0;
    int overlaysOpened = 0;
    for (int seed = 1; onTheFarm < 60 && seed < 200; ++seed) {
        auto run = RunProgram({"--monkey", "--monkey-back", "--until-left", "--seconds", "60", "--seed",
                               std::to_string(seed), "--mute"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Events(run.trace, "open-url").empty()) << "seed " << seed;
        overlaysOpened += static_cast<int>(Events(run.trace, "play global springy").size());
        if (!run.trace.empty()) onTheFarm += TimeOf(run.trace.back());
    }
    EXPECT_GE(onTheFarm, 60);
    EXPECT_GT(overlaysOpened, 0) << "the monkey never reached the corner";
}

} // namespace
} // namespace barnlark::test
