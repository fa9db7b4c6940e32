// The window backend draws the farm: a screenshot of "World" is a picture, not an empty frame, and
// its texts come in the content's own font when the content has one.
#include "Program.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

// The screenshot's pixels as RGBA, or nothing when it cannot be read.
std::vector<Uint8> ReadShot(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {};
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!shot) return {};
    std::vector<Uint8> pixels;
    for (int y = 0; y < shot->h; ++y) {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        pixels.insert(pixels.end(), row, row + shot->w * 4);
    }
    SDL_FreeSurface(shot);
    return pixels;
}

// A content folder with fonts/text.ttf has the farm's texts drawn in that font: the birth-year gate
// (opened by a tap on the privacy button) looks different with another face, and the same again
// once the font is gone, when the system's font serves.
TEST(Window, TheContentsOwnFontDrawsTheTexts) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("barnlark-window-font-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content");
    for (const auto& entry : fs::directory_iterator(BARNLARK_ASSET_DIR))
        fs::create_symlink(entry.path(), dir / "content" / entry.path().filename());
    const std::string tap = "0.2 touch-began 5.9 4.55\n0.3 touch-ended\n";
    auto shoot = [&](const std::string& name) {
        const std::string png = (dir / (name + ".png")).string();
        auto run = RunWindowProgram({"--assets", (dir / "content").string(), "--settings",
                                     (dir / "settings").string(), "--scene", "World", "--frames", "40",
                                     "--dt", "0.025", "--seed", "1", "--screen", "960x540", "--render-driver",
                                     "software", "--screenshot", png},
                                    tap);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("font"), std::string::npos) << run.err;
        return ReadShot(png);
    };
    const std::vector<Uint8> system = shoot("system");
    ASSERT_EQ(system.size(), 960u * 540u * 4u);
    fs::create_directory(dir / "content" / "fonts");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir / "content" / "fonts" / "text.ttf");
    const std::vector<Uint8> own = shoot("own");
    fs::remove_all(dir / "content" / "fonts");
    const std::vector<Uint8> again = shoot("again");
    fs::remove_all(dir);

    ASSERT_EQ(own.size(), system.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < own.size(); i += 4)
        differ += own[i] != system[i] || own[i + 1] != system[i + 1] || own[i + 2] != system[i + 2];
    EXPECT_GT(differ, 500u); // the prompt in a thinner face
    EXPECT_TRUE(again == system) << "without the content's font the texts are the system font's again";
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
