#include "sdl/PictureCache.h"

#include "sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Pixels per frame rasterised for pictures that change size while they have a stand-in (about 3 ms).
constexpr double kRasterBudgetPixels = 128.0 * 1024;
// Rasters this large keep only the box around what they draw.
constexpr double kCropPixels = 256.0 * 1024;

} // namespace

PictureCache::~PictureCache() {
    for (auto& [pic, rec] : _records)
        for (auto& t : rec.textures)
            Destroy(t);
}

void PictureCache::Destroy(Texture& t) {
    SDL_DestroyTexture(t.texture);
    if (t.opaque) SDL_DestroyTexture(t.opaque);
    t.texture = t.opaque = nullptr;
}

void PictureCache::StartFrame(std::uint64_t frame, bool mayWait) {
    _frame = frame;
    _mayWait = mayWait;
    _rasteriser.Clear();
    _made.clear();
    CollectBackground();
}

// The rasters made in the background since the last frame become textures.
void PictureCache::CollectBackground() {
    _done.clear();
    _rasteriser.Finished(_done);
    if (_done.empty()) return;
    for (auto& job : _done) {
        Record& rec = _records.find(job->picture)->second;
        rec.making.erase(std::remove(rec.making.begin(), rec.making.end(), job->side), rec.making.end());
        auto same = std::find_if(rec.textures.begin(), rec.textures.end(),
                                 [&](const Texture& t) { return t.side == job->side; });
        if (same != rec.textures.end()) {
            if (same->made.w == same->w && same->made.h == same->h) { // made meanwhile by a frame that waited
                SDL_FreeSurface(job->surface);
                job->surface = nullptr;
                continue;
            }
            // The whole of a picture made in part at first takes its place.
            Destroy(*same);
            _bytes -= same->bytes;
            rec.textures.erase(same);
        }
        ++_stats.background;
        if (rec.rasterised++ > 0) ++_stats.rasterisedAgain;
        AddTexture(rec, *job);
    }
    _done.clear();
    _rasteriser.ReturnMemory();
}

PictureCache::Texture* PictureCache::AddTexture(Record& rec, PictureRasteriser::Job& job) {
    if (!job.surface) {
        Fail(rec, *job.picture, job.error.c_str());
        return nullptr;
    }
    const PixelRect part = job.made; // where the surface lies in the raster
    // A large raster keeps only the box around what is drawn (the sky above a strip of hills, the
    // clear margins of a ground): the same pixels on screen, in less memory. A part always does.
    PixelRect kept = part;
    const double area = static_cast<double>(part.w) * part.h;
    const bool whole = part.w == job.w && part.h == job.h;
    if ((area >= kCropPixels || !whole) && static_cast<double>(job.drawn.w) * job.drawn.h < 0.9 * area)
        kept = job.drawn.w > 0 ? job.drawn : PixelRect{part.x, part.y, 1, 1};
    if (job.drawn.w == 0) kept = {part.x, part.y, 1, 1}; // nothing to draw at all
    // Opaque rows: kept apart in the screen's format, where a copy without blending is a plain copy
    // of memory rather than a conversion of every pixel; the texture then holds only the other rows.
    const int opaqueTop = std::max(job.opaqueFrom, kept.y),
              opaqueBottom = std::min(job.opaqueTo, kept.y + kept.h);
    const Uint32 screen = SDL_GetWindowPixelFormat(_window.window());
    // Only for a picture whose opaque rows cover half the screen or more (a ground, a sky): it pays
    // where every frame copies that much.
    const Vec2 out = _window.OutputSize();
    const double opaquePixels = static_cast<double>(kept.w) * std::max(0, opaqueBottom - opaqueTop);
    Uint8* pixels = static_cast<Uint8*>(job.surface->pixels);
    const int pitch = job.surface->pitch;
    auto row = [&](int y) {
        return pixels + static_cast<std::ptrdiff_t>(y - part.y) * pitch + (kept.x - part.x) * 4;
    };
    SDL_Texture* opaque = nullptr;
    if (opaquePixels >= 0.5 * static_cast<double>(out.x) * static_cast<double>(out.y) &&
        SDL_BYTESPERPIXEL(screen) == 4 && screen != SDL_PIXELFORMAT_UNKNOWN) {
        opaque = SDL_CreateTexture(_window.renderer(), screen, SDL_TEXTUREACCESS_STATIC, kept.w,
                                   opaqueBottom - opaqueTop);
        // Every pixel's alpha is full, so its bytes are the screen's as they are.
        if (opaque && SDL_UpdateTexture(opaque, nullptr, row(opaqueTop), pitch) != 0) {
            SDL_DestroyTexture(opaque);
            opaque = nullptr;
        }
    }
    int rows = kept.h; // the texture's own rows
    if (opaque) {
        // The rows below the opaque ones move up to follow those above them.
        const int below = kept.y + kept.h - opaqueBottom;
        for (int y = 0; y < below; ++y)
            std::memmove(row(opaqueTop + y), row(opaqueBottom + y), static_cast<std::size_t>(kept.w) * 4);
        rows = std::max(1, kept.h - (opaqueBottom - opaqueTop)); // a picture opaque throughout keeps a row
    }
    SDL_Texture* texture = nullptr;
    if (kept == part && !opaque) {
        texture = SDL_CreateTextureFromSurface(_window.renderer(), job.surface);
    } else if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(row(kept.y), kept.w, rows, 32, pitch,
                                                                      job.surface->format->format)) {
        texture = SDL_CreateTextureFromSurface(_window.renderer(), view);
        SDL_FreeSurface(view);
    }
    if (job.drawn.w == 0) kept = {0, 0, 0, 0};
    SDL_FreeSurface(job.surface);
    job.surface = nullptr;
    if (!texture && opaque) SDL_DestroyTexture(opaque);
    if (!texture) {
        Fail(rec, *job.picture, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (opaque) SDL_SetTextureScaleMode(opaque, SDL_ScaleModeLinear);
    Texture entry;
    entry.side = job.side;
    entry.exact = job.exact;
    entry.w = job.w;
    entry.h = job.h;
    entry.opaqueFrom = job.opaqueFrom;
    entry.opaqueTo = job.opaqueTo;
    entry.kept = kept;
    entry.made = part;
    entry.wide = job.wide;
    entry.texture = texture;
    entry.opaque = opaque;
    entry.bytes =
        static_cast<std::size_t>(std::max(kept.w, 1)) * static_cast<std::size_t>(std::max(rows, 1)) * 4;
    if (opaque)
        entry.bytes +=
            static_cast<std::size_t>(kept.w) * static_cast<std::size_t>(opaqueBottom - opaqueTop) * 4;
    entry.lastUsed = _frame;
    rec.textures.push_back(entry);
    _bytes += entry.bytes;
    return &rec.textures.back();
}

void PictureCache::MakeInBackground(Record& rec, const Picture& pic, int side, bool wide, bool exact) {
    if (std::find(rec.making.begin(), rec.making.end(), side) != rec.making.end()) return;
    rec.making.push_back(side);
    _rasteriser.Submit(pic, rec.document, side, wide, exact);
}

void PictureCache::Forget(Record& rec) {
    for (auto& t : rec.textures) {
        Destroy(t);
        _bytes -= t.bytes;
    }
    rec = Record{};
}

void PictureCache::Fail(Record& rec, const Picture& pic, const char* why) {
    rec.failed = true;
    std::fprintf(stderr, "barnlark: picture \"%s\" (%s) is not drawn: %s\n", pic.id.c_str(), pic.path.c_str(),
                 why);
}

PictureCache::Record* PictureCache::Find(const Picture& pic) {
    Record& rec = _records[&pic];
    if (rec.path != pic.path) { // a new picture at the address of a freed one
        Forget(rec);
        rec.path = pic.path;
    }
    if (rec.failed) return nullptr;
    if (!rec.read) {
        rec.read = true;
        SDL_RWops* rw = SDL_RWFromFile(pic.path.c_str(), "rb");
        Sint64 size = rw ? SDL_RWsize(rw) : -1;
        std::string svg;
        if (size > 0 && size < (Sint64{64} << 20)) {
            svg.resize(static_cast<std::size_t>(size));
            if (SDL_RWread(rw, svg.data(), 1, svg.size()) != svg.size()) size = -1;
        } else {
            size = -1;
        }
        if (rw) SDL_RWclose(rw);
        if (size < 0) {
            Fail(rec, pic, "cannot read the file");
            return nullptr;
        }
        rec.plain = ReadPlainFill(svg, rec.fill);
        if (!rec.plain) rec.document = std::make_shared<SvgDocument>(std::move(svg));
    }
    return &rec;
}

// Notes that the picture is drawn at `side` this frame; true when it was drawn at that side in the
// frame before too (it is at rest).
bool PictureCache::NoteSide(Record& rec, int side) {
    if (rec.sidesFrame != _frame) {
        if (rec.sidesFrame + 1 == _frame)
            rec.sidesBefore = rec.sidesNow;
        else
            rec.sidesBefore.fill(0);
        rec.sidesNow.fill(0);
        rec.sidesFrame = _frame;
    }
    bool noted = false;
    for (int& s : rec.sidesNow)
        if (s == side || s == 0) {
            s = side;
            noted = true;
            break;
        }
    // A picture drawn at more sizes in one frame than are remembered counts as at rest.
    if (!noted) return true;
    return std::find(rec.sidesBefore.begin(), rec.sidesBefore.end(), side) != rec.sidesBefore.end();
}

// The largest raster a picture may have on this screen: a bad scale in the content (or a picture
// stretched far past the screen) stays quick to make and small in memory.
void PictureCache::RasterLimits(int& maxSide, double& maxArea) const {
    const Vec2 screen = _window.OutputSize();
    maxSide =
        std::min(_window.maxTextureSide(), std::max(256, 2 * static_cast<int>(std::max(screen.x, screen.y))));
    maxArea = std::max(256.0 * 256.0, 2.0 * static_cast<double>(screen.x) * static_cast<double>(screen.y));
}

// The raster size of a picture covering w × h pixels, held to what a raster may be on this screen.
RasterSize PictureCache::SizeFor(Record& rec, const Picture& pic, float w, float h, double& aspect) const {
    int maxSide = 0;
    double maxArea = 0;
    RasterLimits(maxSide, maxArea);
    RasterSize size = ChooseRasterSize(pic.size, w, h, maxSide);
    const float pw = pic.size.x > 0 ? pic.size.x : w, ph = pic.size.y > 0 ? pic.size.y : h;
    aspect = size.wide ? ph / pw : pw / ph; // short side per long side
    if (static_cast<double>(size.side) * size.side * aspect > maxArea) {
        size.side = std::max(1, static_cast<int>(std::sqrt(maxArea / aspect)));
        size.capped = true;
    }
    if (size.capped && !rec.capped) {
        std::fprintf(stderr, "barnlark: picture \"%s\" is drawn %.0f × %.0f px; rasterised at %d px across\n",
                     pic.id.c_str(), static_cast<double>(w), static_cast<double>(h), size.side);
        rec.capped = true;
    }
    return size;
}

// The texture of a picture covering w × h pixels on screen, or nullptr when it cannot be drawn. A
// picture at rest is rasterised at its exact size, so that it is copied unscaled; one whose size
// changes from frame to frame uses sizes rounded up to a step. In a frame that may wait, what is
// missing is queued for this frame's rasterising, with the nearest texture standing in once the
// frame's time for it is spent; later on, it is made in the background and the nearest texture
// stands in meanwhile.
PictureCache::Texture* PictureCache::TextureFor(Record& rec, const Picture& pic, float w, float h,
                                                const FloatRect& seen, int& job) {
    job = -1;
    int maxSide = 0;
    double maxArea = 0;
    RasterLimits(maxSide, maxArea);
    double aspect = 1;
    const RasterSize size = SizeFor(rec, pic, w, h, aspect);
    const bool atRest = NoteSide(rec, size.side) || (rec.textures.empty() && rec.making.empty());

    Texture* best = nullptr;
    Texture* snapped = nullptr;
    int snapError = kSnapPixels * 2 + 1;
    const int side = atRest ? size.side : std::min(QuantiseSide(static_cast<float>(size.side)), maxSide);
    for (auto& t : rec.textures) {
        if (t.side == side) {
            t.lastUsed = _frame;
            return &t;
        }
        const int error = static_cast<int>(
            std::lround(std::fabs(static_cast<float>(t.w) - w) + std::fabs(static_cast<float>(t.h) - h)));
        PixelRect ignored;
        if (SnapDestination(0, 0, w, h, t.w, t.h, ignored) && error < snapError) {
            snapped = &t;
            snapError = error;
        }
        // The best stand-in: the smallest larger texture, else the largest.
        if (!best || (best->side < side ? t.side > best->side : (t.side >= side && t.side < best->side)))
            best = &t;
    }
    if (snapped) { // within a pixel or two: drawn unscaled at its own size
        snapped->lastUsed = _frame;
        return snapped;
    }
    // A picture drawn again a little smaller than a texture it has (a cloud of a random size, a
    // frame of a pop) is drawn from that texture, scaled down a little; at rest only a texture made
    // for a picture at rest serves, so that what stays on screen is as sharp as it can be.
    Texture* larger = nullptr;
    for (auto& t : rec.textures)
        if ((t.exact || !atRest) && t.side >= side && t.side * 4 <= side * 5 &&
            (!larger || t.side < larger->side))
            larger = &t;
    if (larger) {
        larger->lastUsed = _frame;
        return larger;
    }
    if (!_mayWait) {
        // In play no frame waits: the exact raster of a picture at rest, or a sharper one for a size
        // that changes when the nearest is far too small, is made in the background.
        if (atRest || !best || best->side * 4 < side * 3) MakeInBackground(rec, pic, side, size.wide, atRest);
        if (!best) {
            ++_stats.late;
            return nullptr;
        }
        ++_stats.standIns;
        best->lastUsed = _frame;
        return best;
    }
    // Pictures that change size (a pop, a zoom) use a stand-in once this frame's time for
    // rasterising is spent, so a burst of them does not stall a frame.
    if (best && _rasteriser.pixelsQueued() >= kRasterBudgetPixels) {
        best->lastUsed = _frame;
        return best;
    }
    job = _rasteriser.Queue(pic, rec.document, side, size.wide, atRest,
                            static_cast<double>(side) * side * aspect, seen);
    return nullptr;
}

void PictureCache::Complete(Record& rec, const Picture& pic, const Texture& texture) {
    MakeInBackground(rec, pic, texture.side, texture.wide, texture.exact);
}

void PictureCache::Prepare(Record& rec, const Picture& pic, float w, float h, float gap) {
    if (rec.gapFrame != _frame) {
        // Seen off screen for the first time: not known to be coming nearer yet.
        rec.gapBefore = rec.gapFrame + 1 == _frame ? rec.gapNow : gap;
        rec.gapNow = gap;
        rec.gapFrame = _frame;
    } else {
        rec.gapNow = std::min(rec.gapNow, gap);
    }
    // At rest beside the screen (the landscape's next ground, a strip not yet scrolling) it waits.
    if (!(gap < rec.gapBefore - 0.25f)) return;
    if (rec.plain || rec.failed || !rec.making.empty()) return;
    if (!rec.textures.empty()) {
        // Kept, since it is about to be drawn.
        for (auto& t : rec.textures)
            t.lastUsed = _frame;
        return;
    }
    double aspect = 1;
    const RasterSize size = SizeFor(rec, pic, w, h, aspect);
    MakeInBackground(rec, pic, size.side, size.wide, true);
}

std::size_t PictureCache::MakeQueued() {
    if (_rasteriser.empty()) return 0;
    Uint64 t0 = SDL_GetPerformanceCounter();
    _rasteriser.Run();
    auto& jobs = _rasteriser.jobs();
    _made.assign(jobs.size(), Made{});
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        PictureRasteriser::Job& job = *jobs[i];
        Record& rec = _records.find(job.picture)->second;
        if (job.from >= 0) {
            ++_stats.averaged;
        } else {
            ++_stats.rasterised;
            if (rec.rasterised++ > 0) ++_stats.rasterisedAgain;
        }
        if (const Texture* t = AddTexture(rec, job))
            _made[i] = {t->texture, t->w, t->h, t->opaqueFrom, t->opaqueTo, t->kept, t->made, t->opaque};
    }
    _rasteriser.ReturnMemory();
    _stats.rasterSeconds += static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
    return jobs.size();
}

bool PictureCache::FindOldest(std::uint64_t& before, Slot& slot) {
    bool found = false;
    for (auto& [pic, rec] : _records)
        for (std::size_t i = 0; i < rec.textures.size(); ++i)
            if (rec.textures[i].lastUsed < before) {
                before = rec.textures[i].lastUsed;
                slot = {&rec, i};
                found = true;
            }
    return found;
}

void PictureCache::Free(const Slot& slot) {
    std::vector<Texture>& textures = slot.record->textures;
    Destroy(textures[slot.index]);
    _bytes -= textures[slot.index].bytes;
    textures.erase(textures.begin() + static_cast<std::ptrdiff_t>(slot.index));
}

std::size_t PictureCache::textures() const {
    std::size_t n = 0;
    for (const auto& [pic, rec] : _records)
        n += rec.textures.size();
    return n;
}

} // namespace engine
