#include "sdl/PictureRasteriser.h"

#include "sdl/PictureLayout.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// A large picture is rasterised in bands of about this many pixels, side by side with the others:
// more bands cost more time (each parses every shape again) but hold less memory at once.
constexpr double kBandPixels = 256.0 * 1024;
constexpr int kMaxBands = 8;
// The renderers' own format: a texture made from a surface in it is a plain copy, and a copy of it onto
// the screen takes the blitter's fast path. Workers convert to it, the renderer's thread does not.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

} // namespace

void PictureRasteriser::Clear() {
    _jobs.clear();
    _pixelsQueued = 0;
}

int PictureRasteriser::Queue(const Picture& picture, const std::string& svg, int side, bool wide, bool exact,
                             double pixels) {
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        Job& j = _jobs[i];
        if (j.picture != &picture) continue;
        // One raster serves sizes within a quarter of each other: the largest of them.
        if (j.side >= side && j.side * 4 <= side * 5) return static_cast<int>(i);
        if (side > j.side && side * 4 <= j.side * 5) {
            _pixelsQueued += pixels - j.pixels;
            j.side = side;
            j.pixels = pixels;
            return static_cast<int>(i);
        }
    }
    Job job;
    job.picture = &picture;
    job.svg = &svg;
    job.side = side;
    job.wide = wide;
    job.exact = exact;
    job.pixels = pixels;
    _pixelsQueued += pixels;
    _jobs.push_back(std::move(job));
    return static_cast<int>(_jobs.size() - 1);
}

// Worker side: SVG to pixels, the whole picture or one band of it. Touches nothing but its job, its
// band's rows of the job's surface and the picture's text.
void PictureRasteriser::RasteriseSurface(Job& job, int band) {
    const std::string& svg = *job.svg;
    if (job.bands <= 1) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        if (!rw) {
            job.error = SDL_GetError();
            return;
        }
        SDL_Surface* s =
            job.wide ? IMG_LoadSizedSVG_RW(rw, job.side, 0) : IMG_LoadSizedSVG_RW(rw, 0, job.side);
        SDL_RWclose(rw);
        if (s && s->format->format != kTextureFormat) {
            job.surface = SDL_ConvertSurfaceFormat(s, kTextureFormat, 0);
            SDL_FreeSurface(s);
        } else {
            job.surface = s;
        }
        if (!job.surface) job.error = IMG_GetError();
        return;
    }
    SDL_Surface* whole = job.surface;
    const int row0 = whole->h * band / job.bands, row1 = whole->h * (band + 1) / job.bands;
    std::string text;
    SDL_Surface* part = nullptr;
    if (SvgBand(svg, job.pixelsPerUnit, whole->w, row0, row1, text)) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
            part = IMG_LoadSizedSVG_RW(rw, whole->w, 0);
            SDL_RWclose(rw);
        }
    }
    if (part && part->format->format != whole->format->format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(part, whole->format->format, 0);
        SDL_FreeSurface(part);
        part = converted;
    }
    if (!part) {
        // Left clear; the first band's failure (the only one that writes to the job) fails it.
        for (int r = row0; r < row1; ++r)
            std::memset(static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(r) * whole->pitch, 0,
                        static_cast<std::size_t>(whole->w) * 4);
        if (band == 0) job.error = IMG_GetError();
        return;
    }
    // The band's rows, made on this thread (the whole surface is not cleared beforehand); a pixel the
    // band did not reach is left clear.
    const std::size_t rowBytes = static_cast<std::size_t>(whole->w) * 4;
    const std::size_t bytes = static_cast<std::size_t>(std::min(part->w, whole->w)) * 4;
    for (int r = 0; r < row1 - row0; ++r) {
        auto* to = static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(row0 + r) * whole->pitch;
        if (r < part->h) {
            std::memcpy(
                to, static_cast<const Uint8*>(part->pixels) + static_cast<std::ptrdiff_t>(r) * part->pitch,
                bytes);
            if (bytes < rowBytes) std::memset(to + bytes, 0, rowBytes - bytes);
        } else {
            std::memset(to, 0, rowBytes);
        }
    }
    SDL_FreeSurface(part);
}

// The raster of a job made by averaging down the larger raster of `source`, the same picture.
void PictureRasteriser::AverageFrom(Job& job, const Job& source) {
    const SDL_Surface* from = source.surface;
    if (!from || (source.bands > 1 && !source.error.empty()) || from->w <= 0 || from->h <= 0) {
        job.error = source.error.empty() ? "its larger raster failed" : source.error;
        return;
    }
    const double aspect = static_cast<double>(from->h) / from->w;
    const int w = job.wide ? job.side : std::max(1, static_cast<int>(std::lround(job.side / aspect)));
    const int h = job.wide ? std::max(1, static_cast<int>(std::lround(job.side * aspect))) : job.side;
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormat(0, std::min(w, from->w), std::min(h, from->h), 32, kTextureFormat);
    if (!to) {
        job.error = SDL_GetError();
        return;
    }
    AverageDown(static_cast<const std::uint32_t*>(from->pixels), from->w, from->h, from->pitch / 4,
                static_cast<std::uint32_t*>(to->pixels), to->w, to->h, to->pitch / 4);
    job.surface = to;
}

// Splits a large job into bands: its surface is made here, each band fills its own rows.
void PictureRasteriser::PlanBands(Job& job) {
    if (job.pixels < 2 * kBandPixels) return;
    float view[4];
    if (!SvgView(*job.svg, view)) return;
    const double ppu = job.side / static_cast<double>(job.wide ? view[2] : view[3]);
    const int w = job.wide ? job.side : static_cast<int>(view[2] * ppu);
    const int h = job.wide ? static_cast<int>(view[3] * ppu) : job.side;
    if (w <= 0 || h < 2) return;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTextureFormat);
    if (!whole) return;
    job.surface = whole;
    job.pixelsPerUnit = ppu;
    job.bands = std::clamp(static_cast<int>(job.pixels / kBandPixels), 2, std::min(kMaxBands, h));
}

void PictureRasteriser::Run() {
    _threads = 0;
    if (_jobs.empty()) return;
    // A picture wanted at two sizes in one frame (two clouds) is rasterised once, at the larger; a size
    // up to half as large is averaged down from that raster: all but as sharp, and far quicker.
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        std::size_t largest = i;
        for (std::size_t k = 0; k < _jobs.size(); ++k)
            if (_jobs[k].picture == _jobs[i].picture && _jobs[k].side > _jobs[largest].side) largest = k;
        if (largest != i && _jobs[largest].side <= 2 * _jobs[i].side)
            _jobs[i].from = static_cast<int>(largest);
    }
    // Work items: (job, band), the larger ones first.
    std::vector<std::pair<std::size_t, int>> order;
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        if (_jobs[i].from >= 0) continue;
        PlanBands(_jobs[i]);
        for (int b = 0; b < _jobs[i].bands; ++b)
            order.emplace_back(i, b);
    }
    std::sort(order.begin(), order.end(), [this](const auto& a, const auto& b) {
        return _jobs[a.first].pixels / _jobs[a.first].bands > _jobs[b.first].pixels / _jobs[b.first].bands;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < order.size();)
            RasteriseSurface(_jobs[order[i].first], order[i].second);
    };
    const unsigned threads =
        std::min<unsigned>(static_cast<unsigned>(order.size()),
                           std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads));
    std::vector<std::thread> helpers;
    if (threads > 1) {
        try {
            for (unsigned t = 1; t < threads; ++t)
                helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads: the ones made (and this one) do the rest.
        }
    }
    work();
    for (auto& t : helpers)
        t.join();
    _threads = threads;
    for (Job& job : _jobs)
        if (job.from >= 0) AverageFrom(job, _jobs[static_cast<std::size_t>(job.from)]);
    // A picture with a band that failed is not drawn at all.
    for (Job& job : _jobs)
        if (job.bands > 1 && !job.error.empty()) {
            SDL_FreeSurface(job.surface);
            job.surface = nullptr;
        }
}

void PictureRasteriser::ReturnMemory() {
#if defined(__GLIBC__)
    // The workers' rasterisers freed their buffers into per-thread heaps that would otherwise stay
    // resident: hand them back.
    if (_threads > 1) malloc_trim(0);
#endif
}

} // namespace engine
