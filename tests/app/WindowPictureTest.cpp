// How the window backend turns pictures into pixels: the raster size of a stretched picture, the
// whole-pixel place of an unscaled copy, the part of a copy that crosses the screen edge, the pictures
// drawn as filled rectangles, and a texture cache that never drops what the last two frames drew.
#include "TestApp.h"

#include "sdl/PictureLayout.h"
#include "sdl/SdlBackend.h"
#include "sdl/SvgDocument.h"

#include "engine/Assets.h"
#include "engine/Backend.h"
#include "engine/Camera.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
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

TEST(PictureLayout, APictureOffScreenIsAsFarAwayAsItsFartherAxisSays) {
    const engine::Vec2 screen{960, 540};
    struct Case {
        const char* what;
        float x, y, w, h, degrees, gap;
    };
    const Case cases[] = {
        {"on screen", 480, 270, 100, 100, 0, 0},
        {"touching the right edge", 1010, 270, 100, 100, 0, 0},
        {"beyond the right edge", 1110, 270, 100, 100, 0, 100},
        {"above, and less far to the left", -60, -200, 100, 100, 0, 150},
        {"turned a quarter: its height lies across", 1110, 270, 100, 300, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(engine::GapToScreen(c.x, c.y, c.w, c.h, c.degrees, screen), c.gap, 0.01f);
    }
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

// The rasteriser is SDL2_image's own, parsed once: a whole raster is the one SDL2_image makes, byte
// for byte; parts of it made apart (rows, and a column beside) give the same picture, but for a level
// or so where the outline of a shape crosses a part's edge.
TEST(SvgDocument, AWholeRasterIsSdlImagesOwnAndPartsMadeApartAddUpToIt) {
    const std::string svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">)svg"
        R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="100%">)svg"
        R"svg(<stop offset="0" stop-color="#5FB4EE"/><stop offset="1" stop-color="#F0A000" stop-opacity="0.5"/>)svg"
        R"svg(</linearGradient></defs><path d="M10,180 C60,10 240,10 290,180 Z" fill="url(#g)" stroke="#402010" stroke-width="6"/>)svg"
        R"svg(<circle cx="60" cy="40" r="25" fill="#FFCA28" opacity="0.8"/><rect x="200" y="150" width="80" height="40" fill="#208020"/></svg>)svg";
    for (int side : {300, 517}) {
        SCOPED_TRACE(side);
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, side, 0);
        SDL_RWclose(rw);
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        engine::SvgDocument doc(svg);
        std::string error;
        ASSERT_TRUE(doc.Parse(error)) << error;
        int w = 0, h = 0;
        doc.RasterSize(side, true, w, h);
        ASSERT_EQ(w, theirs->w);
        ASSERT_EQ(h, theirs->h);
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(w) * h), parts(whole.size());
        doc.Rasterise(side, true, {0, 0, w, h}, whole.data(), w);
        int same = 0;
        for (int y = 0; y < h; ++y)
            same += std::memcmp(whole.data() + static_cast<std::ptrdiff_t>(y) * w,
                                static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch,
                                static_cast<std::size_t>(w) * 4) == 0;
        SDL_FreeSurface(theirs);
        EXPECT_EQ(same, h) << "rows as SDL2_image makes them";
        // Three bands of rows, the last one in two columns.
        const int a = h / 3, b = 2 * h / 3, c = w / 2;
        for (const PixelRect& p : {PixelRect{0, 0, w, a}, PixelRect{0, a, w, b - a},
                                   PixelRect{0, b, c, h - b}, PixelRect{c, b, w - c, h - b}})
            doc.Rasterise(side, true, p, parts.data() + static_cast<std::ptrdiff_t>(p.y) * w + p.x, w);
        int differ = 0, worst = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (whole[i] == parts[i]) continue;
            ++differ;
            for (int shift = 0; shift < 32; shift += 8)
                if ((whole[i] >> 24) && (parts[i] >> 24))
                    worst = std::max(worst,
                                     std::abs(int(whole[i] >> shift & 0xFF) - int(parts[i] >> shift & 0xFF)));
        }
        EXPECT_LT(differ, w * 4) << "more than the pixels along the parts' edges";
        EXPECT_LE(worst, 16);
    }
}

// The window backend on SDL's offscreen driver and software renderer, 960 × 540 pixels (50 px a unit)
// unless a test asks for another size.
struct WindowPictures : ::testing::Test {
    std::unique_ptr<engine::SdlBackend> backend;
    engine::Camera camera;
    std::vector<engine::Picture> pictures;
    std::string dir;

    void Open(std::size_t cacheBytes, int width = 960, int height = 540, double startSeconds = 1) {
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
        o.sceneStartSeconds = startSeconds;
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
    // A picture of our own, written into the test's folder; `size` in world units.
    const engine::Picture& Own(const std::string& name, const std::string& svg, engine::Vec2 size) {
        const std::string path = dir + "/" + name + ".svg";
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (f) {
            std::fputs(svg.c_str(), f);
            std::fclose(f);
        }
        engine::Picture p;
        p.id = "test/" + name;
        p.path = path;
        p.size = size;
        pictures.reserve(8);
        pictures.push_back(p);
        return pictures.back();
    }
    // Draws frames until `done` holds (a background raster has come), at most for a few seconds.
    template <class F> bool FramesUntil(const std::vector<engine::DrawItem>& items, F done) {
        for (int i = 0; i < 500; ++i) {
            Frame(items);
            if (done()) return true;
            SDL_Delay(10);
        }
        return false;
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

// After a scene's first second no frame waits for a raster: a picture at rest at a new size is drawn
// from the raster it has, scaled, while its own is made in the background, and a picture with no
// raster at all is drawn once its raster has come.
TEST_F(WindowPictures, InPlayAFrameNeverWaitsForAPicture) {
    Open(std::size_t{64} << 20, 960, 540, /*startSeconds=*/0);
    const engine::Picture& bush = Game("world/bush");
    ASSERT_TRUE(
        FramesUntil({Item(bush, {0, 0}, {2, 1.2f})}, [&] { return backend->stats().background == 1; }));
    EXPECT_GE(backend->stats().late, 1u); // the frames before it came drew nothing of it
    Frame({Item(bush, {0, 0}, {4, 2.4f})});
    Frame({Item(bush, {0, 0}, {4, 2.4f})}); // at rest at twice the size
    EXPECT_GE(backend->stats().standIns, 1u);
    // Until its own raster has come: then a frame draws it without a stand-in.
    std::size_t standIns = backend->stats().standIns;
    ASSERT_TRUE(FramesUntil({Item(bush, {0, 0}, {4, 2.4f})}, [&] {
        const std::size_t now = backend->stats().standIns;
        return std::exchange(standIns, now) == now;
    }));
    const engine::SdlBackend::Stats st = backend->stats();
    EXPECT_EQ(st.rasterised, 0u) << "a frame rasterised";
    EXPECT_EQ(st.waitFrames, 0u);
    EXPECT_GE(st.background, 2u);
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    EXPECT_GT(Pixel(s, 480, 270)[3], 0);
    SDL_FreeSurface(s);
}

// Rows of a picture opaque all across are copied as they are, the others blended over what is
// behind; a frame whose first pictures do not cover the screen starts from the background colour.
TEST_F(WindowPictures, OpaqueRowsAreCopiedAsTheyAreAndAFrameNotCoveredIsCleared) {
    Open(std::size_t{64} << 20);
    camera.background = {0, 1, 0, 1};
    // 960 × 540 px: half-clear red over opaque blue.
    const engine::Picture& half =
        Own("half",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540">)svg"
            R"svg(<rect x="0" y="0" width="960" height="270" fill="#FF0000" fill-opacity="0.5"/>)svg"
            R"svg(<rect x="0" y="270" width="960" height="270" fill="#0000FF"/>)svg"
            R"svg(<circle cx="100" cy="100" r="10" fill="#000"/></svg>)svg",
            {19.2f, 10.8f});
    const engine::Picture& dot = Game("world/bush");
    for (int frame = 0; frame < 2; ++frame) {
        Frame({Item(half, {0, 0}, {19.2f, 10.8f})});
        SDL_Surface* s = Shot();
        ASSERT_NE(s, nullptr);
        const Uint8* top = Pixel(s, 480, 100);
        EXPECT_NEAR(top[0], 128, 2); // half red over green
        EXPECT_NEAR(top[1], 127, 2);
        EXPECT_EQ(top[2], 0);
        for (int y : {270, 400, 539}) {
            const Uint8* p = Pixel(s, 480, y);
            EXPECT_EQ(p[0], 0) << y;
            EXPECT_EQ(p[1], 0) << y;
            EXPECT_EQ(p[2], 255) << y;
        }
        SDL_FreeSurface(s);
    }
    // Only a small picture: everything else is the background again, nothing of the last frame.
    Frame({Item(dot, {6, 3}, {2, 1.2f})});
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    for (auto [x, y] : {std::pair{480, 100}, std::pair{480, 400}}) {
        const Uint8* p = Pixel(s, x, y);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 255);
        EXPECT_EQ(p[2], 0);
    }
    SDL_FreeSurface(s);
}

#if defined(__GLIBC__)
// A block the size of a raster, freed, goes back to the system rather than staying in the heap, the
// second time as well as the first (the C library would otherwise keep it from then on).
TEST_F(WindowPictures, AFreedRasterSizedBlockIsNotKeptInTheHeap) {
    Open(std::size_t{64} << 20);
    static void* volatile block = nullptr; // not optimised away
    const std::size_t size = std::size_t{8} << 20;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::size_t before = mallinfo2().fordblks;
        block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, size);
        std::free(block);
        EXPECT_LT(mallinfo2().fordblks, before + size / 2);
    }
}
#endif

// A picture whose opaque rows are kept apart in the screen's format holds every row once, and draws
// each row where it belongs however it is drawn: as it is, upside down, half clear, turned.
TEST_F(WindowPictures, OpaqueRowsKeptApartAreHeldOnceAndDrawnInPlaceHoweverThePictureIsDrawn) {
    Open(std::size_t{64} << 20);
    camera.background = {0, 0, 0, 1};
    // 960 × 540 px: half-clear red above opaque blue above half-clear yellow and magenta.
    const engine::Picture& bands =
        Own("bands",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540">)svg"
            R"svg(<rect x="0" y="0" width="960" height="100" fill="#FF0000" fill-opacity="0.5"/>)svg"
            R"svg(<rect x="0" y="100" width="960" height="340" fill="#0000FF"/>)svg"
            R"svg(<rect x="0" y="440" width="960" height="50" fill="#FFFF00" fill-opacity="0.5"/>)svg"
            R"svg(<rect x="0" y="490" width="960" height="50" fill="#FF00FF" fill-opacity="0.5"/></svg>)svg",
            {19.2f, 10.8f});
    struct Probe {
        int x, y;
        Uint8 r, g, b;
    };
    struct DrawCase {
        const char* what;
        engine::Vec2 size;
        float rotation;
        float alpha;
        std::vector<Probe> probes;
    };
    const DrawCase cases[] = {
        {"as it is",
         {19.2f, 10.8f},
         0,
         1,
         {{480, 50, 128, 0, 0}, {480, 270, 0, 0, 255}, {480, 465, 128, 128, 0}, {480, 515, 128, 0, 128}}},
        {"upside down",
         {19.2f, -10.8f},
         0,
         1,
         {{480, 489, 128, 0, 0}, {480, 270, 0, 0, 255}, {480, 74, 128, 128, 0}, {480, 24, 128, 0, 128}}},
        {"half clear",
         {19.2f, 10.8f},
         0,
         0.5f,
         {{480, 50, 64, 0, 0}, {480, 270, 0, 0, 128}, {480, 465, 64, 64, 0}, {480, 515, 64, 0, 64}}},
        // A quarter turn to the left: its top rows to the left of the screen's middle.
        {"turned",
         {19.2f, 10.8f},
         90,
         1,
         {{260, 270, 128, 0, 0},
          {480, 270, 0, 0, 255},
          {675, 270, 128, 128, 0},
          {725, 270, 128, 0, 128},
          {150, 270, 0, 0, 0}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DrawItem item = Item(bands, {0, 0}, c.size, {1, 1, 1, c.alpha});
        item.rotation = c.rotation;
        Frame({item});
        SDL_Surface* s = Shot();
        ASSERT_NE(s, nullptr);
        for (const Probe& p : c.probes) {
            const Uint8* px = Pixel(s, p.x, p.y);
            EXPECT_NEAR(px[0], p.r, 3) << p.x << "," << p.y;
            EXPECT_NEAR(px[1], p.g, 3) << p.x << "," << p.y;
            EXPECT_NEAR(px[2], p.b, 3) << p.x << "," << p.y;
        }
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(backend->stats().rasterised, 1u);
    // Each of its rows once, four bytes a pixel.
    EXPECT_LE(backend->stats().textureBytes, std::size_t{960} * 540 * 4);
}

// A large picture keeps only the box around what it draws; one that the first frame shows only in
// part is rasterised in part, and made whole in the background once more of it comes into view.
TEST_F(WindowPictures, ALargePictureKeepsWhatItDrawsAndIsMadeWholeOnceMoreOfItShows) {
    Open(std::size_t{64} << 20);
    // 1800 × 500 px at 50 px a unit: a band of green along the foot, clear above, a red disc halfway.
    const engine::Picture& strip =
        Own("strip",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1800" height="500">)svg"
            R"svg(<rect x="0" y="300" width="1800" height="200" fill="#00A000"/>)svg"
            R"svg(<circle cx="1000" cy="250" r="40" fill="#A00000"/></svg>)svg",
            {36, 10});
    // Its left 660 px on screen, the rest past the right edge: made as far as the disc, not beyond.
    Frame({Item(strip, {14.4f, -2}, {36, 10})});
    EXPECT_EQ(backend->stats().rasterised, 1u);
    // (Its green rows are kept apart, in the screen's format, to be copied as they are.)
    EXPECT_LT(backend->stats().textureBytes, 2 * std::size_t{800} * 200 * 4);
    // Moved so that the disc shows: the rest is made in the background.
    const engine::DrawItem moved = Item(strip, {0, -2}, {36, 10});
    ASSERT_TRUE(FramesUntil({moved}, [&] { return backend->stats().background >= 1; }));
    Frame({moved});
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    const Uint8* disc = Pixel(s, 580, 370);
    EXPECT_EQ(disc[0], 0xA0);
    EXPECT_EQ(disc[1], 0);
    const Uint8* grass = Pixel(s, 100, 450);
    EXPECT_EQ(grass[0], 0);
    EXPECT_EQ(grass[1], 0xA0);
    SDL_FreeSurface(s);
    // Kept: the box around the green and the disc, not the clear sky above them.
    EXPECT_LE(backend->stats().textureBytes, std::size_t{1800} * (291 + 200) * 4);
    EXPECT_EQ(backend->stats().cachedTextures, 1u);
}

} // namespace
} // namespace barnlark::test
