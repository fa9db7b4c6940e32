// Full screen, the game covers the primary display at the desktop's resolution from its first frame,
// and the mouse pointer hides once the mouse has rested a while and comes back when it moves; a
// finger's motion does not bring it back, and a window always shows it.
#include "sdl/SdlBackend.h"

#include "engine/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace barnlark::test {
namespace {

std::unique_ptr<engine::SdlBackend> MakeWindow(bool fullscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    engine::SdlBackend::Options o;
    o.width = 640;
    o.height = 360;
    o.fullscreen = fullscreen;
    o.hideCursorAfterSeconds = 0.1f;
    o.mute = true;
    o.vsync = false;
    o.renderDriver = "software";
    return std::make_unique<engine::SdlBackend>(o);
}

void Frame(engine::SdlBackend& backend, engine::Input& input) {
    backend.PollEvents(input);
    input.BeginFrame();
}

void Motion(Uint32 which) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.which = which;
    ev.motion.x = 100;
    ev.motion.y = 100;
    SDL_PushEvent(&ev);
}

TEST(WindowFullScreen, CoversThePrimaryDisplayFromTheStart) {
    auto backend = MakeWindow(true);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    const engine::Vec2 size = backend->ScreenSize();
    EXPECT_EQ(size.x, float(desktop.w));
    EXPECT_EQ(size.y, float(desktop.h));
}

TEST(WindowCursor, HidesAfterRestInFullScreenAndShowsOnMouseMotion) {
    auto backend = MakeWindow(true);
    engine::Input input;
    Frame(*backend, input);
    EXPECT_TRUE(backend->cursorVisible()) << "hidden before the mouse had time to rest";
    SDL_Delay(150);
    Frame(*backend, input);
    EXPECT_FALSE(backend->cursorVisible());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Motion(SDL_TOUCH_MOUSEID); // a finger on a touch screen, reported as a mouse too
    Frame(*backend, input);
    EXPECT_FALSE(backend->cursorVisible());
    Motion(0);
    Frame(*backend, input);
    EXPECT_TRUE(backend->cursorVisible());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(WindowCursor, AWindowAlwaysShowsIt) {
    auto backend = MakeWindow(false);
    engine::Input input;
    SDL_Delay(150);
    Frame(*backend, input);
    EXPECT_TRUE(backend->cursorVisible());
}

} // namespace
} // namespace barnlark::test
