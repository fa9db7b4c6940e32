#pragma once
#include "engine/Assets.h"
#include "sdl/PictureLayout.h"
#include "sdl/PictureRasteriser.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlWindow;

// The pictures' textures. Each picture's file is read once; it is rasterised at the size it is drawn
// at when it is at rest, so that it is copied unscaled, and at sizes rounded up to a step while its
// size changes, with a stand-in once a frame's time for rasterising is spent. The rasterisations a
// frame asks for are made together by the PictureRasteriser after every item has been seen. Textures
// are freed least recently used first, by the renderer, which weighs them against the texts'.
class PictureCache {
public:
    struct Texture {
        int side = 0;       // long side asked for, in pixels
        int w = 0, h = 0;   // the texture's own size
        bool exact = false; // made for a picture at rest, at the size it was drawn
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    static constexpr std::size_t kSizeSlots = 6; // sizes of one picture remembered per frame
    struct Record {
        std::string path;
        std::string svg; // the file's text, read once
        bool read = false;
        bool failed = false;
        bool capped = false; // said once in the log when drawn larger than a raster may be
        bool plain = false;  // one rectangle of a colour or a gradient: filled, never rasterised
        PlainFill fill;
        std::size_t rasterised = 0; // times, at any size
        std::vector<Texture> textures;
        // The long sides asked for in the last frame that drew the picture and in the one before, to
        // tell a picture at rest (rasterised at its exact size) from one whose size is changing.
        std::array<int, kSizeSlots> sidesNow{}, sidesBefore{};
        std::uint64_t sidesFrame = 0;
    };
    // A texture made by this frame's rasterising.
    struct Made {
        SDL_Texture* texture = nullptr; // nullptr when the picture could not be rasterised
        int w = 0, h = 0;
    };
    // Where a texture is, to free it.
    struct Slot {
        Record* record = nullptr;
        std::size_t index = 0;
    };
    struct Stats {
        std::size_t rasterised = 0, rasterisedAgain = 0, averaged = 0;
        double rasterSeconds = 0;
    };

    explicit PictureCache(const SdlWindow& window) : _window(window) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Starts a frame: textures used from now on are marked with `frame`, the last frame's
    // rasterisations are forgotten.
    void StartFrame(std::uint64_t frame);
    // The record of a picture with its file read, or nullptr when it cannot be drawn.
    Record* Find(const Picture& picture);
    // The texture of a picture covering w × h pixels on screen; nullptr with `job` >= 0 when it is
    // queued for this frame's rasterising (see Made), nullptr with `job` -1 when it cannot be drawn.
    Texture* TextureFor(Record& record, const Picture& picture, float w, float h, int& job);
    // Rasterises what this frame queued and makes the textures, on the renderer's thread; returns how
    // many rasters the frame waited for.
    std::size_t MakeQueued();
    Made made(int job) const { return _made[static_cast<std::size_t>(job)]; }

    // The least recently used texture last drawn before `before`, which it then lowers to that
    // texture's frame; false when there is none.
    bool FindOldest(std::uint64_t& before, Slot& slot);
    void Free(const Slot& slot);
    std::size_t bytes() const { return _bytes; }
    std::size_t textures() const;
    const Stats& stats() const { return _stats; }

private:
    void Forget(Record& record);
    static void Fail(Record& record, const Picture& picture, const char* why);
    bool NoteSide(Record& record, int side);
    void RasterLimits(int& maxSide, double& maxArea) const;

    const SdlWindow& _window;
    PictureRasteriser _rasteriser;
    std::unordered_map<const Picture*, Record> _records;
    std::vector<Made> _made; // by job
    std::size_t _bytes = 0;
    std::uint64_t _frame = 0;
    Stats _stats;
};

} // namespace engine
