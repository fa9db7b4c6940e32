// The music under voices: while a voice sounds, every music source plays lowered by the ducking
// factor, from the very call that starts the voice; when the last voice has ended the music comes
// back up evenly in decibels over the rise time. Effects are never touched, and the music's own
// volume (what fades and the music button move) stays as it was.
#include "EngineTestSupport.h"
#include "TraceCapture.h"

#include "engine/Audio.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace barnlark::test {
namespace {

constexpr float kFactor = 0.25f;
constexpr float kRise = 0.5f; // 30 frames at 60 a second

// Long enough that neither the music nor the effect ends by itself during a test; the word lasts
// 30 frames.
const engine::AudioClip kLong{"test/long", "", 100.f};
const engine::AudioClip kWord{"test/word", "", 0.5f};

struct Ducking : ::testing::Test {
    TestApp app{EngineFixtures()};
    TraceCapture trace{*app.engine};
    engine::SoundSource* music = nullptr;
    engine::SoundSource* effect = nullptr;
    int musicVoice = -1, effectVoice = -1;

    // The count of voices started so far is the index that the next one gets, so it has to be read
    // right before each Play. The five steps at the end put the clock at 5/60 s, which the test of
    // the delayed voice counts on.
    void SetUp() override {
        app.engine->SetVoiceDucking(kFactor, kRise);
        app.EmptyScene();
        musicVoice = app.backend.voicesStarted();
        music = Source(kLong, engine::SoundRole::Music, 0.5f);
        music->loop = true;
        music->Play();
        effectVoice = app.backend.voicesStarted();
        effect = Source(kLong, engine::SoundRole::Effect, 1);
        effect->Play();
        app.Step(5);
    }

    // Makes a source but does not start it. The scene's object owns it, and the pointer given back
    // is good as long as that object lives. The clip is held by address, so it must outlive the
    // source, as the constants above do.
    engine::SoundSource* Source(const engine::AudioClip& clip, engine::SoundRole role, float volume) {
        auto s = std::make_unique<engine::SoundSource>();
        s->clip = &clip;
        s->role = role;
        s->SetVolume(volume);
        engine::SoundSource* raw = s.get();
        app.scene().CreateObject("source")->Attach(std::move(s));
        return raw;
    }
    // What the speakers get for the music now.
    float Heard() const { return app.backend.voiceVolume(musicVoice); }
};

TEST_F(Ducking, TheMusicDropsInTheCallThatStartsAVoiceAndRisesEvenlyOnceItHasEnded) {
    engine::SoundSource* word = Source(kWord, engine::SoundRole::Voice, 1);
    // Taken before Play, to show that the trace line belongs to the same frame.
    const auto frame = app.engine->time().frame;
    word->Play();
    EXPECT_FLOAT_EQ(Heard(), 0.5f * kFactor) << "lowered before the frame goes on";
    EXPECT_FLOAT_EQ(music->heardVolume(), 0.5f * kFactor);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f) << "its own volume is left to fades and the music button";
    EXPECT_FLOAT_EQ(app.backend.voiceVolume(effectVoice), 1) << "effects are left alone";
    ASSERT_EQ(trace.Lines("music-duck").size(), 1u);
    EXPECT_EQ(trace.Lines("music-duck")[0].event, "music-duck 0.250");
    EXPECT_EQ(trace.Lines("music-duck")[0].frame, frame);

    // Down for as long as the word lasts.
    int framesDown = 0;
    while (word->isPlaying()) {
        EXPECT_FLOAT_EQ(Heard(), 0.5f * kFactor);
        app.Step();
        ++framesDown;
    }
    EXPECT_NEAR(framesDown, 30, 1);

    // Then up, by the same step in decibels every frame, to the full volume after the rise time.
    std::vector<float> levels{Heard()};
    // The limit of 100 ends the loop if the music does not come back, and the ASSERT below then
    // reports it.
    while (Heard() < 0.5f && levels.size() < 100) {
        app.Step();
        levels.push_back(Heard());
    }
    ASSERT_FLOAT_EQ(levels.back(), 0.5f);
    // 30 steps of the rise and the level it starts from make 31.
    EXPECT_NEAR(static_cast<float>(levels.size()), kRise * 60 + 1, 2);
    // A factor of 0.25 is about 12.04 dB down; over 30 frames that is about 0.4 dB a frame.
    const float stepDb = 20 * std::log10(levels[1] / levels[0]);
    EXPECT_NEAR(stepDb, -20 * std::log10(kFactor) / (kRise * 60), 0.01);
    // Leaves out the last step, which may be cut short on reaching full volume.
    for (std::size_t i = 1; i + 1 < levels.size(); ++i)
        EXPECT_NEAR(20 * std::log10(levels[i] / levels[i - 1]), stepDb, 0.01) << "frame " << i;
    EXPECT_EQ(trace.Events("music-duck"), (std::vector<std::string>{"music-duck 0.250", "music-duck 1.000"}));
    EXPECT_FLOAT_EQ(app.backend.voiceVolume(effectVoice), 1);
}

TEST_F(Ducking, OverlappingVoicesKeepItDownUntilTheLastEndsAndAVoiceInTheRiseDropsItAgain) {
    engine::SoundSource* first = Source(kWord, engine::SoundRole::Voice, 1);
    engine::SoundSource* second = Source(kWord, engine::SoundRole::Voice, 1);
    first->Play();
    // After 0.3 s and another 0.3 s the first word, 0.5 s long, is over, while the second has 0.2
    // s left.
    app.StepSeconds(0.3f);
    second->Play();
    app.StepSeconds(0.3f);
    ASSERT_FALSE(first->isPlaying());
    ASSERT_TRUE(second->isPlaying());
    EXPECT_FLOAT_EQ(Heard(), 0.5f * kFactor) << "the second word still sounds";
    EXPECT_EQ(trace.Events("music-duck").size(), 1u) << "one ducking for both";

    app.StepUntil([&] { return !second->isPlaying(); });
    app.Step(10); // a third of the way back up
    const float rising = Heard();
    EXPECT_GT(rising, 0.5f * kFactor);
    EXPECT_LT(rising, 0.5f);
    first->Play();
    EXPECT_FLOAT_EQ(Heard(), 0.5f * kFactor) << "straight down again, not from where the rise was";
    // The 1.000 is already there although the rise was broken off, so the trace marks where the
    // music is heading and not its arrival.
    EXPECT_EQ(trace.Events("music-duck"),
              (std::vector<std::string>{"music-duck 0.250", "music-duck 1.000", "music-duck 0.250"}));
}

TEST_F(Ducking, ADelayedVoiceLowersTheMusicWhenItBeginsToSound) {
    engine::SoundSource* word = Source(kWord, engine::SoundRole::Voice, 1);
    word->PlayDelayed(0.5f);
    app.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Heard(), 0.5f) << "not while it waits";
    EXPECT_TRUE(trace.Events("music-duck").empty());
    // Stops at the first frame in which the music is lower, so the clock read below is that of the
    // drop.
    app.StepUntil([&] { return Heard() < 0.5f; }, 0.2f);
    const auto lines = trace.Lines("music-duck");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].frame, app.engine->time().frame) << "in the frame the voice begins";
    // 5/60 s of set-up and the delay of 0.5 s make about 0.583 s, give or take a frame and a half.
    EXPECT_NEAR(app.engine->time().now, 5 / 60.0 + 0.5, 1.5 / 60);
}

TEST_F(Ducking, MusicThatStartsUnderAVoiceStartsLowered) {
    Source(kWord, engine::SoundRole::Voice, 1)->Play();
    engine::SoundSource* next = Source(kLong, engine::SoundRole::Music, 0.8f);
    next->Play();
    // The volume handed over at the start is already 0.2. Starting at 0.8 and lowering it
    // afterwards would let a loud moment through.
    EXPECT_FLOAT_EQ(app.backend.lastStartVolume(), 0.8f * kFactor);
}

TEST(DuckingSettings, ANonsenseFactorOrRiseTurnsItOffOrBringsTheMusicBackAtOnce) {
    const engine::AudioClip word{"test/word", "", 0.1f};
    struct Case {
        const char* name;
        float factor, rise;
        bool ducks;
    };
    // A factor that is no number or is above 1 means no ducking at all, while a bad rise time
    // leaves the ducking on and takes away the slow return.
    const Case cases[] = {
        {"not a number", std::nanf(""), 0.5f, false},
        {"above one", 3.f, 0.5f, false},
        {"no rise", 0.5f, std::nanf(""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app{EngineFixtures()};
        app.engine->SetVoiceDucking(c.factor, c.rise);
        app.EmptyScene();
        // Sets no volume, so the checks below rest on a new source playing at 1.
        auto make = [&](const engine::AudioClip& clip, engine::SoundRole role) {
            auto s = std::make_unique<engine::SoundSource>();
            s->clip = &clip;
            s->role = role;
            engine::SoundSource* raw = s.get();
            app.scene().CreateObject("source")->Attach(std::move(s));
            return raw;
        };
        engine::SoundSource* music = make(kLong, engine::SoundRole::Music);
        music->Play();
        engine::SoundSource* voice = make(word, engine::SoundRole::Voice);
        voice->Play();
        // Read right after Play with no step between, since the drop belongs to that call.
        EXPECT_EQ(music->heardVolume() < 1, c.ducks);
        app.StepUntil([&] { return !voice->isPlaying(); });
        // A single frame after the voice has ended must be enough to be back at full volume.
        app.Step();
        EXPECT_FLOAT_EQ(music->heardVolume(), 1) << "back at once when there is no rise time";
    }
}

} // namespace
} // namespace barnlark::test
