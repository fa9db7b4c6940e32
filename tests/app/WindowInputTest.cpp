// The window backend under bad input, on SDL's offscreen driver: a flood of finger motion, several
// fingers, a window that loses the focus with a finger and the button down, a window resized during
// play.
#include "TestApp.h"

#include "GameComponents.h"
#include "framework/CameraManager.h"
#include "sdl/SdlBackend.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace barnlark::test {
namespace {

struct WindowFixture : ::testing::Test {
    std::unique_ptr<engine::SdlBackend> backend;
    engine::Input input;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The window's picture on plain memory, without a GL driver (Mesa's leaks at exit).
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        engine::SdlBackend::Options o;
        o.width = 960;
        o.height = 540;
        o.mute = true;
        o.vsync = false;
        o.renderDriver = "software";
        backend = std::make_unique<engine::SdlBackend>(o);
    }
    void TearDown() override { backend.reset(); }

    // One frame: what the window reported since the last one, applied to the touch list.
    void Frame() {
        backend->PollEvents(input);
        input.BeginFrame();
    }

    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = finger;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        SDL_PushEvent(&ev);
    }
    static void Button(bool down, int x, int y) {
        SDL_Event ev{};
        ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.button.x = x;
        ev.button.y = y;
        SDL_PushEvent(&ev);
    }
    static void Window(SDL_WindowEventID what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        SDL_PushEvent(&ev);
    }

    // Screen pixels (origin bottom-left) of a finger at window fractions (origin top-left).
    engine::Vec2 Pixel(float x, float y) const {
        const engine::Vec2 out = backend->ScreenSize();
        return {x * out.x, (1 - y) * out.y};
    }
};

void ExpectAt(const engine::Touch& t, engine::Vec2 p) {
    EXPECT_NEAR(t.position.x, p.x, 0.01f);
    EXPECT_NEAR(t.position.y, p.y, 0.01f);
}

TEST_F(WindowFixture, AFloodOfMotionNeverFallsBehindTheFingers) {
    Finger(SDL_FINGERDOWN, 11, 0.1f, 0.5f);
    Finger(SDL_FINGERDOWN, 12, 0.1f, 0.2f);
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    // Twelve motions of each finger between two frames, for a second of frames.
    float x = 0.1f;
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 12; ++i) {
            x += 0.001f;
            Finger(SDL_FINGERMOTION, 11, x, 0.5f);
            Finger(SDL_FINGERMOTION, 12, x, 0.2f);
        }
        Frame();
        ASSERT_EQ(input.touchCount(), 2);
        EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved) << "frame " << frame;
        ExpectAt(input.GetTouch(0), Pixel(x, 0.5f));
        ExpectAt(input.GetTouch(1), Pixel(x, 0.2f));
    }
    // The last motion and the lift in one go: the finger arrives, then ends there.
    Finger(SDL_FINGERMOTION, 11, 0.9f, 0.5f);
    Finger(SDL_FINGERUP, 11, 0.9f, 0.5f);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
    ExpectAt(input.GetTouch(0), Pixel(0.9f, 0.5f));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Stationary)
        << "the second finger is now the first";
}

TEST_F(WindowFixture, MoreFingersThanSlotsAreIgnoredAndTheOthersStillWork) {
    for (int f = 0; f < 24; ++f)
        Finger(SDL_FINGERDOWN, 100 + f, 0.02f * static_cast<float>(f), 0.5f);
    Frame();
    EXPECT_EQ(input.touchCount(), 16);
    for (int f = 0; f < 24; ++f)
        Finger(SDL_FINGERUP, 100 + f, 0.5f, 0.5f);
    Frame();
    for (int i = 0; i < input.touchCount(); ++i)
        EXPECT_EQ(input.GetTouch(i).phase, engine::TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    Finger(SDL_FINGERDOWN, 999, 0.3f, 0.3f);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    ExpectAt(input.GetTouch(0), Pixel(0.3f, 0.3f));
}

// The finger and the button held while the window loses the focus (another window in front, the app
// sent to the background): the touch is cancelled and the press ends, and what the system reports of
// them later changes nothing.
TEST_F(WindowFixture, LosingTheFocusCancelsTheTouchAndEndsThePress) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Button(true, 480, 270);
    Frame();
    ASSERT_TRUE(input.pressBeganThisFrame());
    Finger(SDL_FINGERMOTION, 5, 0.6f, 0.5f);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Canceled);
    EXPECT_TRUE(input.pressEndedThisFrame());
    EXPECT_FALSE(input.mouseHeld());
    Finger(SDL_FINGERMOTION, 5, 0.7f, 0.5f);
    Finger(SDL_FINGERUP, 5, 0.7f, 0.5f);
    Button(false, 600, 270);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.pressEndedThisFrame()) << "the press has already ended";
    Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f);
    Button(true, 100, 100);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_TRUE(input.pressBeganThisFrame());
}

// A finger or a held mouse that slides off the window and lifts out there (the window captures the
// mouse while a button is held, so its motion and release still arrive): the touch stops at the
// window's edge, where SDL's renderer keeps a finger, and ends there; the press ends; the next touch
// starts afresh.
TEST_F(WindowFixture, AFingerAndAMouseThatLeaveTheWindowEndOutside) {
    Finger(SDL_FINGERDOWN, 7, 0.9f, 0.5f);
    Button(true, 860, 270);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    ASSERT_TRUE(input.mouseHeld());
    Finger(SDL_FINGERMOTION, 7, 1.25f, -0.1f);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = 1200;
    motion.motion.y = -40;
    SDL_PushEvent(&motion);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
    ExpectAt(input.GetTouch(0), Pixel(1, 0));
    EXPECT_TRUE(input.mouseHeld());
    Finger(SDL_FINGERUP, 7, 1.25f, -0.1f);
    Button(false, 1200, -40);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    ExpectAt(input.GetTouch(0), Pixel(1, 0));
    EXPECT_TRUE(input.pressEndedThisFrame());
    EXPECT_FALSE(input.mouseHeld());
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    ExpectAt(input.GetTouch(0), Pixel(0.5f, 0.5f));
}

// The extent, in pixels, of the pure red in a screenshot.
struct RedArea {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};

RedArea FindRed(const std::string& png) {
    RedArea a;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return a;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return a;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) {
                a.minX = std::min(a.minX, x);
                a.maxX = std::max(a.maxX, x);
                a.minY = std::min(a.minY, y);
                a.maxY = std::max(a.maxY, y);
            }
        }
    SDL_FreeSurface(s);
    return a;
}

SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// The view is fitted when a scene starts. A window resized later scales the picture by its height,
// the same in both directions, and touches still land where they are drawn; the next scene fits the
// view to the new shape.
TEST_F(WindowFixture, AResizedWindowScalesThePictureWithoutDistortionUntilTheNextScene) {
    engine::ComponentRegistry registry;
    RegisterAllComponents(registry);
    engine::ContentLibrary content(TestApp::gameAssets(), registry);
    engine::Settings settings;
    TestPlatform platform;
    engine::Engine e(*backend, platform, content, settings);
    AppWide appWide(e);
    const engine::Picture& white = content.GetPicture("shared/fade");
    auto build = [&] {
        e.LoadEmptyScene("Resize");
        engine::Scene& scene = *e.activeScene();
        scene.camera.background = {1, 1, 1, 1};
        scene.CreateObject("Camera")->AddComponent<CameraManager>()->size = {19.2f, 10.8f};
        engine::SceneObject* square = scene.CreateObject("Square");
        square->localPosition = {3, 1, 0};
        auto* sprite = square->AddComponent<engine::Sprite>();
        sprite->picture = &white;
        sprite->tint = {1, 0, 0, 1};
        sprite->size = {2, 2};
    };
    // One file per process: test programs of several build folders may run at the same time.
    const std::string png = (std::filesystem::temp_directory_path() /
                             ("barnlark-resize-test-" + std::to_string(getpid()) + ".png"))
                                .string();
    auto shot = [&] {
        std::remove(png.c_str());
        EXPECT_TRUE(backend->SaveScreenshot(png));
        RedArea a = FindRed(png);
        std::remove(png.c_str());
        return a;
    };
    build();
    for (int i = 0; i < 3; ++i)
        e.Step(1.f / 60);
    EXPECT_FLOAT_EQ(e.mainCamera().orthographicSize, 5.4f);
    RedArea a = shot();
    EXPECT_NEAR(a.width(), 100, 2) << "540 pixels for 10.8 units";
    EXPECT_NEAR(a.height(), 100, 2);

    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 600);
    for (int i = 0; i < 3; ++i)
        e.Step(1.f / 60);
    ASSERT_EQ(backend->ScreenSize().x, 600);
    ASSERT_EQ(backend->ScreenSize().y, 600);
    EXPECT_FLOAT_EQ(e.mainCamera().orthographicSize, 5.4f) << "not refitted during the scene";
    a = shot();
    EXPECT_NEAR(a.width(), 600 / 5.4 + 0.5, 2);
    EXPECT_NEAR(a.height(), a.width(), 1) << "a square stays square";
    // A finger on the middle of the drawn square touches the square's place in the world.
    Finger(SDL_FINGERDOWN, 1, (a.minX + a.maxX + 1) / 2.f / 600, (a.minY + a.maxY + 1) / 2.f / 600);
    e.Step(1.f / 60);
    ASSERT_EQ(e.input().touchCount(), 1);
    const engine::Vec3 w = e.mainCamera().ScreenToWorldPoint(e.input().GetTouch(0).position);
    EXPECT_NEAR(w.x, 3, 0.03f);
    EXPECT_NEAR(w.y, 1, 0.03f);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);

    build();
    for (int i = 0; i < 3; ++i)
        e.Step(1.f / 60);
    EXPECT_FLOAT_EQ(e.mainCamera().orthographicSize, 9.6f) << "the whole width on a square window";
    a = shot();
    EXPECT_NEAR(a.width(), 600 / 9.6, 2);
    EXPECT_NEAR(a.height(), a.width(), 1);
}

} // namespace
} // namespace barnlark::test
