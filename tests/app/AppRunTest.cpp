// Two runs of the game one after the other in one process, as the browser page plays again after the
// child has quit: the second run starts from nothing the first one left behind (app-wide holders,
// the window library, the picture workers) and plays exactly as the first did.
#include "App.h"
#include "Options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace barnlark::app {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TwoRuns : ::testing::Test {
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("barnlark_apprun_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One run from Start to Finish, as the page drives it a frame at a time; returns its exit code.
    static int Play(const std::vector<std::string>& args, const std::string& trace, const std::string& screenshot) {
        Options o;
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--trace", trace});
        if (!screenshot.empty()) all.insert(all.end(), {"--screenshot", screenshot});
        EXPECT_FALSE(ParseOptions(all, o));
        std::ostringstream out, err;
        AppRun run(o, out, err);
        if (run.Start())
            while (run.Step()) {
            }
        const int code = run.Finish();
        EXPECT_EQ(code, 0) << err.str();
        return code;
    }
};

TEST_F(TwoRuns, AutoplayedGameComesBackToWorldTheSameBothTimes) {
    const std::vector<std::string> args{"--headless", "--scene", "Game1", "--autoplay", "--seconds", "3600",
                                        "--seed", "1", "--mute", "--settings", (dir / "settings").string()};
    const std::string first = (dir / "first.trace").string(), second = (dir / "second.trace").string();
    ASSERT_EQ(Play(args, first, ""), 0);
    ASSERT_EQ(Play(args, second, ""), 0);
    const std::string a = ReadFile(first), b = ReadFile(second);
    ASSERT_NE(a.find(" scene World\n"), std::string::npos) << a;
    EXPECT_EQ(a, b);
}

// The window library is shut down and started again, and the pictures are rasterised again on the
// workers: the second window shows the same farm, pixel for pixel.
TEST_F(TwoRuns, WindowShowsTheSameFarmBothTimes) {
    const std::vector<std::string> args{"--scene",  "World", "--screen",   "960x540",
                                        "--frames", "20",    "--dt",       "0.0166667",
                                        "--mute",   "--seed", "1",         "--render-driver",
                                        "software", "--settings", (dir / "settings").string()};
    const std::string shotA = (dir / "first.png").string(), shotB = (dir / "second.png").string();
    ASSERT_EQ(Play(args, (dir / "first.trace").string(), shotA), 0);
    ASSERT_EQ(Play(args, (dir / "second.trace").string(), shotB), 0);
    const std::string a = ReadFile(shotA), b = ReadFile(shotB);
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the second window's picture differs from the first";
    EXPECT_EQ(ReadFile((dir / "first.trace").string()), ReadFile((dir / "second.trace").string()));
}

} // namespace
} // namespace barnlark::app
