// The scene catalogue: play, stop and fade by name, the choice of a version by language, the music
// entry and its volume, and the trace lines.
#include "AudioSupport.h"
#include "TraceCapture.h"

#include "audio/AudioManager.h"
#include "languages/GlobalSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace barnlark::test {
namespace {

// Checks AudioManager by giving it a catalogue in code, letting its creation step make a sound
// source for each entry, and then reading those sources as the manager plays, stops and fades
// them. Fades and volume changes are sequences: the manager hands them out, Start runs them on the
// manager itself, and app steps carry them on. Their first step runs inside Start, so the expected
// numbers are one step ahead of the frames stepped. What creation reads, such as the music volume
// in GlobalSettings, has to be set before the catalogue is built. The last tests load scenes from
// fixture content and read the trace or the error log instead.
struct Catalogue : ::testing::Test {
    TestApp app;
    // Not owned: the scene object holds the component. It is null until Build runs, so Source and
    // Start need a Build before them.
    AudioManager* audio = nullptr;

    // The entries are copied in before the component is attached, because its creation step turns
    // them into sources and starts those marked playOnStart.
    AudioManager& Build(std::vector<Sound> sounds) {
        audio =
            AddCreated<AudioManager>(app.EmptyScene(), "Audio", [&](AudioManager& a) { a.sounds = sounds; });
        app.Step(); // sequences below start inside a running frame, as the game's do
        return *audio;
    }
    // An index past the catalogue throws through at() instead of reading a stray entry.
    engine::SoundSource& Source(std::size_t i) { return *audio->sounds.at(i).source; }
    engine::SequenceHandle Start(engine::Sequence s) { return audio->StartSequence(std::move(s)); }
};

// Collects what AdjustMusicVolume reports, one value for each step the sequence takes, so the size
// of the list also counts the steps.
struct VolumeRun {
    std::vector<float> reported;
    // The callback holds a pointer to this object, so the run must stay where it is for as long as
    // the callback may be called.
    std::function<void(float)> callback() {
        return [this](float v) { reported.push_back(v); };
    }
};

// Loop and playOnStart together make an entry the music; its name plays no part. Such an entry
// starts at the music volume from the settings, so the volume given here is the one that gets
// overridden.
Sound Music(const std::string& name, float volume = 1) {
    Sound s = Version<Sound>(name, Language::None, volume);
    s.loop = true;
    s.playOnStart = true;
    return s;
}

TEST_F(Catalogue, EachEntryGetsItsOwnSourceWithTheAuthoredSettings) {
    Sound s = Version<Sound>("x", Language::None, 0.3f);
    s.pitch = 1.5f;
    s.loop = true;
    Build({s, Version<Sound>("y")});
    ASSERT_NE(audio->sounds[0].source, audio->sounds[1].source);
    // The sources sit on the manager's own scene object, so they live and go with it.
    EXPECT_EQ(&audio->sounds[0].source->gameObject(), &audio->gameObject());
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.3f);
    EXPECT_FLOAT_EQ(Source(0).pitch, 1.5f);
    EXPECT_TRUE(Source(0).loop);
    EXPECT_EQ(Source(0).clip, LongClip());
    EXPECT_FALSE(Source(0).isPlaying());
}

// A bare name stands for the first entry that has it, in Play, Stop and both fades alike. The two
// versions have different volumes, so a fade that touched the wrong one would show.
TEST_F(Catalogue, EntriesOfTheSameNameAreReachedOnlyThroughTheFirst) {
    Build({Version<Sound>("x", Language::English, 0.8f), Version<Sound>("x", Language::German, 0.6f)});
    // The result points into the manager's own catalogue, not at a copy.
    EXPECT_EQ(audio->Play("x"), &audio->sounds[0]);
    EXPECT_TRUE(Source(0).isPlaying());
    EXPECT_FALSE(Source(1).isPlaying());
    audio->Play("x", Language::German); // only this way does the second one play
    ASSERT_TRUE(Source(1).isPlaying());
    audio->Stop("x");
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_TRUE(Source(1).isPlaying());

    Start(audio->FadeIn("x", 0.5f));
    EXPECT_TRUE(Source(0).isPlaying());
    // The first of 30 steps has run by now: 0.8 / 30 is about 0.027.
    EXPECT_LT(Source(0).volume(), 0.1f);
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.6f);
    // One second outlasts the half-second fade in, so it no longer writes the volume when the fade
    // out begins.
    app.StepSeconds(1);
    Start(audio->FadeOut("x", 0));
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_TRUE(Source(1).isPlaying());
}

TEST_F(Catalogue, PlayingAPlayingSoundRestartsIt) {
    Build({Version<Sound>("x")});
    audio->Play("x");
    app.StepSeconds(0.5f);
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(Source(0).time(), 0.5f, 0.02f);
    audio->Play("x");
    // No frame runs between the second Play and this check, so the position is exactly zero.
    EXPECT_EQ(Source(0).time(), 0.f);
    EXPECT_TRUE(Source(0).isPlaying());
}

TEST_F(Catalogue, ADelayedPlayStartsTheClipOnceTheDelayIsOver) {
    Build({Version<Sound>("x")});
    // The entry comes back at once, while the sound itself is still waiting.
    Sound* s = audio->PlayDelayed("x", 0.5f);
    ASSERT_EQ(s, &audio->sounds[0]);
    EXPECT_FLOAT_EQ(s->clip->length, 10.f); // callers time their waits by it
    app.StepSeconds(0.4f);
    EXPECT_EQ(Source(0).time(), 0.f);
    // 0.7 s have passed in all, so the clip is about 0.2 s in; the check leaves a margin of
    // several frames.
    app.StepSeconds(0.3f);
    EXPECT_GT(Source(0).time(), 0.1f);
}

TEST_F(Catalogue, AnUnknownNameDoesNothing) {
    Build({Version<Sound>("x")});
    EXPECT_EQ(audio->Play("y"), nullptr);
    EXPECT_EQ(audio->PlayDelayed("y", 1), nullptr);
    audio->Play("y", Language::English);
    audio->Stop("y");
    // With no entry to work on, the sequence ends within its first step, so no handle is left
    // running.
    EXPECT_FALSE(audio->IsRunning(Start(audio->FadeIn("y", 1))));
    EXPECT_FALSE(audio->IsRunning(Start(audio->FadeOut("y", 1))));
    EXPECT_FALSE(Source(0).isPlaying());
}

struct ChoiceCase {
    const char* name;
    std::vector<Language> versions; // in catalogue order, all named "word"
    Language asked;
    int expected; // index of the version that plays, -1 for none
};

// gtest finds this overload by the argument's type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoiceByLanguage : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceByLanguage, ThreePassesFirstMatchInCatalogueOrder) {
    const ChoiceCase& c = GetParam();
    TestApp app;
    // An entry of another name in the very language asked for comes first, so a choice that
    // overlooked the name would play it. It also shifts every version by one: version 0 is entry
    // 1.
    std::vector<Sound> sounds{Version<Sound>("other", c.asked)};
    for (Language l : c.versions)
        sounds.push_back(Version<Sound>("word", l));
    auto* audio =
        AddCreated<AudioManager>(app.EmptyScene(), "Audio", [&](AudioManager& a) { a.sounds = sounds; });
    audio->Play("word", c.asked);
    // Every entry is checked, so a second one playing along would fail too. The test for expected
    // >= 0 is needed because -1 + 1 is 0, which would demand that "other" plays.
    for (std::size_t i = 0; i < sounds.size(); ++i)
        EXPECT_EQ(audio->sounds[i].source->isPlaying(),
                  c.expected >= 0 && static_cast<int>(i) == c.expected + 1)
            << "entry " << i;
}

// The passes look for the asked language, then English, then anything. With French asked of {None,
// English}, the first pass finds nothing and the second takes index 1; a single pass that accepted
// any version would have stopped at 0.
const std::vector<ChoiceCase> kChoices = {
    {"AskedLanguageWins", {Language::English, Language::German, Language::French}, Language::French, 2},
    {"EnglishStandsIn", {Language::German, Language::English}, Language::French, 1},
    {"AnyVersionLast", {Language::German}, Language::French, 0},
    {"EnglishBeforeAnUnmarkedVersion", {Language::None, Language::English}, Language::French, 1},
    {"FirstOfTwoInTheAskedLanguage", {Language::French, Language::French}, Language::French, 0},
    {"FirstOfTwoOthers", {Language::German, Language::Dutch}, Language::French, 0},
    {"UnknownDeviceLanguageGetsEnglish", {Language::German, Language::English}, Language::Unknown, 1},
    {"NoVersionAtAll", {}, Language::French, -1},
};

// The names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(AudioManager, ChoiceByLanguage, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Catalogue, FadeInStartsAStoppedSoundSilentAndRaisesItToItsVolume) {
    Build({Version<Sound>("x", Language::None, 0.6f)});
    // Half a second at 60 frames a second makes 30 steps, each worth 0.6 / 30 = 0.02.
    auto fade = Start(audio->FadeIn("x", 0.5f));
    // The first step already counts the current frame.
    EXPECT_TRUE(Source(0).isPlaying());
    EXPECT_NEAR(Source(0).volume(), 0.6f / 30, 1e-4f);
    // Nine frames and the step inside Start make ten steps, a volume of 0.2.
    app.Step(9);
    EXPECT_NEAR(Source(0).volume(), 0.6f * 10 / 30, 1e-4f);
    app.Step(25);
    EXPECT_FALSE(audio->IsRunning(fade));
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.6f);
}

TEST_F(Catalogue, FadeOutOfTheMusicStopsItAndRestoresTheVolumeItStartedFrom) {
    // Set before Build, since the music's source takes this volume when it is made.
    GlobalSettings::Of(*app.engine)._musicVolume = 0.4f;
    Build({Music("Main")});
    ASSERT_TRUE(Source(0).isPlaying());
    auto fade = Start(audio->FadeOut("Main", 2));
    app.StepSeconds(1);
    // Half of the two seconds is gone, so half of 0.4 is left; the tolerance covers the extra
    // first step of about 0.003.
    EXPECT_NEAR(Source(0).volume(), 0.2f, 0.01f);
    EXPECT_TRUE(Source(0).isPlaying());
    app.StepSeconds(1.1f);
    EXPECT_FALSE(audio->IsRunning(fade));
    EXPECT_FALSE(Source(0).isPlaying());
    // The volume comes back once the source has stopped. Left at zero, the next Play would be
    // silent.
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.4f);
    audio->Play("Main");
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.4f);
}

// No frame is stepped here: a duration of 0 or -1 has to reach its end state inside Start, with
// the faded-out sound back at its own volume.
TEST_F(Catalogue, FadesOfZeroOrLessActInTheirFirstStep) {
    Build({Version<Sound>("x", Language::None, 0.7f), Version<Sound>("y", Language::None, 0.5f)});
    audio->Play("x");
    EXPECT_FALSE(audio->IsRunning(Start(audio->FadeOut("x", 0))));
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.7f);
    EXPECT_FALSE(audio->IsRunning(Start(audio->FadeIn("y", -1))));
    EXPECT_TRUE(Source(1).isPlaying());
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.5f);
}

TEST_F(Catalogue, FadeOutOfASilentSoundStartsItAndFadesItOut) {
    Build({Version<Sound>("x")});
    auto fade = Start(audio->FadeOut("x", 0.5f));
    EXPECT_TRUE(Source(0).isPlaying());
    // The sound starts at its full volume of 1 and the first of 30 steps has already taken its
    // share.
    EXPECT_NEAR(Source(0).volume(), 29.f / 30, 1e-4f);
    app.StepSeconds(0.6f);
    EXPECT_FALSE(audio->IsRunning(fade));
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_FLOAT_EQ(Source(0).volume(), 1.f);
}

// The first two flags are the entry's settings, the last two what the manager should make of them.
struct MusicCase {
    const char* name;
    bool loop, playOnStart;
    bool isMusic, plays;
};

TEST(AudioManagerMusic, OnlyAnEntryThatLoopsAndStartsWithTheSceneIsTheMusic) {
    const MusicCase cases[] = {{"both", true, true, true, true},
                               {"loopOnly", true, false, false, false},
                               {"startOnly", false, true, false, true},
                               {"neither", false, false, false, false}};
    for (const MusicCase& c : cases) {
        TestApp app;
        // Differs from the authored 0.9, so the volume alone tells whether the entry was treated
        // as the music.
        GlobalSettings::Of(*app.engine)._musicVolume = 0.3f;
        Sound s = Version<Sound>("Main", Language::None, 0.9f);
        s.loop = c.loop;
        s.playOnStart = c.playOnStart;
        auto* audio =
            AddCreated<AudioManager>(app.EmptyScene(), "Audio", [&](AudioManager& a) { a.sounds = {s}; });
        EXPECT_EQ(audio->music() == &audio->sounds[0], c.isMusic) << c.name;
        EXPECT_EQ(audio->sounds[0].source->isPlaying(), c.plays) << c.name;
        EXPECT_FLOAT_EQ(audio->sounds[0].source->volume(), c.isMusic ? 0.3f : 0.9f) << c.name;
    }
}

TEST(AudioManagerMusic, IsHeardAtTheMusicVolumeFromItsFirstSample) {
    // A child who silenced the music must not hear a burst of it at the authored volume whenever a
    // scene opens; a sound that is not the music keeps its own volume.
    struct Case {
        bool loop;
        float musicVolume, authored, heard;
    };
    for (const Case& c : {Case{true, 0, 1, 0}, Case{true, 0.2f, 0.9f, 0.2f}, Case{false, 0, 0.9f, 0.9f}}) {
        TestApp app;
        GlobalSettings::Of(*app.engine)._musicVolume = c.musicVolume;
        Sound s = Version<Sound>("Main", Language::None, c.authored);
        s.loop = c.loop;
        s.playOnStart = true;
        AddCreated<AudioManager>(app.EmptyScene(), "Audio", [&](AudioManager& a) { a.sounds = {s}; });
        // Exactly one voice has started, so the volume read next belongs to this entry. No frame
        // has been stepped: the start happens during creation.
        ASSERT_EQ(app.backend.voicesStarted(), 1);
        // The volume the backend was given at the start is compared, not the source's present one,
        // which would hide a correction made just after.
        EXPECT_FLOAT_EQ(app.backend.lastStartVolume(), c.heard)
            << "loop " << c.loop << ", music " << c.musicVolume;
    }
}

TEST_F(Catalogue, OfTwoLoopingStartUpEntriesTheLaterIsTheMusicAndBothPlay) {
    GlobalSettings::Of(*app.engine)._musicVolume = 0.25f;
    Build({Music("first", 0.8f), Music("second", 0.8f)});
    EXPECT_EQ(audio->music(), &audio->sounds[1]);
    EXPECT_TRUE(Source(0).isPlaying());
    EXPECT_TRUE(Source(1).isPlaying());
    // Each was the music when it was made, so both start at the music volume; only the later one
    // follows the music button.
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.25f);
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.25f);
    VolumeRun run;
    // The speed is per second, so 0.15 * 60 moves the volume by 0.15 in one frame. The step inside
    // Start is enough to go from 0.25 to 0.4.
    Start(audio->AdjustMusicVolume(0.15f * 60, run.callback()));
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.25f);
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.4f);
}

TEST_F(Catalogue, AdjustingTheMusicStaysAtTheEndOfTheRangeAndReportsItEveryFrame) {
    for (float start : {1.f, 0.f}) {
        GlobalSettings::Of(*app.engine)._musicVolume = start;
        Build({Music("Main")});
        VolumeRun run;
        auto adjust = Start(audio->AdjustMusicVolume(start > 0 ? 0.15f : -0.15f, run.callback()));
        app.Step(4);
        EXPECT_TRUE(audio->IsRunning(adjust));
        // Five reports: one from Start and four from the frames. The comparison is exact because
        // the volume is held at the very end of the range, and the sequence runs on although
        // nothing moves.
        EXPECT_EQ(run.reported, std::vector<float>(5, start)) << start;
    }
}

TEST_F(Catalogue, AdjustingTheMusicMovesItsVolumeAtTheGivenSpeedUntilStopped) {
    GlobalSettings::Of(*app.engine)._musicVolume = 0.5f;
    Build({Music("Main"), Version<Sound>("x", Language::None, 0.9f)});
    VolumeRun run;
    auto adjust = Start(audio->AdjustMusicVolume(-0.15f, run.callback()));
    // With the step inside Start this makes 60 steps, one second at 0.15 per second: from 0.5 down
    // to 0.35.
    app.Step(59);
    ASSERT_EQ(run.reported.size(), 60u);
    EXPECT_NEAR(run.reported.front(), 0.5f - 0.15f / 60, 1e-5f);
    EXPECT_NEAR(run.reported.back(), 0.35f, 1e-4f);
    EXPECT_FLOAT_EQ(Source(0).volume(), run.reported.back());
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.9f);
    // Keeping it is the caller's business.
    EXPECT_FLOAT_EQ(GlobalSettings::Of(*app.engine)._musicVolume, 0.5f);
    // Nothing ends the change by itself while there is music, so the caller stops it; the ten
    // frames after that must add no report.
    audio->StopSequence(adjust);
    app.Step(10);
    EXPECT_EQ(run.reported.size(), 60u);
}

TEST_F(Catalogue, WithoutMusicAdjustingEndsAtOnceAndNeverReports) {
    Build({Version<Sound>("x")});
    VolumeRun run;
    // A plain entry is not the music, so the sequence has nothing to move and ends in its first
    // step without calling back.
    EXPECT_FALSE(audio->IsRunning(Start(audio->AdjustMusicVolume(0.15f, run.callback()))));
    app.Step(3);
    EXPECT_TRUE(run.reported.empty());
}

TEST(AudioManagerContent, LoadsVersionsByLanguageNameAndTracesWhatPlays) {
    TestApp app(AudioFixtures());
    // Listens before the load, because the music starts with the scene and its line is the first
    // one expected.
    TraceCapture trace(*app.engine);
    ASSERT_TRUE(app.Load("Home"));
    auto* audio = app.scene().FindFirst<AudioManager>();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->sounds.size(), 3u);
    EXPECT_EQ(audio->sounds[1].language, Language::German);
    EXPECT_FLOAT_EQ(audio->sounds[1].pitch, 1.2f);
    EXPECT_EQ(audio->sounds[1].clip, &app.content->GetClip("voices/de/red"));
    // The catalogue has no Danish version, so English stands in and the trace says "en", the
    // version played rather than the one asked for.
    audio->Play("word", Language::Danish);
    audio->Play("word", Language::German);
    audio->Stop("Main");
    // Events are fetched by kind and joined, so the expected list shows the order within plays and
    // within stops, not between the two.
    std::vector<std::string> events = trace.Events("play scene");
    for (auto& e : trace.Events("stop scene"))
        events.push_back(e);
    const std::vector<std::string> expected{"play scene Main -", "play scene word en", "play scene word de",
                                            "stop scene Main"};
    EXPECT_EQ(events, expected);
}

TEST(AudioManagerContent, ALanguageThatIsNoContentNameStopsTheLoadAndSaysWhere) {
    TestApp app(AudioFixtures());
    app.EmptyScene();
    ::testing::internal::CaptureStderr();
    // An unknown language name fails the whole load instead of passing as an unmarked version.
    EXPECT_FALSE(app.Load("BadLanguage"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The message has to lead to the spot in the content: the scene file, the object in it, and
    // the field with its index.
    EXPECT_NE(log.find("BadLanguage.json"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Audio\""), std::string::npos) << log;
    EXPECT_NE(log.find("sounds[0].language"), std::string::npos) << log;
}

} // namespace
} // namespace barnlark::test
