// How the window backend turns pictures into pixels: the raster size of a stretched picture, the
// whole-pixel place of an unscaled copy, the part of a copy that crosses the screen edge, the pictures
// drawn as filled rectangles, and a texture cache that never drops what the last two frames drew.
#include "TestApp.h"

#include "sdl/PictureLayout.h"
#include "sdl/SdlBackend.h"

#include "engine/Assets.h"
#include "engine/Backend.h"
#include "engine/Camera.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

using engine::FloatRect;
using engine::PixelRect;

struct RasterCase {
    const char* what;
    engine::Vec2 pictureSize; // world units
    float w, h;               // drawn, pixels
    int side;
    bool wide, capped;
};

TEST(PictureLayout, RasterSizeFollowsTheSmallerAxisScaleAndTheCap) {
    const RasterCase cases[] = {
        {"at its own shape", {2.4f, 2.4f}, 240, 240, 240, true, false},
        {"tall, at its own shape", {3.0f, 3.7f}, 150.4f, 185.5f, 185, false, false},
        {"a square stretched into a backdrop", {1, 1}, 4800, 2400, 2400, true, false},
        {"a square stretched into a thin strip", {1, 1}, 9760, 500, 500, true, false},
        {"a wide picture squashed", {4.4f, 1.0f}, 880, 100, 440, true, false},
        {"drawn past the cap", {2.4f, 2.4f}, 100000, 100000, 3840, true, true},
    };
    for (const RasterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::RasterSize r = engine::ChooseRasterSize(c.pictureSize, c.w, c.h, 3840);
        EXPECT_EQ(r.side, c.side);
        EXPECT_EQ(r.wide, c.wide);
        EXPECT_EQ(r.capped, c.capped);
    }
}

TEST(PictureLayout, DestinationSnapsToWholePixelsWithinTwoPixels) {
    PixelRect dst;
    // A texture a pixel larger than the drawn size is drawn at its own size, on whole pixels.
    ASSERT_TRUE(engine::SnapDestination(100.3f, 50.6f, 199.2f, 99.5f, 200, 100, dst));
    EXPECT_EQ(dst, (PixelRect{0, 1, 200, 100}));
    ASSERT_TRUE(engine::SnapDestination(10.f, 10.f, -22.f, 18.f, 20, 20, dst)); // flipped: by its size
    EXPECT_EQ(dst, (PixelRect{0, 0, 20, 20}));
    // Three pixels off on one axis: scaled, not snapped.
    EXPECT_FALSE(engine::SnapDestination(100.f, 50.f, 203.f, 100.f, 200, 100, dst));
    EXPECT_FALSE(engine::SnapDestination(100.f, 50.f, 200.f, 96.9f, 200, 100, dst));
}

struct ClipCase {
    const char* what;
    FloatRect dst;
    int texW, texH;
    bool flipX, flipY;
    PixelRect src;
    FloatRect clipped;
};

TEST(PictureLayout, CopyCrossingTheScreenEdgeKeepsOnlyItsVisibleTexels) {
    const int screenW = 1000, screenH = 600;
    const ClipCase cases[] = {
        {"inside", {10, 20, 200, 100}, 200, 100, false, false, {0, 0, 200, 100}, {10, 20, 200, 100}},
        {"across the left edge",
         {-50, 20, 200, 100},
         200,
         100,
         false,
         false,
         {50, 0, 150, 100},
         {0, 20, 150, 100}},
        {"across the left edge, mirrored",
         {-50, 20, 200, 100},
         200,
         100,
         true,
         false,
         {0, 0, 150, 100},
         {0, 20, 150, 100}},
        {"across the right and bottom edges",
         {900, 550, 200, 100},
         200,
         100,
         false,
         false,
         {0, 0, 100, 50},
         {900, 550, 100, 50}},
        {"across the bottom edge, upside down",
         {900, 550, 200, 100},
         200,
         100,
         false,
         true,
         {0, 50, 100, 50},
         {900, 550, 100, 50}},
        // Scaled twice: a texel straddling the edge is kept whole, so the copy starts half a texel off.
        {"scaled, across the top edge",
         {0, -101, 400, 200},
         200,
         100,
         false,
         false,
         {0, 50, 200, 50},
         {0, -1, 400, 100}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        PixelRect src;
        FloatRect clipped;
        ASSERT_TRUE(
            engine::ClipCopy(c.dst, c.texW, c.texH, c.flipX, c.flipY, screenW, screenH, src, clipped));
        EXPECT_EQ(src, c.src);
        EXPECT_FLOAT_EQ(clipped.x, c.clipped.x);
        EXPECT_FLOAT_EQ(clipped.y, c.clipped.y);
        EXPECT_FLOAT_EQ(clipped.w, c.clipped.w);
        EXPECT_FLOAT_EQ(clipped.h, c.clipped.h);
    }
    PixelRect src;
    FloatRect clipped;
    EXPECT_FALSE(
        engine::ClipCopy({-300, 0, 200, 100}, 200, 100, false, false, screenW, screenH, src, clipped));
    EXPECT_FALSE(
        engine::ClipCopy({0, 600, 200, 100}, 200, 100, false, false, screenW, screenH, src, clipped));
}

TEST(PictureLayout, OnlyAOneColourRectangleFillingThePictureIsFlat) {
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)";
    struct {
        const char* what;
        std::string svg;
        bool flat;
        std::uint32_t rgba;
    } cases[] = {
        {"the fade",
         head + "\n<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#FFFFFF\"/>\n</svg>\n", true,
         0xFFFFFFFF},
        {"short colour, no position", head + "<rect width='100' height='100' fill='#2a4'/></svg>", true,
         0x22AA44FF},
        {"not filling the view",
         head + "<rect x=\"0\" y=\"0\" width=\"100\" height=\"90\" fill=\"#FFFFFF\"/></svg>", false, 0},
        {"an outline",
         head + "<rect width=\"100\" height=\"100\" fill=\"#FFFFFF\" stroke=\"#000000\"/></svg>", false, 0},
        {"rounded", head + "<rect width=\"100\" height=\"100\" rx=\"8\" fill=\"#FFFFFF\"/></svg>", false, 0},
        {"a gradient", head + "<rect width=\"100\" height=\"100\" fill=\"url(#g)\"/></svg>", false, 0},
        {"a second shape",
         head + "<rect width=\"100\" height=\"100\" fill=\"#FFFFFF\"/><circle cx=\"5\" cy=\"5\" r=\"2\" "
                "fill=\"#000\"/></svg>",
         false, 0},
        {"no shape", head + "</svg>", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint32_t rgba = 0;
        EXPECT_EQ(engine::FlatFill(c.svg, rgba), c.flat);
        if (c.flat) {
            EXPECT_EQ(rgba, c.rgba);
        }
    }
}

TEST(PictureLayout, BandsOfAPictureShowItsRowsOneBelowTheOther) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 400 200">)"
        "<circle cx=\"200\" cy=\"100\" r=\"90\" fill=\"#E53935\"/></svg>";
    float view[4];
    ASSERT_TRUE(engine::SvgView(svg, view));
    EXPECT_EQ(view[2], 400);
    EXPECT_EQ(view[3], 200);
    // Rasterised 800 px wide: 2 px a view unit; rows 100 to 250 are view rows 50 to 125.
    std::string band;
    ASSERT_TRUE(engine::SvgBand(svg, 2.0, 800, 100, 250, band));
    EXPECT_NE(band.find(R"(width="800" height="150" viewBox="0.000000 50.000000 400.000000 75.000000")"),
              std::string::npos);
    EXPECT_EQ(band.find(R"(width="200")"), std::string::npos);
    EXPECT_NE(band.find("<circle"), std::string::npos);
    EXPECT_FALSE(engine::SvgBand("<g/>", 2.0, 800, 0, 10, band));
}

// The window backend on SDL's offscreen driver and software renderer, 960 × 540 pixels (50 px a unit)
// unless a test asks for another size.
struct WindowPictures : ::testing::Test {
    std::unique_ptr<engine::SdlBackend> backend;
    engine::Camera camera;
    std::vector<engine::Picture> pictures;
    std::string dir;

    void Open(std::size_t cacheBytes, int width = 960, int height = 540) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        engine::SdlBackend::Options o;
        o.width = width;
        o.height = height;
        o.mute = true;
        o.vsync = false;
        o.renderDriver = "software";
        o.textureCacheBytes = cacheBytes;
        backend = std::make_unique<engine::SdlBackend>(o);
        camera.screenSize = backend->ScreenSize();
        dir = (std::filesystem::temp_directory_path() / ("barnlark-pictures-" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        backend.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    const engine::Picture& Game(const std::string& id) {
        engine::Picture p;
        p.id = id;
        p.path = TestApp::gameAssets() + "/pictures/" + id + ".svg";
        p.size = {2, 2};
        pictures.reserve(8); // references to them stay valid
        pictures.push_back(p);
        return pictures.back();
    }
    static engine::DrawItem Item(const engine::Picture& p, engine::Vec2 at, engine::Vec2 size,
                                 engine::Color tint = {1, 1, 1, 1}) {
        return {engine::DrawItem::Kind::Picture, &p, nullptr, at, size, 0.f, tint};
    }
    void Frame(const std::vector<engine::DrawItem>& items) { backend->Draw(camera, items); }
};

TEST_F(WindowPictures, TexturesDrawnThisFrameOrTheLastOneAreNeverEvicted) {
    Open(1); // a cache too small for even one texture
    const engine::Picture& a = Game("world/bush");
    const engine::Picture& b = Game("world/haystack");
    const engine::Picture& c = Game("world/duck");
    const std::vector<engine::DrawItem> all{Item(a, {-4, 0}, {2, 1.2f}), Item(b, {0, 0}, {2.5f, 1.7f}),
                                            Item(c, {4, 0}, {1.4f, 1})};
    for (int i = 0; i < 3; ++i)
        Frame(all);
    EXPECT_EQ(backend->stats().rasterised, 3u); // kept while in use, so none is made twice
    // A new picture drawn first does not push out the ones still to come in the same frame.
    const engine::Picture& d = Game("world/reeds");
    std::vector<engine::DrawItem> more{Item(d, {0, 3}, {1.7f, 1.6f})};
    more.insert(more.end(), all.begin(), all.end());
    Frame(more);
    EXPECT_EQ(backend->stats().rasterised, 4u);
    EXPECT_EQ(backend->stats().cachedTextures, 4u);
    Frame({all[0]});
    EXPECT_EQ(backend->stats().cachedTextures, 4u); // the ones left out were drawn in the frame before
    Frame({all[0]});
    EXPECT_EQ(backend->stats().cachedTextures, 1u); // now they go, between frames
    Frame(all);
    EXPECT_EQ(backend->stats().rasterised, 6u);
}

TEST_F(WindowPictures, AFlatPictureStretchedOverTheScreenIsAFilledRectangle) {
    Open(std::size_t{64} << 20);
    const engine::Picture& fade = Game("shared/fade");
    // Far larger than the screen, as a backdrop or the fade to black is drawn.
    Frame({Item(fade, {0, 0}, {97.6f, 50}, {0.9f, 0.1f, 0.1f, 1})});
    EXPECT_EQ(backend->stats().rasterised, 0u);
    EXPECT_EQ(backend->stats().textureBytes, 0u);
    const std::string png = dir + "/fade.png";
    ASSERT_TRUE(backend->SaveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{959, 539}, std::pair{480, 270}}) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        EXPECT_NEAR(p[0], 230, 1);
        EXPECT_NEAR(p[1], 26, 1);
        EXPECT_NEAR(p[2], 26, 1);
    }
    SDL_FreeSurface(s);
}

// A large picture is rasterised in bands on several threads: no seam shows where two bands meet.
TEST_F(WindowPictures, ALargePictureRasterisedInBandsHasNoSeams) {
    Open(std::size_t{64} << 20, 1280, 720);
    engine::Picture sky = Game("world/sky");
    sky.size = {24, 14};
    Frame({Item(sky, {0, 0}, {24, 14})}); // 1600 × 933 px: two bands
    EXPECT_EQ(backend->stats().rasterised, 1u);
    const std::string png = dir + "/sky.png";
    ASSERT_TRUE(backend->SaveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    // The sky is a smooth gradient from top to bottom: no row differs from the next by more than a step.
    const int x = 40; // left of the sun
    int worst = 0;
    for (int y = 1; y < s->h; ++y) {
        const auto* a = static_cast<const Uint8*>(s->pixels) + (y - 1) * s->pitch + x * 4;
        const auto* b = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    }
    SDL_FreeSurface(s);
    EXPECT_LE(worst, 3);
}

TEST_F(WindowPictures, APictureDrawnHugeIsRasterisedNoLargerThanTheScreenAllows) {
    Open(std::size_t{64} << 20);
    const engine::Picture& bush = Game("world/bush");
    Frame({Item(bush, {0, 0}, {4000, 2400})}); // a content mistake: 200,000 px across
    EXPECT_EQ(backend->stats().rasterised, 1u);
    // Within twice the screen's area (4 bytes a pixel).
    EXPECT_LE(backend->stats().textureBytes, std::size_t{2} * 960 * 540 * 4);
    EXPECT_GT(backend->stats().textureBytes, 0u);
}

} // namespace
} // namespace barnlark::test
