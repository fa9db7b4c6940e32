// Coming home from a game that faded to black: "Loading" stays dark and the farm comes up out of the
// dark, so no frame of a bright scene flashes between the fade and home. Opened from the farm, a game
// passes a bright "Loading" as before.
#include "TestApp.h"

#include "framework/SceneLoader.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

bool CoverShown(TestApp& app, const char* cover) {
    const engine::SceneObject* o = app.scene().Find(cover);
    return o && o->ActiveInHierarchy();
}

float CoverAlpha(TestApp& app, const char* cover) {
    return app.scene().Find(cover)->GetComponent<engine::Sprite>()->tint.a;
}

TEST(DarkPassage, HomeFromADarkScreenStaysDarkThenClears) {
    TestApp app;
    ASSERT_TRUE(app.Load("Game1"));
    app.Step();
    SceneLoader::Of(*app.engine).ReturnToMainScreen(/*fromDark=*/true);
    app.Step();
    ASSERT_EQ(app.scene().name(), "Loading");
    EXPECT_TRUE(CoverShown(app, "DarkCover")) << "the meadow is hidden in the first frame of Loading";
    for (int i = 0; i < 30 && app.scene().name() != "World"; ++i) {
        EXPECT_TRUE(CoverShown(app, "DarkCover"));
        app.Step();
    }
    ASSERT_EQ(app.scene().name(), "World");
    EXPECT_TRUE(CoverShown(app, "HomeCover"));
    EXPECT_FLOAT_EQ(CoverAlpha(app, "HomeCover"), 1) << "the farm's first frame is dark";
    float last = 1;
    for (int i = 0; i < 60 && CoverShown(app, "HomeCover"); ++i) {
        app.Step();
        if (!CoverShown(app, "HomeCover")) break;
        EXPECT_LE(CoverAlpha(app, "HomeCover"), last) << "it only clears";
        last = CoverAlpha(app, "HomeCover");
    }
    EXPECT_FALSE(CoverShown(app, "HomeCover")) << "gone once the farm is in full view";
}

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
