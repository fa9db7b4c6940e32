// The farm hub through the real program: dragging the landscape, and the music button's level carried
// into the next scene.
#include "Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace barnlark::test {
namespace {

std::optional<DumpedObject> WithComponent(const std::string& out, const std::string& type,
                                          const std::string& field = "", const std::string& value = "") {
    for (auto& o : ParseDump(out)) {
        if (!o.active) continue;
        auto j = nlohmann::json::parse(o.json);
        for (auto& c : j["components"])
            if (c.value("type", "") == type && (field.empty() || (c.contains(field) && c[field] == value)))
                return o;
    }
    return std::nullopt;
}

// A finger put down at (x, y) that slides by (dx, dy) in `steps` moves of one frame's worth of time
// each, then lifts.
std::string Slide(double at, float x, float y, float dx, float dy, int steps = 30) {
    std::string script;
    char line[120];
    std::snprintf(line, sizeof line, "%.4f touch-began %g %g\n", at, x, y);
    script += line;
    for (int k = 1; k <= steps; ++k) {
        std::snprintf(line, sizeof line, "%.4f touch-moved %g %g\n", at + k * 0.05, x + dx * k / steps,
                      y + dy * k / steps);
        script += line;
    }
    std::snprintf(line, sizeof line, "%.4f touch-ended\n", at + (steps + 1) * 0.05);
    return script + line;
}

struct DragCase {
    float dx, dy;       // how far the finger slides
    float wantX, wantY; // where the landscape root comes to rest
};

TEST(WorldProgram, DraggedLandscapeFollowsTheFingerAndStopsExactlyAtItsBounds) {
    const DragCase cases[] = {
        {4.5f, -1.5f, 4.5f, -1.5f}, // inside the bounds: the grabbed point stays under the finger
        {-40.f, 1.f, -19.2f, 1.f},  // far right end: x stops at the bound, y still follows
        {40.f, -9.f, 19.2f, -2.7f}, // left end and the top edge at once
        {-3.f, 8.f, -3.f, 2.7f},    // the bottom edge
    };
    for (const DragCase& c : cases) {
        // Start on open grass between the barn and the nest, so no entry button takes the finger.
        auto run = RunProgram({"--seconds", "3", "--dump-scene"}, Slide(0.5, 0.5, -1.2f, c.dx, c.dy));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto landscape = WithComponent(run.out, "Navigation");
        ASSERT_TRUE(landscape) << "no landscape in World";
        EXPECT_FLOAT_EQ(landscape->x, c.wantX) << "drag " << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(landscape->y, c.wantY) << "drag " << c.dx << "," << c.dy;
        // The entries ride on the landscape, and none of them was opened on the way.
        auto nest = WithComponent(run.out, "EnterSceneButton", "sceneName", "Game1");
        ASSERT_TRUE(nest);
        EXPECT_FLOAT_EQ(nest->x, c.wantX + 2.2f);
        EXPECT_EQ(Events(run.trace, "scene "), std::vector<std::string>{"scene World"});
    }
}

TEST(WorldProgram, DragThatStartsOnACornerButtonLeavesTheLandscapeAlone) {
    auto look = RunProgram({"--frames", "2", "--dump-scene"}, "", false);
    ASSERT_EQ(look.exitCode, 0) << look.err;
    auto quit = WithComponent(look.out, "ExitSceneButton");
    auto music = WithComponent(look.out, "MusicButton");
    ASSERT_TRUE(quit && music);
    auto run = RunProgram({"--seconds", "3", "--dump-scene"}, Slide(0.5, music->x, music->y, 6, -2), false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto landscape = WithComponent(run.out, "Navigation");
    ASSERT_TRUE(landscape);
    EXPECT_FLOAT_EQ(landscape->x, 0.f);
    EXPECT_FLOAT_EQ(landscape->y, 0.f);
}

TEST(WorldProgram, EveryGameHasOneLargeEntryThatADragBringsFullyIntoView) {
    auto run = RunProgram({"--frames", "2", "--dump-scene"}, "", false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto landscape = WithComponent(run.out, "Navigation");
    ASSERT_TRUE(landscape);
    nlohmann::json nav;
    const auto landscapeLine = nlohmann::json::parse(landscape->json);
    for (auto& c : landscapeLine["components"])
        if (c["type"] == "Navigation") nav = c;

    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (int n = 1; n <= 10; ++n) {
        const std::string game = "Game" + std::to_string(n);
        std::vector<DumpedObject> entries;
        for (auto& o : ParseDump(run.out))
            if (o.active && o.json.find("\"sceneName\":\"" + game + "\"") != std::string::npos)
                entries.push_back(o);
        ASSERT_EQ(entries.size(), 1u) << game;
        const DumpedObject& e = entries[0];
        ASSERT_EQ(e.path.rfind("Landscape/", 0), 0u) << game << " should move with the landscape: " << e.path;
        nlohmann::json size;
        const auto entryLine = nlohmann::json::parse(e.json);
        for (auto& c : entryLine["components"])
            if (c["type"] == "BoxCollider") size = c["size"];
        ASSERT_TRUE(size.is_array()) << game;
        const float w = size[0], h = size[1];
        EXPECT_GE(std::min(w, h), 1.6f) << game << ": too small for a child's finger";
        // Some landscape position within the bounds shows the whole target in the 19.2 x 10.8 view.
        const float x = e.x - landscape->x, y = e.y - landscape->y;
        const float lowX = std::max(nav["leftXBound"].get<float>(), -9.6f + w / 2 - x);
        const float highX = std::min(nav["rightXBound"].get<float>(), 9.6f - w / 2 - x);
        const float lowY = std::max(nav["lowerYBound"].get<float>(), -5.4f + h / 2 - y);
        const float highY = std::min(nav["upperYBound"].get<float>(), 5.4f - h / 2 - y);
        EXPECT_LE(lowX, highX) << game << " can never be seen whole";
        EXPECT_LE(lowY, highY) << game << " can never be seen whole";
        boxes.push_back({x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    }
    // A touch meets one entry only.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            EXPECT_TRUE(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0)
                << "entries of Game" << i + 1 << " and Game" << j + 1 << " overlap";
        }
}

// A mouse drag in the sky, written as the pointer alone and as a mouse that also makes touches (a
// phone): two strokes from right to left, each more than half the screen, carry the landscape to its
// right end, where it rests exactly at the bound.
std::string MouseStrokes(bool withTouch) {
    std::string script;
    char line[120];
    double t = 0.5;
    for (int stroke = 0; stroke < 2; ++stroke) {
        for (int k = 0; k <= 40; ++k) {
            const float x = 7 - 14.f * k / 40;
            const char* touch = k == 0 ? "touch-began" : "touch-moved";
            std::snprintf(line, sizeof line, "%.4f press %g 3\n", t, x);
            script += line;
            if (withTouch) {
                std::snprintf(line, sizeof line, "%.4f %s %g 3\n", t, touch, x);
                script += line;
            }
            t += 1.0 / 60;
        }
        std::snprintf(line, sizeof line, "%.4f release\n", t + 0.1);
        script += line;
        if (withTouch) {
            std::snprintf(line, sizeof line, "%.4f touch-ended\n", t + 0.1);
            script += line;
        }
        t += 0.5;
    }
    return script;
}

TEST(WorldProgram, MouseDragCarriesTheLandscapeToItsBound) {
    for (bool withTouch : {false, true}) {
        auto run = RunProgram({"--seconds", "3", "--dump-scene"}, MouseStrokes(withTouch));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto landscape = WithComponent(run.out, "Navigation");
        ASSERT_TRUE(landscape);
        EXPECT_FLOAT_EQ(landscape->x, -19.2f) << (withTouch ? "mouse with touches" : "mouse alone");
        EXPECT_FLOAT_EQ(landscape->y, 0.f) << (withTouch ? "mouse with touches" : "mouse alone");
        EXPECT_EQ(Events(run.trace, "scene "), std::vector<std::string>{"scene World"});
    }
}

float VolumeOf(const std::string& event) {
    return std::strtof(event.substr(event.rfind(' ') + 1).c_str(), nullptr);
}

TEST(WorldProgram, MusicButtonHoldLowersTheMusicOfTheNextScene) {
    auto look = RunProgram({"--frames", "2", "--dump-scene"}, "", false);
    ASSERT_EQ(look.exitCode, 0) << look.err;
    auto music = WithComponent(look.out, "MusicButton");
    auto nest = WithComponent(look.out, "EnterSceneButton", "sceneName", "Game1");
    ASSERT_TRUE(music && nest);

    // Hold the button for two seconds (0.15 per second from 0.5 goes to 0.2), then open Game 1.
    char script[400];
    std::snprintf(script, sizeof script,
                  "0.5 touch-began %g %g\n0.5 press %g %g\n2.5 touch-ended\n2.5 release\n"
                  "3.0 touch-began %g %g\n3.0 press %g %g\n3.1 touch-ended\n3.1 release\n",
                  music->x, music->y, music->x, music->y, nest->x, nest->y, nest->x, nest->y);
    auto run = RunProgram({"--seconds", "8"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene World", "scene Loading", "scene Game1"}));
    auto volumes = Events(run.trace, "music-volume ");
    ASSERT_EQ(volumes.size(), 2u) << "World's music and Game 1's";
    EXPECT_FLOAT_EQ(VolumeOf(volumes[0]), 0.5f) << volumes[0];
    EXPECT_NEAR(VolumeOf(volumes[1]), 0.2f, 0.006f) << volumes[1];
}

} // namespace
} // namespace barnlark::test
