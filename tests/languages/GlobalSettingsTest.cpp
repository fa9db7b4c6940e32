// The language of a run: from the settings store, else from the device; the eleven codes; the store
// written by SwitchLanguage; the music fields that start afresh with every run.
#include "TestApp.h"
#include "TraceCapture.h"

#include "languages/GlobalSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

namespace barnlark::test {
namespace {

// The bytes go out in binary mode so that the malformed cases reach the file exactly as given. The
// tests call this before they build the TestApp on the same folder.
void WriteStore(const TempFolder& folder, const std::string& bytes) {
    std::ofstream out(folder.File("settings.json"), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string StoredLanguage(const TempFolder& folder) {
    std::ifstream in(folder.File("settings.json"));
    auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("language") ? j["language"].get<std::string>() : "<none>";
}

struct StoreCase {
    const char* name;
    const char* bytes; // nullptr: no file at all
    Language expected; // on a German device
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageOfTheStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(LanguageOfTheStore, GivesTheLanguageOfTheRun) {
    TempFolder folder;
    // A null pointer leaves the folder without a file, while "" creates one of zero length, so
    // NoStore and EmptyFile are different cases.
    if (GetParam().bytes) WriteStore(folder, GetParam().bytes);
    TestApp app(TestApp::gameAssets(), folder.path());
    // The app already exists here, so the case also relies on the device's language not being
    // settled before currentLanguage() asks for it.
    app.platform.language = "de";
    EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), GetParam().expected);
}

// German is not stored in any of these cases, so a German result can only be the device's answer.
// Truncated shows that a store is taken whole or not at all: "fr" can be read in it, but the
// closing brace is missing and the device decides. The names become part of the test names, so
// they may hold only letters, digits and '_', and must differ.
INSTANTIATE_TEST_SUITE_P(
    GlobalSettings, LanguageOfTheStore,
    ::testing::Values(StoreCase{"NoStore", nullptr, Language::German},
                      StoreCase{"French", R"({"language": "fr"})", Language::French},
                      StoreCase{"DanishIsDk", R"({"language": "dk"})", Language::Danish},
                      StoreCase{"SwedishIsSe", R"({"language": "se"})", Language::Swedish},
                      StoreCase{"DaIsNotACode", R"({"language": "da"})", Language::German},
                      StoreCase{"UpperCaseIsNotACode", R"({"language": "EN"})", Language::German},
                      StoreCase{"TrailingSpaceIsNotACode", R"({"language": "en "})", Language::German},
                      StoreCase{"UnknownCode", R"({"language": "xx"})", Language::German},
                      StoreCase{"EmptyCode", R"({"language": ""})", Language::German},
                      StoreCase{"OtherKeysOnly", R"({"volume": "1"})", Language::German},
                      StoreCase{"CodeNotAText", R"({"language": 5})", Language::German},
                      StoreCase{"NotAnObject", R"(["fr"])", Language::German},
                      StoreCase{"Truncated", R"({"language": "fr")", Language::German},
                      StoreCase{"EmptyFile", "", Language::German},
                      StoreCase{"Garbage", "\x01\xff\xfe{{{\"language\"", Language::German}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike NoStore, something does exist under the file's name here, but it yields no text to parse.
TEST(GlobalSettings, AStoreThatCannotBeReadGivesTheDeviceLanguage) {
    TempFolder folder;
    std::filesystem::create_directories(folder.File("settings.json")); // a folder where the file should be
    TestApp app(TestApp::gameAssets(), folder.path());
    app.platform.language = "pl";
    EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), Language::Polish);
}

// The pair is used in two ways: in one test the code is handed to the conversion, in the other it
// is what the device reports.
struct CodeCase {
    const char* code;
    Language language;
};

TEST(GlobalSettings, TheElevenCodesAndNothingElse) {
    TestApp app;
    // Japanese has no code among the eleven, so wherever the table expects it the conversion must
    // have refused the code and turned to the device.
    app.platform.language = "ja";
    const CodeCase cases[] = {
        {"en", Language::English},  {"de", Language::German},   {"fr", Language::French},
        {"es", Language::Spanish},  {"it", Language::Italian},  {"pt", Language::Portuguese},
        {"nl", Language::Dutch},    {"dk", Language::Danish},   {"se", Language::Swedish},
        {"pl", Language::Polish},   {"ru", Language::Russian},  {"da", Language::Japanese},
        {"sv", Language::Japanese}, {"Fr", Language::Japanese}, {"", Language::Japanese},
        {"eng", Language::Japanese}};
    for (const CodeCase& c : cases) {
        EXPECT_EQ(GlobalSettings::Of(*app.engine).ConvertStringToSystemLanguage(c.code), c.language)
            << '"' << c.code << '"';
        // The way back is checked only for accepted codes. {"dk", Danish} must give Danish and
        // then "dk" again, but a row such as {"da", Japanese} names the fallback, and "da" is not
        // a code for that.
        if (c.language != Language::Japanese) {
            EXPECT_STREQ(GlobalSettings::CodeOf(c.language), c.code);
        }
    }
}

// The device uses another set of codes than the store: "da" is Danish here, while the test above
// refuses it as a choice. A device code that is not recognised gives Unknown.
TEST(GlobalSettings, TheDeviceLanguageComesByItsOwnCode) {
    TestApp app;
    const CodeCase cases[] = {{"da", Language::Danish},    {"sv", Language::Swedish},
                              {"nb", Language::Norwegian}, {"ja", Language::Japanese},
                              {"", Language::Unknown},     {"zz", Language::Unknown}};
    for (const CodeCase& c : cases) {
        app.platform.language = c.code;
        // "?" is no code, so each call falls through to the device. The device's language changes
        // on every pass with the same app, so the conversion must ask again each time and not keep
        // an earlier answer.
        EXPECT_EQ(GlobalSettings::Of(*app.engine).ConvertStringToSystemLanguage("?"), c.language)
            << '"' << c.code << '"';
    }
}

// The inner block ends the first app before the second one opens the same folder, and the folder
// outlives both. The device stays German throughout, so French after the restart can only come
// from the store.
TEST(GlobalSettings, AChosenLanguageIsStoredAndWinsAfterARestart) {
    TempFolder folder;
    {
        TestApp app(TestApp::gameAssets(), folder.path());
        app.platform.language = "de";
        TraceCapture trace(*app.engine);
        EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), Language::German);
        GlobalSettings::Of(*app.engine).SwitchLanguage("fr");
        EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), Language::French);
        EXPECT_EQ(StoredLanguage(folder), "fr");
        // The capture began before the first read, so a single entry shows two things:
        // currentLanguage() wrote nothing, and the switch wrote exactly once.
        EXPECT_EQ(trace.Events("settings-write"), std::vector<std::string>{"settings-write language fr"});
    }
    TestApp restarted(TestApp::gameAssets(), folder.path());
    restarted.platform.language = "de";
    EXPECT_EQ(GlobalSettings::Of(*restarted.engine).currentLanguage(), Language::French);
}

TEST(GlobalSettings, TheVoicesOfTheLanguageAreAskedForWhenItIsFirstReadAndWhenItChanges) {
    TempFolder folder;
    WriteStore(folder, R"({"language": "it"})");
    TestApp app(TestApp::gameAssets(), folder.path());
    app.platform.language = "de";
    EXPECT_TRUE(app.platform.preparedVoices.empty()) << "asked before the language was read";
    EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), Language::Italian);
    // The repeated read is deliberate: it must not add a second "it" to the list checked below.
    EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), Language::Italian);
    GlobalSettings::Of(*app.engine).SwitchLanguage("dk");
    GlobalSettings::Of(*app.engine).SwitchLanguage("xx"); // no code: the device's language, German
    GlobalSettings::Of(*app.engine).PrepareVoices();
    // In order: "it" from the first read, "dk" from the switch, "de" from the refused "xx", and
    // "de" again because PrepareVoices() asks even when the language has not changed.
    EXPECT_EQ(app.platform.preparedVoices, (std::vector<std::string>{"it", "dk", "de", "de"}));
}

TEST(GlobalSettings, AnUnknownChoiceIsStoredAsGivenAndGivesTheDeviceLanguage) {
    TempFolder folder;
    {
        TestApp app(TestApp::gameAssets(), folder.path());
        app.platform.language = "it";
        // French comes first so that the Italian result proves the refused code replaced the
        // earlier choice and did not just leave it standing.
        GlobalSettings::Of(*app.engine).SwitchLanguage("fr");
        GlobalSettings::Of(*app.engine).SwitchLanguage("xx");
        EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), Language::Italian);
        EXPECT_EQ(StoredLanguage(folder), "xx");
    }
    TestApp restarted(TestApp::gameAssets(), folder.path());
    restarted.platform.language = "nl";
    // The store still holds "xx" and not the Italian it led to, so the new run asks its own device
    // and gets Dutch.
    EXPECT_EQ(GlobalSettings::Of(*restarted.engine).currentLanguage(), Language::Dutch);
}

TEST(GlobalSettings, AFailedWriteStillChangesTheLanguageForThisRun) {
    TempFolder folder;
    // The unnamed stream closes at the end of this statement, so the plain file is there before
    // the app starts. No folder can be made beneath it, which makes the store's path impossible to
    // write.
    std::ofstream(folder.File("blocker")) << "a file, not a folder";
    TestApp app(TestApp::gameAssets(), folder.File("blocker") + "/store");
    app.platform.language = "de";
    GlobalSettings::Of(*app.engine).SwitchLanguage("ru");
    EXPECT_EQ(GlobalSettings::Of(*app.engine).currentLanguage(), Language::Russian);
}

TEST(GlobalSettings, MusicFieldsStartAfreshEveryRunAndSurviveTheFirstLanguageRead) {
    TestApp app;
    {
        // The block ends this reference before appWide is replaced below; the settings must be
        // fetched again through Of after that.
        GlobalSettings& settings = GlobalSettings::Of(*app.engine);
        EXPECT_FLOAT_EQ(settings._musicVolume, 0.5f);
        EXPECT_TRUE(settings._adjustMusicVolumeDown);
        // The music button may write these before anything has asked for the language.
        settings._musicVolume = 0.2f;
        settings._adjustMusicVolumeDown = false;
        // Called only for its effect: the first read of the language must not reset the two fields
        // just written.
        settings.currentLanguage();
        EXPECT_FLOAT_EQ(settings._musicVolume, 0.2f);
        EXPECT_FALSE(settings._adjustMusicVolumeDown);
    }
    app.appWide = std::make_unique<AppWide>(*app.engine); // the next run, on the same engine
    EXPECT_FLOAT_EQ(GlobalSettings::Of(*app.engine)._musicVolume, 0.5f);
    EXPECT_TRUE(GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown);
}

} // namespace
} // namespace barnlark::test
