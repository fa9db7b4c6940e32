#include "sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kChannels = 64;
constexpr int kChannelBits = 6; // a voice id is (generation << kChannelBits) | channel
constexpr std::uint32_t kGenerationMask = (1u << (31 - kChannelBits)) - 1;
constexpr int kMaxFingers = 16;
constexpr double kRasterBudgetSeconds = 0.004; // per frame, for re-rasterising at a new size
constexpr std::size_t kMaxTexts = 256;

// Pictures are rasterised at their long side rounded up to a step that grows with the size (1/16 to
// 1/8 of it), so a scaling animation re-rasterises a dozen times, not every frame, and a picture is
// never drawn more than an eighth larger than its texture.
int QuantiseSide(float pixels) {
    int side = static_cast<int>(std::ceil(pixels));
    if (side < 1) side = 1;
    int step = 16;
    while (step * 16 < side)
        step *= 2;
    return (side + step - 1) / step * step;
}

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
        int side = 0; // long side in pixels, quantised
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    struct PictureRecord {
        std::string path;
        std::string svg; // the file's text, read once
        bool read = false;
        bool failed = false;
        bool capped = false; // said once in the log when drawn larger than a raster may be
        std::vector<PictureTexture> textures;
    };
    struct TextTexture {
        std::string text;
        int pixels = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    // One copy as issued in Draw; kept so the last frame can be drawn again for a screenshot.
    struct Command {
        SDL_Texture* texture;
        SDL_FRect dst;
        double angle;
        SDL_RendererFlip flip;
        Uint8 r, g, b, a;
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
    bool fontFailed = false;

    Uint64 lastCounter = 0;
    double counterFrequency = 1;
    std::uint64_t frame = 0;
    double rasterThisFrame = 0;

    bool focusLost = false;
    std::array<Finger, kMaxFingers> fingers{};
    bool pointerHeld = false; // the left button, as last reported
    Uint64 lastMouseMotion = 0; // SDL ticks of the last real mouse movement
    bool cursorHidden = false;
    Vec2 pointerAt;

    std::unordered_map<const Picture*, PictureRecord> pictures;
    std::vector<TextTexture> texts;
    std::size_t textureBytes = 0;
    std::vector<Command> commands;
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

    void EvictTextures() {
        std::size_t cap = options.textureCacheBytes;
        while (textureBytes > cap) {
            // The least recently used texture that this frame does not draw.
            std::uint64_t oldest = frame;
            PictureRecord* oldRec = nullptr;
            std::size_t oldIndex = 0;
            bool isText = false;
            for (auto& [pic, rec] : pictures)
                for (std::size_t i = 0; i < rec.textures.size(); ++i)
                    if (rec.textures[i].lastUsed < oldest) {
                        oldest = rec.textures[i].lastUsed;
                        oldRec = &rec;
                        oldIndex = i;
                        isText = false;
                    }
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (texts[i].lastUsed < oldest) {
                    oldest = texts[i].lastUsed;
                    oldIndex = i;
                    isText = true;
                }
            if (oldest == frame) return; // everything is in use this frame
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

    SDL_Texture* Rasterise(PictureRecord& rec, const Picture& pic, int side, bool wide) {
        SDL_RWops* rw = SDL_RWFromConstMem(rec.svg.data(), static_cast<int>(rec.svg.size()));
        if (!rw) return nullptr;
        Uint64 t0 = SDL_GetPerformanceCounter();
        SDL_Surface* surface = wide ? IMG_LoadSizedSVG_RW(rw, side, 0) : IMG_LoadSizedSVG_RW(rw, 0, side);
        SDL_RWclose(rw);
        if (!surface) {
            FailPicture(rec, pic, IMG_GetError());
            return nullptr;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        double seconds = static_cast<double>(SDL_GetPerformanceCounter() - t0) / counterFrequency;
        rasterThisFrame += seconds;
        stats.rasterSeconds += seconds;
        ++stats.rasterised;
        if (!texture) {
            FailPicture(rec, pic, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        PictureTexture entry;
        entry.side = side;
        entry.texture = texture;
        entry.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        entry.lastUsed = frame;
        rec.textures.push_back(entry);
        textureBytes += entry.bytes;
        EvictTextures();
        return texture;
    }

    // The texture of a picture covering w × h pixels on screen, or nullptr when it cannot be drawn.
    SDL_Texture* PictureTex(const Picture& pic, float w, float h) {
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
        }
        float pw = pic.size.x > 0 ? pic.size.x : w;
        float ph = pic.size.y > 0 ? pic.size.y : h;
        float scale = std::max(w / pw, h / ph); // pixels per picture unit
        bool wide = pw >= ph;
        int side = QuantiseSide(scale * (wide ? pw : ph));
        // A picture drawn far larger than the screen (a content mistake, or a stretch) is rasterised no
        // larger than twice the screen's long side: it stays quick to make and small in memory.
        const Vec2 screen = OutputSize();
        const int cap = std::min(maxTextureSide, std::max(256, 2 * static_cast<int>(std::max(screen.x, screen.y))));
        if (side > cap) {
            if (!rec.capped)
                std::fprintf(stderr, "barnlark: picture \"%s\" is drawn %d px across; rasterised at %d px\n",
                             pic.id.c_str(), side, cap);
            rec.capped = true;
            side = cap;
        }

        PictureTexture* best = nullptr;
        for (auto& t : rec.textures) {
            if (t.side == side) {
                t.lastUsed = frame;
                return t.texture;
            }
            // The best stand-in: the smallest larger texture, else the largest.
            if (!best || (best->side < side ? t.side > best->side : (t.side >= side && t.side < best->side)))
                best = &t;
        }
        // Pictures that change size (a pop, a zoom) use a stand-in once this frame's time for
        // rasterising is spent, so a burst of them does not stall a frame.
        if (best && rasterThisFrame >= kRasterBudgetSeconds) {
            best->lastUsed = frame;
            return best->texture;
        }
        return Rasterise(rec, pic, side, wide);
    }

    SDL_Texture* TextTex(const std::string& text, int pixels, int& w, int& h) {
        for (auto& t : texts)
            if (t.pixels == pixels && t.text == text) {
                t.lastUsed = frame;
                w = t.w;
                h = t.h;
                return t.texture;
            }
        if (!ttfInit || fontFailed) return nullptr;
        if (!font) {
            font = TTF_OpenFont(kFontPath, 32);
            if (!font) {
                fontFailed = true;
                std::fprintf(stderr, "barnlark: no text: %s\n", TTF_GetError());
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
        w = entry.w;
        h = entry.h;
        if (texts.size() >= kMaxTexts) {
            auto oldest =
                std::min_element(texts.begin(), texts.end(), [](const TextTexture& a, const TextTexture& b) {
                    return a.lastUsed < b.lastUsed;
                });
            if (oldest->lastUsed < frame) {
                SDL_DestroyTexture(oldest->texture);
                textureBytes -= oldest->bytes;
                texts.erase(oldest);
            }
        }
        textureBytes += entry.bytes;
        texts.push_back(std::move(entry));
        EvictTextures();
        return texture;
    }

    // ---- drawing ----

    void Issue(const Command& c) {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
    }

    void Clear() {
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
    }

    void Draw(const Camera& camera, const std::vector<DrawItem>& items) {
        ++frame;
        rasterThisFrame = 0;
        commands.clear();
        Vec2 out = OutputSize();
        Camera cam = camera;
        cam.screenSize = out; // the window may have been resized since the engine read its size
        float ppu = cam.orthographicSize > 0 ? out.y / (2 * cam.orthographicSize) : 1.f;
        background = {ToByte(camera.background.r), ToByte(camera.background.g), ToByte(camera.background.b),
                      255};
        Clear();

        for (const DrawItem& item : items) {
            Command c{};
            c.a = ToByte(item.tint.a);
            if (c.a == 0) continue;
            if (!Finite(item.center.x) || !Finite(item.center.y) || !Finite(item.rotation)) continue;
            float w = item.size.x * ppu, h = item.size.y * ppu;
            Vec2 p = cam.WorldToScreenPoint({item.center.x, item.center.y, 0});
            float x = p.x, y = out.y - p.y;
            if (item.kind == DrawItem::Kind::Picture) {
                if (!item.picture) continue;
                if (!(std::fabs(w) >= 0.5f) || !(std::fabs(h) >= 0.5f)) continue; // also NaN
                if (!(std::fabs(w) < 1e6f) || !(std::fabs(h) < 1e6f)) continue;
                // Off screen (by the circle around the rotated rectangle): not drawn, not rasterised.
                float r = 0.5f * std::sqrt(w * w + h * h);
                if (x + r < 0 || x - r > out.x || y + r < 0 || y - r > out.y) continue;
                c.texture = PictureTex(*item.picture, std::fabs(w), std::fabs(h));
            } else {
                if (!item.text || item.text->empty()) continue;
                if (!(std::fabs(h) >= 1.f) || !(std::fabs(h) < 2048.f)) continue;
                int tw = 0, th = 0;
                c.texture = TextTex(*item.text, static_cast<int>(std::lround(std::fabs(h))), tw, th);
                w = std::copysign(static_cast<float>(tw), item.size.x);
                h = std::copysign(static_cast<float>(th), item.size.y);
            }
            if (!c.texture) continue;
            c.dst = {x - std::fabs(w) / 2, y - std::fabs(h) / 2, std::fabs(w), std::fabs(h)};
            // Engine angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
            c.angle = -static_cast<double>(item.rotation);
            int flip = SDL_FLIP_NONE;
            if (w < 0) flip |= SDL_FLIP_HORIZONTAL;
            if (h < 0) flip |= SDL_FLIP_VERTICAL;
            c.flip = static_cast<SDL_RendererFlip>(flip);
            c.r = ToByte(item.tint.r);
            c.g = ToByte(item.tint.g);
            c.b = ToByte(item.tint.b);
            commands.push_back(c);
            Issue(c);
        }
        SDL_RenderPresent(renderer);
    }

    bool SaveScreenshot(const std::string& path) {
        // The back buffer is undefined after a present, so the last frame is drawn again.
        Clear();
        for (const Command& c : commands)
            Issue(c);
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

    static std::size_t ChunkBytes(const Mix_Chunk* c) { return c ? c->alen : 0; }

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
