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
#include <cmath>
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

TEST(PictureLayout, OnlyARectangleOfOneColourOrOneStraightGradientFillingThePictureIsPlain) {
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)";
    const std::string full = "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"url(#g)\"/></svg>";
    auto gradient = [&](const std::string& ends, const std::string& stops) {
        return head + "<defs><linearGradient id=\"g\" " + ends + ">" + stops + "</linearGradient></defs>" +
               full;
    };
    const std::string twoStops =
        "<stop offset=\"0\" stop-color=\"#000000\"/><stop offset=\"1\" stop-color=\"#FFFFFF\"/>";
    struct {
        const char* what;
        std::string svg;
        int stops; // 0: not plain
        bool vertical;
        std::vector<float> at;
        std::vector<std::uint32_t> rgba;
    } cases[] = {
        {"the fade",
         head + "\n<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#FFFFFF\"/>\n</svg>\n",
         1,
         true,
         {0},
         {0xFFFFFFFF}},
        {"short colour, no position",
         head + "<rect width='100' height='100' fill='#2a4'/></svg>",
         1,
         true,
         {0},
         {0x22AA44FF}},
        {"not filling the view",
         head + "<rect x=\"0\" y=\"0\" width=\"100\" height=\"90\" fill=\"#FFFFFF\"/></svg>",
         0,
         true,
         {},
         {}},
        {"an outline",
         head + "<rect width=\"100\" height=\"100\" fill=\"#FFFFFF\" stroke=\"#000000\"/></svg>",
         0,
         true,
         {},
         {}},
        {"rounded",
         head + "<rect width=\"100\" height=\"100\" rx=\"8\" fill=\"#FFFFFF\"/></svg>",
         0,
         true,
         {},
         {}},
        {"a gradient that is not defined", head + full, 0, true, {}, {}},
        {"a second shape",
         head + "<rect width=\"100\" height=\"100\" fill=\"#FFFFFF\"/><circle cx=\"5\" cy=\"5\" r=\"2\" "
                "fill=\"#000\"/></svg>",
         0,
         true,
         {},
         {}},
        {"no shape", head + "</svg>", 0, true, {}, {}},
        {"a sky, top to bottom, stops in fractions and percentages",
         gradient(
             "x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"",
             "<stop offset=\"0.000\" stop-color=\"#5FB4EE\"/><stop offset=\"60%\" stop-color=\"#A6DAF7\"/>"
             "<stop offset=\"1.000\" stop-color=\"#DDF2FC\" stop-opacity=\"0.5\"/>"),
         3,
         true,
         {0, 0.6f, 1},
         {0x5FB4EEFF, 0xA6DAF7FF, 0xDDF2FC80}},
        {"across by default", gradient("", twoStops), 2, false, {0, 1}, {0x000000FF, 0xFFFFFFFF}},
        {"bottom to top, over the middle half, read from the top",
         gradient("x1=\"0%\" y1=\"75%\" x2=\"0%\" y2=\"25%\"", twoStops),
         2,
         true,
         {0.25f, 0.75f},
         {0xFFFFFFFF, 0x000000FF}},
        {"a stop before the one before it lies on it",
         gradient(
             "",
             "<stop offset=\"0.5\" stop-color=\"#000000\"/><stop offset=\"0.2\" stop-color=\"#FFFFFF\"/>"),
         2,
         false,
         {0.5f, 0.5f},
         {0x000000FF, 0xFFFFFFFF}},
        {"slanted", gradient("x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"100%\"", twoStops), 0, true, {}, {}},
        {"ends in bare numbers, which the rasteriser reads as lengths",
         gradient("x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"", twoStops),
         0,
         true,
         {},
         {}},
        {"ends beyond the picture",
         gradient("x1=\"0%\" y1=\"-50%\" x2=\"0%\" y2=\"100%\"", twoStops),
         0,
         true,
         {},
         {}},
        {"a transform", gradient("gradientTransform=\"rotate(20)\"", twoStops), 0, true, {}, {}},
        {"in the picture's units", gradient("gradientUnits=\"userSpaceOnUse\"", twoStops), 0, true, {}, {}},
        {"no stops", gradient("", ""), 0, true, {}, {}},
        {"a stop without a colour", gradient("", "<stop offset=\"0\"/>"), 0, true, {}, {}},
        {"a radial gradient",
         head + "<defs><radialGradient id=\"g\">" + twoStops + "</radialGradient></defs>" + full,
         0,
         true,
         {},
         {}},
        {"left open", head + "<defs><linearGradient id=\"g\">" + twoStops + full, 0, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlainFill fill;
        const bool plain = engine::ReadPlainFill(c.svg, fill);
        EXPECT_EQ(plain, c.stops > 0);
        if (!plain || c.stops == 0) continue;
        ASSERT_EQ(fill.stops, c.stops);
        if (c.stops > 1) {
            EXPECT_EQ(fill.vertical, c.vertical);
        }
        for (int k = 0; k < c.stops; ++k) {
            EXPECT_NEAR(fill.at[k], c.at[static_cast<std::size_t>(k)], 1e-6f) << k;
            EXPECT_EQ(fill.rgba[k], c.rgba[static_cast<std::size_t>(k)]) << k;
        }
    }
}

TEST(PictureLayout, APlainGradientsColourIsBlendedBetweenTheStopsOnEitherSide) {
    engine::PlainFill fill;
    fill.stops = 3;
    fill.at[0] = 0.f, fill.at[1] = 0.5f, fill.at[2] = 1.f;
    fill.rgba[0] = 0x000000FF, fill.rgba[1] = 0xFF0000FF, fill.rgba[2] = 0xFFFFFF80;
    struct {
        float t;
        std::uint32_t rgba;
    } cases[] = {{-0.1f, 0x000000FF}, {0.f, 0x000000FF}, {0.25f, 0x800000FF}, {0.5f, 0xFF0000FF},
                 {0.75f, 0xFF8080C0}, {1.f, 0xFFFFFF80}, {1.2f, 0xFFFFFF80},  {std::nanf(""), 0x000000FF}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::PlainColourAt(fill, c.t), c.rgba) << c.t;
}

TEST(PictureLayout, APictureIsInViewOnlyWhenItCoversSomeOfTheScreen) {
    const engine::Vec2 screen{1920, 1080};
    struct {
        const char* what;
        float x, y, w, h, degrees;
        bool inView;
    } cases[] = {
        {"a screen-sized tile in view", 960, 540, 1920, 1080, 0, true},
        {"the tile to its left, edge to edge", -960, 540, 1920, 1080, 0, false},
        {"the tile to its right, edge to edge", 2880, 540, 1920, 1080, 0, false},
        {"the tile below", 960, 1620, 1920, 1080, 0, false},
        {"a tile one pixel in", -959, 540, 1920, 1080, 0, true},
        {"mirrored, one pixel in", -959, 540, -1920, -1080, 0, true},
        {"a long thin bar beside the top left corner, whose circle reaches in", -50, -5, 100, 10, 0, false},
        {"the same bar turned upright reaches no further", -50, -5, 100, 10, 90, false},
        {"turned a quarter, a wide bar just left of the screen stays out", -20, 540, 100, 10, 90, false},
        {"turned a quarter, its height becomes its width", -4, 540, 100, 10, 90, true},
        {"turned an eighth, its corner reaches in", -30, -30, 100, 10, 45, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::OnScreen(c.x, c.y, c.w, c.h, c.degrees, screen), c.inView);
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

TEST(PictureLayout, AveragingDownWeighsEachPixelByHowMuchOfItIsCoveredAndByItsAlpha) {
    // Half of a soft edge: an opaque red pixel beside a clear one (whose colour must not leak in).
    const std::uint32_t edge[2] = {0xFFFF0000, 0x0000FF00};
    std::uint32_t one = 0;
    engine::AverageDown(edge, 2, 1, 2, &one, 1, 1, 1);
    EXPECT_EQ(one, 0x80FF0000u);
    // Three grey levels to two pixels: each new pixel covers one and a half old ones.
    const std::uint32_t row[3] = {0xFF000000, 0xFF606060, 0xFFC0C0C0};
    std::uint32_t two[2] = {};
    engine::AverageDown(row, 3, 1, 3, two, 2, 1, 2);
    EXPECT_EQ(two[0], 0xFF202020u); // (0 + 0x60 / 2) / 1.5
    EXPECT_EQ(two[1], 0xFFA0A0A0u); // (0x60 / 2 + 0xC0) / 1.5
    // The same size copies.
    std::uint32_t same[3] = {};
    engine::AverageDown(row, 3, 1, 3, same, 3, 1, 3);
    EXPECT_EQ(same[1], row[1]);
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
    // The last frame as RGBA pixels (freed by the caller), or nullptr.
    SDL_Surface* Shot() {
        const std::string png = dir + "/shot.png";
        if (!backend->SaveScreenshot(png)) return nullptr;
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return s;
    }
    static const Uint8* Pixel(const SDL_Surface* s, int x, int y) {
        return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    }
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
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{959, 539}, std::pair{480, 270}}) {
        const Uint8* p = Pixel(s, x, y);
        EXPECT_NEAR(p[0], 230, 1);
        EXPECT_NEAR(p[1], 26, 1);
        EXPECT_NEAR(p[2], 26, 1);
    }
    SDL_FreeSurface(s);
}

// A large picture is rasterised in bands on several threads: no seam shows where two bands meet.
TEST_F(WindowPictures, ALargePictureRasterisedInBandsHasNoSeams) {
    Open(std::size_t{64} << 20, 1280, 720);
    // A sky with a sun, so it is rasterised rather than painted as a plain gradient.
    const std::string path = dir + "/sky.svg";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2400" height="1400" viewBox="0 0 2400 1400">)svg"
            R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)svg"
            R"svg(<stop offset="0" stop-color="#5FB4EE"/><stop offset="1" stop-color="#DDF2FC"/>)svg"
            R"svg(</linearGradient></defs><rect x="0" y="0" width="2400" height="1400" fill="url(#g)"/>)svg"
            R"svg(<circle cx="2000" cy="400" r="100" fill="#FFCA28"/></svg>)svg",
            f);
        std::fclose(f);
    }
    engine::Picture sky;
    sky.id = "test/sky";
    sky.path = path;
    sky.size = {24, 14};
    Frame({Item(sky, {0, 0}, {24, 14})}); // 1600 × 933 px: two bands
    EXPECT_EQ(backend->stats().rasterised, 1u);
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    // The sky is a smooth gradient from top to bottom: no row differs from the next by more than a step.
    const int x = 40; // left of the sun
    int worst = 0;
    for (int y = 1; y < s->h; ++y) {
        const auto* a = Pixel(s, x, y - 1);
        const auto* b = Pixel(s, x, y);
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    }
    SDL_FreeSurface(s);
    EXPECT_LE(worst, 3);
}

// The farm's sky is one rectangle with a gradient: painted as coloured geometry, never rasterised,
// its colours where the picture puts them, the right way up, or mirrored with the picture.
TEST_F(WindowPictures, APlainGradientIsPaintedWithoutRasterising) {
    Open(std::size_t{64} << 20);
    const engine::Picture& sky = Game("world/sky"); // #5FB4EE, at 60 % #A6DAF7, #DDF2FC at the foot
    for (float mirrored : {1.f, -1.f}) {
        SCOPED_TRACE(mirrored < 0 ? "mirrored" : "upright");
        Frame({Item(sky, {0, 0}, {19.2f, mirrored * 10.8f})}); // the whole screen
        EXPECT_EQ(backend->stats().rasterised, 0u);
        EXPECT_EQ(backend->stats().textureBytes, 0u);
        SDL_Surface* s = Shot();
        ASSERT_NE(s, nullptr);
        auto expect = [&](int y, int r, int g, int b) {
            const Uint8* p = Pixel(s, 480, mirrored < 0 ? 539 - y : y);
            EXPECT_NEAR(p[0], r, 3) << y;
            EXPECT_NEAR(p[1], g, 3) << y;
            EXPECT_NEAR(p[2], b, 3) << y;
        };
        expect(0, 0x5F, 0xB4, 0xEE);
        expect(324, 0xA6, 0xDA, 0xF7);
        expect(539, 0xDD, 0xF2, 0xFC);
        int worst = 0;
        for (int y = 1; y < s->h; ++y)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(Pixel(s, 700, y - 1)[c]) - int(Pixel(s, 700, y)[c])));
        EXPECT_LE(worst, 2);
        SDL_FreeSurface(s);
    }
}

// Two clouds of one picture at sizes 1.4 times apart in one frame: one raster, the smaller averaged
// down from it, and it looks as the smaller raster would, all but a shade softer.
TEST_F(WindowPictures, APictureAtTwoSizesInAFrameIsRasterisedOnceAndTheSmallerAveragedDown) {
    const engine::Vec2 at{3, 0};
    const engine::Vec2 small{3.0f, 1.41f}, large{4.2f, 1.974f}; // cloud_2 is 2.15 × 1.01
    Open(std::size_t{64} << 20);
    const engine::Picture& cloud = Game("shared/cloud_2");
    Frame({Item(cloud, {-4, 0}, large), Item(cloud, at, small)});
    EXPECT_EQ(backend->stats().rasterised, 1u);
    EXPECT_EQ(backend->stats().averaged, 1u);
    EXPECT_EQ(backend->stats().cachedTextures, 2u);
    SDL_Surface* both = Shot();
    ASSERT_NE(both, nullptr);
    TearDown();
    Open(std::size_t{64} << 20);
    const engine::Picture& alone = Game("shared/cloud_2");
    Frame({Item(alone, at, small)});
    EXPECT_EQ(backend->stats().rasterised, 1u);
    SDL_Surface* single = Shot();
    ASSERT_NE(single, nullptr);
    // Over the small cloud's box (50 px a unit, the screen's centre at 480, 270).
    const int x0 = 480 + 50 * 3 - 75, y0 = 270 - 35;
    long total = 0;
    int worst = 0, count = 0;
    for (int y = y0; y < y0 + 70; ++y)
        for (int x = x0; x < x0 + 150; ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(Pixel(both, x, y)[c]) - int(Pixel(single, x, y)[c]));
                total += d;
                worst = std::max(worst, d);
                ++count;
            }
    SDL_FreeSurface(both);
    SDL_FreeSurface(single);
    // A shade softer along the outline (about 3 levels on average over the box), never misplaced or
    // darkened, which would differ by far more.
    EXPECT_LT(static_cast<double>(total) / count, 4.0);
    EXPECT_LT(worst, 96);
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
