// What the app gives the engine: its sorting layers, the scene to fall back on when one cannot be
// loaded, and its own object for the run, which the engine hands back only as its own type.
#include "EngineTestSupport.h"

#include "AppWide.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

TEST(AppGiven, LayersSortInTheOrderTheAppNamesThemAndAnUnknownNameWithTheOneItChose) {
    EngineApp app;
    engine::Engine bare(app.backend, app.platform, *app.content, app.settings);
    EXPECT_EQ(bare.LayerIndex("Front"), bare.LayerIndex("Back")) << "no layers until the app names them";
    bare.SetSortingLayers({"Back", "Middle", "Front"}, "Middle");
    EXPECT_LT(bare.LayerIndex("Back"), bare.LayerIndex("Middle"));
    EXPECT_LT(bare.LayerIndex("Middle"), bare.LayerIndex("Front"));
    EXPECT_EQ(bare.LayerIndex("Elsewhere"), bare.LayerIndex("Middle"));
    EXPECT_EQ(bare.LayerIndex(""), bare.LayerIndex("Middle"));
}

TEST(AppGiven, ASceneThatCannotBeLoadedGivesWayToTheFallbackScene) {
    EngineApp app;
    app.EmptyScene();
    app.engine->SetFallbackScene("Second");
    app.engine->LoadScene("NoSuchScene");
    app.Step();
    EXPECT_EQ(app.scene().name(), "Second");
}

TEST(AppGiven, TheAppObjectComesBackAsItsOwnTypeOnlyAndANewRunTakesItsPlace) {
    struct Other {};
    EngineApp app;
    EXPECT_EQ(app.engine->appObject<AppWide>(), app.appWide.get());
    EXPECT_EQ(app.engine->appObject<Other>(), nullptr);
    app.appWide = std::make_unique<AppWide>(*app.engine); // the old one ends after the new one is made
    EXPECT_EQ(app.engine->appObject<AppWide>(), app.appWide.get());
    app.appWide.reset();
    EXPECT_EQ(app.engine->appObject<AppWide>(), nullptr);
}

} // namespace
} // namespace barnlark::test
