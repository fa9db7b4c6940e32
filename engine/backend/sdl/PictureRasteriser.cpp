#include "sdl/PictureRasteriser.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// A large picture is rasterised in bands of about this many pixels, side by side with the others.
// Each band draws only the shapes that reach it, from the one parse of the picture.
constexpr double kBandPixels = 256.0 * 1024;
constexpr int kMaxBands = 8;
// The renderers' own format: a texture made from a surface in it is a plain copy, and a copy of it onto
// the screen takes the blitter's fast path.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// A raster this large is made only where it is seen, and this many pixels around.
constexpr double kPartPixels = 512.0 * 1024;
constexpr int kPartMargin = 96;

// The union of two parts of a picture.
FloatRect Union(const FloatRect& a, const FloatRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

PictureRasteriser::~PictureRasteriser() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _workers)
        t.join();
    for (auto* list : {&_running, &_finished, &_jobs})
        for (auto& job : *list)
            SDL_FreeSurface(job->surface);
}

void PictureRasteriser::StartWorkers() {
    if (_workersTried) return;
    _workersTried = true;
    // This thread helps with the rasters it waits for; the workers make the rest. A browser without
    // threads (and a machine of one core) has none: this thread does it all, the background work
    // between frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const unsigned threads = 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned threads = cores > 1 ? std::min(cores, kMaxThreads) - 1 : 0;
#endif
    try {
        for (unsigned t = 0; t < threads; ++t)
            _workers.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error&) {
        // No more threads (none in a browser without them): the ones made, and this one, do the work.
    }
}

void PictureRasteriser::WorkerLoop() {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_urgent.empty() || !_background.empty(); });
            if (_stopping) break;
            TakeTask(task, false);
        }
        RunTask(task);
    }
}

// Under the lock: the next task, those a frame waits for first.
bool PictureRasteriser::TakeTask(Task& task, bool urgentOnly) {
    std::deque<Task>* from =
        !_urgent.empty() ? &_urgent : (!urgentOnly && !_background.empty() ? &_background : nullptr);
    if (!from) return false;
    task = from->front();
    from->pop_front();
    return true;
}

void PictureRasteriser::Clear() {
    _jobs.clear();
    _pixelsQueued = 0;
}

int PictureRasteriser::Queue(const Picture& picture, std::shared_ptr<SvgDocument> document, int side,
                             bool wide, bool exact, double pixels, const FloatRect& seen) {
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        Job& j = *_jobs[i];
        if (j.picture != &picture) continue;
        // One raster serves sizes within a quarter of each other: the largest of them.
        if (j.side >= side && j.side * 4 <= side * 5) {
            j.seen = Union(j.seen, seen);
            return static_cast<int>(i);
        }
        if (side > j.side && side * 4 <= j.side * 5) {
            _pixelsQueued += pixels - j.pixels;
            j.side = side;
            j.pixels = pixels;
            j.seen = Union(j.seen, seen);
            return static_cast<int>(i);
        }
    }
    auto job = std::make_unique<Job>();
    job->picture = &picture;
    job->document = std::move(document);
    job->side = side;
    job->wide = wide;
    job->exact = exact;
    job->pixels = pixels;
    job->seen = seen;
    _pixelsQueued += pixels;
    _jobs.push_back(std::move(job));
    return static_cast<int>(_jobs.size() - 1);
}

// Parses the picture (once for all its rasters), makes the surface and splits it into bands; a small
// one is rasterised here and then.
void PictureRasteriser::Plan(Job& job, std::vector<Task>& bands) {
    if (!job.document->Parse(job.error)) return;
    int w = 0, h = 0;
    job.document->RasterSize(job.side, job.wide, w, h);
    job.w = w;
    job.h = h;
    job.made = {0, 0, w, h};
    if (static_cast<double>(w) * h >= kPartPixels) {
        const int x0 =
            std::max(0, static_cast<int>(std::floor(job.seen.x * static_cast<float>(w))) - kPartMargin);
        const int y0 =
            std::max(0, static_cast<int>(std::floor(job.seen.y * static_cast<float>(h))) - kPartMargin);
        const int x1 = std::min(
            w, static_cast<int>(std::ceil((job.seen.x + job.seen.w) * static_cast<float>(w))) + kPartMargin);
        const int y1 = std::min(
            h, static_cast<int>(std::ceil((job.seen.y + job.seen.h) * static_cast<float>(h))) + kPartMargin);
        if (x0 < x1 && y0 < y1 && static_cast<double>(x1 - x0) * (y1 - y0) < 0.9 * w * h)
            job.made = {x0, y0, x1 - x0, y1 - y0};
    }
    const PixelRect& part = job.made;
    job.surface = part.w > 0 && part.h > 0
                      ? SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, kTextureFormat)
                      : nullptr;
    if (!job.surface) {
        job.error = part.w > 0 && part.h > 0 ? SDL_GetError() : "the raster has no pixels";
        return;
    }
    const double pixels = static_cast<double>(part.w) * part.h;
    job.bands = pixels < 2 * kBandPixels
                    ? 1
                    : std::clamp(static_cast<int>(pixels / kBandPixels), 2, std::min(kMaxBands, h));
    job.left = job.bands;
    for (int b = 0; b < job.bands; ++b)
        bands.push_back({&job, b});
}

void PictureRasteriser::RasteriseBand(Job& job, int band) {
    SDL_Surface* s = job.surface;
    const int row0 = s->h * band / job.bands, row1 = s->h * (band + 1) / job.bands;
    auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) +
                                                    static_cast<std::ptrdiff_t>(row0) * s->pitch);
    job.document->Rasterise(job.side, job.wide, {job.made.x, job.made.y + row0, s->w, row1 - row0}, pixels,
                            s->pitch / 4);
}

// The longest run of rows opaque all across, which the renderer copies without blending, and the box
// around what is drawn at all, outside which a large picture keeps no pixels.
void PictureRasteriser::FindCoverage(Job& job) {
    const SDL_Surface* s = job.surface;
    job.opaqueFrom = job.opaqueTo = 0;
    job.drawn = {};
    if (!s) return;
    int start = -1, left = s->w, right = 0, top = s->h, bottom = 0;
    for (int y = 0; y <= s->h; ++y) {
        bool opaque = y < s->h;
        if (opaque) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
            int first = 0;
            while (first < s->w && (row[first] >> 24) == 0)
                ++first;
            if (first < s->w) {
                int last = s->w - 1;
                while ((row[last] >> 24) == 0)
                    --last;
                left = std::min(left, first);
                right = std::max(right, last + 1);
                top = std::min(top, y);
                bottom = y + 1;
            }
            opaque = first == 0;
            for (int x = 0; x < s->w && opaque; ++x)
                opaque = (row[x] >> 24) == 0xFF;
        }
        if (opaque && start < 0) start = y;
        if (!opaque && start >= 0) {
            if (y - start > job.opaqueTo - job.opaqueFrom) {
                job.opaqueFrom = start;
                job.opaqueTo = y;
            }
            start = -1;
        }
    }
    // In the whole raster's pixels.
    if (top < bottom) job.drawn = {job.made.x + left, job.made.y + top, right - left, bottom - top};
    if (job.opaqueTo > job.opaqueFrom) {
        job.opaqueFrom += job.made.y;
        job.opaqueTo += job.made.y;
    }
}

bool PictureRasteriser::RunTask(const Task& task) {
    Job& job = *task.job;
    if (task.band < 0) {
        std::vector<Task> bands;
        Plan(job, bands);
        if (bands.empty()) { // failed
            JobDone(job);
            return true;
        }
        if (bands.size() == 1) {
            RasteriseBand(job, 0);
            FindCoverage(job);
            JobDone(job);
            return true;
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            std::deque<Task>& queue = job.background ? _background : _urgent;
            // The bands of a picture go before other pictures' plans, so a raster is done soon.
            queue.insert(queue.begin(), bands.begin() + 1, bands.end());
        }
        _wake.notify_all();
        RasteriseBand(job, 0);
    } else {
        RasteriseBand(job, task.band);
    }
    if (--job.left > 0) return false;
    FindCoverage(job);
    JobDone(job);
    return true;
}

void PictureRasteriser::JobDone(Job& job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (job.background) {
            auto it = std::find_if(_running.begin(), _running.end(),
                                   [&](const auto& j) { return j.get() == &job; });
            _finished.push_back(std::move(*it));
            _running.erase(it);
        } else {
            --_urgentLeft;
        }
    }
    if (!job.background) _urgentDone.notify_all();
}

// The raster of a job made by averaging down the larger raster of `source`, the same picture.
void PictureRasteriser::AverageFrom(Job& job, const Job& source) {
    const SDL_Surface* from = source.surface;
    if (!from || from->w <= 0 || from->h <= 0) {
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
    job.w = to->w;
    job.h = to->h;
    job.made = {0, 0, to->w, to->h};
    FindCoverage(job);
}

void PictureRasteriser::Run() {
    if (_jobs.empty()) return;
    StartWorkers();
    // A picture wanted at two sizes in one frame (two clouds) is rasterised once, at the larger; a size
    // up to half as large is averaged down from that raster: all but as sharp, and far quicker.
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        std::size_t largest = i;
        for (std::size_t k = 0; k < _jobs.size(); ++k)
            if (_jobs[k]->picture == _jobs[i]->picture && _jobs[k]->side > _jobs[largest]->side) largest = k;
        if (largest != i && _jobs[largest]->side <= 2 * _jobs[i]->side)
            _jobs[i]->from = static_cast<int>(largest);
    }
    // A raster that another is averaged down from is made whole.
    for (auto& job : _jobs)
        if (job->from >= 0) _jobs[static_cast<std::size_t>(job->from)]->seen = {0, 0, 1, 1};
    std::vector<Job*> order;
    for (auto& job : _jobs)
        if (job->from < 0) order.push_back(job.get());
    // The larger ones first, so that the last to finish is a small one.
    std::stable_sort(order.begin(), order.end(),
                     [](const Job* a, const Job* b) { return a->pixels > b->pixels; });
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _urgentLeft = static_cast<int>(order.size());
        for (Job* job : order)
            _urgent.push_back({job, -1});
    }
    _wake.notify_all();
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            if (_urgentLeft == 0) break;
            if (!TakeTask(task, true)) {
                _urgentDone.wait(lock);
                continue;
            }
        }
        RunTask(task);
    }
    for (auto& job : _jobs)
        if (job->from >= 0) AverageFrom(*job, *_jobs[static_cast<std::size_t>(job->from)]);
}

void PictureRasteriser::Submit(const Picture& picture, std::shared_ptr<SvgDocument> document, int side,
                               bool wide, bool exact) {
    StartWorkers();
    auto job = std::make_unique<Job>();
    job->picture = &picture;
    job->document = std::move(document);
    job->side = side;
    job->wide = wide;
    job->exact = exact;
    job->background = true;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _background.push_back({job.get(), -1});
        _running.push_back(std::move(job));
        ++_backgroundBusy;
    }
    _wake.notify_one();
}

void PictureRasteriser::Finished(std::vector<std::unique_ptr<Job>>& done) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& job : _finished)
        done.push_back(std::move(job));
    _backgroundBusy -= _finished.size();
    _finished.clear();
}

void PictureRasteriser::WorkWhileIdle(double seconds) {
    if (!_workers.empty() || !_workersTried) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double hz = static_cast<double>(SDL_GetPerformanceFrequency());
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) / hz < seconds) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (!TakeTask(task, false)) return;
        }
        RunTask(task);
    }
}

void PictureRasteriser::ReturnMemory() {
#if defined(__GLIBC__)
    // The workers' rasterisers freed their buffers into per-thread heaps that would otherwise stay
    // resident: hand them back.
    if (!_workers.empty()) malloc_trim(0);
#endif
}

} // namespace engine
