// The game's own content must pass every check; a small broken fixture shows that each check names
// the problem it finds.
#include "ContentChecker.h"

#include "TestApp.h"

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

std::string Lines(const std::vector<std::string>& problems) {
    std::string s;
    for (auto& p : problems)
        s += "  " + p + "\n";
    return s;
}

const ContentChecker& GameContent() {
    static const ContentChecker checker(TestApp::gameAssets(), BARNLARK_SOURCE_DIR);
    return checker;
}

struct Check {
    const char* name;
    std::vector<std::string> (ContentChecker::*run)() const;
};

void PrintTo(const Check& c, std::ostream* os) {
    *os << c.name;
}

class GameContentTest : public ::testing::TestWithParam<Check> {};

TEST_P(GameContentTest, HasNoProblems) {
    std::vector<std::string> problems = (GameContent().*GetParam().run)();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Lines(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Content, GameContentTest,
    ::testing::Values(Check{"Pictures", &ContentChecker::Pictures}, Check{"Sounds", &ContentChecker::Sounds},
                      Check{"Loading", &ContentChecker::Loading},
                      Check{"SoundNames", &ContentChecker::SoundNames},
                      Check{"ColorVoices", &ContentChecker::ColorVoices},
                      Check{"AnimationParameters", &ContentChecker::AnimationParameters}),
    [](const auto& info) { return std::string(info.param.name); });

// Every name in a scene or template is lower camel case without a digit: no leading underscore, no
// capital first letter, and a list where there would be numbered fields.
TEST(GameContent, EveryFieldNameFollowsTheOneConvention) {
    static const std::regex convention("[a-z][A-Za-z]*");
    std::vector<std::string> odd;
    std::function<void(const engine::Json&, const std::string&)> visit = [&](const engine::Json& j,
                                                                             const std::string& file) {
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!std::regex_match(it.key(), convention)) odd.push_back(file + ": " + it.key());
                visit(it.value(), file);
            }
        else if (j.is_array())
            for (const auto& e : j)
                visit(e, file);
    };
    int files = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& f :
             std::filesystem::recursive_directory_iterator(TestApp::gameAssets() + "/" + folder)) {
            if (f.path().extension() != ".json") continue;
            std::ifstream in(f.path());
            std::stringstream text;
            text << in.rdbuf();
            visit(engine::Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true),
                  std::filesystem::relative(f.path(), TestApp::gameAssets()).generic_string());
            ++files;
        }
    EXPECT_GT(files, 20);
    EXPECT_TRUE(odd.empty()) << odd.size() << " names:\n" << Lines(odd);
}

// The effects that the ten games and the frame play, by the names the games use.
TEST(GameContent, EveryEffectTheGamesPlayExists) {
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

// The fixture holds one fault of each kind; the checker must name each one, and nothing else. Its
// balloon reaches a scene only through a spawner's template field, and only its own controller counts.
TEST(ContentCheckerFixture, NamesEveryProblem) {
    const std::string root = TestApp::fixtures() + "/content";
    ContentChecker checker(root + "/assets", root);
    checker.languages = {"English", "German"};
    const std::vector<std::string> expected = {
        "pictures/shared/fraction_gradient.svg: a gradient's coordinates in the shape's box must be "
        "percentages "
        "(\"100%\", not \"1\")",
        "pictures/shared/label.svg: uses <text>, which the game's rasteriser does not draw",
        "pictures/shared/wide.svg: the viewBox size 100x100 differs from 200x100",
        "sounds/sfx/loud.ogg: peak -0.7 dBFS, not below -1 dBFS",
        "sounds/sfx/stereo.ogg: 2 channels, expected 1",
        "scenes/Broken.json: object \"AudioManager\": field \"AudioManager.sounds[0].clip\": sound "
        "\"sfx/gone\": "
        "missing or unreadable sounds/sfx/gone.ogg",
        "game/games/eggs/Hen.cpp:12: \"uhah\" is not in the catalogue of scene Game1",
        "game/games/eggs/Hen.cpp:13: \"whistle\" is not in the global catalogue",
        "game/games/eggs/Hen.cpp:19: \"MainTheme\" is not in the catalogue of scene Game1",
        "game/games/garden: scene Game2 (scenes/Game2.json) is missing",
        "scenes/Game1.json: the music (the entry that loops and starts with the scene) is \"Main\", expected "
        "\"MainTheme\"",
        "scenes/Game1.json: Frog makes the sound \"croak\", which the scene's catalogue lacks",
        "scenes/Game1.json: ExitButton plays \"bump\", which the global catalogue lacks",
        "scenes/Game1.json: ColorAudioManager: blue in English speaks voices/en/green, expected "
        "voices/en/blue",
        "scenes/Game1.json: ColorAudioManager: pink has no German voice",
        "game/framework/Balloon.cpp:8: int parameter \"colour\" is in none of the controllers it drives "
        "(shared/balloon)",
        "game/games/eggs/Hen.cpp:16: bool parameter \"isWalkin\" is in none of the controllers it drives "
        "(eggs/hen)",
        "game/games/eggs/Hen.cpp:17: int parameter \"isWalking\" has the other kind in eggs/hen",
    };
    EXPECT_EQ(checker.All(), expected) << Lines(checker.All());
}

} // namespace
} // namespace barnlark::test
