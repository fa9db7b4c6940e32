// The game's own content must pass every check; a small broken fixture shows that each check names
// the problem it finds.
#include "ContentChecker.h"

#include "TestApp.h"
#include "TraceCapture.h"

#include "audio/SoundNames.h"

#include "engine/Animator.h"
#include "engine/Fields.h"
#include "engine/Registry.h"

#include <gtest/gtest.h>

#include "engine/Fields.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// Puts each problem on its own indented line for a failure message; an empty list gives an empty
// string.
std::string Lines(const std::vector<std::string>& problems) {
    std::string s;
    for (auto& p : problems)
        s += "  " + p + "\n";
    return s;
}

// The static is built on the first call and then shared by the rows that run in the same process.
// It keeps the default languages, games and start scene, and the const reference stops one test
// from changing them for the next.
const ContentChecker& GameContent() {
    static const ContentChecker checker(TestApp::gameAssets());
    return checker;
}

// Pairs a label with a pointer to one of the checker's const, argument-free methods. The label
// becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
struct Check {
    const char* name;
    std::vector<std::string> (ContentChecker::*run)() const;
};

class GameContentTest : public ::testing::TestWithParam<Check> {};

TEST_P(GameContentTest, HasNoProblems) {
    // The outer parentheses are needed because a call binds tighter than `.*`; without them the
    // line would try to call `run` itself before joining it to the checker.
    std::vector<std::string> problems = (GameContent().*GetParam().run)();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Lines(problems);
}

// A row for each check makes a failure name the check that found it. A check added to the class
// also needs a row here, or this suite will not run it on the game's content.
INSTANTIATE_TEST_SUITE_P(
    Content, GameContentTest,
    ::testing::Values(Check{"Pictures", &ContentChecker::Pictures}, Check{"Sounds", &ContentChecker::Sounds},
                      Check{"Loading", &ContentChecker::Loading},
                      Check{"GameScenes", &ContentChecker::GameScenes},
                      Check{"SoundNames", &ContentChecker::SoundNames},
                      Check{"ColorVoices", &ContentChecker::ColorVoices},
                      Check{"AnimationParameters", &ContentChecker::AnimationParameters}),
    [](const auto& info) { return std::string(info.param.name); });

// Every name in a scene or template is lower camel case without a digit: no leading underscore, no
// capital first letter, and a list where there would be numbered fields.
TEST(GameContent, EveryFieldNameFollowsTheOneConvention) {
    // regex_match must cover the whole key, so "sounds" and "globalSounds" pass while "sound1",
    // "_clip" and "Clip" fail. Hyphens, spaces and empty keys fail as well.
    static const std::regex convention("[a-z][A-Za-z]*");
    std::vector<std::string> odd;
    // Held in a std::function rather than auto because the lambda calls itself by name, through
    // the reference it captures.
    std::function<void(const engine::Json&, const std::string&)> visit = [&](const engine::Json& j,
                                                                             const std::string& file) {
        // Objects have their keys tested and their values visited, arrays have just their elements
        // visited, and strings, numbers and other plain values end the recursion. The braces
        // around the loop's body keep the `else` below attached to this `if`.
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) {
                // Nothing is merged: a key used in five places adds five entries, so the count in
                // the failure message is of uses, not of distinct names.
                if (!std::regex_match(it.key(), convention)) odd.push_back(file + ": " + it.key());
                visit(it.value(), file);
            }
        else if (j.is_array())
            for (const auto& e : j)
                visit(e, file);
    };
    // Counts the files read, so that empty folders cannot let the test pass with nothing checked.
    // A missing folder fails earlier, as the directory iterator throws.
    int files = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& f :
             std::filesystem::recursive_directory_iterator(TestApp::gameAssets() + "/" + folder)) {
            if (f.path().extension() != ".json") continue;
            std::ifstream in(f.path());
            std::stringstream text;
            text << in.rdbuf();
            // The null argument means no parser callback, and `true` lets a malformed file throw,
            // which fails the test instead of skipping the file. An unreadable file ends the same
            // way, because its empty text is not valid JSON. The path is made relative with
            // forward slashes, such as "scenes/Game1.json", so messages read alike on each
            // platform.
            visit(engine::Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true),
                  f.path().lexically_relative(TestApp::gameAssets()).generic_string());
            ++files;
        }
    // The bound is strict: 20 files fail and 21 pass.
    EXPECT_GT(files, 20);
    EXPECT_TRUE(odd.empty()) << odd.size() << " names:\n" << Lines(odd);
}

// The effects that the ten games and the frame play, by the names the games use.
TEST(GameContent, EveryEffectTheGamesPlayExists) {
    // Kept by hand, so a newly used effect has to be added here. A name maps straight to a file,
    // "plop" to sounds/sfx/plop.ogg, and just its existence is tested; format and peak belong to
    // the Sounds check.
    const char* effects[] = {"applause",
                             "plop",
                             "uhah",
                             "springy",
                             "jump",
                             "balloon",
                             "bell",
                             "burst",
                             "grow",
                             "drop",
                             "shake",
                             "chick",
                             "chick1",
                             "chick2",
                             "chick3",
                             "squeek1",
                             "squeek2",
                             "squeek3",
                             "chicken-clucking",
                             "chicken-laying",
                             "chicken-egg",
                             "glass-impact",
                             "glass1",
                             "glass2",
                             "bombwhistle",
                             "thud",
                             "air",
                             "machine",
                             "rumble",
                             "waterpour",
                             "gulp",
                             "falling",
                             "splash",
                             "frog",
                             "apple",
                             "door-open",
                             "door-closed",
                             "chest",
                             "bite",
                             "springy-loop",
                             "click"};
    for (const char* name : effects)
        EXPECT_TRUE(std::filesystem::exists(TestApp::gameAssets() + "/sounds/sfx/" + name + ".ogg")) << name;
}

// Components of the fixture's own, each declaring the names it plays and sets as a game's would.
class Hen : public engine::Component {
public:
    // These tables mix names that resolve with names that do not: "plop" passes in Game1, while
    // "uhah" must be reported. Changing an entry changes the list the fixture test expects.
    static constexpr engine::NameTable kSounds{"plop", "uhah"};
    static constexpr engine::NameTable kGlobal{"click", "whistle"};
    static constexpr engine::NameTable kMusic{"MainTheme"};
    // "isWalking" is a bool parameter of game1/hen and passes here, while the shortened "isWalkin"
    // must stay as it is to be reported as unknown.
    static constexpr engine::NameTable kBoolParams{"isWalking", "isWalkin"};
    // The second name exists but as a bool, which gives the separate message "is a bool parameter
    // in game1/hen" instead of "is in none of the animation controllers".
    static constexpr engine::NameTable kIntParams{"color", "isWalking"};
    static void Describe(engine::FieldSet<Hen>& f) {
        f.Uses(kSceneSounds, kSounds);
        f.Uses(kGlobalSounds, kGlobal);
        f.Uses(kSceneMusic, kMusic);
        // This adds no expected line, because Game1 has a ColorAudioManager; the same need in
        // Speaker is reported, since scene Balloons has none.
        f.Needs(kColourVoices);
        f.Uses(engine::kBoolParameters, kBoolParams);
        f.Uses(engine::kIntParameters, kIntParams);
    }
};
class TestBalloon : public engine::Component {
public:
    // "color" is accepted and "colour" reported, as the balloon's controller shared/balloon lacks
    // the second spelling.
    static constexpr engine::NameTable kIntParams{"color", "colour"};
    static void Describe(engine::FieldSet<TestBalloon>& f) { f.Uses(engine::kIntParameters, kIntParams); }
};
// Covers a scene with no catalogue at all: "chirp" yields "has no sound catalogue", where Hen's
// "uhah" yields "is in none of the sound catalogues".
class Speaker : public engine::Component {
public:
    static constexpr engine::NameTable kSounds{"chirp"};
    static void Describe(engine::FieldSet<Speaker>& f) {
        f.Uses(kSceneSounds, kSounds);
        f.Needs(kColourVoices);
    }
};

// The fixture holds one fault of each kind; the checker must name each one, and nothing else (a
// picture damaged after its header is named twice: it draws nothing, and the loader says where it
// breaks). Its balloon reaches a scene only through a spawner's template field, and only its own
// controller counts; there is no scene "World", so the global sounds of every scene count.
TEST(ContentCheckerFixture, NamesEveryProblem) {
    ContentChecker checker(TestApp::fixtures() + "/content");
    checker.languages = {"English", "German"};
    // Game1 has its scene file and Game2 has not, so just the garden pair yields a missing-scene
    // line.
    checker.games = {{"eggs", "Game1"}, {"garden", "Game2"}};
    // The registered names must match the "type" strings in the fixture's JSON.
    checker.extraComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Hen>("Hen");
        registry.Register<TestBalloon>("TestBalloon");
        registry.Register<Speaker>("Speaker");
    };
    // The order matters and follows All(): pictures, sounds, loading, game scenes, sound names,
    // colour voices, then parameters. Neighbouring string literals join into one entry until a
    // comma, so a lost comma merges two problems. The loud sound shows the peak rule: -0.7 dBFS is
    // an amplitude of about 0.923, above kPeakLimit's 0.8913.
    const std::vector<std::string> expected = {
        "pictures/shared/damaged.svg: draws nothing visible",
        "pictures/shared/fraction_gradient.svg: a gradient's coordinates in the shape's box must be "
        "percentages (\"100%\", not \"1\")",
        "pictures/shared/label.svg: uses <text>, which the game's rasteriser does not draw",
        "pictures/shared/wide.svg: the viewBox size 100x100 differs from 200x100",
        "sounds/sfx/loud.ogg: peak -0.7 dBFS, not below -1 dBFS",
        "sounds/sfx/stereo.ogg: 2 channels, expected 1",
        "templates/shared/QuitButton.json: object \"QuitButton\": field \"Sprite.picture\": picture "
        "\"shared/damaged\": pictures/shared/damaged.svg: line 2: <rect>: the value of height is not in "
        "quotes",
        "scenes/Broken.json: object \"AudioManager\": field \"AudioManager.sounds[0].clip\": sound "
        "\"sfx/gone\": missing or unreadable sounds/sfx/gone.ogg",
        "game/games/garden: scene Game2 (scenes/Game2.json) is missing",
        "scenes/Balloons.json: object \"Spawner\": field \"Speaker.sounds\": sound \"chirp\": scene "
        "Balloons has no sound catalogue (AudioManager)",
        "scenes/Balloons.json: object \"Spawner\": field \"Speaker.colour voices\": scene Balloons has no "
        "colour catalogue (ColorAudioManager)",
        "scenes/Game1.json: object \"Hen\": field \"Hen.sounds\": sound \"uhah\" is in none of the sound "
        "catalogues of scene Game1 (AudioManager)",
        "scenes/Game1.json: object \"Hen\": field \"Hen.global sounds\": global sound \"whistle\" is in "
        "none of the global catalogues of any scene (GlobalAudio)",
        "scenes/Game1.json: object \"Hen\": field \"Hen.music\": music \"MainTheme\" is in none of the "
        "music entries (catalogue entries that loop and start with it) of scene Game1 (AudioManager)",
        "scenes/Game1.json: object \"Frog\": field \"PondAnimal.sound\": sound \"croak\" is in none of the "
        "sound "
        "catalogues of scene Game1 (AudioManager)",
        "scenes/Game1.json: object \"ExitButton\": field \"ExitSceneButton.sound\": global sound \"bump\" "
        "is in none of the global catalogues of any scene (GlobalAudio)",
        "scenes/Game1.json: ColorAudioManager: blue in English speaks voices/en/green, expected "
        "voices/en/blue",
        "scenes/Game1.json: ColorAudioManager: pink has no German voice",
        "templates/shared/Balloon.json: object \"Balloon\": field \"TestBalloon.int parameters\": int "
        "parameter \"colour\" is in none of the animation controllers it reaches (shared/balloon)",
        "scenes/Game1.json: object \"Hen\": field \"Hen.bool parameters\": bool parameter \"isWalkin\" is "
        "in none of the animation controllers it reaches (game1/hen)",
        "scenes/Game1.json: object \"Hen\": field \"Hen.int parameters\": int parameter \"isWalking\" is a "
        "bool parameter in game1/hen",
    };
    // Compares count, order and exact wording, so an extra problem fails as surely as a missing
    // one. The message on the right is evaluated only on failure, so a passing run calls All()
    // once.
    EXPECT_EQ(checker.All(), expected) << Lines(checker.All());
}

// The global catalogue that counts is the one of the scene the app starts in: another scene's, which
// the app never keeps, does not answer for a sound played on it.
class Whistler : public engine::Component {
public:
    static constexpr engine::NameTable kGlobal{"whistle"};
    static void Describe(engine::FieldSet<Whistler>& f) { f.Uses(kGlobalSounds, kGlobal); }
};

TEST(ContentCheckerFixture, OnlyTheGlobalCatalogueOfTheStartSceneCounts) {
    TempFolder folder;
    std::filesystem::create_directories(folder.File("scenes"));
    // Writes a scene with one object whose GlobalAudio offers one sound. `more` is spliced in
    // after that component, so it must be empty or start with a comma to keep the JSON valid. The
    // stream is a temporary, so the file is closed before a checker reads it.
    auto scene = [&](const char* name, const char* sound, const char* more) {
        std::ofstream(folder.File(std::string("scenes/") + name + ".json"))
            << R"({ "objects": [ { "name": "Global", "components": [ { "type": "GlobalAudio", "sounds": [ )"
            << R"({ "name": ")" << sound << R"(" } ] } )" << more << " ] } ] }";
    };
    scene("Start", "click", "");
    scene("Game", "whistle", R"(, { "type": "Whistler" })");
    // The same two files are checked with either start scene. From "Start" the catalogue holds
    // just "click", so Game's "whistle" is reported; from "Game" the catalogue holds "whistle" and
    // no problem is expected.
    for (const char* start : {"Start", "Game"}) {
        ContentChecker checker(folder.path());
        // The folder holds none of the app's games, so the default list must not be looked up in
        // it.
        checker.games.clear();
        checker.appStartScene = start;
        checker.extraComponents = [](engine::ComponentRegistry& r) { r.Register<Whistler>("Whistler"); };
        std::vector<std::string> expected;
        // Making a std::string compares the text; two plain char pointers would compare addresses.
        if (start == std::string("Start"))
            expected.push_back(
                "scenes/Game.json: object \"Global\": field \"Whistler.global sounds\": global sound "
                "\"whistle\" is in none of the global catalogues of scene Start, where the app "
                "starts (Global)");
        EXPECT_EQ(checker.SoundNames(), expected) << start << ":\n" << Lines(checker.SoundNames());
    }
}

} // namespace
} // namespace barnlark::test
