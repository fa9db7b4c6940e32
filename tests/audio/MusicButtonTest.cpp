// The music volume button: holds that lower and raise the music in turn, the bar and its marker.
#include "TestApp.h"

#include "audio/AudioManager.h"
#include "audio/MusicButton.h"
#include "languages/GlobalSettings.h"

#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

constexpr float kStep = 0.15f / 60; // volume per frame while held

float MaskX(float volume) {
    return -6.8315f + volume * 1.6870003f;
}

struct MusicButtonFixture : ::testing::Test {
    TestApp app;
    AudioManager* audio = nullptr;
    MusicButton* button = nullptr;
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* mask = nullptr;

    void SetUp() override { Build(true); }

    // A scene with (or without) music, and the button at (-8.4, 4.4) with its bar to the right.
    void Build(bool withMusic) {
        engine::Scene& scene = app.EmptyScene();
        engine::SceneObject* a = scene.CreateObject("Audio");
        a->SetActive(false);
        audio = a->AddComponent<AudioManager>();
        if (withMusic) {
            Sound music;
            music.name = "Main";
            music.clip = &app.content->GetClip("sfx/springy-loop");
            music.loop = music.playOnStart = true;
            audio->sounds.push_back(music);
        }
        a->SetActive(true);

        engine::SceneObject* o = scene.CreateObject("MusicButton");
        o->SetActive(false);
        o->localPosition = {-8.4f, 4.4f, 0};
        o->AddComponent<engine::Sprite>();
        o->AddComponent<engine::BoxCollider>()->size = {1.4f, 1.4f};
        bar = scene.CreateObject("VolumeBar", o);
        bar->localPosition = {2.4f, 0, 0};
        bar->SetActive(false);
        scene.CreateObject("Track", bar);
        mask = scene.CreateObject("Marker", bar);
        button = o->AddComponent<MusicButton>();
        o->SetActive(true);
        app.Step();
    }
    float MusicVolume() const { return audio->music() ? audio->music()->source->volume() : -1; }
    void Hold(int frames) {
        app.Press(-8.4f, 4.4f);
        app.Step(frames);
        app.Release(-8.4f, 4.4f);
        app.Step();
    }
};

TEST_F(MusicButtonFixture, FirstHoldLowersTheMusicAndTheNextRaisesIt) {
    ASSERT_FLOAT_EQ(MusicVolume(), 0.5f);
    EXPECT_TRUE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown);
    Hold(60);
    EXPECT_NEAR(MusicVolume(), 0.5f - 60 * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(GlobalSettings::Of(*app.engine)._musicVolume, MusicVolume());
    EXPECT_FALSE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown);
    Hold(20);
    EXPECT_NEAR(MusicVolume(), 0.5f - 40 * kStep, 1e-4f);
    EXPECT_TRUE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown);
}

TEST_F(MusicButtonFixture, BarShowsTheLevelOnlyWhileHeld) {
    EXPECT_FALSE(bar->activeSelf());
    app.Press(-8.4f, 4.4f);
    app.Step();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(button->activated());
    EXPECT_NEAR(mask->WorldPosition().x, MaskX(0.5f - kStep), 1e-5f);
    app.Step(39);
    EXPECT_NEAR(mask->WorldPosition().x, MaskX(GlobalSettings::Of(*app.engine)._musicVolume), 1e-5f);
    EXPECT_FLOAT_EQ(mask->WorldPosition().y, 4.4f) << "only x follows the level";
    app.Release(-8.4f, 4.4f);
    app.Step();
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(button->activated());
}

TEST_F(MusicButtonFixture, HoldingAtSilenceKeepsTheVolumeAndTheMarkerAtTheBottom) {
    Hold(60 * 4); // 0.5 → 0 takes about 3.3 seconds
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    EXPECT_FLOAT_EQ(GlobalSettings::Of(*app.engine)._musicVolume, 0);
    Hold(1); // up, then down again at silence
    app.Press(-8.4f, 4.4f);
    app.Step(30);
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    EXPECT_NEAR(mask->WorldPosition().x, -6.8315f, 1e-6f);
}

TEST_F(MusicButtonFixture, TapSeenAsTouchAndPressIsOneHold) {
    app.TouchBegan(-8.4f, 4.4f);
    app.Press(-8.4f, 4.4f);
    app.Step(30); // the finger rests on the button
    EXPECT_NEAR(MusicVolume(), 0.5f - 30 * kStep, 1e-4f) << "one volume change per frame, not two";
    app.TouchEnded(-8.4f, 4.4f);
    app.Release(-8.4f, 4.4f);
    app.Step();
    EXPECT_FALSE(button->activated());
    EXPECT_FALSE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown) << "flipped once";
}

// On a phone the lift of a finger that has just moved comes as its last motion, the pointer's release
// and the end of the touch; the touch list takes one change a frame, so the end of the touch follows a
// frame after the release. The finger still over the button in between belongs to the hold that ended.
TEST_F(MusicButtonFixture, LiftRightAfterAMoveEndsTheHoldOnceAndFlipsOnce) {
    app.TouchBegan(-8.4f, 4.4f);
    app.Press(-8.4f, 4.4f);
    app.Step(30);
    app.TouchMoved(-8.3f, 4.4f);
    app.TouchEnded(-8.3f, 4.4f);
    app.Release(-8.3f, 4.4f);
    app.Step();
    ASSERT_EQ(app.engine->input().touchCount(), 1) << "the end of the touch waits for the next frame";
    EXPECT_FALSE(button->activated()) << "the finger still over the button does not start a new hold";
    EXPECT_FALSE(bar->activeSelf());
    const float reached = MusicVolume();
    app.Step(5);
    EXPECT_FALSE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown) << "one hold, one flip";
    EXPECT_FLOAT_EQ(MusicVolume(), reached);
    // The next finger on the button raises the music.
    app.TouchBegan(-8.4f, 4.4f);
    app.Step(10);
    EXPECT_TRUE(button->activated());
    EXPECT_GT(MusicVolume(), reached);
}

TEST_F(MusicButtonFixture, FingerThatSlidesOffIsEndedByThePressAlone) {
    app.TouchBegan(-8.4f, 4.4f);
    app.Press(-8.4f, 4.4f);
    app.Step();
    app.TouchMoved(0, 0);
    app.Step();
    app.TouchEnded(0, 0);
    app.Step(5);
    EXPECT_TRUE(button->activated()) << "the touch ended away from the button";
    app.Release(0, 0);
    app.Step();
    EXPECT_FALSE(button->activated());
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(MusicButtonFixture, WithoutMusicTheBarShowsTheLevelAndTheDirectionStillFlips) {
    GlobalSettings::Of(*app.engine)._musicVolume = 0.3f;
    Build(false);
    app.Press(-8.4f, 4.4f);
    app.Step(20);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_NEAR(mask->WorldPosition().x, MaskX(0.3f), 1e-5f);
    EXPECT_FLOAT_EQ(GlobalSettings::Of(*app.engine)._musicVolume, 0.3f);
    app.Release(-8.4f, 4.4f);
    app.Step();
    EXPECT_FALSE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown);
}

TEST_F(MusicButtonFixture, NextSceneStartsItsMusicAtTheLevelReached) {
    Hold(120);
    ASSERT_NEAR(GlobalSettings::Of(*app.engine)._musicVolume, 0.2f, 1e-4f);
    Build(true);
    EXPECT_NEAR(MusicVolume(), 0.2f, 1e-4f);
}

TEST(MusicButton, NewRunStartsAtHalfVolumeGoingDown) {
    TestApp app;
    GlobalSettings::Of(*app.engine)._musicVolume = 0.9f;
    GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown = false;
    app.appWide = std::make_unique<AppWide>(*app.engine); // the next run, on the same engine
    EXPECT_FLOAT_EQ(GlobalSettings::Of(*app.engine)._musicVolume, 0.5f);
    EXPECT_TRUE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown);
}

} // namespace
} // namespace barnlark::test
