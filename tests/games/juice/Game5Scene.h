#pragma once
// Game 5 in its real scene, for the game's tests: the manager and the three parts it drives.
#include "GameScene.h"

#include "games/juice/Fruit.h"
#include "games/juice/FruitManager.h"
#include "games/juice/Game5Manager.h"
#include "games/juice/GlassManager.h"
#include "games/juice/JuicerManager.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

namespace barnlark::test {

struct Game5Scene : GameScene<Game5Manager> {
    FruitManager* fruits = nullptr;
    GlassManager* glass = nullptr;
    JuicerManager* juicer = nullptr;

    void Open(unsigned seed) {
        ASSERT_NO_FATAL_FAILURE(OpenScene("Game5", seed));
        fruits = app.scene().FindFirst<FruitManager>();
        glass = app.scene().FindFirst<GlassManager>();
        juicer = app.scene().FindFirst<JuicerManager>();
        ASSERT_TRUE(fruits && glass && juicer);
    }
    // Every fruit of the tree is shown and may be touched: the level's play has begun.
    bool Touchable() const {
        for (Fruit* f : fruits->fruits())
            if (!f->gameObject().activeSelf() || !f->active) return false;
        return true;
    }
    // A finger takes the fruit at its centre and carries it in small steps to `to`, then lets go; a finger
    // that jumps off the fruit would leave it behind.
    void Carry(Fruit* f, engine::Vec3 to, int steps) { app.Drag(f->gameObject().WorldPosition(), to, steps); }
};

} // namespace barnlark::test
