// Coming home from a game that faded to black: "Loading" stays dark and the farm comes up out of the
// dark, so no frame of a bright scene flashes between the fade and home; each game is played to its real
// ending to see it. Opened from the farm, a game passes a bright "Loading" as before.
#include "TestApp.h"

#include "Games.h"
#include "framework/GameManagerBase.h"
#include "framework/SceneLoader.h"
#include "framework/autoplay/Autoplayer.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

bool CoverShown(TestApp& app, const char* cover) {
    const engine::SceneObject* o = app.scene().Find(cover);
    return o && o->ActiveInHierarchy();
}

float CoverAlpha(TestApp& app, const char* cover) {
    return app.scene().Find(cover)->GetComponent<engine::Sprite>()->tint.a;
}

// Whether the frame just drawn is black: the last thing drawn, over everything else, is the fade's black
// picture, opaque and over the whole view.
bool DrawnDark(TestApp& app) {
    const auto& items = app.backend.lastItems();
    if (items.empty()) return false;
    const engine::DrawItem& top = items.back();
    const engine::Camera& camera = app.backend.lastCamera();
    const float viewHeight = 2 * camera.orthographicSize, viewWidth = viewHeight * camera.Aspect();
    return top.picture == &app.content->GetPicture("shared/fade") && top.tint.a >= 1 && top.tint.r == 0 &&
           top.tint.g == 0 && top.tint.b == 0 && std::abs(top.size.x) >= viewWidth &&
           std::abs(top.size.y) >= viewHeight;
}

// Each game played to its real ending: from the frame its fade has turned the screen black, every frame
// is black until the farm comes up out of the dark, and the farm then only brightens.
class RealEnding : public ::testing::TestWithParam<const char*> {};

TEST_P(RealEnding, GoesHomeThroughTheDark) {
    const std::string game = GetParam();
    TestApp app;
    app.engine->random().Seed(1);
    ASSERT_TRUE(app.Load(game));
    std::unique_ptr<Autoplayer> player = MakeAutoplayer(game);
    ASSERT_TRUE(player);
    TouchDriver fingers;
    auto* manager = app.scene().FindFirst<GameManagerBase>();
    ASSERT_TRUE(manager && manager->screenFade);
    const engine::Sprite* fade = manager->screenFade->GetComponent<engine::Sprite>();
    // Played until the fade to black is complete.
    for (int frame = 0; frame < 3600 * 60 && !(manager->screenFade->activeSelf() && fade->tint.a >= 1);
         ++frame) {
        if (!fingers.busy()) player->Plan(*app.engine, fingers);
        fingers.Feed(*app.engine, app.dt());
        app.Step();
    }
    ASSERT_TRUE(DrawnDark(app)) << "the game's fade ends black";
    std::vector<std::string> darkScenes;
    for (int i = 0; i < 120 && !(app.scene().name() == "World" && !CoverShown(app, "HomeCover")); ++i) {
        app.Step();
        if (app.scene().name() == "World" && CoverShown(app, "HomeCover") && CoverAlpha(app, "HomeCover") < 1)
            break;
        EXPECT_TRUE(DrawnDark(app)) << "a bright frame in " << app.scene().name() << " after " << i
                                    << " frames";
        if (darkScenes.empty() || darkScenes.back() != app.scene().name())
            darkScenes.push_back(app.scene().name());
    }
    EXPECT_EQ(darkScenes, (std::vector<std::string>{game, "Loading", "World"}));
    ASSERT_EQ(app.scene().name(), "World");
    float last = 1;
    for (int i = 0; i < 60 && CoverShown(app, "HomeCover"); ++i) {
        EXPECT_LE(CoverAlpha(app, "HomeCover"), last) << "it only clears";
        last = CoverAlpha(app, "HomeCover");
        app.Step();
    }
    EXPECT_FALSE(CoverShown(app, "HomeCover")) << "gone once the farm is in full view";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, RealEnding,
                         ::testing::Values("Game1", "Game2", "Game3", "Game4", "Game5", "Game6", "Game7",
                                           "Game8", "Game9", "Game10"),
                         [](const auto& info) { return std::string(info.param); });

TEST(DarkPassage, AChangeFromABrightScreenShowsNoCover) {
    TestApp app;
    ASSERT_TRUE(app.Load("Game1"));
    app.Step();
    SceneLoader::Of(*app.engine).ReturnToMainScreen(); // the exit button: no fade before
    app.Step();
    ASSERT_EQ(app.scene().name(), "Loading");
    EXPECT_FALSE(CoverShown(app, "DarkCover"));
    for (int i = 0; i < 30 && app.scene().name() != "World"; ++i)
        app.Step();
    ASSERT_EQ(app.scene().name(), "World");
    EXPECT_FALSE(CoverShown(app, "HomeCover"));
}

} // namespace
} // namespace barnlark::test
