#include "sdl/Renderer.h"

#include "sdl/PictureCache.h"
#include "sdl/SdlWindow.h"
#include "sdl/TextCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

namespace engine {

namespace {

// Pictures within this share of the screen of coming into view are rasterised ahead.
constexpr float kAheadShare = 0.25f;
// Textures not drawn for this many frames go first, once past the smaller budget.
constexpr std::uint64_t kIdleFrames = 60;
// A picture made only in part is made whole once it is drawn within this many pixels of the part's edge.
constexpr int kCompleteMargin = 64;

Uint8 ToByte(float v) {
    if (!(v > 0)) return 0; // also NaN
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.f));
}

// The triangles of the bands of a plain picture: rows 2k, 2k + 1 and 2k + 2, 2k + 3 make band k.
constexpr std::size_t kMaxColourBands = PlainFill::kMaxStops + 1;
constexpr std::array<int, kMaxColourBands* 6> kBandIndices = [] {
    std::array<int, kMaxColourBands * 6> idx{};
    for (std::size_t k = 0; k < kMaxColourBands; ++k) {
        const int v = 2 * static_cast<int>(k);
        const int tri[6] = {v, v + 1, v + 3, v, v + 3, v + 2};
        for (std::size_t i = 0; i < 6; ++i)
            idx[6 * k + i] = tri[i];
    }
    return idx;
}();

} // namespace

// An unscaled copy of a texture with rows opaque all across copies those rows without blending:
// the same pixels, at the cost of a plain copy rather than a read and a blend of every pixel. A
// texture whose opaque rows are kept apart is drawn in up to three parts, whatever the copy: the rows
// above them, the opaque rows and the rows below, each from where it is kept.
void Renderer::IssueCopy(const Command& c) {
    const bool turnedOrFlipped = c.op == Command::Op::CopyEx;
    const bool plain = !turnedOrFlipped && c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255 &&
                       c.dst.w == static_cast<float>(c.src.w) && c.dst.h == static_cast<float>(c.src.h);
    const int top = std::max(c.src.y, c.opaqueFrom), bottom = std::min(c.src.y + c.src.h, c.opaqueTo);
    if (!c.opaque && (!plain || top >= bottom)) {
        CopyPart(c, c.texture, c.src.y, c.src.y + c.src.h, 0, SDL_BLENDMODE_BLEND);
        return;
    }
    const int above = std::min(c.src.y + c.src.h, std::max(c.src.y, top));
    CopyPart(c, c.texture, c.src.y, above, 0, SDL_BLENDMODE_BLEND);
    if (top < bottom) {
        if (c.opaque)
            CopyPart(c, c.opaque, top, bottom, c.opaqueFrom,
                     plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        else
            CopyPart(c, c.texture, top, bottom, 0, SDL_BLENDMODE_NONE);
    }
    // Rows below the opaque ones sit higher up in a texture that keeps the opaque ones apart.
    const int below = std::max(c.src.y, std::max(top, bottom));
    CopyPart(c, c.texture, below, c.src.y + c.src.h, c.opaque ? c.opaqueTo - c.opaqueFrom : 0,
             SDL_BLENDMODE_BLEND);
}

// Copies the source rows [from, to) of a command from `texture`, where they start `shift` rows higher
// up, to where those rows land in the command's destination (mirrored and turned with it).
void Renderer::CopyPart(const Command& c, SDL_Texture* texture, int from, int to, int shift,
                        SDL_BlendMode mode) {
    if (from >= to) return;
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect src{c.src.x, from - shift, c.src.w, to - from};
    SDL_FRect dst = c.dst;
    if (from != c.src.y || to != c.src.y + c.src.h) {
        // The part's edges on whole pixels where the copy is scaled, so that parts meet without a seam.
        const float perRow = c.dst.h / static_cast<float>(c.src.h);
        auto edge = [&](int row) {
            const float y = static_cast<float>(c.flipY ? c.src.y + c.src.h - row : row - c.src.y) * perRow;
            const bool edgeOfCopy = row == c.src.y || row == c.src.y + c.src.h;
            return perRow == 1.f || edgeOfCopy ? y : std::round(c.dst.y + y) - c.dst.y;
        };
        const float y0 = c.flipY ? edge(to) : edge(from), y1 = c.flipY ? edge(from) : edge(to);
        dst.y = c.dst.y + y0;
        dst.h = y1 - y0;
    }
    if (c.op == Command::Op::CopyEx) {
        const SDL_FPoint center{c.center.x, c.center.y - (dst.y - c.dst.y)};
        SDL_RenderCopyExF(_window.renderer(), texture, &src, &dst, c.angle, &center, c.flip);
    } else {
        SDL_RenderCopyF(_window.renderer(), texture, &src, &dst);
    }
}

void Renderer::Issue(const Command& c) {
    switch (c.op) {
    case Command::Op::Copy: IssueCopy(c); break;
    case Command::Op::CopyEx: IssueCopy(c); break;
    case Command::Op::Fill:
        // An opaque fill is a plain fill: blending it would only cost the software renderer a
        // read of every pixel.
        SDL_SetRenderDrawBlendMode(_window.renderer(), c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_window.renderer(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_window.renderer(), &c.dst);
        break;
    case Command::Op::Geometry:
        SDL_SetRenderDrawBlendMode(_window.renderer(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_window.renderer(), nullptr, _geometry.data() + c.firstVertex, c.vertices,
                           kBandIndices.data(), (c.vertices / 2 - 1) * 6);
        break;
    }
}

void Renderer::Clear() {
    SDL_SetRenderDrawColor(_window.renderer(), _background.r, _background.g, _background.b, 255);
    SDL_RenderClear(_window.renderer());
}

// A sky filled across the whole screen, or a picture copied over all of it with opaque rows, leaves
// nothing of a clear to see.
void Renderer::ClearUnlessCovered() {
    const Vec2 out = _window.OutputSize();
    float covered = 0; // rows [0, covered) are painted opaque all across
    for (const Command& c : _commands) {
        float top = 0, bottom = 0;
        if (c.op == Command::Op::Fill && c.a == 255) {
            top = c.dst.y;
            bottom = c.dst.y + c.dst.h;
        } else if (c.op == Command::Op::Copy && c.texture && c.a == 255 &&
                   c.dst.h == static_cast<float>(c.src.h)) {
            top = c.dst.y + static_cast<float>(std::max(c.src.y, c.opaqueFrom) - c.src.y);
            bottom = c.dst.y + static_cast<float>(std::min(c.src.y + c.src.h, c.opaqueTo) - c.src.y);
        } else {
            break;
        }
        if (c.dst.x > 0 || c.dst.x + c.dst.w < out.x || top > covered || bottom <= top) break;
        covered = std::max(covered, bottom);
        if (covered >= out.y) return;
    }
    Clear();
}

// A plain picture. Unturned: filled rectangles on whole pixels, so strips laid edge to edge leave
// no seam; a gradient as one rectangle for each run of rows (or columns) of one colour, which
// every renderer fills about as fast as it clears. Turned: filled geometry, a band of two
// triangles from each colour to the next, the renderer blending the colours between.
void Renderer::PlainCommands(const PlainFill& fill, const DrawItem& item, float x, float y, float w, float h,
                             bool turned, bool upsideDown, Vec2 out, Command c) {
    const float alpha = static_cast<float>(c.a) / 255.f;
    auto colour = [&](std::uint32_t rgba) {
        auto channel = [&](int shift, float tint) {
            return ToByte(static_cast<float>(rgba >> shift & 0xFF) / 255.f * tint);
        };
        return SDL_Color{channel(24, item.tint.r), channel(16, item.tint.g), channel(8, item.tint.b),
                         ToByte(static_cast<float>(rgba & 0xFF) / 255.f * alpha)};
    };
    if (!turned) {
        const float x0 = std::round(x - std::fabs(w) / 2), x1 = std::round(x + std::fabs(w) / 2);
        const float y0 = std::round(y - std::fabs(h) / 2), y1 = std::round(y + std::fabs(h) / 2);
        const float cx0 = std::max(0.f, x0), cx1 = std::min(out.x, x1);
        const float cy0 = std::max(0.f, y0), cy1 = std::min(out.y, y1);
        if (!(cx0 < cx1) || !(cy0 < cy1)) return;
        c.op = Command::Op::Fill;
        auto push = [&](SDL_Color col, float left, float top, float right, float bottom) {
            c.r = col.r;
            c.g = col.g;
            c.b = col.b;
            c.a = col.a;
            c.dst = {left, top, right - left, bottom - top};
            _commands.push_back(c);
        };
        if (fill.stops == 1) {
            push(colour(fill.rgba[0]), cx0, cy0, cx1, cy1);
            return;
        }
        // Down the picture (or across it), the way it is drawn: mirrored or half turned, reversed.
        const bool down = fill.vertical;
        const bool forward = ((down ? h : w) > 0) != upsideDown;
        const float from = down ? y0 : x0, to = down ? y1 : x1;
        const int first = static_cast<int>(down ? cy0 : cx0), last = static_cast<int>(down ? cy1 : cx1);
        auto at = [&](int line) {
            float t = (static_cast<float>(line) + 0.5f - from) / (to - from);
            return colour(PlainColourAt(fill, forward ? t : 1.f - t));
        };
        // One rectangle for the lines [start, end) of one colour.
        auto pushRun = [&](SDL_Color col, int start, int end) {
            const auto a0 = static_cast<float>(start), a1 = static_cast<float>(end);
            if (down)
                push(col, cx0, a0, cx1, a1);
            else
                push(col, a0, cy0, a1, cy1);
        };
        int start = first;
        SDL_Color run = at(first);
        for (int line = first + 1; line < last; ++line) {
            const SDL_Color next = at(line);
            if (next.r == run.r && next.g == run.g && next.b == run.b && next.a == run.a) continue;
            pushRun(run, start, line);
            start = line;
            run = next;
        }
        pushRun(run, start, last);
        return;
    }
    // The picture's point (u, v), from 0 to 1 across and down it as drawn: a mirrored picture
    // (negative size) and a turned one carry their colours with them.
    const float rad = item.rotation * 3.14159265f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    auto point = [&](float u, float v) {
        // Counter-clockwise in the world is clockwise on the screen, whose y points down.
        const float cx = (u - 0.5f) * w, cy = (0.5f - v) * h;
        return SDL_FPoint{x + cx * cs - cy * sn, y - (cx * sn + cy * cs)};
    };
    c.op = Command::Op::Geometry;
    c.firstVertex = static_cast<int>(_geometry.size());
    auto row = [&](float t, std::uint32_t rgba) {
        const SDL_Color col = colour(rgba);
        _geometry.push_back({fill.vertical ? point(0, t) : point(t, 0), col, {0, 0}});
        _geometry.push_back({fill.vertical ? point(1, t) : point(t, 1), col, {0, 0}});
    };
    row(0, fill.rgba[0]);
    for (int k = 0; k < fill.stops; ++k)
        row(fill.at[k], fill.rgba[k]);
    row(1, fill.rgba[fill.stops - 1]);
    c.vertices = static_cast<int>(_geometry.size()) - c.firstVertex;
    _commands.push_back(c);
}

// Completes a copy once its texture is known: unturned, on whole pixels at the texture's own size
// when it is within a pixel or two of it (an unscaled blit), and only the part on the screen. A
// texture that keeps only part of its raster is copied to where that part lies.
bool Renderer::FinishCopy(Command& c, const Source& s, int screenW, int screenH) {
    const int texW = s.w, texH = s.h;
    const PixelRect& kept = s.kept;
    if (!s.texture || texW <= 0 || texH <= 0 || kept.w <= 0 || kept.h <= 0) return false;
    c.texture = s.texture;
    c.incomplete = false;
    // Rows count from the top of what the texture keeps.
    c.opaqueFrom = s.opaqueFrom - kept.y;
    c.opaqueTo = s.opaqueTo - kept.y;
    c.opaque = s.opaque;
    if (c.opaque) { // kept apart from the first opaque row within what the texture keeps
        c.opaqueFrom = std::max(c.opaqueFrom, 0);
        c.opaqueTo = std::min(c.opaqueTo, kept.h);
    }
    FloatRect dst{c.x - std::fabs(c.w) / 2, c.y - std::fabs(c.h) / 2, std::fabs(c.w), std::fabs(c.h)};
    if (c.turned) {
        c.op = Command::Op::CopyEx;
        // The kept part where it lies in the drawn rectangle (mirrored with the picture), turned about
        // the rectangle's centre.
        const float sx = dst.w / static_cast<float>(texW), sy = dst.h / static_cast<float>(texH);
        const int px = c.flipX ? texW - kept.x - kept.w : kept.x,
                  py = c.flipY ? texH - kept.y - kept.h : kept.y;
        c.src = {0, 0, kept.w, kept.h};
        c.dst = {dst.x + static_cast<float>(px) * sx, dst.y + static_cast<float>(py) * sy,
                 static_cast<float>(kept.w) * sx, static_cast<float>(kept.h) * sy};
        c.center = {dst.x + dst.w / 2 - c.dst.x, dst.y + dst.h / 2 - c.dst.y};
        // Engine angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
        c.angle = -static_cast<double>(c.rotation);
        c.incomplete = !s.whole();
        return true;
    }
    PixelRect snapped;
    if (SnapDestination(c.x, c.y, c.w, c.h, texW, texH, snapped))
        dst = {static_cast<float>(snapped.x), static_cast<float>(snapped.y), static_cast<float>(snapped.w),
               static_cast<float>(snapped.h)};
    PixelRect src;
    FloatRect clipped;
    if (!ClipCopy(dst, texW, texH, c.flipX, c.flipY, screenW, screenH, src, clipped)) return false;
    if (!s.whole()) {
        // Within a margin of an edge of the part that was made (one that is not the raster's own edge).
        auto within = [](int from, int to, int madeFrom, int madeTo, int full) {
            return (madeFrom == 0 || from >= madeFrom + kCompleteMargin) &&
                   (madeTo == full || to <= madeTo - kCompleteMargin);
        };
        c.incomplete = !within(src.x, src.x + src.w, s.made.x, s.made.x + s.made.w, texW) ||
                       !within(src.y, src.y + src.h, s.made.y, s.made.y + s.made.h, texH);
    }
    // Of the texels on screen, those the texture keeps.
    const int x0 = std::max(src.x, kept.x), x1 = std::min(src.x + src.w, kept.x + kept.w);
    const int y0 = std::max(src.y, kept.y), y1 = std::min(src.y + src.h, kept.y + kept.h);
    if (x0 >= x1 || y0 >= y1) return false;
    const float perU = clipped.w / static_cast<float>(src.w), perV = clipped.h / static_cast<float>(src.h);
    const int skipX = c.flipX ? src.x + src.w - x1 : x0 - src.x,
              skipY = c.flipY ? src.y + src.h - y1 : y0 - src.y;
    c.op = c.flip == SDL_FLIP_NONE ? Command::Op::Copy : Command::Op::CopyEx;
    c.src = {x0 - kept.x, y0 - kept.y, x1 - x0, y1 - y0};
    c.dst = {clipped.x + static_cast<float>(skipX) * perU, clipped.y + static_cast<float>(skipY) * perV,
             static_cast<float>(x1 - x0) * perU, static_cast<float>(y1 - y0) * perV};
    c.center = {c.dst.w / 2, c.dst.h / 2};
    return true;
}

void Renderer::Draw(const Camera& camera, const std::vector<DrawItem>& items) {
    ++_frame;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (_sceneStart == 0) _sceneStart = now;
    // A scene's first second waits for its pictures; after that no frame does.
    const bool mayWait = static_cast<double>(now - _sceneStart) <
                         _startSeconds * static_cast<double>(SDL_GetPerformanceFrequency());
    const bool prepare = _sceneFrames++ > 0; // not before the first frame is seen
    _pictures.StartFrame(_frame, mayWait);
    _texts.StartFrame(_frame);
    _commands.clear();
    _geometry.clear();
    Vec2 out = _window.OutputSize();
    Camera cam = camera;
    cam.screenSize = out; // the window may have been resized since the engine read its size
    float ppu = cam.orthographicSize > 0 ? out.y / (2 * cam.orthographicSize) : 1.f;
    _background = {ToByte(camera.background.r), ToByte(camera.background.g), ToByte(camera.background.b),
                   255};
    const int screenW = static_cast<int>(out.x), screenH = static_cast<int>(out.y);

    // First every item finds its texture or queues its rasterisation; the pictures missing in
    // this frame are rasterised together; then everything is drawn in order.
    for (const DrawItem& item : items) {
        Command c{};
        c.a = ToByte(item.tint.a);
        if (c.a == 0) continue;
        if (!std::isfinite(item.center.x) || !std::isfinite(item.center.y) || !std::isfinite(item.rotation))
            continue;
        float w = item.size.x * ppu, h = item.size.y * ppu;
        Vec2 p = cam.WorldToScreenPoint({item.center.x, item.center.y, 0});
        float x = p.x, y = out.y - p.y;
        // Turned by a whole half turn or not at all, a copy is a plain (flipped) blit.
        const float turn = std::fmod(item.rotation, 180.f);
        const float spin = std::fabs(std::fmod(item.rotation, 360.f));
        const bool turned = std::fabs(turn) > 1e-3f && std::fabs(turn) < 180.f - 1e-3f;
        const bool upsideDown = !turned && spin > 90.f && spin < 270.f;
        Source source;
        PictureCache::Texture* texture = nullptr;
        PictureCache::Record* record = nullptr;
        if (item.kind == DrawItem::Kind::Picture) {
            if (!item.picture) continue;
            if (!(std::fabs(w) >= 0.5f) || !(std::fabs(h) >= 0.5f)) continue; // also NaN
            if (!(std::fabs(w) < 1e6f) || !(std::fabs(h) < 1e6f)) continue;
            // Off screen, or only touching its edge (by the box around the turned rectangle): not
            // drawn, and rasterised only ahead of time when it is about to come into view.
            // Tiles laid edge to edge with the screen stay out.
            if (!OnScreen(x, y, w, h, item.rotation, out)) {
                const float gap = GapToScreen(x, y, w, h, item.rotation, out);
                if (prepare && gap < kAheadShare * std::max(out.x, out.y))
                    if (PictureCache::Record* rec = _pictures.Find(*item.picture))
                        _pictures.Prepare(*rec, *item.picture, std::fabs(w), std::fabs(h), gap);
                continue;
            }
            PictureCache::Record* rec = _pictures.Find(*item.picture);
            if (!rec) continue;
            if (rec->plain) {
                PlainCommands(rec->fill, item, x, y, w, h, turned, upsideDown, out, c);
                continue;
            }
            // What of the picture is on screen, as shares of it (mirrored with it): the first frame
            // of a scene rasterises only that of a large picture.
            FloatRect seen{0, 0, 1, 1};
            if (!turned) {
                const float left = x - std::fabs(w) / 2, top = y - std::fabs(h) / 2;
                float u0 = std::clamp(-left / std::fabs(w), 0.f, 1.f);
                float u1 = std::clamp((out.x - left) / std::fabs(w), 0.f, 1.f);
                float v0 = std::clamp(-top / std::fabs(h), 0.f, 1.f);
                float v1 = std::clamp((out.y - top) / std::fabs(h), 0.f, 1.f);
                if ((w < 0) != upsideDown) std::tie(u0, u1) = std::pair{1 - u1, 1 - u0};
                if ((h < 0) != upsideDown) std::tie(v0, v1) = std::pair{1 - v1, 1 - v0};
                seen = {u0, v0, u1 - u0, v1 - v0};
            }
            texture = _pictures.TextureFor(*rec, *item.picture, std::fabs(w), std::fabs(h), seen, c.job);
            record = rec;
            if (texture) {
                const PictureCache::Texture* t = texture;
                source = {t->texture, t->w, t->h, t->kept, t->opaqueFrom, t->opaqueTo, t->made, t->opaque};
            } else if (c.job < 0) {
                continue;
            }
        } else {
            if (!item.text || item.text->empty()) continue;
            if (!(std::fabs(h) >= 1.f) || !(std::fabs(h) < 2048.f)) continue;
            const TextCache::Texture* t =
                _texts.Find(*item.text, static_cast<int>(std::lround(std::fabs(h))));
            if (!t) continue;
            source = {t->texture, t->w, t->h, {0, 0, t->w, t->h}, 0, 0, {0, 0, t->w, t->h}, nullptr};
            w = std::copysign(static_cast<float>(t->w), item.size.x);
            h = std::copysign(static_cast<float>(t->h), item.size.y);
        }
        c.x = x;
        c.y = y;
        c.w = w;
        c.h = h;
        c.rotation = item.rotation;
        c.turned = turned;
        c.flipX = (w < 0) != upsideDown; // half a turn is both flips
        c.flipY = (h < 0) != upsideDown;
        c.r = ToByte(item.tint.r);
        c.g = ToByte(item.tint.g);
        c.b = ToByte(item.tint.b);
        int flip = SDL_FLIP_NONE;
        if (c.flipX) flip |= SDL_FLIP_HORIZONTAL;
        if (c.flipY) flip |= SDL_FLIP_VERTICAL;
        c.flip = static_cast<SDL_RendererFlip>(flip);
        if (c.job < 0 && !FinishCopy(c, source, screenW, screenH)) continue;
        if (c.incomplete && texture && record) _pictures.Complete(*record, *item.picture, *texture);
        _commands.push_back(c);
    }
    const Uint64 rasterStart = SDL_GetPerformanceCounter();
    const std::size_t rasters = _pictures.MakeQueued();
    const Uint64 rasterEnd = SDL_GetPerformanceCounter();
    for (Command& c : _commands) {
        if (c.job >= 0) {
            const PictureCache::Made made = _pictures.made(c.job);
            c.job = -1;
            if (!FinishCopy(c,
                            {made.texture, made.w, made.h, made.kept, made.opaqueFrom, made.opaqueTo,
                             made.made, made.opaque},
                            screenW, screenH)) {
                c.texture = nullptr; // nothing to draw; kept out of a screenshot too
                continue;
            }
        }
    }
    ClearUnlessCovered();
    for (const Command& c : _commands)
        if (c.texture || c.op == Command::Op::Fill || c.op == Command::Op::Geometry) Issue(c);
    SDL_RenderPresent(_window.renderer());
    EvictTextures();
    _pictures.WorkWhileIdle();
    CountFrame(mayWait, rasters, rasterEnd - rasterStart);
}

void Renderer::SceneStarted() {
    _sceneStart = SDL_GetPerformanceCounter();
    _sceneFrames = 0;
}

void Renderer::CountFrame(bool mayWait, std::size_t rasters, Uint64 rasterTicks) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double hz = static_cast<double>(SDL_GetPerformanceFrequency());
    if (_sceneStart == 0) _sceneStart = now;
    const Uint64 last = _lastFrameEnd;
    _lastFrameEnd = now;
    // A frame of the scene's start (decided as it began) may wait; it is not counted.
    if (mayWait || static_cast<double>(now - _sceneStart) < _startSeconds * hz) return;
    if (last != 0)
        _frameStats.longestFrame = std::max(_frameStats.longestFrame, static_cast<double>(now - last) / hz);
    if (rasters == 0) return;
    ++_frameStats.waitFrames;
    _frameStats.waitRasters += rasters;
    _frameStats.waitSeconds += static_cast<double>(rasterTicks) / hz;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    // The back buffer is undefined after a present, so the last frame is drawn again.
    ClearUnlessCovered();
    for (const Command& c : _commands)
        if (c.texture || c.op == Command::Op::Fill || c.op == Command::Op::Geometry) Issue(c);

    Vec2 out = _window.OutputSize();
    int w = static_cast<int>(out.x), h = static_cast<int>(out.y);
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(_window.renderer(), nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "barnlark: cannot save the screenshot %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

// Frees the least recently used textures until the caches hold no more than their budget. It runs
// between frames, after the present, and never frees a texture drawn in this frame or the one
// before: a frame may need more than the budget, and a picture hidden for a frame keeps its texture.
void Renderer::EvictTextures() {
    const std::uint64_t keepFrom = _frame > 0 ? _frame - 1 : 0;
    _texts.TrimCount(keepFrom);
    // Past the smaller budget, what has not been drawn for a while goes (a strip scrolled away), so
    // that a picture drawn now and then (an animation's frames) keeps its texture.
    const std::uint64_t idleFrom = _frame > kIdleFrames ? _frame - kIdleFrames : 0;
    EvictOlderThan(idleFrom, _textureKeep);
    EvictOlderThan(keepFrom, _textureBudget);
}

void Renderer::EvictOlderThan(std::uint64_t keepFrom, std::size_t budget) {
    while (_pictures.bytes() + _texts.bytes() > budget) {
        std::uint64_t oldest = keepFrom;
        PictureCache::Slot picture;
        std::size_t text = 0;
        const bool pictureFound = _pictures.FindOldest(oldest, picture);
        // A text only when it is older still than the oldest picture.
        const bool textFound = _texts.FindOldest(oldest, text);
        if (textFound)
            _texts.Free(text);
        else if (pictureFound)
            _pictures.Free(picture);
        else
            return; // everything left is in use
    }
}

} // namespace engine
