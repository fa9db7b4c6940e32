/*
 * Works out where and how large pictures are drawn, and recognises SVG text simple enough to paint
 * directly. The functions keep no state between calls, and the helpers in the unnamed namespaces
 * serve the public functions near them. SVG text goes through ReadPlainFill, which cuts out the
 * tags and hands their attributes to the small parsers above it; PlainColourAt then samples the
 * resulting PlainFill and relies on its stops rising. ClipCopy and AverageDown both treat the two
 * axes separately. OnScreen and GapToScreen share one bounding box, so they judge a turned picture
 * alike.
 */
#include "sdl/PictureLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

// A 100 × 50 picture drawn at 400 × 100 has axis scales 4 and 2; the smaller gives a side of 200,
// not 400. Negative drawn sizes count by their magnitude.
RasterSize ChooseRasterSize(Vec2 pictureSize, float w, float h, int cap) {
    RasterSize r;
    w = std::fabs(w);
    h = std::fabs(h);
    // An axis on which the picture has no size of its own borrows the drawn size, which makes its
    // scale 1.
    const float pw = pictureSize.x > 0 ? pictureSize.x : w;
    const float ph = pictureSize.y > 0 ? pictureSize.y : h;
    // The negated comparisons catch NaN as well as zero, so the divisions below have positive
    // divisors.
    if (!(pw > 0) || !(ph > 0)) {
        r.side = 1;
        return r;
    }
    const float scale = std::min(w / pw, h / ph); // pixels per picture unit
    r.wide = pw >= ph;
    const float side = scale * (r.wide ? pw : ph);
    // The limit of 1e7 is applied before the conversion, so the rounded value fits an int.
    // Anything below 1, and NaN, becomes 1.
    r.side = side >= 1 ? static_cast<int>(std::lround(std::min(side, 1e7f))) : 1;
    // A cap of zero or less means no limit.
    if (cap > 0 && r.side > cap) {
        r.side = cap;
        r.capped = true;
    }
    return r;
}

// The step starts at 16 and doubles until sixteen steps reach the side: 100 keeps step 16 and
// gives 112, 300 takes step 32 and gives 320. The result is at least 16, even for zero, negative
// or NaN input.
int QuantiseSide(float pixels) {
    int side = pixels >= 1 ? static_cast<int>(std::ceil(std::min(pixels, 1e7f))) : 1;
    int step = 16;
    while (step * 16 < side)
        step *= 2;
    return (side + step - 1) / step * step;
}

bool SnapDestination(float cx, float cy, float w, float h, int texW, int texH, PixelRect& dst) {
    w = std::fabs(w);
    h = std::fabs(h);
    // Negated so that a NaN size is refused rather than snapped.
    if (!(std::fabs(static_cast<float>(texW) - w) <= kSnapPixels) ||
        !(std::fabs(static_cast<float>(texH) - h) <= kSnapPixels))
        return false;
    // The corner is rounded, not the centre, so a texture of odd size still starts on a whole
    // pixel: 65 wide about 100 would start at 67.5 and starts at 68. The size returned is the
    // texture's own, giving one texel per pixel.
    dst = {static_cast<int>(std::lround(cx - 0.5f * static_cast<float>(texW))),
           static_cast<int>(std::lround(cy - 0.5f * static_cast<float>(texH))), texW, texH};
    return true;
}

namespace {

// One axis of ClipCopy: the texels [t0, t1) of a copy from `start` over `length` pixels that reach
// [0, screen).
bool ClipAxis(float start, float length, int texels, int screen, int& t0, int& t1) {
    // Also protects the division by `length` below; on any false return t0 and t1 are not set.
    if (!(length > 0) || texels <= 0) return false;
    const float lo = std::max(start, 0.f), hi = std::min(start + length, static_cast<float>(screen));
    if (!(lo < hi)) return false;
    const float perPixel = static_cast<float>(texels) / length;
    // A hair of slack, so an edge that falls on a texel boundary does not take one texel more.
    t0 = std::clamp(static_cast<int>(std::floor((lo - start) * perPixel + 1e-3f)), 0, texels);
    // The start is rounded down and the end up, so a texel partly in view is kept whole. With 50
    // texels over 100 pixels from -5, the screen's edge falls at texel 2.5 and t0 is 2.
    t1 = std::clamp(static_cast<int>(std::ceil((hi - start) * perPixel - 1e-3f)), 0, texels);
    return t0 < t1;
}

} // namespace

bool ClipCopy(const FloatRect& dst, int texW, int texH, bool flipX, bool flipY, int screenW, int screenH,
              PixelRect& src, FloatRect& clipped) {
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // Both axes must reach the screen. `src` and `clipped` are left untouched otherwise.
    if (!ClipAxis(dst.x, dst.w, texW, screenW, u0, u1) || !ClipAxis(dst.y, dst.h, texH, screenH, v0, v1))
        return false;
    const float pxPerU = dst.w / static_cast<float>(texW), pxPerV = dst.h / static_cast<float>(texH);
    // Computed back from the whole texels, not from the screen's edge, so the scale stays exactly
    // that of the full copy. In the example of 50 texels over 100 pixels from -5, t0 = 2 puts the
    // clipped edge at -5 + 2 * 2 = -1. If that copy is flipped and ends on screen, the source
    // starts at 50 - 50 = 0 and it is the texture's last two texels that drop out.
    clipped = {dst.x + static_cast<float>(u0) * pxPerU, dst.y + static_cast<float>(v0) * pxPerV,
               static_cast<float>(u1 - u0) * pxPerU, static_cast<float>(v1 - v0) * pxPerV};
    // A mirrored copy shows the far end of the texture at the near end of the screen.
    src = {flipX ? texW - u1 : u0, flipY ? texH - v1 : v0, u1 - u0, v1 - v0};
    return true;
}

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Accepts one finite number with an optional "px" directly after it. Any other trailing text
// fails, so "100%" is refused here, and callers that allow a percentage strip the sign first. `v`
// may be overwritten even when the result is false.
bool Number(std::string_view s, float& v) {
    s = Trim(s);
    if (s.ends_with("px")) s.remove_suffix(2);
    // strtof on a copy, not from_chars: the web build's library has no floating-point from_chars. The
    // program never changes the C locale, so the decimal point is always '.'.
    char text[32];
    // One byte is kept for the terminator, so 31 characters is the longest number accepted.
    if (s.empty() || s.size() >= sizeof text) return false;
    s.copy(text, s.size());
    text[s.size()] = '\0';
    char* end = nullptr;
    v = std::strtof(text, &end);
    // The whole text must have been consumed, and strtof's "inf", "nan" and overflow results are
    // refused.
    return end == text + s.size() && std::isfinite(v);
}

// Calls f(name, value) for each attribute of a tag's text after its name; false when it is malformed
// or f refuses an attribute.
template <class F> bool Attributes(std::string_view s, F&& f) {
    // Each round takes one name="value" pair off the front of `s`; running out of text between
    // pairs is the only success.
    for (;;) {
        s = Trim(s);
        if (s.empty()) return true;
        const std::size_t eq = s.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view name = Trim(s.substr(0, eq));
        s = Trim(s.substr(eq + 1));
        if (s.empty() || (s.front() != '"' && s.front() != '\'')) return false;
        // The search starts after the opening quote and looks for the same kind, so a value in
        // double quotes may contain single ones.
        const std::size_t close = s.find(s.front(), 1);
        if (close == std::string_view::npos) return false;
        if (!f(name, s.substr(1, close - 1))) return false;
        s.remove_prefix(close + 1);
    }
}

// Takes #RRGGBB or #RGB only; colour names, "none" and rgb() fail. `rgb` is written only on
// success.
bool HexColour(std::string_view s, std::uint32_t& rgb) {
    s = Trim(s);
    if (s.size() != 7 && s.size() != 4) return false;
    if (s.front() != '#') return false;
    std::uint32_t v = 0;
    for (char c : s.substr(1)) {
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    // Each digit is doubled by multiplying by 0x11: #F80 is read as 0xF80 and becomes 0xFF8800.
    if (s.size() == 4) // #RGB
        v = ((v >> 8 & 0xF) * 0x11) << 16 | ((v >> 4 & 0xF) * 0x11) << 8 | (v & 0xF) * 0x11;
    rgb = v;
    return true;
}

} // namespace

namespace {

// Commas are turned into spaces in a local copy, so "0,0,100,50" and "0 0 100 50" read alike. A
// missing number reaches Number as empty text and fails; a fifth one is caught by the final test.
bool ViewBox(std::string_view v, float view[4]) {
    std::string s(v);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::string_view t = s;
    for (int i = 0; i < 4; ++i) {
        t = Trim(t);
        std::size_t sp = 0;
        while (sp < t.size() && !IsSpace(t[sp]))
            ++sp;
        if (!Number(t.substr(0, sp), view[i])) return false;
        t.remove_prefix(sp);
    }
    return Trim(t).empty();
}

} // namespace

namespace {

// A gradient coordinate as a fraction of the picture's box. Only percentages: a bare number is a
// length in the picture's units to the rasteriser, so such a gradient is left to it.
bool Percent(std::string_view v, float& fraction) {
    v = Trim(v);
    if (!v.ends_with('%')) return false;
    v.remove_suffix(1);
    if (!Number(v, fraction)) return false;
    // The fraction is not held to [0, 1] here; ReadPlainFill checks the range once it knows the
    // axis.
    fraction /= 100.f;
    return true;
}

// A stop's offset: a fraction or a percentage, held to [0, 1].
bool Offset(std::string_view v, float& offset) {
    v = Trim(v);
    const bool percent = v.ends_with('%');
    if (percent) v.remove_suffix(1);
    if (!Number(v, offset)) return false;
    if (percent) offset /= 100.f;
    offset = std::clamp(offset, 0.f, 1.f);
    return true;
}

} // namespace

// Walks the tags in order and gives up at the first element, attribute or value it does not know,
// because a picture wrongly taken as plain would lose what it really draws. A false result only
// costs a rasterisation. Use `fill` only when the result is true.
bool ReadPlainFill(std::string_view svg, PlainFill& fill) {
    bool haveSvg = false, haveRect = false, haveViewBox = false;
    float view[4] = {0, 0, 0, 0}; // x, y, width, height of what the picture shows
    float rect[4] = {0, 0, -1, -1};
    std::uint32_t rgb = 0;
    std::string_view fillRef;             // the rectangle's url(#...) target
    std::string_view gradientId;          // the one gradient's id
    float ends[4] = {0.f, 0.f, 1.f, 0.f}; // x1, y1, x2, y2: across the picture unless told
    int stops = 0;
    float offsets[PlainFill::kMaxStops] = {};
    std::uint32_t colours[PlainFill::kMaxStops] = {};
    bool haveColour = false;
    int gradients = 0;
    // Where the walk stands: stops count only inside a gradient, gradients only inside defs, and
    // the rectangle only outside both.
    enum class In { Top, Defs, Gradient } in = In::Top;
    std::size_t pos = 0;
    while ((pos = svg.find('<', pos)) != std::string_view::npos) {
        std::string_view rest = svg.substr(pos);
        if (rest.starts_with("<?") || rest.starts_with("<!--")) {
            const std::size_t end = svg.find(rest.starts_with("<?") ? "?>" : "-->", pos);
            if (end == std::string_view::npos) return false;
            // For a comment this stops on the final '>', which is harmless because the next search
            // is for '<'.
            pos = end + 2;
            continue;
        }
        // A '>' inside a quoted value ends the tag early; Attributes then finds no closing quote
        // and refuses the picture.
        const std::size_t end = svg.find('>', pos);
        if (end == std::string_view::npos) return false;
        std::string_view tag = svg.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (tag.starts_with('/')) {
            const std::string_view name = Trim(tag.substr(1));
            // The closing tag must match the current state. Stops and rectangles are accepted only
            // in self-closing form, so a closing tag for either is refused.
            if (name == "linearGradient" && in == In::Gradient)
                in = In::Defs;
            else if (name == "defs" && in == In::Defs)
                in = In::Top;
            else if (name != "svg" || in != In::Top)
                return false;
            continue;
        }
        const bool selfClosing = tag.ends_with('/');
        if (selfClosing) tag.remove_suffix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]))
            ++nameEnd;
        const std::string_view name = tag.substr(0, nameEnd), attrs = tag.substr(nameEnd);
        if (name == "svg" && !haveSvg && in == In::Top) {
            haveSvg = true;
            float w = -1, h = -1;
            const bool ok = Attributes(attrs, [&](std::string_view n, std::string_view v) {
                if (n == "width") return Number(v, w);
                if (n == "height") return Number(v, h);
                // The assignment both records that a viewBox was read and passes on whether it was
                // valid.
                if (n == "viewBox") return haveViewBox = ViewBox(v, view);
                return n == "xmlns" || n.starts_with("xmlns:") || n == "version";
            });
            if (!ok) return false;
            // Without a viewBox the view starts at 0, 0 with the stated size. A missing width or
            // height stays -1 and is refused after the loop.
            if (!haveViewBox) {
                view[2] = w;
                view[3] = h;
            }
        } else if (name == "defs" && haveSvg && !haveRect && in == In::Top && !selfClosing) {
            in = In::Defs;
        } else if (name == "linearGradient" && in == In::Defs && !selfClosing && ++gradients == 1) {
            in = In::Gradient;
            const bool ok = Attributes(attrs, [&](std::string_view n, std::string_view v) {
                if (n == "id") return !(gradientId = Trim(v)).empty();
                if (n == "x1") return Percent(v, ends[0]);
                if (n == "y1") return Percent(v, ends[1]);
                if (n == "x2") return Percent(v, ends[2]);
                if (n == "y2") return Percent(v, ends[3]);
                if (n == "gradientUnits") return Trim(v) == "objectBoundingBox";
                return false; // a transform, a spread, a reference: left to the rasteriser
            });
            if (!ok) return false;
        } else if (name == "stop" && in == In::Gradient && selfClosing) {
            // The arrays hold kMaxStops entries, so one stop more sends the picture to the
            // rasteriser.
            if (stops == PlainFill::kMaxStops) return false;
            float offset = 0, opacity = 1;
            std::uint32_t colour = 0;
            bool haveStopColour = false;
            const bool ok = Attributes(attrs, [&](std::string_view n, std::string_view v) {
                if (n == "offset") return Offset(v, offset);
                if (n == "stop-color") return haveStopColour = HexColour(v, colour);
                if (n == "stop-opacity") return Number(v, opacity);
                return false;
            });
            if (!ok || !haveStopColour) return false;
            // Adding 0.5 makes the later truncation round: an opacity of 0.5 gives 127.5 + 0.5 =
            // 128.
            const float alpha = std::clamp(opacity, 0.f, 1.f) * 255.f + 0.5f;
            // Each stop lies at or after the one before it.
            offsets[stops] = stops > 0 ? std::max(offset, offsets[stops - 1]) : offset;
            colours[stops] = colour << 8 | static_cast<std::uint32_t>(alpha);
            ++stops;
        } else if (name == "rect" && haveSvg && !haveRect && in == In::Top && selfClosing) {
            haveRect = true;
            const bool ok = Attributes(attrs, [&](std::string_view n, std::string_view v) {
                if (n == "x") return Number(v, rect[0]);
                if (n == "y") return Number(v, rect[1]);
                if (n == "width") return Number(v, rect[2]);
                if (n == "height") return Number(v, rect[3]);
                if (n == "fill") {
                    v = Trim(v);
                    if (v.starts_with("url(#") && v.ends_with(')')) {
                        // Drops the five characters of "url(#" and the closing bracket: "url(#a)"
                        // has 7, leaving 1. The view points into `svg`, so no copy is made.
                        fillRef = v.substr(5, v.size() - 6);
                        return !fillRef.empty();
                    }
                    return haveColour = HexColour(v, rgb);
                }
                return false;
            });
            if (!ok) return false;
        } else {
            return false; // anything else is drawn
        }
    }
    // Also refuses a picture whose defs or gradient was not closed.
    if (!haveRect || in != In::Top || !(view[2] > 0) || !(view[3] > 0)) return false;
    // The tolerance is a thousandth of the view's longer side, so a 1000-unit view allows the
    // rectangle to fall 1 unit short at an edge.
    const float eps = 1e-3f * std::max(view[2], view[3]);
    if (rect[0] > view[0] + eps || rect[1] > view[1] + eps || rect[0] + rect[2] < view[0] + view[2] - eps ||
        rect[1] + rect[3] < view[1] + view[3] - eps)
        return false;
    fill = PlainFill{};
    if (haveColour) {
        if (gradients > 0) return false;
        fill.stops = 1;
        fill.rgba[0] = rgb << 8 | 0xFF;
        return true;
    }
    if (gradients != 1 || fillRef != gradientId || stops == 0) return false;
    // Along one axis only; the rectangle fills the view, so the gradient's box is the picture's.
    const bool down = ends[0] == ends[2] && ends[1] != ends[3];
    const bool across = ends[1] == ends[3] && ends[0] != ends[2];
    if (!down && !across) return false;
    const float from = down ? ends[1] : ends[0], to = down ? ends[3] : ends[2];
    if (from < 0 || from > 1 || to < 0 || to > 1) return false; // colours cut off at the edge
    fill.vertical = down;
    fill.stops = stops;
    for (int k = 0; k < stops; ++k) {
        // A gradient running up or to the left is read from its far end, so positions rise.
        const int from0 = to > from ? k : stops - 1 - k;
        // Maps an offset along the gradient to a place in the picture. Running from 1 to 0 with
        // offsets 0, 0.25 and 1, the stops are taken last first and land at 0, 0.75 and 1.
        fill.at[k] = from + offsets[from0] * (to - from);
        fill.rgba[k] = colours[from0];
    }
    return true;
}

namespace {

// The source pixels a new pixel covers along one axis: the first one and its weights (summing to 1).
struct Span {
    int first = 0, count = 0;
    std::array<float, 8> weight{};
};

// Each new pixel covers `from / to` old ones, weighted by overlap. Going from 5 to 2 the step is
// 2.5: the first reads pixels 0 to 2 with weights 0.4, 0.4, 0.2, the second pixels 2 to 4 with
// 0.2, 0.4, 0.4, sharing the middle one.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // Holding `hi` to `from` stops a rounding error in the last span from reading one pixel
        // past the source.
        const double lo = i * step, hi = std::min<double>(from, (i + 1) * step);
        Span& s = spans[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(lo);
        for (int k = s.first; k < hi && s.count < static_cast<int>(s.weight.size()); ++k) {
            const double cover = std::min<double>(hi, k + 1) - std::max<double>(lo, k);
            s.weight[static_cast<std::size_t>(s.count++)] = static_cast<float>(cover / step);
        }
    }
    return spans;
}

} // namespace

void AverageDown(const std::uint32_t* from, int fromW, int fromH, int fromPitch, std::uint32_t* to, int toW,
                 int toH, int toPitch) {
    // On sizes it does not accept it returns without writing to `to`.
    if (fromW <= 0 || fromH <= 0 || toW <= 0 || toH <= 0 || toW > fromW || toH > fromH) return;
    const std::vector<Span> across = Spans(fromW, toW), down = Spans(fromH, toH);
    for (int y = 0; y < toH; ++y) {
        const Span& sy = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < toW; ++x) {
            const Span& sx = across[static_cast<std::size_t>(x)];
            // Colours are summed times alpha and divided by the alpha sum at the end. Opaque red
            // averaged evenly with a clear pixel gives a = 127.5 and red 255, so 0x80FF0000: half
            // as opaque but still full red.
            float a = 0, r = 0, g = 0, b = 0; // premultiplied sums
            for (int j = 0; j < sy.count; ++j) {
                const std::uint32_t* row = from + static_cast<std::ptrdiff_t>(sy.first + j) * fromPitch;
                for (int i = 0; i < sx.count; ++i) {
                    const std::uint32_t p = row[sx.first + i];
                    const float w =
                        sy.weight[static_cast<std::size_t>(j)] * sx.weight[static_cast<std::size_t>(i)];
                    const float pa = static_cast<float>(p >> 24) * w;
                    a += pa;
                    r += static_cast<float>(p >> 16 & 0xFF) * pa;
                    g += static_cast<float>(p >> 8 & 0xFF) * pa;
                    b += static_cast<float>(p & 0xFF) * pa;
                }
            }
            auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.f, 255.f)); };
            std::uint32_t out = 0;
            // With no alpha at all there is nothing to divide by, and the pixel is fully clear.
            if (a > 0) out = byte(a) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
            to[static_cast<std::ptrdiff_t>(y) * toPitch + x] = out;
        }
    }
}

std::uint32_t PlainColourAt(const PlainFill& fill, float t) {
    if (fill.stops <= 0) return 0;
    if (!(t > fill.at[0])) return fill.rgba[0]; // also NaN
    for (int k = 1; k < fill.stops; ++k) {
        // Past this line t lies above stop k - 1 and at or below stop k. Two stops at 0.5 thus
        // make a hard edge: t = 0.5 takes the earlier colour, and anything beyond starts from the
        // later one.
        if (t > fill.at[k]) continue;
        const float span = fill.at[k] - fill.at[k - 1];
        const float f = span > 0 ? (t - fill.at[k - 1]) / span : 1.f;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const float a = static_cast<float>(fill.rgba[k - 1] >> shift & 0xFF);
            const float b = static_cast<float>(fill.rgba[k] >> shift & 0xFF);
            // Each byte, alpha included, is blended on its own: from 0 to 255 at f = 0.25 gives
            // 63.75, rounded to 64. As f stays within 0 to 1, no channel spills into its
            // neighbour.
            out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * f)) << shift;
        }
        return out;
    }
    return fill.rgba[fill.stops - 1];
}

namespace {

// Half the width and height of the box around a w × h rectangle turned by `degrees`.
void TurnedHalfBox(float w, float h, float degrees, float& hw, float& hh) {
    constexpr float kPi = 3.14159265f;
    const float rad = degrees * kPi / 180.f;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    w = std::fabs(w);
    h = std::fabs(h);
    // Each side contributes its projection on the axis: 100 × 50 turned by 90 degrees gives half
    // sizes 25 and 50, and by 45 degrees about 53 both ways.
    hw = 0.5f * (w * c + h * s);
    hh = 0.5f * (w * s + h * c);
}

} // namespace

float GapToScreen(float cx, float cy, float w, float h, float degrees, Vec2 screen) {
    float hw = 0, hh = 0;
    TurnedHalfBox(w, h, degrees, hw, hh);
    // At most one of the two distances is positive for a screen of positive width: past the right
    // edge or past the left. A 100-wide unturned picture centred at 900 on an 800-wide screen
    // gives 900 - 50 - 800 = 50.
    const float gx = std::max({0.f, cx - hw - screen.x, -(cx + hw)});
    const float gy = std::max({0.f, cy - hh - screen.y, -(cy + hh)});
    return std::max(gx, gy);
}

bool OnScreen(float cx, float cy, float w, float h, float degrees, Vec2 screen) {
    float hw = 0, hh = 0;
    TurnedHalfBox(w, h, degrees, hw, hh);
    // A hair of slack, so a tile whose edge lies on the screen's edge is not counted as in view.
    constexpr float kSlack = 0.01f;
    // All four sides must overlap. A 100-wide tile centred at -50 ends exactly at 0 and is not on
    // screen, though its GapToScreen is 0 as well, so a zero gap does not imply visibility.
    return cx + hw > kSlack && cx - hw < screen.x - kSlack && cy + hh > kSlack && cy - hh < screen.y - kSlack;
}

} // namespace engine
