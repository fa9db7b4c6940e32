// The language chooser of the farm: its pages, a choice that switches the language at once, is stored
// and shows in the next frame, the close button that changes nothing, and a store that cannot be
// written.
#include "CornerFixture.h"

#include "gate/LanguagePager.h"
#include "languages/GlobalSettings.h"

#include "engine/Sprite.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

struct ChooserTest : CornerFixture {
    // The codes of the slots shown, "-" for a hidden slot, then which arrows show ("<", ">").
    std::string Page() {
        std::string out;
        for (int i = 1; i <= 9; ++i) {
            engine::SceneObject& slot = Find("LanguageOverlay/Slot" + std::to_string(i));
            out += slot.ActiveInHierarchy() ? slot.GetComponent<Button>()->textValue : "-";
            out += ' ';
        }
        out += Active("LanguageOverlay/Back") ? "<" : ".";
        out += Active("LanguageOverlay/Forward") ? ">" : ".";
        return out;
    }
    std::string FlagShown() {
        return Find("Canvas/LanguageButton/Flag").GetComponent<engine::Sprite>()->picture->id;
    }
};

// The chooser offers the game's languages, in their order: the farm's content and the code's table
// (GlobalSettings.h, tools/content/languages.py) name the same ones.
TEST_F(ChooserTest, OffersTheGamesLanguagesInTheirOrder) {
    const auto* pager = Find("LanguageOverlay").GetComponent<LanguagePager>();
    ASSERT_NE(pager, nullptr);
    std::vector<std::string> offered, table;
    for (const LanguageButton& b : pager->languages)
        offered.push_back(b.TwoLetterIso);
    for (const GameLanguage& l : kGameLanguages)
        table.push_back(l.code);
    EXPECT_EQ(offered, table);
}

TEST_F(ChooserTest, ElevenLanguagesMakeTwoPagesAndTheArrowsShowWhereThereIsMore) {
    Tap("Canvas/LanguageButton");
    EXPECT_EQ(Page(), "en de fr es it pt nl dk se .>");
    const std::size_t plops = Count("play global plop");
    Tap("LanguageOverlay/Forward");
    EXPECT_EQ(Page(), "pl ru - - - - - - - <.");
    Tap("LanguageOverlay/Back");
    EXPECT_EQ(Page(), "en de fr es it pt nl dk se .>");
    EXPECT_EQ(Count("play global plop") - plops, 2u);
    // The chooser keeps its page while it is closed.
    Tap("LanguageOverlay/Forward");
    Tap("LanguageOverlay/Close");
    Tap("Canvas/LanguageButton");
    EXPECT_EQ(Page(), "pl ru - - - - - - - <.");
}

TEST_F(ChooserTest, NineLanguagesOrFewerShowNoArrow) {
    for (std::size_t count : {9u, 4u}) {
        Start();
        auto& pager = *Find("LanguageOverlay").GetComponent<LanguagePager>();
        pager.languages.resize(count); // before its first opening, which creates it
        Tap("Canvas/LanguageButton");
        EXPECT_EQ(pager.numberOfPages(), 1);
        EXPECT_FALSE(Active("LanguageOverlay/Back") || Active("LanguageOverlay/Forward")) << count;
        EXPECT_EQ(Active("LanguageOverlay/Slot9"), count == 9);
    }
}

TEST_F(ChooserTest, AChoiceSwitchesTheLanguageStoresItAndShowsInTheNextFrame) {
    TempFolder folder;
    Start(folder.path());
    EXPECT_EQ(FlagShown(), "corner/flag_en");
    Tap("Canvas/LanguageButton");
    app->TouchBegan(Find("LanguageOverlay/Slot3").WorldPosition().x,
                    Find("LanguageOverlay/Slot3").WorldPosition().y);
    app->Step(); // the touch begins
    app->Step(); // the press is delivered: the language switches, the overlay closes
    EXPECT_EQ(GlobalSettings::Of(*app->engine).currentLanguage(), Language::French);
    EXPECT_FALSE(Active("LanguageOverlay"));
    EXPECT_EQ(trace->Events("settings-write"), std::vector<std::string>{"settings-write language fr"});
    // The press arrives after this frame's updates: the flag follows in the next frame.
    EXPECT_EQ(FlagShown(), "corner/flag_en");
    app->TouchEnded(0, 0);
    app->Step();
    EXPECT_EQ(FlagShown(), "corner/flag_fr");

    Start(folder.path()); // a restart with the same store
    EXPECT_EQ(GlobalSettings::Of(*app->engine).currentLanguage(), Language::French);
    EXPECT_EQ(FlagShown(), "corner/flag_fr");
}

TEST_F(ChooserTest, TheCloseButtonChangesNothing) {
    Tap("Canvas/LanguageButton");
    Tap("LanguageOverlay/Close");
    EXPECT_FALSE(Active("LanguageOverlay"));
    EXPECT_EQ(GlobalSettings::Of(*app->engine).currentLanguage(), Language::English);
    EXPECT_TRUE(trace->Events("settings-write").empty());
}

TEST_F(ChooserTest, AChoiceHoldsForTheRunWhenTheStoreCannotBeWritten) {
    TempFolder folder;
    const std::string blocked = folder.File("not-a-folder");
    std::ofstream(blocked) << "a file where the store's folder should be";
    Start(blocked);
    Tap("Canvas/LanguageButton");
    Tap("LanguageOverlay/Forward");
    Tap("LanguageOverlay/Slot2");
    EXPECT_EQ(GlobalSettings::Of(*app->engine).currentLanguage(), Language::Russian);
    app->Step();
    EXPECT_EQ(FlagShown(), "corner/flag_ru");
}

} // namespace
} // namespace barnlark::test
