// The window backend draws the farm: a screenshot of "World" is a picture, not an empty frame.
#include "Program.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace barnlark::test {
namespace {

TEST(Window, ScreenshotOfWorldShowsAColourfulFarm) {
    // One file per process: test programs of several build folders may run at the same time.
    const std::string png = (std::filesystem::temp_directory_path() /
                             ("barnlark-window-test-" + std::to_string(getpid()) + ".png"))
                                .string();
    std::remove(png.c_str());
    auto run = RunWindowProgram({"--scene", "World", "--frames", "20", "--screen", "960x540",
                                 "--render-driver", "software", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 540);
    // Count coarse colours on a grid: sky, hills, fields, buttons make many; a blank frame makes one.
    std::set<int> colours;
    auto* pixels = static_cast<const Uint8*>(shot->pixels);
    for (int y = 0; y < shot->h; y += 6)
        for (int x = 0; x < shot->w; x += 6) {
            const Uint8* p = pixels + y * shot->pitch + x * 4;
            colours.insert((p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5));
        }
    SDL_FreeSurface(shot);
    std::remove(png.c_str());
    EXPECT_GE(colours.size(), 12u);
}

// Started with no display, the window build would otherwise fall back on drawing into memory and play
// its frames unseen, ending with 0.
TEST(Window, WithoutADisplayTheProgramSaysSoAndFails) {
    const std::string runtime =
        (std::filesystem::temp_directory_path() / ("barnlark-no-display-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(runtime);
    auto window = RunWithoutDisplay({"--window", "--frames", "30"}, /*headless=*/false, runtime);
    auto headless = RunWithoutDisplay({"--frames", "30"}, /*headless=*/true, runtime);
    std::filesystem::remove_all(runtime);

    EXPECT_NE(window.exitCode, 0);
    const std::string line = "barnlark: no display to open a window on: "
                             "neither DISPLAY nor WAYLAND_DISPLAY leads to one\n";
    EXPECT_EQ(window.err, line);
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
}

} // namespace
} // namespace barnlark::test
