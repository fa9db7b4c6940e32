#include "sdl/SdlBackend.h"

#include "sdl/PictureLayout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kChannels = 64;
constexpr int kChannelBits = 6; // a voice id is (generation << kChannelBits) | channel
constexpr std::uint32_t kGenerationMask = (1u << (31 - kChannelBits)) - 1;
constexpr int kMaxFingers = 16;
// Pixels per frame rasterised for pictures that change size while they have a stand-in (about 3 ms).
constexpr double kRasterBudgetPixels = 128.0 * 1024;
constexpr unsigned kMaxRasterThreads = 8;
// A large picture is rasterised in bands of about this many pixels, side by side with the others:
// more bands cost more time (each parses every shape again) but hold less memory at once.
constexpr double kBandPixels = 256.0 * 1024;
constexpr int kMaxBands = 8;
// The renderers' own format: a texture made from a surface in it is a plain copy, and a copy of it onto
// the screen takes the blitter's fast path. Workers convert to it, the renderer's thread does not.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr std::size_t kMaxTexts = 256;

Uint8 ToByte(float v) {
    if (!(v > 0)) return 0; // also NaN
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.f));
}

bool Finite(float v) {
    return std::isfinite(v);
}

} // namespace

struct SdlBackend::Impl {
    // One rasterisation of a picture.
    struct PictureTexture {
        int side = 0;       // long side asked for, in pixels
        int w = 0, h = 0;   // the texture's own size
        bool exact = false; // made for a picture at rest, at the size it was drawn
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    static constexpr std::size_t kSizeSlots = 6; // sizes of one picture remembered per frame
    struct PictureRecord {
        std::string path;
        std::string svg; // the file's text, read once
        bool read = false;
        bool failed = false;
        bool capped = false; // said once in the log when drawn larger than a raster may be
        bool plain = false;  // one rectangle of a colour or a gradient: filled, never rasterised
        PlainFill fill;
        std::size_t rasterised = 0; // times, at any size
        std::vector<PictureTexture> textures;
        // The long sides asked for in the last frame that drew the picture and in the one before, to
        // tell a picture at rest (rasterised at its exact size) from one whose size is changing.
        std::array<int, kSizeSlots> sidesNow{}, sidesBefore{};
        std::uint64_t sidesFrame = 0;
    };
    struct TextTexture {
        std::string text;
        int pixels = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    // One drawing operation as issued in Draw; kept so the last frame can be drawn again for a
    // screenshot.
    struct Command {
        enum class Op : std::uint8_t { Copy, CopyEx, Fill, Geometry };
        Op op = Op::Copy;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        int firstVertex = 0, vertices = 0; // Geometry: two vertices a row across a plain picture
        // A copy whose texture is being rasterised this frame: its job, and where it is drawn.
        int job = -1;
        float x = 0, y = 0, w = 0, h = 0, rotation = 0;
        bool turned = false, flipX = false, flipY = false;
    };
    // A picture to rasterise this frame; the jobs of a frame run side by side on worker threads.
    struct RasterJob {
        PictureRecord* rec = nullptr;
        const Picture* pic = nullptr;
        int side = 0;
        bool wide = true;
        bool exact = false;
        double pixels = 0;
        SDL_Surface* surface = nullptr; // made by a worker, or here for one in bands
        int bands = 1;
        double pixelsPerUnit = 0;       // of the picture's view, when in bands
        std::string error;              // the first band's to fail
        SDL_Texture* texture = nullptr; // made on the main thread
        int w = 0, h = 0;
        int from = -1; // the job of a larger size of the same picture this one is averaged down from
    };
    struct PitchedChunk {
        int key = 0; // pitch × kPitchSteps
        std::vector<Sint16> samples;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct ClipRecord {
        Mix_Chunk* chunk = nullptr;
        bool failed = false;
        std::uint64_t lastUsed = 0;
        std::vector<PitchedChunk> pitched;
    };
    struct Finger {
        bool used = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
    };
    static constexpr float kPitchSteps = 200; // pitch is kept to 1/200 steps for the resampled copies

    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int maxTextureSide = 8192;
    bool imgInit = false, ttfInit = false, mixInit = false, audio = false;
    int audioFrequency = 44100, audioChannels = 2;
    Uint16 audioFormat = AUDIO_S16SYS;
    TTF_Font* font = nullptr;
    bool fontWarned = false;
    std::uint64_t fontNextTry = 0; // the frame at which a font not found is looked for again

    Uint64 lastCounter = 0;
    double counterFrequency = 1;
    std::uint64_t frame = 0;
    double rasterPixelsThisFrame = 0;
    std::vector<RasterJob> jobs;

    bool focusLost = false;
    std::array<Finger, kMaxFingers> fingers{};
    bool pointerHeld = false;   // the left button, as last reported
    Uint64 lastMouseMotion = 0; // SDL ticks of the last real mouse movement
    bool cursorHidden = false;
    Vec2 pointerAt;

    std::unordered_map<const Picture*, PictureRecord> pictures;
    std::vector<TextTexture> texts;
    std::size_t textureBytes = 0;
    std::vector<Command> commands;
    std::vector<SDL_Vertex> geometry; // this frame's plain pictures, kept with the commands
    // The triangles of the bands of a plain picture: rows 2k, 2k + 1 and 2k + 2, 2k + 3 make band k.
    static constexpr std::size_t kMaxColourBands = PlainFill::kMaxStops + 1;
    static constexpr std::array<int, kMaxColourBands* 6> kBandIndices = [] {
        std::array<int, kMaxColourBands * 6> idx{};
        for (int k = 0; k < static_cast<int>(kMaxColourBands); ++k) {
            const int v = 2 * k;
            const int tri[6] = {v, v + 1, v + 3, v, v + 3, v + 2};
            for (int i = 0; i < 6; ++i)
                idx[static_cast<std::size_t>(6 * k + i)] = tri[i];
        }
        return idx;
    }();
    SDL_Color background{140, 204, 242, 255};

    std::unordered_map<std::string, ClipRecord> clips;
    std::size_t soundBytes = 0;
    std::uint64_t soundUse = 0;
    std::array<std::uint32_t, kChannels> generation{};
    std::array<Mix_Chunk*, kChannels> channelChunk{};
    int nextChannel = 0;

    Stats stats;

    explicit Impl(const Options& o) : options(o) {}

    ~Impl() {
        if (audio) {
            Mix_HaltChannel(-1);
            for (auto& [path, rec] : clips) {
                if (rec.chunk) Mix_FreeChunk(rec.chunk);
                for (auto& p : rec.pitched)
                    if (p.chunk) Mix_FreeChunk(p.chunk);
            }
            Mix_CloseAudio();
        }
        if (mixInit) Mix_Quit();
        for (auto& [pic, rec] : pictures)
            for (auto& t : rec.textures)
                SDL_DestroyTexture(t.texture);
        for (auto& t : texts)
            SDL_DestroyTexture(t.texture);
        if (font) TTF_CloseFont(font);
        if (ttfInit) TTF_Quit();
        if (imgInit) IMG_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void Init() {
        // Batching must be asked for explicitly once a driver is chosen by hint.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (!options.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, options.mouseMakesTouches ? "1" : "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());

        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Display 0 is the primary one; a full-screen window covers it at the desktop's resolution. It
        // is made at that size from the start: a window that grows into full screen after the renderer
        // exists keeps drawing into its first size with some drivers.
        int width = options.width, height = options.height;
        SDL_DisplayMode desktop;
        if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 &&
            desktop.h > 0) {
            width = desktop.w;
            height = desktop.h;
        }
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(0), std::max(1, width), std::max(1, height),
                                  flags);
        if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());

        Uint32 rflags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer = SDL_CreateRenderer(window, -1, rflags);
        if (!renderer && rflags) renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            int side = std::min(info.max_texture_width, info.max_texture_height);
            if (side > 0) maxTextureSide = side;
        }

        imgInit = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
        ttfInit = TTF_Init() == 0;
        if (!ttfInit) std::fprintf(stderr, "barnlark: no text: %s\n", TTF_GetError());

        if (!options.mute) OpenAudio();

        counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter = SDL_GetPerformanceCounter();
        lastMouseMotion = SDL_GetTicks64();
    }

    // A child playing full screen should not see an arrow left over the farm; a grown-up who moves the
    // mouse gets it back at once. In a window the pointer always shows.
    void UpdateCursor() {
        const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        const double idle = static_cast<double>(SDL_GetTicks64() - lastMouseMotion) / 1000.0;
        const bool hide =
            fullscreen && options.hideCursorAfterSeconds > 0 && idle >= options.hideCursorAfterSeconds;
        if (hide == cursorHidden) return;
        cursorHidden = hide;
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    }

    void OpenAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "barnlark: no sound device (%s); playing silently\n", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        mixInit = true;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            std::fprintf(stderr, "barnlark: cannot open sound (%s); playing silently\n", Mix_GetError());
            return;
        }
        audio = true;
        Mix_AllocateChannels(kChannels);
        int freq = 0, chans = 0;
        Uint16 fmt = 0;
        if (Mix_QuerySpec(&freq, &fmt, &chans) != 0) {
            audioFrequency = freq;
            audioFormat = fmt;
            audioChannels = chans;
        }
    }

    Vec2 OutputSize() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // ---- input ----

    int AcquireFinger(SDL_TouchID touch, SDL_FingerID id) {
        int free = -1;
        for (int i = 0; i < kMaxFingers; ++i) {
            const Finger& f = fingers[static_cast<std::size_t>(i)];
            if (f.used && f.touch == touch && f.finger == id) return i;
            if (!f.used && free < 0) free = i;
        }
        if (free >= 0) fingers[static_cast<std::size_t>(free)] = {true, touch, id};
        return free;
    }

    int FindFinger(SDL_TouchID touch, SDL_FingerID id) const {
        for (int i = 0; i < kMaxFingers; ++i) {
            const Finger& f = fingers[static_cast<std::size_t>(i)];
            if (f.used && f.touch == touch && f.finger == id) return i;
        }
        return -1;
    }

    void CancelTouches(Input& input) {
        for (int i = 0; i < kMaxFingers; ++i) {
            Finger& f = fingers[static_cast<std::size_t>(i)];
            if (!f.used) continue;
            f.used = false;
            InputEvent e{};
            e.kind = InputEvent::Kind::TouchCanceled;
            e.finger = i;
            input.Queue(e);
        }
    }

    bool PollEvents(Input& input, bool& focusRegained) {
        bool running = true;
        Vec2 out = OutputSize();
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window, &winW, &winH);
        auto mouseToScreen = [&](float x, float y) {
            float sx = winW > 0 ? out.x / static_cast<float>(winW) : 1.f;
            float sy = winH > 0 ? out.y / static_cast<float>(winH) : 1.f;
            return Vec2{x * sx, out.y - y * sy};
        };
        auto fingerToScreen = [&](float x, float y) { return Vec2{x * out.x, (1.f - y) * out.y}; };
        // A touch screen or a fast mouse reports motion several times a frame, and the touch list takes
        // one change per finger and frame; a finger's motions are therefore merged into the last one
        // until another event of that finger, so that a steady drag never falls behind.
        std::array<bool, kMaxFingers> moved{};
        std::array<Vec2, kMaxFingers> movedTo{};
        auto flushMove = [&](int slot) {
            auto i = static_cast<std::size_t>(slot);
            if (!moved[i]) return;
            moved[i] = false;
            InputEvent m{};
            m.kind = InputEvent::Kind::TouchMoved;
            m.finger = slot;
            m.position = movedTo[i];
            input.Queue(m);
        };
        auto lose = [&] {
            moved.fill(false);
            if (!focusLost) CancelTouches(input);
            // The release of a button held while the focus went may never come: the press ends here.
            if (pointerHeld) {
                InputEvent up{};
                up.kind = InputEvent::Kind::PointerUp;
                up.position = pointerAt;
                input.Queue(up);
                pointerHeld = false;
            }
            focusLost = true;
        };
        auto regain = [&] {
            if (focusLost) focusRegained = true;
            focusLost = false;
        };

        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            InputEvent e{};
            switch (ev.type) {
            case SDL_QUIT: running = false; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: lose(); break;
            case SDL_APP_DIDENTERFOREGROUND: regain(); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    lose();
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    regain();
                else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out = OutputSize();
                    SDL_GetWindowSize(window, &winW, &winH);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT) break;
                e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                        : InputEvent::Kind::PointerUp;
                e.position = mouseToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                pointerHeld = ev.type == SDL_MOUSEBUTTONDOWN;
                pointerAt = e.position;
                input.Queue(e);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID) lastMouseMotion = SDL_GetTicks64();
                e.kind = InputEvent::Kind::PointerMove;
                e.position = mouseToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                pointerAt = e.position;
                input.Queue(e);
                break;
            case SDL_FINGERDOWN: {
                int slot = AcquireFinger(ev.tfinger.touchId, ev.tfinger.fingerId);
                if (slot < 0) break; // more fingers than a child has
                e.kind = InputEvent::Kind::TouchBegan;
                e.finger = slot;
                e.position = fingerToScreen(ev.tfinger.x, ev.tfinger.y);
                input.Queue(e);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int slot = FindFinger(ev.tfinger.touchId, ev.tfinger.fingerId);
                if (slot < 0) break;
                if (ev.type == SDL_FINGERMOTION) {
                    moved[static_cast<std::size_t>(slot)] = true;
                    movedTo[static_cast<std::size_t>(slot)] = fingerToScreen(ev.tfinger.x, ev.tfinger.y);
                    break;
                }
                flushMove(slot); // the object under the finger follows it to the end before the drop
                e.kind =
                    ev.type == SDL_FINGERUP ? InputEvent::Kind::TouchEnded : InputEvent::Kind::TouchMoved;
                e.finger = slot;
                e.position = fingerToScreen(ev.tfinger.x, ev.tfinger.y);
                if (ev.type == SDL_FINGERUP) fingers[static_cast<std::size_t>(slot)].used = false;
                input.Queue(e);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (ev.key.repeat) break;
                if (ev.key.keysym.sym != SDLK_ESCAPE && ev.key.keysym.sym != SDLK_AC_BACK) break;
                e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                e.key = Key::Escape;
                input.Queue(e);
                break;
            default: break;
            }
        }
        for (int slot = 0; slot < kMaxFingers; ++slot)
            flushMove(slot);
        UpdateCursor();
        return running;
    }

    // ---- textures ----

    // Frees the least recently used textures until the cache holds no more than its budget. It runs
    // between frames, after the present, and never frees a texture drawn in this frame or the one
    // before: a frame may need more than the budget, and a picture hidden for a frame keeps its texture.
    void EvictTextures() {
        const std::uint64_t keepFrom = frame > 0 ? frame - 1 : 0;
        while (texts.size() > kMaxTexts) {
            auto oldest =
                std::min_element(texts.begin(), texts.end(), [](const TextTexture& a, const TextTexture& b) {
                    return a.lastUsed < b.lastUsed;
                });
            if (oldest->lastUsed >= keepFrom) break;
            SDL_DestroyTexture(oldest->texture);
            textureBytes -= oldest->bytes;
            texts.erase(oldest);
        }
        while (textureBytes > options.textureCacheBytes) {
            std::uint64_t oldest = keepFrom;
            PictureRecord* oldRec = nullptr;
            std::size_t oldIndex = 0;
            bool found = false, isText = false;
            for (auto& [pic, rec] : pictures)
                for (std::size_t i = 0; i < rec.textures.size(); ++i)
                    if (rec.textures[i].lastUsed < oldest) {
                        oldest = rec.textures[i].lastUsed;
                        oldRec = &rec;
                        oldIndex = i;
                        found = true;
                        isText = false;
                    }
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (texts[i].lastUsed < oldest) {
                    oldest = texts[i].lastUsed;
                    oldIndex = i;
                    found = true;
                    isText = true;
                }
            if (!found) return; // everything left is in use
            if (isText) {
                SDL_DestroyTexture(texts[oldIndex].texture);
                textureBytes -= texts[oldIndex].bytes;
                texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(oldIndex));
            } else {
                SDL_DestroyTexture(oldRec->textures[oldIndex].texture);
                textureBytes -= oldRec->textures[oldIndex].bytes;
                oldRec->textures.erase(oldRec->textures.begin() + static_cast<std::ptrdiff_t>(oldIndex));
            }
        }
    }

    void ForgetPicture(PictureRecord& rec) {
        for (auto& t : rec.textures) {
            SDL_DestroyTexture(t.texture);
            textureBytes -= t.bytes;
        }
        rec = PictureRecord{};
    }

    void FailPicture(PictureRecord& rec, const Picture& pic, const char* why) {
        rec.failed = true;
        std::fprintf(stderr, "barnlark: picture \"%s\" (%s) is not drawn: %s\n", pic.id.c_str(),
                     pic.path.c_str(), why);
    }

    // Queues a rasterisation for this frame (once per picture and size, sizes close together sharing
    // one); returns its index.
    int QueueRaster(PictureRecord& rec, const Picture& pic, int side, bool wide, bool exact, double pixels) {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            RasterJob& j = jobs[i];
            if (j.rec != &rec) continue;
            // One raster serves sizes within a quarter of each other: the largest of them.
            if (j.side >= side && j.side * 4 <= side * 5) return static_cast<int>(i);
            if (side > j.side && side * 4 <= j.side * 5) {
                rasterPixelsThisFrame += pixels - j.pixels;
                j.side = side;
                j.pixels = pixels;
                return static_cast<int>(i);
            }
        }
        RasterJob job;
        job.rec = &rec;
        job.pic = &pic;
        job.side = side;
        job.wide = wide;
        job.exact = exact;
        job.pixels = pixels;
        rasterPixelsThisFrame += pixels;
        jobs.push_back(std::move(job));
        return static_cast<int>(jobs.size() - 1);
    }

    // Worker side: SVG to pixels, the whole picture or one band of it. Touches nothing but its job,
    // its band's rows of the job's surface and the picture's text.
    static void RasteriseSurface(RasterJob& job, int band) {
        const std::string& svg = job.rec->svg;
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
                std::memset(static_cast<Uint8*>(whole->pixels) +
                                static_cast<std::ptrdiff_t>(r) * whole->pitch,
                            0, static_cast<std::size_t>(whole->w) * 4);
            if (band == 0) job.error = IMG_GetError();
            return;
        }
        // The band's rows, made on this thread (the whole surface is not cleared beforehand); a pixel
        // the band did not reach is left clear.
        const std::size_t rowBytes = static_cast<std::size_t>(whole->w) * 4;
        const std::size_t bytes = static_cast<std::size_t>(std::min(part->w, whole->w)) * 4;
        for (int r = 0; r < row1 - row0; ++r) {
            auto* to =
                static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(row0 + r) * whole->pitch;
            if (r < part->h) {
                std::memcpy(to,
                            static_cast<const Uint8*>(part->pixels) +
                                static_cast<std::ptrdiff_t>(r) * part->pitch,
                            bytes);
                if (bytes < rowBytes) std::memset(to + bytes, 0, rowBytes - bytes);
            } else {
                std::memset(to, 0, rowBytes);
            }
        }
        SDL_FreeSurface(part);
    }

    // The raster of a job made by averaging down the larger raster of `source`, the same picture.
    static void AverageFrom(RasterJob& job, const RasterJob& source) {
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
    void PlanBands(RasterJob& job) {
        if (job.pixels < 2 * kBandPixels) return;
        float view[4];
        if (!SvgView(job.rec->svg, view)) return;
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

    // Rasterises this frame's jobs, the larger ones first, on up to kMaxRasterThreads threads, and
    // makes their textures on this thread (the renderer's).
    void RunRasterJobs() {
        if (jobs.empty()) return;
        Uint64 t0 = SDL_GetPerformanceCounter();
        // A picture wanted at two sizes in one frame (two clouds) is rasterised once, at the larger;
        // a size up to half as large is averaged down from that raster: all but as sharp, and far
        // quicker.
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            std::size_t largest = i;
            for (std::size_t k = 0; k < jobs.size(); ++k)
                if (jobs[k].rec == jobs[i].rec && jobs[k].side > jobs[largest].side) largest = k;
            if (largest != i && jobs[largest].side <= 2 * jobs[i].side)
                jobs[i].from = static_cast<int>(largest);
        }
        // Work items: (job, band), the larger ones first.
        std::vector<std::pair<std::size_t, int>> order;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].from >= 0) continue;
            PlanBands(jobs[i]);
            for (int b = 0; b < jobs[i].bands; ++b)
                order.emplace_back(i, b);
        }
        std::sort(order.begin(), order.end(), [this](const auto& a, const auto& b) {
            return jobs[a.first].pixels / jobs[a.first].bands > jobs[b.first].pixels / jobs[b.first].bands;
        });
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < order.size();)
                RasteriseSurface(jobs[order[i].first], order[i].second);
        };
        unsigned threads =
            std::min<unsigned>(static_cast<unsigned>(order.size()),
                               std::clamp(std::thread::hardware_concurrency(), 1u, kMaxRasterThreads));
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
        for (RasterJob& job : jobs)
            if (job.from >= 0) AverageFrom(job, jobs[static_cast<std::size_t>(job.from)]);
        for (RasterJob& job : jobs) {
            if (job.from >= 0) {
                ++stats.averaged;
            } else {
                ++stats.rasterised;
                if (job.rec->rasterised++ > 0) ++stats.rasterisedAgain;
            }
            if (job.bands > 1 && !job.error.empty()) {
                SDL_FreeSurface(job.surface);
                job.surface = nullptr;
            }
            if (!job.surface) {
                FailPicture(*job.rec, *job.pic, job.error.c_str());
                continue;
            }
            job.texture = SDL_CreateTextureFromSurface(renderer, job.surface);
            job.w = job.surface->w;
            job.h = job.surface->h;
            SDL_FreeSurface(job.surface);
            job.surface = nullptr;
            if (!job.texture) {
                FailPicture(*job.rec, *job.pic, SDL_GetError());
                continue;
            }
            SDL_SetTextureBlendMode(job.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(job.texture, SDL_ScaleModeLinear);
            PictureTexture entry;
            entry.side = job.side;
            entry.exact = job.exact;
            entry.w = job.w;
            entry.h = job.h;
            entry.texture = job.texture;
            entry.bytes = static_cast<std::size_t>(job.w) * static_cast<std::size_t>(job.h) * 4;
            entry.lastUsed = frame;
            job.rec->textures.push_back(entry);
            textureBytes += entry.bytes;
        }
#if defined(__GLIBC__)
        // The workers' rasterisers freed their buffers into per-thread heaps that would otherwise stay
        // resident: hand them back.
        if (threads > 1) malloc_trim(0);
#endif
        stats.rasterSeconds += static_cast<double>(SDL_GetPerformanceCounter() - t0) / counterFrequency;
    }

    // The record of a picture with its file read, or nullptr when it cannot be drawn.
    PictureRecord* Record(const Picture& pic) {
        PictureRecord& rec = pictures[&pic];
        if (rec.path != pic.path) { // a new picture at the address of a freed one
            ForgetPicture(rec);
            rec.path = pic.path;
        }
        if (rec.failed) return nullptr;
        if (!rec.read) {
            rec.read = true;
            SDL_RWops* rw = SDL_RWFromFile(pic.path.c_str(), "rb");
            Sint64 size = rw ? SDL_RWsize(rw) : -1;
            if (size > 0 && size < (Sint64{64} << 20)) {
                rec.svg.resize(static_cast<std::size_t>(size));
                if (SDL_RWread(rw, rec.svg.data(), 1, rec.svg.size()) != rec.svg.size()) size = -1;
            } else {
                size = -1;
            }
            if (rw) SDL_RWclose(rw);
            if (size < 0) {
                FailPicture(rec, pic, "cannot read the file");
                return nullptr;
            }
            rec.plain = ReadPlainFill(rec.svg, rec.fill);
        }
        return &rec;
    }

    // Notes that the picture is drawn at `side` this frame; true when it was drawn at that side in the
    // frame before too (it is at rest).
    bool NoteSide(PictureRecord& rec, int side) {
        if (rec.sidesFrame != frame) {
            if (rec.sidesFrame + 1 == frame)
                rec.sidesBefore = rec.sidesNow;
            else
                rec.sidesBefore.fill(0);
            rec.sidesNow.fill(0);
            rec.sidesFrame = frame;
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
    void RasterLimits(int& maxSide, double& maxArea) const {
        const Vec2 screen = OutputSize();
        maxSide = std::min(maxTextureSide, std::max(256, 2 * static_cast<int>(std::max(screen.x, screen.y))));
        maxArea =
            std::max(256.0 * 256.0, 2.0 * static_cast<double>(screen.x) * static_cast<double>(screen.y));
    }

    // The texture of a picture covering w × h pixels on screen, or nullptr when it cannot be drawn. A
    // picture at rest is rasterised at its exact size, so that it is copied unscaled; one whose size
    // changes from frame to frame uses sizes rounded up to a step, or, once this frame's time for
    // rasterising is spent, the nearest texture it has.
    PictureTexture* PictureTex(PictureRecord& rec, const Picture& pic, float w, float h, int& job) {
        job = -1;
        int maxSide = 0;
        double maxArea = 0;
        RasterLimits(maxSide, maxArea);
        RasterSize size = ChooseRasterSize(pic.size, w, h, maxSide);
        const float pw = pic.size.x > 0 ? pic.size.x : w, ph = pic.size.y > 0 ? pic.size.y : h;
        const double aspect = size.wide ? ph / pw : pw / ph; // short side per long side
        if (static_cast<double>(size.side) * size.side * aspect > maxArea) {
            size.side = std::max(1, static_cast<int>(std::sqrt(maxArea / aspect)));
            size.capped = true;
        }
        if (size.capped && !rec.capped) {
            std::fprintf(stderr,
                         "barnlark: picture \"%s\" is drawn %.0f × %.0f px; rasterised at %d px across\n",
                         pic.id.c_str(), static_cast<double>(w), static_cast<double>(h), size.side);
            rec.capped = true;
        }
        const bool atRest = NoteSide(rec, size.side) || rec.textures.empty();

        PictureTexture* best = nullptr;
        PictureTexture* snapped = nullptr;
        int snapError = kSnapPixels * 2 + 1;
        const int side = atRest ? size.side : std::min(QuantiseSide(static_cast<float>(size.side)), maxSide);
        for (auto& t : rec.textures) {
            if (t.side == side) {
                t.lastUsed = frame;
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
            snapped->lastUsed = frame;
            return snapped;
        }
        // A picture drawn again a little smaller than a texture it has (a cloud of a random size, a
        // frame of a pop) is drawn from that texture, scaled down a little; at rest only a texture made
        // for a picture at rest serves, so that what stays on screen is as sharp as it can be.
        PictureTexture* larger = nullptr;
        for (auto& t : rec.textures)
            if ((t.exact || !atRest) && t.side >= side && t.side * 4 <= side * 5 &&
                (!larger || t.side < larger->side))
                larger = &t;
        if (larger) {
            larger->lastUsed = frame;
            return larger;
        }
        // Pictures that change size (a pop, a zoom) use a stand-in once this frame's time for
        // rasterising is spent, so a burst of them does not stall a frame.
        if (best && rasterPixelsThisFrame >= kRasterBudgetPixels) {
            best->lastUsed = frame;
            return best;
        }
        job = QueueRaster(rec, pic, side, size.wide, atRest, static_cast<double>(side) * side * aspect);
        return nullptr;
    }

    TextTexture* TextTex(const std::string& text, int pixels) {
        for (auto& t : texts)
            if (t.pixels == pixels && t.text == text) {
                t.lastUsed = frame;
                return &t;
            }
        if (!ttfInit) return nullptr;
        if (!font) {
            // In a browser the font is fetched when the first text looks for it, so one not found is
            // looked for again a quarter of a second later.
            if (frame < fontNextTry) return nullptr;
            font = TTF_OpenFont(kFontPath, 32);
            if (!font) {
                fontNextTry = frame + 15;
                if (!fontWarned) std::fprintf(stderr, "barnlark: no text yet: %s\n", TTF_GetError());
                fontWarned = true;
                return nullptr;
            }
        }
        if (TTF_SetFontSize(font, pixels) != 0) return nullptr;
        // White, coloured at draw time, so a fading or recoloured label keeps its texture.
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = text.find('\n') != std::string::npos
                                   ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                                   : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        TextTexture entry;
        entry.text = text;
        entry.pixels = pixels;
        entry.w = surface->w;
        entry.h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        entry.texture = texture;
        entry.bytes = static_cast<std::size_t>(entry.w) * static_cast<std::size_t>(entry.h) * 4;
        entry.lastUsed = frame;
        ++stats.textsRendered;
        textureBytes += entry.bytes;
        texts.push_back(std::move(entry));
        return &texts.back();
    }

    // ---- drawing ----

    void Issue(const Command& c) {
        switch (c.op) {
        case Command::Op::Copy:
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
            break;
        case Command::Op::CopyEx:
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
            break;
        case Command::Op::Fill:
            // An opaque fill is a plain fill: blending it would only cost the software renderer a
            // read of every pixel.
            SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &c.dst);
            break;
        case Command::Op::Geometry:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, nullptr, geometry.data() + c.firstVertex, c.vertices,
                               kBandIndices.data(), (c.vertices / 2 - 1) * 6);
            break;
        }
    }

    void Clear() {
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
    }

    // A plain picture. Unturned: filled rectangles on whole pixels, so strips laid edge to edge leave
    // no seam; a gradient as one rectangle for each run of rows (or columns) of one colour, which
    // every renderer fills about as fast as it clears. Turned: filled geometry, a band of two
    // triangles from each colour to the next, the renderer blending the colours between.
    void PlainCommands(const PlainFill& fill, const DrawItem& item, float x, float y, float w, float h,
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
                commands.push_back(c);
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
        c.firstVertex = static_cast<int>(geometry.size());
        auto row = [&](float t, std::uint32_t rgba) {
            const SDL_Color col = colour(rgba);
            geometry.push_back({fill.vertical ? point(0, t) : point(t, 0), col, {0, 0}});
            geometry.push_back({fill.vertical ? point(1, t) : point(t, 1), col, {0, 0}});
        };
        row(0, fill.rgba[0]);
        for (int k = 0; k < fill.stops; ++k)
            row(fill.at[k], fill.rgba[k]);
        row(1, fill.rgba[fill.stops - 1]);
        c.vertices = static_cast<int>(geometry.size()) - c.firstVertex;
        commands.push_back(c);
    }

    // Completes a copy once its texture is known: unturned, on whole pixels at the texture's own size
    // when it is within a pixel or two of it (an unscaled blit), and only the part on the screen.
    bool FinishCopy(Command& c, SDL_Texture* texture, int texW, int texH, int screenW, int screenH) {
        if (!texture || texW <= 0 || texH <= 0) return false;
        c.texture = texture;
        FloatRect dst{c.x - std::fabs(c.w) / 2, c.y - std::fabs(c.h) / 2, std::fabs(c.w), std::fabs(c.h)};
        if (c.turned) {
            c.op = Command::Op::CopyEx;
            c.src = {0, 0, texW, texH};
            c.dst = {dst.x, dst.y, dst.w, dst.h};
            // Engine angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
            c.angle = -static_cast<double>(c.rotation);
            return true;
        }
        PixelRect snapped;
        if (SnapDestination(c.x, c.y, c.w, c.h, texW, texH, snapped))
            dst = {static_cast<float>(snapped.x), static_cast<float>(snapped.y),
                   static_cast<float>(snapped.w), static_cast<float>(snapped.h)};
        PixelRect src;
        FloatRect clipped;
        if (!ClipCopy(dst, texW, texH, c.flipX, c.flipY, screenW, screenH, src, clipped)) return false;
        c.op = c.flip == SDL_FLIP_NONE ? Command::Op::Copy : Command::Op::CopyEx;
        c.src = {src.x, src.y, src.w, src.h};
        c.dst = {clipped.x, clipped.y, clipped.w, clipped.h};
        return true;
    }

    void Draw(const Camera& camera, const std::vector<DrawItem>& items) {
        ++frame;
        rasterPixelsThisFrame = 0;
        jobs.clear();
        commands.clear();
        geometry.clear();
        Vec2 out = OutputSize();
        Camera cam = camera;
        cam.screenSize = out; // the window may have been resized since the engine read its size
        float ppu = cam.orthographicSize > 0 ? out.y / (2 * cam.orthographicSize) : 1.f;
        background = {ToByte(camera.background.r), ToByte(camera.background.g), ToByte(camera.background.b),
                      255};
        const int screenW = static_cast<int>(out.x), screenH = static_cast<int>(out.y);

        // First every item finds its texture or queues its rasterisation; the pictures missing in
        // this frame are rasterised together; then everything is drawn in order.
        for (const DrawItem& item : items) {
            Command c{};
            c.a = ToByte(item.tint.a);
            if (c.a == 0) continue;
            if (!Finite(item.center.x) || !Finite(item.center.y) || !Finite(item.rotation)) continue;
            float w = item.size.x * ppu, h = item.size.y * ppu;
            Vec2 p = cam.WorldToScreenPoint({item.center.x, item.center.y, 0});
            float x = p.x, y = out.y - p.y;
            // Turned by a whole half turn or not at all, a copy is a plain (flipped) blit.
            const float turn = std::fmod(item.rotation, 180.f);
            const float spin = std::fabs(std::fmod(item.rotation, 360.f));
            const bool turned = std::fabs(turn) > 1e-3f && std::fabs(turn) < 180.f - 1e-3f;
            const bool upsideDown = !turned && spin > 90.f && spin < 270.f;
            SDL_Texture* texture = nullptr;
            int texW = 0, texH = 0;
            if (item.kind == DrawItem::Kind::Picture) {
                if (!item.picture) continue;
                if (!(std::fabs(w) >= 0.5f) || !(std::fabs(h) >= 0.5f)) continue; // also NaN
                if (!(std::fabs(w) < 1e6f) || !(std::fabs(h) < 1e6f)) continue;
                // Off screen, or only touching its edge (by the box around the turned rectangle): not
                // drawn, not rasterised. Tiles laid edge to edge with the screen stay out.
                if (!OnScreen(x, y, w, h, item.rotation, out)) continue;
                PictureRecord* rec = Record(*item.picture);
                if (!rec) continue;
                if (rec->plain) {
                    PlainCommands(rec->fill, item, x, y, w, h, turned, upsideDown, out, c);
                    continue;
                }
                PictureTexture* t = PictureTex(*rec, *item.picture, std::fabs(w), std::fabs(h), c.job);
                if (t) {
                    texture = t->texture;
                    texW = t->w;
                    texH = t->h;
                } else if (c.job < 0) {
                    continue;
                }
            } else {
                if (!item.text || item.text->empty()) continue;
                if (!(std::fabs(h) >= 1.f) || !(std::fabs(h) < 2048.f)) continue;
                TextTexture* t = TextTex(*item.text, static_cast<int>(std::lround(std::fabs(h))));
                if (!t) continue;
                texture = t->texture;
                texW = t->w;
                texH = t->h;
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
            if (c.job < 0 && !FinishCopy(c, texture, texW, texH, screenW, screenH)) continue;
            commands.push_back(c);
        }
        RunRasterJobs();
        Clear();
        for (Command& c : commands) {
            if (c.job >= 0) {
                const RasterJob& job = jobs[static_cast<std::size_t>(c.job)];
                c.job = -1;
                if (!FinishCopy(c, job.texture, job.w, job.h, screenW, screenH)) {
                    c.texture = nullptr; // nothing to draw; kept out of a screenshot too
                    continue;
                }
            }
            if (c.texture || c.op == Command::Op::Fill || c.op == Command::Op::Geometry) Issue(c);
        }
        SDL_RenderPresent(renderer);
        EvictTextures();
    }

    bool SaveScreenshot(const std::string& path) {
        // The back buffer is undefined after a present, so the last frame is drawn again.
        Clear();
        for (const Command& c : commands)
            if (c.texture || c.op == Command::Op::Fill || c.op == Command::Op::Geometry) Issue(c);

        Vec2 out = OutputSize();
        int w = static_cast<int>(out.x), h = static_cast<int>(out.y);
        if (w <= 0 || h <= 0) return false;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (!surface) return false;
        bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                       surface->pitch) == 0 &&
                  IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok)
            std::fprintf(stderr, "barnlark: cannot save the screenshot %s: %s\n", path.c_str(),
                         SDL_GetError());
        SDL_FreeSurface(surface);
        return ok;
    }

    // ---- sound ----

    bool ChunkPlaying(const Mix_Chunk* chunk) const {
        for (int ch = 0; ch < kChannels; ++ch)
            if (channelChunk[static_cast<std::size_t>(ch)] == chunk && Mix_Playing(ch)) return true;
        return false;
    }

    static std::size_t ChunkBytes(const Mix_Chunk* c) {
        return c ? c->alen : 0;
    }

    void EvictSounds(const Mix_Chunk* keep) {
        while (soundBytes > options.soundCacheBytes) {
            Mix_Chunk** victim = nullptr;
            std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
            ClipRecord* victimRec = nullptr;
            std::size_t victimPitched = 0;
            for (auto& [path, rec] : clips) {
                if (rec.chunk && rec.chunk != keep && rec.lastUsed < oldest && !ChunkPlaying(rec.chunk)) {
                    oldest = rec.lastUsed;
                    victim = &rec.chunk;
                    victimRec = nullptr;
                }
                for (std::size_t i = 0; i < rec.pitched.size(); ++i) {
                    PitchedChunk& p = rec.pitched[i];
                    if (p.chunk != keep && p.lastUsed < oldest && !ChunkPlaying(p.chunk)) {
                        oldest = p.lastUsed;
                        victim = &p.chunk;
                        victimRec = &rec;
                        victimPitched = i;
                    }
                }
            }
            if (!victim) return;
            soundBytes -= ChunkBytes(*victim);
            Mix_FreeChunk(*victim);
            *victim = nullptr;
            if (victimRec)
                victimRec->pitched.erase(victimRec->pitched.begin() +
                                         static_cast<std::ptrdiff_t>(victimPitched));
        }
    }

    ClipRecord* LoadClip(const AudioClip& clip) {
        auto it = clips.find(clip.path);
        if (it == clips.end()) it = clips.emplace(clip.path, ClipRecord{}).first;
        ClipRecord& rec = it->second;
        rec.lastUsed = ++soundUse;
        if (rec.failed) return nullptr;
        if (!rec.chunk) {
            rec.chunk = Mix_LoadWAV(clip.path.c_str());
            if (!rec.chunk) {
                rec.failed = true;
                std::fprintf(stderr, "barnlark: sound \"%s\" (%s) is not played: %s\n", clip.id.c_str(),
                             clip.path.c_str(), Mix_GetError());
                return nullptr;
            }
            soundBytes += ChunkBytes(rec.chunk);
            EvictSounds(rec.chunk);
        }
        return &rec;
    }

    // A copy of the clip played faster or slower (linear interpolation between sample frames).
    Mix_Chunk* Pitched(ClipRecord& rec, float pitch) {
        int key = static_cast<int>(std::lround(pitch * kPitchSteps));
        for (auto& p : rec.pitched)
            if (p.key == key) {
                p.lastUsed = ++soundUse;
                return p.chunk;
            }
        if (audioFormat != AUDIO_S16SYS || audioChannels < 1) return rec.chunk;
        const auto* in = reinterpret_cast<const Sint16*>(rec.chunk->abuf);
        std::size_t chans = static_cast<std::size_t>(audioChannels);
        std::size_t frames = rec.chunk->alen / (sizeof(Sint16) * chans);
        if (frames < 2) return rec.chunk;
        double step = static_cast<double>(key) / kPitchSteps;
        std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames - 1) / step) + 1;
        PitchedChunk p;
        p.key = key;
        p.samples.resize(outFrames * chans);
        for (std::size_t i = 0; i < outFrames; ++i) {
            double pos = static_cast<double>(i) * step;
            std::size_t i0 = std::min(static_cast<std::size_t>(pos), frames - 1);
            std::size_t i1 = std::min(i0 + 1, frames - 1);
            double f = pos - static_cast<double>(i0);
            for (std::size_t c = 0; c < chans; ++c) {
                double a = in[i0 * chans + c], b = in[i1 * chans + c];
                p.samples[i * chans + c] = static_cast<Sint16>(std::lround(a + (b - a) * f));
            }
        }
        p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                    static_cast<Uint32>(p.samples.size() * sizeof(Sint16)));
        if (!p.chunk) return rec.chunk;
        p.lastUsed = ++soundUse;
        Mix_Chunk* chunk = p.chunk;
        soundBytes += ChunkBytes(chunk);
        rec.pitched.push_back(std::move(p)); // the samples' buffer moves with the vector, unchanged
        EvictSounds(chunk);
        return chunk;
    }

    int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
        if (!audio) return -1;
        ClipRecord* rec = LoadClip(clip);
        if (!rec) return -1;
        Mix_Chunk* chunk = rec->chunk;
        if (!(pitch > 0) || !Finite(pitch)) pitch = 1;
        pitch = std::clamp(pitch, 0.1f, 4.f);
        if (std::lround(pitch * kPitchSteps) != std::lround(kPitchSteps)) chunk = Pitched(*rec, pitch);
        if (!chunk) return -1;
        int ch = -1;
        for (int i = 0; i < kChannels; ++i) {
            int c = (nextChannel + i) % kChannels;
            if (!Mix_Playing(c)) {
                ch = c;
                break;
            }
        }
        if (ch < 0) return -1;
        nextChannel = (ch + 1) % kChannels;
        Mix_Volume(ch, VolumeOf(volume));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
        auto uch = static_cast<std::size_t>(ch);
        generation[uch] = (generation[uch] + 1) & kGenerationMask;
        channelChunk[uch] = chunk;
        return static_cast<int>((generation[uch] << kChannelBits) | static_cast<std::uint32_t>(ch));
    }

    static int VolumeOf(float v) {
        if (!(v > 0)) return 0;
        if (v >= 1) return MIX_MAX_VOLUME;
        return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
    }

    // The channel of a voice that still owns it, or -1.
    int ChannelOf(int voice) const {
        if (!audio || voice < 0) return -1;
        int ch = voice & (kChannels - 1);
        auto gen = static_cast<std::uint32_t>(voice) >> kChannelBits;
        if (generation[static_cast<std::size_t>(ch)] != gen) return -1;
        return ch;
    }
};

SdlBackend::SdlBackend(const Options& options) : _impl(std::make_unique<Impl>(options)) {
    _impl->Init();
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::PollEvents(Input& input, bool& focusRegained) {
    return _impl->PollEvents(input, focusRegained);
}

Vec2 SdlBackend::ScreenSize() const {
    return _impl->OutputSize();
}

float SdlBackend::FrameTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - _impl->lastCounter) / _impl->counterFrequency;
    _impl->lastCounter = now;
    if (_impl->options.fixedDt > 0) return _impl->options.fixedDt;
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

void SdlBackend::Draw(const Camera& camera, const std::vector<DrawItem>& items) {
    _impl->Draw(camera, items);
}

int SdlBackend::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    return _impl->StartVoice(clip, volume, pitch, loop);
}

void SdlBackend::StopVoice(int voice) {
    int ch = _impl->ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlBackend::SetVoiceVolume(int voice, float volume) {
    int ch = _impl->ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, Impl::VolumeOf(volume));
}

void SdlBackend::PreloadClip(const AudioClip& clip) {
    if (_impl->audio) _impl->LoadClip(clip);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    return _impl->SaveScreenshot(path);
}

bool SdlBackend::audioOpen() const {
    return _impl->audio;
}

bool SdlBackend::cursorVisible() const {
    return !_impl->cursorHidden;
}

std::string SdlBackend::ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (_impl->renderer && SDL_GetRendererInfo(_impl->renderer, &info) == 0) return info.name;
    return "";
}

SdlBackend::Stats SdlBackend::stats() const {
    Stats s = _impl->stats;
    s.textureBytes = _impl->textureBytes;
    s.cachedTextures = _impl->texts.size();
    for (const auto& [pic, rec] : _impl->pictures)
        s.cachedTextures += rec.textures.size();
    return s;
}

// ---- web addresses ----

bool SdlBackend::OpenUrl(const std::string& url) {
    return OpenUrlWithSdl(url);
}

bool SdlBackend::OpenUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::fprintf(stderr, "barnlark: cannot open %s: %s\n", url.c_str(), SDL_GetError());
    return false;
}

} // namespace engine
