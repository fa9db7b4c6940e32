/*
 * Checks command-line parsing and two duties of the desktop platform: picking a language from a
 * locale and opening web addresses. The parsing cases feed argument lists to ParseOptions, which
 * fills an Options and returns an error that tests false on success. The platform cases go from a
 * string table to an address list with its trace, and end with a real child process started
 * through SDL. That last case changes PATH for the whole test process, so it has to put it back.
 */
#include "Options.h"
#include "DesktopPlatform.h"
#include "TestApp.h"
#include "TraceCapture.h"
#include "sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>

namespace barnlark::app {
namespace {

using test::TestApp;
using test::TraceCapture;

TEST(Options, ReadsEveryValueOption) {
    Options o;
    // All options go through one call, so an option that took too many or too few arguments would
    // also upset the ones after it.
    auto error = ParseOptions({"--scene", "Game3", "--headless", "--seconds", "12.5", "--dt", "0.02",
                               "--seed", "42", "--lang", "de", "--screen", "800x600", "--trace", "t.txt",
                               "--autoplay", "--dump-scene", "--frames", "7"},
                              o);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(o.scene, "Game3");
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.lang, "de");
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(o.traceFile, "t.txt");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.dumpScene);
    EXPECT_EQ(o.frames, 7);
}

// Each row starts with the option at fault, because args[0] is what the message is searched for.
// ASSERT_TRUE also guards the dereference of the error that follows.
TEST(Options, RejectsBadValuesWithTheOptionName) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},       {"--seconds", "-1"}, {"--seconds", "abc"},  {"--dt", "0"},
        {"--dt", "2"},       {"--screen", "800"}, {"--screen", "10x10"}, {"--seed", "x"},
        {"--frames", "1.5"}, {"--scene", ""},     {"--bogus"},
    };
    for (const auto& args : bad) {
        Options o;
        auto error = ParseOptions(args, o);
        ASSERT_TRUE(error) << args[0];
        EXPECT_NE(error->find(args[0]), std::string::npos) << *error;
    }
}

// Both ends of the range are accepted: 0, and 1440, which is 24 * 60; 1441 is refused.
TEST(Options, WindDownTakesMinutesFromNoneToADay) {
    for (const auto& [text, minutes] :
         {std::pair<const char*, double>{"0", 0}, {"0.5", 0.5}, {"30", 30}, {"1440", 1440}}) {
        Options o;
        ASSERT_FALSE(ParseOptions({"--wind-down", text}, o)) << text;
        EXPECT_DOUBLE_EQ(o.windDownMinutes, minutes);
    }
    // Since 0 is a valid choice, the unset state needs a value outside the accepted range.
    EXPECT_LT(Options{}.windDownMinutes, 0) << "without it, the corner's choice holds";
    // A nan compares false with everything, so a plain test for below 0 or above 1440 would let it
    // through.
    for (const char* text : {"-1", "nan", "inf", "1441", "1e300", "ten", ""}) {
        Options o;
        auto error = ParseOptions({"--wind-down", text}, o);
        ASSERT_TRUE(error) << text;
        EXPECT_NE(error->find("--wind-down"), std::string::npos) << *error;
    }
}

TEST(Options, FullScreenUnlessAWindowIsAskedFor) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, true},
        {{"--window"}, false},
        {{"--screen", "1024x768"}, false},
        {{"--screen", "1024x768", "--fullscreen"}, true},
        {{"--fullscreen", "--window"}, false},
    };
    // In the rows with two options the later one decides: a size followed by --fullscreen gives
    // full screen.
    for (const auto& [args, fullScreen] : cases) {
        Options o;
        ASSERT_FALSE(ParseOptions(args, o));
        EXPECT_EQ(o.StartsFullScreen(), fullScreen) << ::testing::PrintToString(args);
    }
}

TEST(DesktopPlatform, LanguageFromLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_AT.UTF-8", "de"}, {"fr", "fr"},    {"pt_BR", "pt"}, {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""}, {"", ""},        {"EN_us", "en"},
    };
    for (auto [locale, code] : cases)
        EXPECT_EQ(DesktopPlatform::LanguageFromLocale(locale), code) << locale;
}

TEST(DesktopPlatform, OpensOnlyTheAddressesOnItsListAndTracesThem) {
    TestApp app;
    TraceCapture trace(*app.engine);
    DesktopPlatform platform("", /*headless=*/true);
    platform.SetTrace(&app.engine->trace());
    const std::string store = "https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark";
    const std::string privacy = "file:///usr/share/barnlark/privacy/en.html";
    platform.AllowUrls({store, privacy});
    EXPECT_TRUE(platform.OpenUrl(store));
    EXPECT_TRUE(platform.OpenUrl(privacy));
    const char* refused[] = {
        "https://play.google.com/store/apps/details?id=com.other.App",
        "https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark&x=1",
        "http://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark",
        "https://example.org/",
        "file:///etc/passwd",
        "file:///usr/share/barnlark/privacy/../../../../etc/passwd",
        "javascript:alert(1)",
        "; rm -rf ~",
        "",
    };
    // The address with &x=1 begins with an allowed one, so matching by prefix would fail here.
    for (const char* url : refused)
        EXPECT_FALSE(platform.OpenUrl(url)) << url;
    // The exact list also shows that refused addresses leave no event.
    EXPECT_EQ(trace.Events("open-url"),
              (std::vector<std::string>{"open-url " + store, "open-url " + privacy}));
}

// SDL's opener starts the browser in a child process; it must be reaped however long it takes, or it
// stays a zombie. A stand-in xdg-open on PATH that lingers a little, then exits, shows it.
TEST(DesktopPlatform, SdlOpenerLeavesNoChildBehind) {
    const std::string dir = ::testing::TempDir() + "/fake_xdg_open";
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the script, so its text is on disk and no writer holds it when it
        // is run.
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nsleep 0.2\n";
    }
    // A newly written file has no execute permission, and without it the PATH search would not run
    // this script.
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer from getenv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    const bool opened = engine::SdlBackend::OpenUrlWithSdl("https://example.org/");
    // Restored before the assertion, which would leave the test on failure.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    bool childLeft = false;
    // Twenty rounds of 50 ms give about a second against the script's 0.2 s. Each round overwrites
    // childLeft, so a zombie seen briefly and then reaped does not count.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Looks for a child that has ended and waits to be reaped, without reaping it.
        siginfo_t info{};
        // With no children waitid fails; with one still running it returns 0 and si_pid stays 0.
        // Neither counts as left behind.
        childLeft = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
    }
    EXPECT_FALSE(childLeft) << "the opener is left as a zombie";
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace barnlark::app
