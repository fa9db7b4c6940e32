#pragma once
#include "engine/Assets.h"
#include "sdl/PictureLayout.h"
#include "sdl/SvgDocument.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// SVG pictures to pixels, on worker threads that live as long as it does. A frame that must wait for
// its pictures (the first frames of a scene) queues them together and runs them at once, helping the
// workers, a large one split into bands; a picture wanted at two sizes is rasterised once, at the
// larger, and the smaller averaged down from it. Everything else (a picture at rest at a new size, one
// about to come into view) is made in the background while frames go on, and collected when done. It
// makes surfaces only and never touches the renderer: turning them into textures is the picture
// cache's part.
class PictureRasteriser {
public:
    // A picture to rasterise at one size.
    struct Job {
        const Picture* picture = nullptr; // jobs of one picture share a raster or average from one
        std::shared_ptr<SvgDocument> document;
        int side = 0;       // long side in pixels
        bool wide = true;   // the long side is the width
        bool exact = false; // carried for the cache: made for a picture at rest
        double pixels = 0;
        // The raster in SDL_PIXELFORMAT_ARGB8888 once done, nullptr when it failed (`error` says
        // why). The caller takes it and frees it.
        SDL_Surface* surface = nullptr;
        std::string error;
        // The rows that are opaque all across, [opaqueFrom, opaqueTo): copied without blending.
        int opaqueFrom = 0, opaqueTo = 0;
        PixelRect drawn; // the box around every pixel that is not clear
        int from = -1;   // the job of a larger size of the same picture it is averaged down from
        // The part of the picture that is wanted, as shares of it across and down (the first frame of a
        // scene rasterises only what it shows of a large picture, and a little around it), and the
        // pixels of the raster that were made: the surface holds those only. w × h is the whole raster.
        FloatRect seen{0, 0, 1, 1};
        PixelRect made;
        int w = 0, h = 0;
        // Between the workers: bands planned and bands still to do.
        int bands = 0;
        std::atomic<int> left{0};
        bool background = false;
    };

    PictureRasteriser() = default;
    ~PictureRasteriser();
    PictureRasteriser(const PictureRasteriser&) = delete;
    PictureRasteriser& operator=(const PictureRasteriser&) = delete;

    // ---- this frame's rasters, waited for ----
    // Forgets the last frame's jobs (their surfaces must have been taken).
    void Clear();
    // Queues a rasterisation, once per picture and size, sizes close together sharing one (the
    // largest of them); returns its index in jobs().
    int Queue(const Picture& picture, std::shared_ptr<SvgDocument> document, int side, bool wide, bool exact,
              double pixels, const FloatRect& seen);
    // The pixels queued since Clear: what this frame will spend rasterising.
    double pixelsQueued() const { return _pixelsQueued; }
    bool empty() const { return _jobs.empty(); }
    std::vector<std::unique_ptr<Job>>& jobs() { return _jobs; }
    // Rasterises the queued jobs, the larger ones first, on the workers and this thread; returns when
    // all are done.
    void Run();

    // ---- rasters made while frames go on ----
    // Starts one; it is handed back by Finished once done.
    void Submit(const Picture& picture, std::shared_ptr<SvgDocument> document, int side, bool wide,
                bool exact);
    // Moves the background jobs done since the last call into `done`.
    void Finished(std::vector<std::unique_ptr<Job>>& done);
    // Background jobs not handed back yet.
    std::size_t busy() const { return _backgroundBusy; }
    // Without worker threads (a browser without them), this thread does the background work, a band
    // at a time, for up to `seconds`.
    void WorkWhileIdle(double seconds);

    // After the surfaces were freed: gives back the memory the workers' rasterisers left in their
    // own heaps.
    void ReturnMemory();

private:
    static constexpr unsigned kMaxThreads = 8;
    struct Task {
        Job* job = nullptr;
        int band = -1; // -1: parse the picture and plan its bands
    };

    void StartWorkers();
    void WorkerLoop();
    // Runs a task; true when it finished its job.
    bool RunTask(const Task& task);
    void Plan(Job& job, std::vector<Task>& bands);
    static void RasteriseBand(Job& job, int band);
    static void FindCoverage(Job& job);
    static void AverageFrom(Job& job, const Job& source);
    bool TakeTask(Task& task, bool urgentOnly);
    void JobDone(Job& job);

    std::vector<std::unique_ptr<Job>> _jobs; // this frame's
    double _pixelsQueued = 0;

    std::mutex _mutex;
    std::condition_variable _wake, _urgentDone;
    std::deque<Task> _urgent, _background;
    std::vector<std::unique_ptr<Job>> _running;  // background jobs under way
    std::vector<std::unique_ptr<Job>> _finished; // background jobs done, not collected
    std::size_t _backgroundBusy = 0;
    int _urgentLeft = 0;
    bool _stopping = false;
    bool _workersTried = false;
    std::vector<std::thread> _workers;
};

} // namespace engine
