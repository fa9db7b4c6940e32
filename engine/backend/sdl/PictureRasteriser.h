#pragma once
#include "engine/Assets.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

// SVG pictures to pixels. The rasterisations asked for in a frame run together on worker threads, a
// large one split into bands; a picture wanted at two sizes is rasterised once, at the larger, and the
// smaller averaged down from it. It makes surfaces only and never touches the renderer: turning them
// into textures is the picture cache's part.
class PictureRasteriser {
public:
    // A picture to rasterise at one size.
    struct Job {
        const Picture* picture = nullptr; // jobs of one picture share a raster or average from one
        const std::string* svg = nullptr; // the picture's text, alive until Run returns
        int side = 0;                     // long side in pixels
        bool wide = true;                 // the long side is the width
        bool exact = false;               // carried for the cache: made for a picture at rest
        double pixels = 0;
        // The raster in SDL_PIXELFORMAT_ARGB8888 once Run returns, nullptr when it failed (`error`
        // says why). The caller takes it and frees it.
        SDL_Surface* surface = nullptr;
        std::string error;
        int bands = 1;
        double pixelsPerUnit = 0; // of the picture's view, when in bands
        int from = -1;            // the job of a larger size of the same picture it is averaged down from
    };

    // Forgets the last frame's jobs (their surfaces must have been taken).
    void Clear();
    // Queues a rasterisation, once per picture and size, sizes close together sharing one (the
    // largest of them); returns its index in jobs().
    int Queue(const Picture& picture, const std::string& svg, int side, bool wide, bool exact, double pixels);
    // The pixels queued since Clear: what this frame will spend rasterising.
    double pixelsQueued() const { return _pixelsQueued; }
    bool empty() const { return _jobs.empty(); }
    std::vector<Job>& jobs() { return _jobs; }

    // Rasterises the queued jobs, the larger ones first, on up to kMaxThreads threads.
    void Run();
    // After the surfaces were freed: gives back the memory the workers' rasterisers left in their
    // own heaps.
    void ReturnMemory();

private:
    static constexpr unsigned kMaxThreads = 8;

    static void RasteriseSurface(Job& job, int band);
    static void AverageFrom(Job& job, const Job& source);
    static void PlanBands(Job& job);

    std::vector<Job> _jobs;
    double _pixelsQueued = 0;
    unsigned _threads = 0; // used by the last Run
};

} // namespace engine
