// Pictures and texts in the current language: the choice with a fallback when they are created, the
// exact choice in the first frame after the language changes, and no fallback then.
#include "TestApp.h"

#include "languages/GlobalSettings.h"
#include "languages/LocalizedImage.h"
#include "languages/LocalizedTexts.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace barnlark::test {
namespace {

const engine::Picture kEnglish{"en", "", {1, 1}}, kFrench{"fr", "", {1, 1}}, kGerman{"de", "", {1, 1}},
    kAuthored{"authored", "", {1, 1}};

const engine::Picture* PictureOf(Language language) {
    switch (language) {
    case Language::English: return &kEnglish;
    case Language::French: return &kFrench;
    case Language::German: return &kGerman;
    default: return nullptr;
    }
}

// A sprite with versions in `languages` (in that order), created while the game speaks `current`.
struct ImageRig {
    engine::Sprite* sprite = nullptr;
    ImageRig(TestApp& app, const std::vector<Language>& languages, const std::string& current) {
        GlobalSettings::Of(*app.engine).SwitchLanguage(current);
        engine::SceneObject* o = app.EmptyScene().CreateObject("Flag");
        o->SetActive(false);
        sprite = o->AddComponent<engine::Sprite>();
        sprite->picture = &kAuthored;
        auto* image = o->AddComponent<LocalizedImage>();
        for (Language l : languages)
            image->localizedSprites.push_back({PictureOf(l), l});
        o->SetActive(true); // the creation step runs here
    }
    std::string shown() const { return sprite->picture ? sprite->picture->id : "<none>"; }
};

struct CreationCase {
    std::vector<Language> versions;
    const char* current; // the language code the game speaks; "ja" stands for the Japanese device
    const char* shown;
};

TEST(LocalizedImage, ChoosesWithAFallbackWhenCreated) {
    const CreationCase cases[] = {
        {{Language::English, Language::French}, "fr", "fr"},
        {{Language::English, Language::French}, "de", "en"}, // no German: English
        {{Language::German, Language::French}, "xx", "de"},  // Japanese device, no English: the first
        {{Language::French, Language::English}, "xx", "en"}, // English before the first
        {{}, "fr", "authored"},                              // nothing of its own
    };
    for (const CreationCase& c : cases) {
        TestApp app;
        app.platform.language = "ja";
        ImageRig rig(app, c.versions, c.current);
        EXPECT_EQ(rig.shown(), c.shown) << "current " << c.current;
    }
}

TEST(LocalizedImage, FollowsALanguageChangeInTheNextFrameWithoutAFallback) {
    TestApp app;
    ImageRig rig(app, {Language::French, Language::German}, "fr");
    app.Step();
    EXPECT_EQ(rig.shown(), "fr");
    GlobalSettings::Of(*app.engine).SwitchLanguage("de");
    EXPECT_EQ(rig.shown(), "fr") << "changed before the frame";
    app.Step();
    EXPECT_EQ(rig.shown(), "de");
    GlobalSettings::Of(*app.engine)
        .SwitchLanguage("it"); // no Italian version: German stays, English is not taken
    app.Step(3);
    EXPECT_EQ(rig.shown(), "de");
}

TEST(LocalizedImage, AnEmptyListNeverTouchesThePicture) {
    TestApp app;
    ImageRig rig(app, {}, "fr");
    app.Step();
    GlobalSettings::Of(*app.engine).SwitchLanguage("de");
    app.Step();
    EXPECT_EQ(rig.shown(), "authored");
}

TEST(LocalizedTexts, ChoosesLikeThePicturesAndChangesTheLabel) {
    TestApp app;
    app.platform.language = "ja";
    engine::SceneObject* o = app.EmptyScene().CreateObject("Prompt");
    o->SetActive(false);
    auto* label = o->AddComponent<engine::Label>();
    auto* texts = o->AddComponent<LocalizedTexts>();
    texts->localizedTexts = {{"prompt", "Geburtsjahr", Language::German},
                             {"prompt", "Year of birth", Language::English},
                             {"prompt", "Rok urodzenia", Language::Polish}};
    o->SetActive(true);
    EXPECT_EQ(label->text, "Year of birth"); // Japanese device: English
    app.Step();
    EXPECT_EQ(label->text, "Year of birth"); // the first frame finds no Japanese and leaves it
    GlobalSettings::Of(*app.engine).SwitchLanguage("pl");
    app.Step();
    EXPECT_EQ(label->text, "Rok urodzenia");
    GlobalSettings::Of(*app.engine).SwitchLanguage("ru");
    app.Step();
    EXPECT_EQ(label->text, "Rok urodzenia");
}

} // namespace
} // namespace barnlark::test
