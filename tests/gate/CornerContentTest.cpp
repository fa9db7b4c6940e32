// The farm's corner as authored: the structure the gate and the chooser rely on. The gate and the
// overlays are created when first opened, so a mistake here would only show when a grown-up opens them.
#include "CornerFixture.h"

#include "gate/LanguagePager.h"
#include "languages/GlobalSettings.h"

#include "engine/Physics.h"
#include "engine/Sprite.h"

#include <set>

namespace barnlark::test {
namespace {

// Both tests look up objects in the freshly loaded farm scene and open nothing. The first walks
// the gate's keypad and display, the second the overlay's children and then its list of languages.
// They tie the scene's content to the code that reads it, through AgeVerifier::kSlots and the
// language codes.
TEST_F(CornerFixture, TheGateHasTenDigitKeysDeleteCloseAndFourSlots) {
    std::multiset<int> digits;
    std::multiset<std::string> words;
    for (engine::SceneObject* key : Find("AgeGate/Keypad").children()) {
        auto* b = key->GetComponent<Button>();
        ASSERT_TRUE(b) << key->Path() << " cannot be pressed";
        EXPECT_TRUE(key->GetComponent<engine::Collider>()) << key->Path();
        // An empty text marks a digit key, whose number then counts. The multisets keep repeats,
        // so a second 3 in place of the 4 fails the comparison below.
        if (b->textValue.empty())
            digits.insert(static_cast<int>(b->numberValue));
        else
            words.insert(b->textValue);
    }
    EXPECT_EQ(digits, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(words, (std::multiset<std::string>{"back", "exit"}));
    int slots = 0;
    for (engine::SceneObject* slot : Find("AgeGate/Display").children())
        slots += slot->GetComponent<engine::Sprite>() != nullptr;
    EXPECT_EQ(slots, AgeVerifier::kSlots);
}

TEST_F(CornerFixture, TheChooserHasItsElevenLanguagesAndItsButtonsInPlace) {
    engine::SceneObject& overlay = Find("LanguageOverlay");
    ASSERT_GE(overlay.ChildCount(), 13u);
    // These are positions among the children, so a child inserted early shifts the later ones.
    // Child 10 need not be a button.
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u})
        EXPECT_TRUE(overlay.Child(i)->GetComponent<Button>()) << "child " << i;
    for (std::size_t i = 1; i <= 9; ++i)
        EXPECT_TRUE(overlay.Child(i)->GetComponent<engine::Sprite>()) << "slot " << i;
    std::set<std::string> codes;
    for (const LanguageButton& l : overlay.GetComponent<LanguagePager>()->languages) {
        EXPECT_TRUE(l.icon) << l.TwoLetterIso;
        EXPECT_STRNE(GlobalSettings::CodeOf(
                         GlobalSettings::Of(*app->engine).ConvertStringToSystemLanguage(l.TwoLetterIso)),
                     "")
            << l.TwoLetterIso << " is not one of the game's codes";
        codes.insert(l.TwoLetterIso);
    }
    // The set drops repeats: eleven entries with one code given twice would leave 10.
    EXPECT_EQ(codes.size(), 11u);
}

} // namespace
} // namespace barnlark::test
