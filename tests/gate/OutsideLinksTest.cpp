// The links out of the farm: the age rule at its bounds, the store and privacy buttons behind the gate,
// the analytics service's answers and failures, the rating overlay, and the quit button that stays
// untouchable while an overlay is open and for a second after it closes.
#include "CornerFixture.h"

#include "gate/AgeRule.h"
#include "gate/LocalAnalytics.h"
#include "gate/OutsideLinks.h"
#include "gate/PrivacyButton.h"
#include "languages/GlobalSettings.h"

#include "engine/Physics.h"

#include <functional>

namespace barnlark::test {
namespace {

// Tests the links at two levels: the age rule and the address functions are called directly, while
// the fixture tests tap through the loaded farm and read the outcome from platform.lastUrl and
// platform.quit. A year typed on the gate is handed over a moment after its fourth digit, so these
// tests step half a second before they look. A wrong year leaves the gate resting, which has to be
// waited out before the next try. HeldAnalytics stands in for the service where a test must choose
// when the answer comes.
const std::string kStore = "https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark";

// The rule works on whole years, with no birthday: in 2026 the year 2008 gives 2026 - 2008 = 18
// and passes on any day.
TEST(AgeRule, BothBoundsPassAndOneYearBeyondEitherFails) {
    const std::pair<int, bool> cases[] = {
        {2008, true},  {2009, false}, // 18 passes, 17 does not
        {1926, true},  {1925, false}, // 100 passes, 101 does not
        {1980, true},  {0, false},    // 0: the display was empty
        {2026, false}, {2030, false}, // not born yet
    };
    for (auto [year, passes] : cases)
        EXPECT_EQ(AgeRule::Passes(year, 2026), passes) << year;
}

TEST(OutsideLinks, TheStorePageAndOnePrivacyPagePerLanguage) {
    EXPECT_EQ(OutsideLinks::StorePageUrl(), kStore);
    const auto urls = OutsideLinks::AllowedUrls(TestApp::gameAssets());
    ASSERT_EQ(urls.size(), 12u) << "the store page and eleven privacy pages";
    EXPECT_EQ(urls.front(), kStore);
    // Starts at 1 because the front entry is the store page. rfind with position 0 can match only
    // at the start, so it is a prefix test.
    for (std::size_t i = 1; i < urls.size(); ++i)
        EXPECT_EQ(urls[i].rfind("file:///", 0), 0u) << urls[i];
    // The slashes stay, the space becomes %20, and é is escaped byte by byte from its two UTF-8
    // bytes, C3 and A9.
    EXPECT_EQ(OutsideLinks::FileUrl("/a b/é.html"), "file:///a%20b/%C3%A9.html");
}

// A browser opens no file addresses: a page that serves the privacy pages next to itself opens each
// allowed privacy page at its place there, and nothing else.
TEST(OutsideLinks, APageServesEachPrivacyPageNextToItselfAndNothingElse) {
    const std::string root = TestApp::gameAssets();
    for (const char* code : {"en", "dk", "ru"})
        EXPECT_EQ(OutsideLinks::ServedPrivacyPage(OutsideLinks::PrivacyPageUrl(root, code), root),
                  std::string("privacy/") + code + ".html")
            << code;
    const std::string english = OutsideLinks::PrivacyPageUrl(root, "en");
    // Cutting "en.html" off a real address leaves the folder with its closing slash, so the
    // refused addresses built on it differ from an allowed one only in their tail.
    const std::string folder = english.substr(0, english.size() - std::string("en.html").size());
    const std::string refused[] = {
        kStore,
        folder,                          // the folder itself
        folder + "../scenes/World.json", // out of the folder
        folder + "%2E%2E/x.html",        // the same, written as escapes
        folder + ".hidden.html",
        folder + "en.html?x=1",
        OutsideLinks::FileUrl("/elsewhere/privacy/en.html"),
        "privacy/en.html",
    };
    // An empty string means refused. Even "privacy/en.html" is, although it is the form the
    // function returns: the input has to be a full file address under the root.
    for (const std::string& url : refused)
        EXPECT_EQ(OutsideLinks::ServedPrivacyPage(url, root), "") << url;
}

TEST_F(CornerFixture, TheStoreOpensOnlyForAGrownUpsYearAndTheCanvasAlwaysComesBack) {
    // The order matters: "1926" comes after a wrong year and a part year, so it also shows that
    // neither keeps the gate shut for good. "19x" closes the gate after two digits, which starts
    // no rest.
    const std::pair<const char*, bool> cases[] = {
        {"1980", true}, {"2020", false}, {"19x", false}, {"1926", true}};
    for (auto [keys, passes] : cases) {
        WaitOutTheRest(); // after the wrong year
        // Without this the address opened by "1980" would still stand there when "2020" is
        // checked.
        app->platform.lastUrl.clear();
        Tap("Canvas/StoreButton");
        ASSERT_TRUE(Active("AgeGate")) << keys;
        EXPECT_FALSE(Active("Canvas")) << "the corner stays in view under the gate";
        // The trace keeps the sounds of the earlier cases, so only the difference from here tells
        // what this year played.
        const std::size_t bells = Count("play global bell");
        Type(keys);
        app->StepSeconds(0.5f);
        EXPECT_TRUE(Active("Canvas")) << keys;
        EXPECT_EQ(app->platform.lastUrl, passes ? kStore : "") << keys;
        EXPECT_EQ(Count("play global bell") - bells, passes ? 1u : 0u) << keys;
    }
}

TEST_F(CornerFixture, TheStoreButtonDoesNotAnswerTheBackKey) {
    for (int i = 0; i < 3; ++i)
        BackKey();
    EXPECT_FALSE(Active("AgeGate"));
}

// An analytics service that keeps its callbacks until the test answers.
struct HeldAnalytics : Analytics {
    // Each fetch replaces both callbacks, and they are empty before the first one. A test must see
    // a fetch counted before it answers, since calling an empty std::function throws.
    std::function<void(const std::string&)> success, failure;
    int fetches = 0, refreshes = 0;
    void FetchPrivacyUrl(std::function<void(const std::string&)> s,
                         std::function<void(const std::string&)> f) override {
        ++fetches;
        success = std::move(s);
        failure = std::move(f);
    }
    void RefreshRemoteSettings() override { ++refreshes; }
};

TEST_F(CornerFixture, PrivacyIgnoresPressesWhileItWaitsThenOpensAndRefreshesOnReturn) {
    auto held = std::make_unique<HeldAnalytics>();
    // Taken before the move below hands ownership to appWide. Moving the unique_ptr leaves the
    // object where it is, so the reference holds as long as appWide keeps this service.
    HeldAnalytics& analytics = *held;
    app->appWide->SetAnalytics(std::move(held));
    auto& privacy = *Find("Canvas/PrivacyButton").GetComponent<PrivacyButton>();
    Tap("Canvas/PrivacyButton");
    Type("2020"); // too young: no request
    app->StepSeconds(0.5f);
    EXPECT_EQ(analytics.fetches, 0);
    WaitOutTheRest();
    Tap("Canvas/PrivacyButton");
    Type("1990");
    app->StepSeconds(0.5f);
    // An ASSERT, because the answer further down calls a callback that exists only once a fetch
    // was made.
    ASSERT_EQ(analytics.fetches, 1);
    EXPECT_TRUE(privacy.waiting());
    Tap("Canvas/PrivacyButton"); // ignored while the address is on its way
    EXPECT_FALSE(Active("AgeGate"));
    // No frame is stepped between the answer and the checks, so the button has to stop waiting and
    // open the page inside the callback itself.
    analytics.success("file:///privacy/en.html");
    EXPECT_FALSE(privacy.waiting());
    EXPECT_TRUE(privacy.urlOpened);
    EXPECT_EQ(app->platform.lastUrl, "file:///privacy/en.html");
    // The regained focus plays the return from the browser, and takes effect in the next step.
    // urlOpened makes it count once: the first return refreshes and clears the flag, so the second
    // finds nothing to do.
    app->backend.RegainFocus();
    app->Step();
    EXPECT_EQ(analytics.refreshes, 1);
    EXPECT_FALSE(privacy.urlOpened);
    app->backend.RegainFocus();
    app->Step();
    EXPECT_EQ(analytics.refreshes, 1) << "refreshed again without a page opened";
}

TEST_F(CornerFixture, APrivacyAddressThatCannotBeFetchedIsLoggedAndTheButtonWorksAgain) {
    auto held = std::make_unique<HeldAnalytics>();
    HeldAnalytics& analytics = *held;
    app->appWide->SetAnalytics(std::move(held));
    auto& privacy = *Find("Canvas/PrivacyButton").GetComponent<PrivacyButton>();
    Tap("Canvas/PrivacyButton");
    Type("1990");
    app->StepSeconds(0.5f);
    ::testing::internal::CaptureStderr();
    // The capture begins just before the answer, so the log holds only what the failure writes. It
    // has to be ended before another capture can start.
    analytics.failure("offline");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Failed to get data privacy url: offline"), std::string::npos) << log;
    EXPECT_FALSE(privacy.waiting());
    EXPECT_EQ(app->platform.lastUrl, "");
    Tap("Canvas/PrivacyButton");
    EXPECT_TRUE(Active("AgeGate"));
}

TEST(LocalAnalytics, AnswersAtOnceWithTheShippedPageOfTheLanguageOrEnglish) {
    TestApp app;
    LocalAnalytics analytics(TestApp::gameAssets(), GlobalSettings::Of(*app.engine));
    auto fetch = [&] {
        // The callbacks write to these locals by reference and url is read right after the call.
        // That works only because LocalAnalytics answers before FetchPrivacyUrl returns; a later
        // answer would write to variables that are gone.
        std::string url, reason;
        analytics.FetchPrivacyUrl([&](const std::string& u) { url = u; },
                                  [&](const std::string& r) { reason = r; });
        EXPECT_TRUE(reason.empty()) << reason;
        return url;
    };
    GlobalSettings::Of(*app.engine).SwitchLanguage("pl");
    EXPECT_EQ(fetch(), OutsideLinks::PrivacyPageUrl(TestApp::gameAssets(), "pl"));
    // Neither "ja" nor "xx" is among the game's eleven languages, so the Polish page chosen before
    // has to give way to the English one.
    app.platform.language = "ja";
    GlobalSettings::Of(*app.engine).SwitchLanguage("xx");
    EXPECT_EQ(fetch(), OutsideLinks::PrivacyPageUrl(TestApp::gameAssets(), "en"));

    // A root without privacy pages must end in the failure callback with a reason, not in an
    // address that leads nowhere.
    LocalAnalytics nowhere("/nonexistent", GlobalSettings::Of(*app.engine));
    std::string reason;
    nowhere.FetchPrivacyUrl([](const std::string&) { ADD_FAILURE() << "an address without a page"; },
                            [&](const std::string& r) { reason = r; });
    EXPECT_FALSE(reason.empty());
}

TEST_F(CornerFixture, TheQuitButtonIsUntouchableUntilASecondAfterAnOverlayCloses) {
    const char* overlays[][2] = {{"Canvas/RateButton", "RateOverlay/Close"},
                                 {"Canvas/LanguageButton", "LanguageOverlay/Close"}};
    for (auto& [opener, close] : overlays) {
        Tap(opener);
        // The part before the slash is the overlay itself: "RateOverlay/Close" gives
        // "RateOverlay".
        ASSERT_TRUE(Active(std::string(close).substr(0, std::string(close).find('/')))) << opener;
        Tap(close);
        // 0.8 s and the few frames of the tap and the back key stay within the second. The 0.3 s
        // at the end of the round carry it past, so the next round, or the last tap, starts with
        // the button touchable.
        app->StepSeconds(0.8f);
        Tap("Canvas/QuitButton");
        BackKey();
        EXPECT_FALSE(app->platform.quit) << opener << ": touchable within the second";
        app->StepSeconds(0.3f);
    }
    // The game runs in a window here, where the quit button asks for no year, so a single tap is
    // enough.
    Tap("Canvas/QuitButton");
    EXPECT_TRUE(app->platform.quit);
}

TEST_F(CornerFixture, TheBackKeyClosesAnOverlayAndNeverReachesTheQuitButton) {
    for (const char* opener : {"Canvas/RateButton", "Canvas/LanguageButton", "Canvas/PrivacyButton"}) {
        Tap(opener);
        BackKey();
        EXPECT_FALSE(Active("RateOverlay") || Active("LanguageOverlay") || Active("AgeGate")) << opener;
        EXPECT_FALSE(app->platform.quit) << opener;
        // Outlasts the second for which a closed overlay holds the quit button, so that one
        // round's hold does not reach into the next.
        app->StepSeconds(1.1f);
    }
    BackKey();
    EXPECT_TRUE(app->platform.quit) << "the back key quits the farm once nothing is open";
}

TEST_F(CornerFixture, AChooserClosedJustBeforeTheRatingOverlayOpensLeavesTheQuitButtonHeld) {
    Tap("Canvas/LanguageButton");
    Tap("LanguageOverlay/Close");
    Tap("Canvas/RateButton");
    app->StepSeconds(1.5f); // the chooser's second has passed; the rating overlay is still open
    auto* box = Find("Canvas/QuitButton").GetComponent<engine::BoxCollider>();
    // More than a second has gone by since the chooser closed. If its delay simply switched the
    // box on again, the quit button would be touchable beneath the open rating overlay.
    EXPECT_FALSE(box->enabled);
    Tap("RateOverlay/Close");
    app->StepSeconds(1.1f);
    EXPECT_TRUE(box->enabled);
}

TEST_F(CornerFixture, TheRatingOverlaysOwnStoreButtonGoesThroughTheGate) {
    Tap("Canvas/RateButton");
    Tap("RateOverlay/StoreButton");
    EXPECT_TRUE(Active("AgeGate"));
    // The gate hides the view it was called from, here the overlay, and shows it again once it has
    // taken the year. 1975 gives 51 in 2026, well inside the bounds, so the store opens as well.
    EXPECT_FALSE(Active("RateOverlay"));
    Type("1975");
    app->StepSeconds(0.5f);
    EXPECT_EQ(app->platform.lastUrl, kStore);
    EXPECT_TRUE(Active("RateOverlay")) << "the overlay comes back after the gate";
}

} // namespace
} // namespace barnlark::test
