/*
 * Tests how a script of timed input lines is parsed, loaded from disk and played into a running
 * engine. The parsing and loading tests look at the returned error, where an empty result means
 * success. The playing tests share one loop: Feed gets the time that the coming frame will have,
 * Step runs that frame, and the input is read after it. With frames of 1/60 second, a script time
 * of 0.05 falls on the third frame and 0.1 on the sixth, and the loop lengths are chosen around
 * such times.
 */
#include "InputScript.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace barnlark::app {
namespace {

// The text holds one of each event form, with a comment and an empty line among them. Two events
// share the time 0.6, which is allowed: times may repeat but not go back.
TEST(InputScript, ParsesEveryEvent) {
    InputScript s;
    auto error = s.Parse("# a comment\n"
                         "0.5 touch-began 1 2\n"
                         "0.6 touch-moved -1.5 2\n"
                         "0.6 touch-stationary\n"
                         "\n"
                         "0.7 touch-ended\n"
                         "1 press 3 4\n"
                         "1.1 release\n"
                         "2 key-down escape\n"
                         "2.1 key-up escape\n"
                         "3 key-down f11\n"
                         "3.1 key-up f11\n"
                         "4 close-window\n"
                         "5 focus-lost\n"
                         "5.5 focus-gained\n"
                         "6 minimised\n"
                         "6.5 restored\n",
                         "s.txt");
    ASSERT_FALSE(error) << *error;
    // Seventeen lines of text, less the comment and the empty one. The indexes below count events,
    // not text lines, so 7 is the escape key-up and 10 is close-window.
    ASSERT_EQ(s.lines().size(), 15u);
    EXPECT_EQ(s.lines()[1].kind, engine::InputEvent::Kind::TouchMoved);
    EXPECT_FLOAT_EQ(s.lines()[1].x, -1.5f);
    EXPECT_EQ(s.lines()[7].kind, engine::InputEvent::Kind::KeyUp);
    EXPECT_EQ(s.lines()[7].key, engine::Key::Escape);
    EXPECT_EQ(s.lines()[8].key, engine::Key::F11);
    using K = engine::InputEvent::Kind;
    const K window[] = {K::CloseRequested, K::FocusLost, K::FocusGained, K::Minimised, K::Restored};
    // The five window events are the last in the script, at indexes 10 to 14, in the order of the
    // array.
    for (std::size_t i = 0; i < std::size(window); ++i)
        EXPECT_EQ(s.lines()[10 + i].kind, window[i]) << i;
}

TEST(InputScript, ErrorsNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"x touch-began 1 2", "s.txt:1:"},
        {"1 touch-began 1", "s.txt:1:"},
        {"1 jump 1 2", "s.txt:1:"},
        {"1 key-down space", "s.txt:1:"},
        {"1 key-up", "s.txt:1:"},
        {"1 focus-lost 2 3", "s.txt:1:"},
        {"1 release\n0.5 release", "s.txt:2:"},
        {"1 release now", "s.txt:1:"},
        {"-1 release", "s.txt:1:"},
        // A time that is not a number would hold back every later event for ever.
        {"nan release", "s.txt:1:"},
        {"inf release", "s.txt:1:"},
        {"1 touch-began nan 2", "s.txt:1:"},
        {"1 press 2 -inf", "s.txt:1:"},
        {"1 touch-began 1 2 -1", "s.txt:1:"},
        {"1 touch-ended 10", "s.txt:1:"},
        {"1 touch-ended two", "s.txt:1:"},
        {"1 press 1 2 1", "s.txt:1:"},
    };
    for (auto [text, where] : cases) {
        InputScript s;
        auto error = s.Parse(text, "s.txt");
        ASSERT_TRUE(error) << text;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with the file and line.
        EXPECT_EQ(error->rfind(where, 0), 0u) << *error;
    }
}

// An event written for time T reaches the components in the frame whose time is T.
TEST(InputScript, EventLandsInTheFrameOfItsTime) {
    test::TestApp app;
    app.EmptyScene();
    InputScript s;
    ASSERT_FALSE(s.Parse("0.05 touch-began 2 1\n0.1 touch-ended\n", "s.txt"));
    const float dt = 1.f / 60.f;
    // -1 stands for "not seen", so an event that never arrives fails the time checks after the
    // loop.
    double beganAt = -1, endedAt = -1;
    for (int i = 0; i < 12; ++i) {
        // Time has not advanced yet, so the coming frame's time is now + dt. Feeding plain now
        // would deliver each event one frame late.
        s.Feed(*app.engine, app.engine->time().now + dt);
        app.engine->Step(dt);
        auto& input = app.engine->input();
        if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began) {
            beganAt = app.engine->time().now;
            auto world = app.engine->mainCamera().ScreenToWorldPoint(input.GetTouch(0).position);
            EXPECT_NEAR(world.x, 2, 1e-3);
            EXPECT_NEAR(world.y, 1, 1e-3);
        }
        if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Ended)
            endedAt = app.engine->time().now;
    }
    EXPECT_NEAR(beganAt, 0.05, 1e-6);
    EXPECT_NEAR(endedAt, 0.1, 1e-6);
    EXPECT_TRUE(s.finished());
}

// A touch and the pointer are two inputs: touch-moved moves a finger only. A mouse drag is written as
// press lines: a press while the pointer is held moves it without a second press.
TEST(InputScript, PressWhileHeldMovesThePointerAndTouchMovedDoesNot) {
    test::TestApp app;
    app.EmptyScene();
    InputScript s;
    ASSERT_FALSE(s.Parse("0.05 press 1 1\n0.1 touch-moved 4 -2\n0.15 press 3 2\n0.2 release\n", "s.txt"));
    const float dt = 1.f / 60.f;
    int pressesBegun = 0;
    auto pointerAt = [&] {
        return app.engine->mainCamera().ScreenToWorldPoint(app.engine->input().mousePosition());
    };
    // Eight frames reach about 0.133 seconds: past the press and the touch-moved line, but short
    // of the second press at 0.15.
    for (int i = 0; i < 8; ++i) {
        s.Feed(*app.engine, app.engine->time().now + dt);
        app.engine->Step(dt);
        pressesBegun += app.engine->input().pressBeganThisFrame() ? 1 : 0;
    }
    EXPECT_NEAR(pointerAt().x, 1, 1e-3) << "touch-moved without a touch leaves the pointer";
    // Three more frames reach about 0.183, past the second press and still before the release at
    // 0.2, which is why the pointer must be held below.
    for (int i = 0; i < 3; ++i) {
        s.Feed(*app.engine, app.engine->time().now + dt);
        app.engine->Step(dt);
        pressesBegun += app.engine->input().pressBeganThisFrame() ? 1 : 0;
    }
    EXPECT_NEAR(pointerAt().x, 3, 1e-3);
    EXPECT_NEAR(pointerAt().y, 2, 1e-3);
    EXPECT_TRUE(app.engine->input().mouseHeld());
    // Counted over both loops, so the second press line must not have begun a press of its own.
    EXPECT_EQ(pressesBegun, 1);
}

TEST(InputScript, LoadRefusesWhatIsNotARegularFileOfSaneSize) {
    const std::string dir = ::testing::TempDir() + "/input_script_load";
    std::filesystem::create_directories(dir);
    const std::string big = dir + "/big.txt";
    {
        std::ofstream out(big);
        std::string line = "# " + std::string(1000, 'x') + "\n";
        // Stops once the lines written add up to more than the limit, which makes the file too big
        // by at most one line of 1003 bytes. The enclosing block closes the stream, so all of it
        // is on disk before Load looks.
        for (std::uintmax_t n = 0; n * line.size() <= InputScript::kMaxBytes; ++n)
            out << line;
    }
    // The directory and the device exist but are not regular files; /dev/zero would never come to
    // an end if it were read. A missing path gets the same message.
    const std::pair<std::string, const char*> cases[] = {
        {dir, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir + "/missing.txt", "not a regular file"},
        {big, "more than the"},
    };
    for (const auto& [path, says] : cases) {
        InputScript s;
        auto error = s.Load(path);
        ASSERT_TRUE(error) << path;
        EXPECT_NE(error->find(says), std::string::npos) << *error;
    }
    std::filesystem::remove_all(dir);
}

// Two fingers, each with its own position: the second touch stays where it began while the first
// moves, and each ends at its own last place.
TEST(InputScript, FingerNumbersMakeSeparateTouches) {
    test::TestApp app;
    app.EmptyScene();
    InputScript s;
    // The number after the position, or alone after touch-ended, is the finger; without it the
    // line means finger 0. Both touches begin in the second frame and end in the sixth.
    ASSERT_FALSE(s.Parse("0.02 touch-began 1 1\n0.02 touch-began -3 2 1\n0.05 touch-moved 4 -2\n"
                         "0.1 touch-ended 1\n0.1 touch-ended\n",
                         "s.txt"));
    const float dt = 1.f / 60.f;
    auto world = [&](int i) {
        return app.engine->mainCamera().ScreenToWorldPoint(app.engine->input().GetTouch(i).position);
    };
    int mostTouches = 0;
    bool sawSecondEnd = false;
    for (int i = 0; i < 10; ++i) {
        s.Feed(*app.engine, app.engine->time().now + dt);
        app.engine->Step(dt);
        auto& input = app.engine->input();
        mostTouches = std::max(mostTouches, input.touchCount());
        for (int t = 0; t < input.touchCount(); ++t) {
            // The index t is only a place in the list of touches, so the second finger is picked
            // out by its fingerId.
            if (input.GetTouch(t).fingerId != 1) continue;
            EXPECT_NEAR(world(t).x, -3, 1e-3) << "the second finger does not follow the first";
            EXPECT_NEAR(world(t).y, 2, 1e-3);
            // Gathered over all frames, because the Ended phase has to be caught in passing; the
            // final check then proves that the second finger's end was seen.
            sawSecondEnd |= input.GetTouch(t).phase == engine::TouchPhase::Ended;
        }
        if (input.touchCount() > 0 && input.GetTouch(0).fingerId == 0 &&
            input.GetTouch(0).phase == engine::TouchPhase::Ended) {
            EXPECT_NEAR(world(0).x, 4, 1e-3) << "the first finger ends where it moved to";
        }
    }
    EXPECT_EQ(mostTouches, 2);
    EXPECT_TRUE(sawSecondEnd);
}

} // namespace
} // namespace barnlark::app
