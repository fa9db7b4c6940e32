// The grown-ups' corner of the farm through the real program: the language chosen in the chooser
// survives a restart, the gate lets the store page open for a grown-up's year only, and a monkey's
// minute on the farm opens nothing.
#include "Program.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace barnlark::test {
namespace {

const std::string kStore = "open-url https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark";

std::string TapLine(double at, float x, float y) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%.3f touch-began %g %g\n%.3f press %g %g\n%.3f touch-ended\n%.3f release\n", at, x, y, at,
                  x, y, at + 0.1, at + 0.1);
    return line;
}

const DumpedObject* ObjectAt(const std::vector<DumpedObject>& dump, const std::string& path) {
    for (const auto& o : dump)
        if (o.path == path) return &o;
    return nullptr;
}

float ColliderSide(const DumpedObject& o, bool smallest) {
    const auto line = nlohmann::json::parse(o.json);
    for (auto& c : line["components"]) {
        if (c["type"] == "BoxCollider")
            return smallest ? std::min(c["size"][0].get<float>(), c["size"][1].get<float>())
                            : std::max(c["size"][0].get<float>(), c["size"][1].get<float>());
        if (c["type"] == "CircleCollider") return 2 * c["radius"].get<float>();
    }
    return 0;
}

TEST(CornerProgram, TheCornerIsSmallerThanTheEntriesYetFingerSizedAndAboveThemAtAnyDrag) {
    auto run = RunProgram({"--frames", "2", "--dump-scene"}, "", false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = ParseDump(run.out);
    float entryTop = -1e9f, smallestEntry = 1e9f;
    for (const auto& o : dump)
        if (o.path.rfind("Landscape/EntryButtons/", 0) == 0) {
            entryTop = std::max(entryTop, o.y + ColliderSide(o, false) / 2);
            smallestEntry = std::min(smallestEntry, ColliderSide(o, true));
        }
    // The landscape is dumped at rest; a drag lifts it by at most its upper bound.
    float upperBound = 0;
    for (const auto& o : dump)
        if (o.path == "Landscape") {
            const auto line = nlohmann::json::parse(o.json);
            for (auto& c : line["components"])
                if (c["type"] == "Navigation") upperBound = c["upperYBound"].get<float>();
        }
    for (const char* name : {"LanguageButton", "StoreButton", "PrivacyButton", "RateButton"}) {
        const DumpedObject* b = ObjectAt(dump, std::string("Canvas/") + name);
        ASSERT_TRUE(b) << name;
        EXPECT_GE(ColliderSide(*b, true), 0.9f) << name << ": too small for a grown-up's finger";
        EXPECT_LT(ColliderSide(*b, false), smallestEntry) << name << ": as inviting as an entry";
        EXPECT_GT(b->y - ColliderSide(*b, false) / 2, entryTop + upperBound) << name << " meets an entry";
    }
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
std::vector<std::string> LinksAfterTyping(const std::string& year, double pause = 0.3, float openerX = 4.7f,
                                          const std::string& lang = "en") {
    const std::string open = TapLine(0.5, openerX, 4.55f);
    auto look = RunProgram({"--seconds", "1", "--seed", "7", "--lang", lang, "--dump-scene"}, open, false);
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
            std::snprintf(line, sizeof line, "%.3f touch-began %g %g\n%.3f touch-ended\n", at, key->x, key->y,
                          at);
            script += line;
        }
        at += pause;
    }
    auto run = RunProgram({"--seconds", "3", "--seed", "7", "--lang", lang}, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Events(run.trace, "open-url");
}

TEST(CornerProgram, AGrownUpsYearOpensTheStorePageOnce) {
    EXPECT_EQ(LinksAfterTyping("1980"), std::vector<std::string>{kStore});
}

TEST(CornerProgram, KeysFasterThanFramesAreEachTaken) {
    EXPECT_EQ(LinksAfterTyping("1980", 0), std::vector<std::string>{kStore});
}

TEST(CornerProgram, ThePrivacyButtonOpensTheShippedPageOfTheLanguage) {
    for (const char* lang : {"en", "ru", "ja"}) {
        const auto links = LinksAfterTyping("1990", 0.3, 5.9f, lang);
        ASSERT_EQ(links.size(), 1u) << lang;
        const std::string page =
            std::string("/privacy/") + (std::string(lang) == "ja" ? "en" : lang) + ".html";
        EXPECT_EQ(links[0].rfind("open-url file:///", 0), 0u) << links[0];
        EXPECT_EQ(links[0].substr(links[0].size() - page.size()), page) << links[0];
    }
}

TEST(CornerProgram, AChildsYearOpensNothing) {
    EXPECT_TRUE(LinksAfterTyping("2020").empty());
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
