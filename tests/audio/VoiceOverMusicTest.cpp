// The spoken words above the music: whichever catalogue speaks (a colour by index, a word of the
// scene catalogue such as Game 8's numbers, a global sound), a clip of the voices folder lowers the
// scene's music by at least 6 dB in the call that starts it, and the music comes back once it has
// ended. Effects leave the music as it is.
#include "AudioSupport.h"
#include "TraceCapture.h"

#include "audio/AudioManager.h"
#include "audio/ColorAudioManager.h"
#include "audio/GlobalAudio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace barnlark::test {
namespace {

const engine::AudioClip kMusicClip{"music/farm", "", 60.f};
const engine::AudioClip kNumber{"voices/en/two", "", 0.8f};
const engine::AudioClip kColour{"voices/en/blue", "", 0.9f};
const engine::AudioClip kEffect{"sfx/plop", "", 0.3f};

struct VoiceOverMusic : ::testing::Test {
    TestApp app;
    TraceCapture trace{*app.engine};
    AudioManager* audio = nullptr;
    ColorAudioManager* colours = nullptr;
    GlobalAudio* global = nullptr;
    int musicVoice = -1;

    void SetUp() override {
        engine::Scene& scene = app.EmptyScene();
        global = AddCreated<GlobalAudio>(scene, "Global", [](GlobalAudio& g) {
            GlobalSound word = Version<GlobalSound>("word");
            word.clip = &kNumber;
            GlobalSound click = Version<GlobalSound>("click");
            click.clip = &kEffect;
            g.sounds = {word, click};
        });
        musicVoice = app.backend.voicesStarted();
        audio = AddCreated<AudioManager>(scene, "Audio", [](AudioManager& a) {
            Sound music = Version<Sound>("Main");
            music.clip = &kMusicClip;
            music.loop = music.playOnStart = true;
            Sound two = Version<Sound>("two", Language::English);
            two.clip = &kNumber;
            Sound plop = Version<Sound>("plop");
            plop.clip = &kEffect;
            a.sounds = {music, two, plop};
        });
        colours = AddCreated<ColorAudioManager>(scene, "Colours", [](ColorAudioManager& c) {
            ColorSound blue;
            blue.clip = &kColour;
            blue.language = Language::English;
            c.Blue = {blue};
        });
        app.Step(3);
    }

    float MusicDb() const {
        return 20 * std::log10(app.backend.voiceVolume(musicVoice) / audio->music()->source->volume());
    }
};

TEST_F(VoiceOverMusic, EveryCatalogueThatSpeaksLowersTheMusicAndOnlyWhileItSpeaks) {
    struct Case {
        const char* name;
        std::function<void()> speak;
        float length;
    };
    const Case cases[] = {
        {"a colour by index", [&] { colours->PlayColorByIndex(4); }, kColour.length},
        {"a number of the scene catalogue", [&] { audio->Play("two", Language::English); }, kNumber.length},
        {"a voice of the global catalogue", [&] { global->Play("word"); }, kNumber.length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NEAR(MusicDb(), 0, 0.01) << "the music at its own volume before";
        c.speak();
        EXPECT_LE(MusicDb(), -6) << "at once, in the call that speaks";
        app.StepSeconds(c.length - 0.05f);
        EXPECT_LE(MusicDb(), -6) << "all through the word";
        app.StepSeconds(0.1f + 1.f);
        EXPECT_NEAR(MusicDb(), 0, 0.01) << "back once the word has ended";
    }
    EXPECT_EQ(trace.Events("music-duck").size(), 6u);
}

TEST_F(VoiceOverMusic, EffectsLeaveTheMusicAlone) {
    audio->Play("plop");
    global->Play("click");
    app.Step();
    EXPECT_NEAR(MusicDb(), 0, 0.01);
    EXPECT_TRUE(trace.Events("music-duck").empty());
}

} // namespace
} // namespace barnlark::test
