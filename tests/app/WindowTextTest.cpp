// The font the window backend draws texts in: the content's own when it has one that opens, else the
// system's DejaVu Sans Bold, so that a broken font in the content never leaves the grown-ups' texts out.
#include "sdl/SdlBackend.h"

#include "engine/Backend.h"
#include "engine/Camera.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace barnlark::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct WindowText : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        dir = fs::temp_directory_path() / ("barnlark-text-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "fonts");
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Drawn {
        std::string fontFile;
        long ink = 0; // pixels the white letters lit on black
    };
    // A line of text drawn 40 px high by a backend given `font` as the content's font.
    Drawn Draw(const std::string& font) {
        engine::SdlBackend::Options o;
        o.width = 640;
        o.height = 360;
        o.mute = true;
        o.vsync = false;
        o.renderDriver = "software";
        o.font = font;
        engine::SdlBackend backend(o);
        engine::Camera camera;
        camera.screenSize = backend.ScreenSize();
        camera.background = {0, 0, 0, 1};
        const std::string text = "Enter your year of birth";
        const float unitsHigh = 40 * 2 * camera.orthographicSize / camera.screenSize.y;
        backend.Draw(
            camera,
            {{engine::DrawItem::Kind::Text, nullptr, &text, {0, 0}, {1, unitsHigh}, 0.f, {1, 1, 1, 1}}});
        Drawn drawn;
        drawn.fontFile = backend.fontFile();
        const std::string png = (dir / "shot.png").string();
        EXPECT_TRUE(backend.SaveScreenshot(png));
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (!loaded) {
            ADD_FAILURE() << IMG_GetError();
            return drawn;
        }
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x)
                if (static_cast<const Uint8*>(shot->pixels)[y * shot->pitch + x * 4] > 127) ++drawn.ink;
        SDL_FreeSurface(shot);
        return drawn;
    }
};

TEST_F(WindowText, TheContentsFontIsUsedWhenItOpensAndTheSystemFontOtherwise) {
    const std::string contentFont = (dir / "fonts" / "text.ttf").string();
    const Drawn system = Draw(contentFont); // not there: the usual case
    EXPECT_EQ(system.fontFile, kSystemFont);
    EXPECT_GT(system.ink, 1000);

    std::ofstream(contentFont) << "not a font";
    const Drawn broken = Draw(contentFont);
    EXPECT_EQ(broken.fontFile, kSystemFont);
    EXPECT_EQ(broken.ink, system.ink);

    fs::remove(contentFont);
    fs::copy_file(kRegularFont, contentFont);
    const Drawn own = Draw(contentFont);
    EXPECT_EQ(own.fontFile, contentFont);
    // The regular face's thinner strokes light fewer pixels than the bold one's.
    EXPECT_GT(own.ink, 500);
    EXPECT_LT(own.ink, system.ink * 9 / 10);
}

} // namespace
} // namespace barnlark::test
