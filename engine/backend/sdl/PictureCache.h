#pragma once
#include "engine/Assets.h"
#include "sdl/PictureLayout.h"
#include "sdl/PictureRasteriser.h"
#include "sdl/SvgDocument.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlWindow;

// The pictures' textures. Each picture's file is read and parsed once; it is rasterised at the size it
// is drawn at when it is at rest, so that it is copied unscaled, and at sizes rounded up to a step
// while its size changes. In the first frames of a scene the rasters a frame asks for are made at once,
// together, after every item has been seen, with a stand-in once a frame's time for rasterising is
// spent. After that no frame waits: a picture is drawn from the nearest raster it has (scaled) while
// its own is made in the background, one with none at all is drawn once its raster is there, and the
// pictures about to come into view are made ahead. Textures are freed least recently used first, by
// the renderer, which weighs them against the texts'.
class PictureCache {
public:
    struct Texture {
        int side = 0;                     // long side asked for, in pixels
        int w = 0, h = 0;                 // the texture's own size
        bool exact = false;               // made for a picture at rest, at the size it was drawn
        int opaqueFrom = 0, opaqueTo = 0; // rows opaque all across, copied without blending
        // The part of the raster the texture holds: a large one keeps only the box around what is
        // drawn. Rows, columns and the opaque rows count in the whole raster.
        PixelRect kept;
        PixelRect made; // the part of the raster that was made (the whole, once completed)
        bool wide = true;
        SDL_Texture* texture = nullptr;
        // The opaque rows, in the screen's own format, so that copying them is a plain copy of memory;
        // nullptr when there are few. When they are kept here, `texture` holds only the other rows,
        // those below the opaque ones following straight on from those above.
        SDL_Texture* opaque = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    static constexpr std::size_t kSizeSlots = 6; // sizes of one picture remembered per frame
    struct Record {
        std::string path;
        std::shared_ptr<SvgDocument> document; // the file, read once and parsed once
        bool read = false;
        bool failed = false;
        bool capped = false; // said once in the log when drawn larger than a raster may be
        bool plain = false;  // one rectangle of a colour or a gradient: filled, never rasterised
        PlainFill fill;
        std::size_t rasterised = 0; // times, at any size
        std::vector<Texture> textures;
        std::vector<int> making; // sides being rasterised in the background
        // The nearest it came to the screen while off it, in this frame and in the one before.
        float gapNow = 0, gapBefore = 0;
        std::uint64_t gapFrame = 0;
        // The long sides asked for in the last frame that drew the picture and in the one before, to
        // tell a picture at rest (rasterised at its exact size) from one whose size is changing.
        std::array<int, kSizeSlots> sidesNow{}, sidesBefore{};
        std::uint64_t sidesFrame = 0;
    };
    // A texture made by this frame's rasterising.
    struct Made {
        SDL_Texture* texture = nullptr; // nullptr when the picture could not be rasterised
        int w = 0, h = 0;
        int opaqueFrom = 0, opaqueTo = 0;
        PixelRect kept, made;
        SDL_Texture* opaque = nullptr;
    };
    // Where a texture is, to free it.
    struct Slot {
        Record* record = nullptr;
        std::size_t index = 0;
    };
    struct Stats {
        std::size_t rasterised = 0, rasterisedAgain = 0, averaged = 0;
        double rasterSeconds = 0;   // in frames that waited for them
        std::size_t background = 0; // rasters made while frames went on
        std::size_t late = 0;       // draws left out: the picture's first raster was not made yet
        std::size_t standIns = 0;   // draws from another size's raster while the own one was made
    };

    explicit PictureCache(const SdlWindow& window) : _window(window) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Starts a frame: textures used from now on are marked with `frame`, the last frame's
    // rasterisations are forgotten and the rasters made in the background since are turned into
    // textures. A frame that `mayWait` (a scene's first) has what it draws rasterised at once.
    void StartFrame(std::uint64_t frame, bool mayWait);
    // The record of a picture with its file read, or nullptr when it cannot be drawn.
    Record* Find(const Picture& picture);
    // The texture of a picture covering w × h pixels on screen; nullptr with `job` >= 0 when it is
    // queued for this frame's rasterising (see Made), nullptr with `job` -1 when it cannot be drawn.
    // `seen`: the part of the picture on screen, as shares of it across and down.
    Texture* TextureFor(Record& record, const Picture& picture, float w, float h, const FloatRect& seen,
                        int& job);
    // A texture made for only part of its picture is about to be drawn beyond that part: the whole
    // is made in the background, the part drawn meanwhile.
    void Complete(Record& record, const Picture& picture, const Texture& texture);
    // Rasterises what this frame queued and makes the textures, on the renderer's thread; returns how
    // many rasters the frame waited for.
    std::size_t MakeQueued();
    // A picture off screen at w × h pixels, `gap` pixels from its edge: one coming nearer than in the
    // frame before is about to come into view, and made in the background when it has no raster.
    void Prepare(Record& record, const Picture& picture, float w, float h, float gap);
    // Between frames: background work for a rasteriser without worker threads.
    void WorkWhileIdle() { _rasteriser.WorkWhileIdle(0.004); }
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
    RasterSize SizeFor(Record& record, const Picture& picture, float w, float h, double& aspect) const;
    void MakeInBackground(Record& record, const Picture& picture, int side, bool wide, bool exact);
    // A texture from a raster, added to its record; nullptr when it cannot be made.
    Texture* AddTexture(Record& record, PictureRasteriser::Job& job);
    void CollectBackground();
    void Destroy(Texture& texture);

    const SdlWindow& _window;
    PictureRasteriser _rasteriser;
    std::unordered_map<const Picture*, Record> _records;
    std::vector<Made> _made;                                    // by job
    std::vector<std::unique_ptr<PictureRasteriser::Job>> _done; // background jobs collected
    std::size_t _bytes = 0;
    std::uint64_t _frame = 0;
    bool _mayWait = true;
    Stats _stats;
};

} // namespace engine
