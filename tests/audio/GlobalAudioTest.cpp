// The app-wide catalogue across scene changes, its choice of a version by language, the spoken colour
// names, and the scene buttons' click on it.
#include "AudioSupport.h"
#include "TestApp.h"
#include "TraceCapture.h"

#include "audio/ColorAudioManager.h"
#include "audio/GlobalAudio.h"
#include "framework/ExitSceneButton.h"
#include "framework/SceneLoader.h"
#include "languages/GlobalSettings.h"

#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include <vector>

namespace barnlark::test {
namespace {

// Checks the sounds that do not belong to one scene's catalogue: GlobalAudio, which lives on
// across scene changes, the colour names of ColorAudioManager, and the click of a scene button.
// Most tests build a component in code or load fixture content, play something, and compare the
// trace lines, which name the version that was heard. The current language comes from
// GlobalSettings and is set before a component is created, because creation already depends on it.
// RunningCatalogues looks in both the persistent and the active scene, so a second copy left in
// either would be counted.
int RunningCatalogues(engine::Engine& e) {
    std::vector<GlobalAudio*> found;
    e.persistentScene().FindAll(found);
    e.activeScene()->FindAll(found);
    return static_cast<int>(found.size());
}

TEST(GlobalAudio, FirstCatalogueSurvivesSceneChangesAndASoundPlaysOnThroughThem) {
    TestApp app{AudioFixtures()};
    // Made before the load, so that it covers everything played from the first scene on.
    TraceCapture trace{*app.engine};
    ASSERT_TRUE(app.Load("Home"));
    app.Step();
    GlobalAudio* first = GlobalAudio::Running(*app.engine);
    ASSERT_NE(first, nullptr);
    // The source pointers are kept to show later that the same sources are still in use, not new
    // ones with equal settings.
    std::vector<engine::SoundSource*> sources;
    for (const GlobalSound& s : first->sounds)
        sources.push_back(s.source);
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_FLOAT_EQ(sources[1]->volume(), 0.7f) << "each source takes its entry's settings";
    EXPECT_EQ(sources[1]->clip, first->sounds[1].clip);

    // This is entry 1, the source watched through both scene changes.
    first->Play("uhah");
    SceneLoader::Of(*app.engine).ChangeScene("Other");
    // The change is not looked at right away: the app gets two frames to bring the next scene in.
    app.Step(2);
    ASSERT_EQ(app.scene().name(), "Other");
    EXPECT_EQ(GlobalAudio::Running(*app.engine), first);
    EXPECT_TRUE(sources[1]->isPlaying()) << "the sound plays on while the next scene loads and runs";

    // Opening the scene that brought it a second time: its copy goes, the first one stays as it was.
    SceneLoader::Of(*app.engine).ChangeScene("Home");
    app.Step(2);
    ASSERT_EQ(app.scene().name(), "Home");
    EXPECT_EQ(GlobalAudio::Running(*app.engine), first);
    EXPECT_EQ(RunningCatalogues(*app.engine), 1);
    // Had the second copy taken over or rebuilt the entries, these pointers would differ even with
    // the same sounds in the list.
    for (std::size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(first->sounds[i].source, sources[i]);
    EXPECT_TRUE(sources[1]->isPlaying());
    // One line for the whole run: the sound was carried through both changes and not started again
    // by either.
    EXPECT_EQ(trace.Events("play global"), std::vector<std::string>{"play global uhah -"});
}

TEST(GlobalAudio, ByNameAloneTheFirstEntryOfThatName) {
    TestApp app{AudioFixtures()};
    TraceCapture trace{*app.engine};
    ASSERT_TRUE(app.Load("Home"));
    GlobalAudio::Running(*app.engine)->Play("word");
    // A name that is not in the catalogue is passed over and leaves no trace line.
    GlobalAudio::Running(*app.engine)->Play("nothing");
    EXPECT_EQ(trace.Events("play global"), std::vector<std::string>{"play global word en"});
}

struct LanguageCase {
    const char* name;
    Language asked;
    std::vector<Language> versions;
    const char* plays; // the trace's code of the version that plays, "" for none
};

// Lets gtest show the case by its name instead of the bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class GlobalChoice : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(GlobalChoice, AskedLanguageThenEnglishThenAnyInCatalogueOrder) {
    const LanguageCase& c = GetParam();
    TestApp app;
    TraceCapture trace{*app.engine};
    auto* global = AddCreated<GlobalAudio>(app.EmptyScene(), "Global", [&](GlobalAudio& g) {
        // An entry of another name in the asked language stands first. If the name were
        // overlooked, the trace would read "other".
        g.sounds.push_back(Version<GlobalSound>("other", c.asked));
        for (Language l : c.versions)
            g.sounds.push_back(Version<GlobalSound>("word", l));
    });
    global->Play("word", c.asked);
    const auto played = trace.Events("play global");
    // Looks at the first character, since comparing the pointer with "" would compare addresses
    // and not text.
    if (*c.plays == '\0') {
        EXPECT_TRUE(played.empty());
    } else {
        EXPECT_EQ(played, std::vector<std::string>{std::string("play global word ") + c.plays});
    }
}

// Asked for French, {German, None} has neither French nor English, so the first entry in catalogue
// order plays and the trace says "de". The unmarked version counts as any other in that last pass
// and is traced as "-".
const LanguageCase kGlobalChoices[] = {
    {"AskedLanguageFirst", Language::German, {Language::English, Language::German}, "de"},
    {"EnglishStandsIn", Language::French, {Language::German, Language::English}, "en"},
    {"ThenTheFirstOfAnyLanguage", Language::French, {Language::German, Language::None}, "de"},
    {"UnmarkedVersionIsAnyLanguage", Language::Japanese, {Language::None}, "-"},
    {"NoVersionOfThatName", Language::German, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(GlobalAudio, GlobalChoice, ::testing::ValuesIn(kGlobalChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour's voice carries no name: the list it is put in says which colour it speaks.
ColorSound Voice(Language language) {
    ColorSound c;
    c.clip = LongClip();
    c.language = language;
    return c;
}

struct ColorCase {
    const char* name;
    // The code handed to SwitchLanguage, not a Language value; Danish is "dk" here and in the
    // trace.
    const char* current;
    int index;
    std::vector<Language> versions;      // of the colour at `index`, when it is a colour
    const char* plays;                   // the trace event, "" for none
    Language others = Language::Italian; // the one version of every other colour
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorChoice : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorChoice, CurrentLanguageThenEnglishAndNeverAnother) {
    const ColorCase& c = GetParam();
    TestApp app;
    // Switched before the manager is created, since creation picks the voices to load by the
    // current language.
    GlobalSettings::Of(*app.engine).SwitchLanguage(c.current);
    TraceCapture trace{*app.engine};
    auto* colors = AddCreated<ColorAudioManager>(app.EmptyScene(), "Colors", [&](ColorAudioManager& m) {
        // Every other colour has one version, by default in a language never current here: a wrong
        // array stays silent. Out of range they all speak the current language: any array is heard.
        for (auto* list : {&m.Red, &m.Orange, &m.Yellow, &m.Green, &m.Blue, &m.Purple, &m.Pink, &m.White,
                           &m.Black, &m.Brown})
            list->push_back(Voice(c.others));
        // In the order PlayColorByIndex counts: Red is 0, Blue 4, Brown 9. A colour moved in this
        // array would make its cases fill the wrong list.
        std::vector<ColorSound>* lists[] = {&m.Red,    &m.Orange, &m.Yellow, &m.Green, &m.Blue,
                                            &m.Purple, &m.Pink,   &m.White,  &m.Black, &m.Brown};
        // For 10 and -1 there is no list to replace, and indexing the array with them would read
        // outside it.
        if (c.index >= 0 && c.index < 10) {
            auto& list = *lists[c.index];
            // Drops the default voice, so the colour has exactly the versions of the case.
            list.clear();
            for (Language l : c.versions)
                list.push_back(Voice(l));
        }
    });
    colors->PlayColorByIndex(c.index);
    const auto played = trace.Events("play color");
    if (*c.plays == '\0') {
        // The streamed text is evaluated only when the check fails, that is when there is at least
        // one event, so front() is not called on an empty list.
        EXPECT_TRUE(played.empty()) << played.front();
    } else {
        EXPECT_EQ(played, std::vector<std::string>{c.plays});
    }
}

// Unlike GlobalAudio, a colour stops at English. With French current, {English, French} plays
// French although English comes first, {English, German} plays English, and {German} alone stays
// silent. In the two cases out of range every list speaks the current English, so touching any of
// them would be heard.
const ColorCase kColorChoices[] = {
    {"FrenchBeforeEnglish", "fr", 4, {Language::English, Language::French}, "play color 4 fr"},
    {"EnglishStandsIn", "fr", 4, {Language::English, Language::German}, "play color 4 en"},
    {"NoThirdLanguage", "fr", 4, {Language::German}, ""},
    {"BrownIsTheTenth", "de", 9, {Language::German}, "play color 9 de"},
    {"RedIsTheFirst", "de", 0, {Language::German}, "play color 0 de"},
    {"DanishByItsCode", "dk", 7, {Language::English, Language::Danish}, "play color 7 dk"},
    {"IndexTen", "en", 10, {}, "", Language::English},
    {"IndexMinusOne", "en", -1, {}, "", Language::English},
};

INSTANTIATE_TEST_SUITE_P(ColorAudioManager, ColorChoice, ::testing::ValuesIn(kColorChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorAudioManager, EveryVersionHasItsOwnSource) {
    TestApp app;
    auto* colors = AddCreated<ColorAudioManager>(app.EmptyScene(), "Colors", [](ColorAudioManager& m) {
        m.Green = {Voice(Language::English), Voice(Language::German)};
        m.Brown = {Voice(Language::English)};
    });
    ASSERT_NE(colors->Green[0].source, nullptr);
    // With a source shared between versions, one version's clip would replace the other's.
    EXPECT_NE(colors->Green[0].source, colors->Green[1].source);
    EXPECT_NE(colors->Brown[0].source, nullptr);
    EXPECT_EQ(colors->Green[1].source->clip, LongClip());
}

// Of eleven languages' voices only those that can be heard are loaded with the scene, the current
// language's and English; a language chosen later still speaks.
TEST(ColorAudioManager, OnlyTheVoicesThatCanBeHeardAreLoadedWithTheScene) {
    TestApp app;
    GlobalSettings::Of(*app.engine).SwitchLanguage("de");
    TraceCapture trace{*app.engine};
    // The count is taken as a difference, so preloads from before the manager do not matter.
    const int before = app.backend.clipsPreloaded();
    auto* colors = AddCreated<ColorAudioManager>(app.EmptyScene(), "Colors", [](ColorAudioManager& m) {
        m.Green = {Voice(Language::English), Voice(Language::German), Voice(Language::French)};
        m.Red = {Voice(Language::Polish)};
    });
    // Two of four voices: green in English and in German. Green in French and red in Polish are
    // left out. All four share one clip, so the number counts requests, not different clips.
    EXPECT_EQ(app.backend.clipsPreloaded() - before, 2);
    // The language changes after creation, so the French voice was not among those loaded with the
    // scene and has to be fetched when it is played.
    GlobalSettings::Of(*app.engine).SwitchLanguage("fr");
    colors->PlayColorByIndex(3);
    EXPECT_TRUE(colors->Green[2].source->isPlaying());
    EXPECT_EQ(trace.Events("play color"), std::vector<std::string>{"play color 3 fr"});
}

// A voice of the current language whose file has not come yet (in a browser) is silent and leaves
// no trace line; English does not stand in for it, and it speaks once its file is there.
TEST(ColorAudioManager, AVoiceWhoseFileHasNotComeIsSilentUntilItComes) {
    TempFolder folder;
    const std::string path = folder.File("red.ogg");
    // Declared before the app, as is the folder, so both outlive the sources that refer to them.
    // The path names a file that does not exist yet.
    const engine::AudioClip late{"voices/fr/red", path, 0.f, /*onHand=*/false};
    TestApp app;
    GlobalSettings::Of(*app.engine).SwitchLanguage("fr");
    TraceCapture trace{*app.engine};
    ColorSound french = Voice(Language::French);
    french.clip = &late;
    auto* colors = AddCreated<ColorAudioManager>(app.EmptyScene(), "Colors", [&](ColorAudioManager& m) {
        // The English voice is ready and comes first, so its silence shows that a voice still on
        // its way is not treated like a missing language.
        m.Red = {Voice(Language::English), french};
    });
    // Keeps what the failed attempt may write out of the test's output; the captured text itself
    // is not checked.
    testing::internal::CaptureStderr();
    colors->PlayColorByIndex(0);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(colors->Red[0].source->isPlaying());
    EXPECT_FALSE(colors->Red[1].source->isPlaying());
    EXPECT_TRUE(trace.Events("play color").empty());

    // The file appears under the path the clip already names. The entry and its clip stay the
    // same, and the next call tries again.
    std::filesystem::copy_file(TestApp::fixtures() + "/engine/sounds/beep.ogg", path);
    colors->PlayColorByIndex(0);
    EXPECT_TRUE(colors->Red[1].source->isPlaying());
    EXPECT_EQ(trace.Events("play color"), std::vector<std::string>{"play color 0 fr"});
}

// A scene button plays its sound on the running catalogue in the current language; without one it
// acts silently.
TEST(SceneButtonSound, PlaysOnTheRunningCatalogueInTheCurrentLanguageOrNotAtAll) {
    // The second pass leaves the catalogue out, to show that the button's own work does not depend
    // on it.
    for (bool withCatalogue : {true, false}) {
        SCOPED_TRACE(withCatalogue);
        TestApp app{AudioFixtures()};
        GlobalSettings::Of(*app.engine).SwitchLanguage("de");
        TraceCapture trace{*app.engine};
        engine::Scene& scene = app.EmptyScene();
        if (withCatalogue)
            AddCreated<GlobalAudio>(scene, "Global", [](GlobalAudio& g) {
                // German stands second, so "de" in the trace proves that the current language was
                // used: the name alone would give "en".
                g.sounds = {Version<GlobalSound>("word", Language::English),
                            Version<GlobalSound>("word", Language::German)};
            });
        engine::SceneObject* o = scene.CreateObject("Exit");
        // The press at 0, 0 has to land on this collider to reach the button.
        o->AddComponent<engine::BoxCollider>()->size = {2, 2};
        o->AddComponent<ExitSceneButton>()->sound = "word";
        app.Press(0, 0);
        app.Step(2);
        // Checked in both passes: the button leaves the scene whether or not its sound could be
        // played.
        EXPECT_EQ(app.scene().name(), "Loading");
        const auto played = trace.Events("play global");
        if (withCatalogue)
            EXPECT_EQ(played, std::vector<std::string>{"play global word de"});
        else
            EXPECT_TRUE(played.empty());
    }
}

} // namespace
} // namespace barnlark::test
