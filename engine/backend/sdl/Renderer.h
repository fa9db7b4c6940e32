#pragma once
#include "engine/Backend.h"
#include "sdl/PictureLayout.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PictureCache;
class SdlWindow;
class TextCache;

// Draws a frame. Every item is culled against the screen and finds its texture, or has its
// rasterisation queued with the frame's others; plain pictures become fills; copies land on whole
// pixels, clipped to the screen, where they can. The frame's drawing commands are kept, so that the
// last frame can be drawn again for a screenshot. After the present, the caches give back textures
// past the budget.
class Renderer {
public:
    // Past `textureKeep` bytes of textures those not drawn for a second go; past `textureBudget`, all
    // but those drawn in this frame or the one before.
    // The frames of a scene's first `startSeconds` wait for their pictures.
    Renderer(const SdlWindow& window, PictureCache& pictures, TextCache& texts, std::size_t textureBudget,
             std::size_t textureKeep, double startSeconds)
        : _window(window), _pictures(pictures), _texts(texts), _textureBudget(textureBudget),
          _textureKeep(textureKeep), _startSeconds(startSeconds) {}

    // What the frames cost after the first second of each scene (the start of a scene may wait for
    // its pictures; play should not).
    struct FrameStats {
        std::size_t waitFrames = 0;  // frames that waited for pictures to be rasterised
        std::size_t waitRasters = 0; // the rasters they waited for
        double waitSeconds = 0;      // how long they waited, in all
        double longestFrame = 0;     // seconds from the end of one frame to the end of the next
    };

    void Draw(const Camera& camera, const std::vector<DrawItem>& items);
    // Writes the last drawn frame as a PNG.
    bool SaveScreenshot(const std::string& path);
    // Starts the first second of a scene, which the frame statistics leave out.
    void SceneStarted();
    const FrameStats& frameStats() const { return _frameStats; }

private:
    // One drawing operation as issued in Draw.
    struct Command {
        enum class Op : std::uint8_t { Copy, CopyEx, Fill, Geometry };
        Op op = Op::Copy;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_FPoint center{}; // CopyEx: what it turns about, from the top left of dst
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        int firstVertex = 0, vertices = 0; // Geometry: two vertices a row across a plain picture
        int opaqueFrom = 0, opaqueTo = 0;  // Copy: the texture's rows that are opaque all across
        // Those rows kept apart (from opaqueFrom), the texture holding only the others; or nullptr.
        SDL_Texture* opaque = nullptr;
        // A copy whose texture is being rasterised this frame: its job, and where it is drawn.
        int job = -1;
        float x = 0, y = 0, w = 0, h = 0, rotation = 0;
        bool turned = false, flipX = false, flipY = false;
        bool incomplete = false; // drawn near or past the edge of the part of its raster that was made
    };
    void Issue(const Command& c);
    void IssueCopy(const Command& c);
    void CopyPart(const Command& c, SDL_Texture* texture, int from, int to, int shift, SDL_BlendMode mode);
    // The frame starts with a clear unless what is drawn first covers the screen with opaque pixels.
    void ClearUnlessCovered();
    void Clear();
    void PlainCommands(const PlainFill& fill, const DrawItem& item, float x, float y, float w, float h,
                       bool turned, bool upsideDown, Vec2 out, Command c);
    // A texture to copy from: the raster's size, the part of it the texture keeps, its opaque rows.
    struct Source {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        PixelRect kept;
        int opaqueFrom = 0, opaqueTo = 0;
        PixelRect made;                // the part of the raster that was made; the whole by default
        SDL_Texture* opaque = nullptr; // the opaque rows in the screen's format, when kept apart
        bool whole() const { return made.w <= 0 || (made.w == w && made.h == h); }
    };
    static bool FinishCopy(Command& c, const Source& source, int screenW, int screenH);
    void EvictTextures();
    void EvictOlderThan(std::uint64_t keepFrom, std::size_t budget);
    void CountFrame(bool mayWait, std::size_t rasters, Uint64 rasterTicks);

    const SdlWindow& _window;
    PictureCache& _pictures;
    TextCache& _texts;
    std::size_t _textureBudget, _textureKeep;
    double _startSeconds;
    std::uint64_t _frame = 0;
    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _geometry; // this frame's plain pictures, kept with the commands
    SDL_Color _background{140, 204, 242, 255};
    Uint64 _sceneStart = 0, _lastFrameEnd = 0;
    std::uint64_t _sceneFrames = 0; // drawn since the scene started
    FrameStats _frameStats;
};

} // namespace engine
