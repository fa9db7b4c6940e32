#pragma once
// How the window backend turns a drawn picture into pixels: the size at which it is rasterised, the
// whole-pixel place of an unscaled copy, the part of a copy that lies on the screen, and the pictures
// that are one flat colour. Plain arithmetic, without SDL, so the rules can be tested on their own.
#include "engine/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct FloatRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// A texture is drawn unscaled when its size is within this many pixels of the drawn size on both axes.
constexpr int kSnapPixels = 2;

struct RasterSize {
    int side = 0;        // long side of the picture in pixels
    bool wide = true;    // the long side is the width
    bool capped = false; // drawn larger than `cap`, rasterised at `cap`
};

// The raster of a picture whose own size is `pictureSize` drawn over w × h pixels: at the smaller of
// the two axis scales, so a picture stretched along one axis (a flat backdrop, a fade) costs what its
// short axis needs rather than a huge texture, and no larger than `cap` pixels a side.
RasterSize ChooseRasterSize(Vec2 pictureSize, float w, float h, int cap);

// The long side rounded up to a step of 1/16 to 1/8 of it: the raster of a picture whose size is
// changing (a pop, a zoom), so an animation makes a dozen textures, not one each frame.
int QuantiseSide(float pixels);

// The whole-pixel destination of a texW × texH texture drawn w × h pixels about (cx, cy), when the
// texture is within kSnapPixels of that size on both axes; false otherwise (the copy is then scaled).
bool SnapDestination(float cx, float cy, float w, float h, int texW, int texH, PixelRect& dst);

// The part of an unrotated copy of a texW × texH texture onto `dst` that lies on a screenW × screenH
// screen: `src` in whole texels and `clipped` the destination that matches it exactly (a little past
// the screen edge when a texel straddles it). A flipped copy mirrors its source. False when nothing
// of the copy is on screen.
bool ClipCopy(const FloatRect& dst, int texW, int texH, bool flipX, bool flipY, int screenW, int screenH,
              PixelRect& src, FloatRect& clipped);

// A picture that is a single rectangle filling its whole view, without outline, rounding or
// transform, painted with one opaque colour or with a linear gradient along one of its axes (the
// sky behind a farm, a fade): filled by the renderer, never rasterised.
struct PlainFill {
    static constexpr int kMaxStops = 8;
    int stops = 0;        // 1: one flat colour
    bool vertical = true; // the colour changes down the picture, else across it
    // Where each colour lies along that axis as a fraction of the picture from its top (or left),
    // rising; before the first and after the last the end colours hold.
    float at[kMaxStops] = {};
    std::uint32_t rgba[kMaxStops] = {}; // 0xRRGGBBAA
};

// Makes a smaller copy of an image by averaging the pixels each new pixel covers, in part or whole:
// the picture drawn at a second size in a frame comes from its larger raster instead of being
// rasterised again. Pixels are 0xAARRGGBB, not premultiplied, rows `pitch` pixels apart; colours are
// weighed by their alpha, so a soft edge does not darken. `to` must not be larger than `from`, nor
// more than seven times smaller (each new pixel reads at most eight old ones along an axis).
void AverageDown(const std::uint32_t* from, int fromW, int fromH, int fromPitch, std::uint32_t* to, int toW,
                 int toH, int toPitch);

// Reads a plain picture; false for any other picture (which is rasterised).
bool ReadPlainFill(std::string_view svg, PlainFill& fill);

// The colour (0xRRGGBBAA) of a plain picture at `t` along its axis, 0 to 1 from its top (or left),
// each channel blended between the stops on either side and rounded.
std::uint32_t PlainColourAt(const PlainFill& fill, float t);

// Whether a w × h picture about (cx, cy) on a screen of that size, turned by `degrees`, covers any of
// it (by the box around the turned rectangle); one that only touches the screen's edge does not.
bool OnScreen(float cx, float cy, float w, float h, float degrees, Vec2 screen);

// How far such a picture lies off the screen, in pixels along the axis it is farther on (by the box
// around the turned rectangle); 0 when it covers or touches the screen.
float GapToScreen(float cx, float cy, float w, float h, float degrees, Vec2 screen);

} // namespace engine
