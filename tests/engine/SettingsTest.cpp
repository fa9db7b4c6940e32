// The settings store on disk: read once when the game starts, only from a regular file of a sane size,
// and written so that neither a second copy of the game nor a stale temporary can spoil a write.
#include "EngineTestSupport.h"

#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace barnlark::test {
namespace {

namespace fs = std::filesystem;

TEST(SettingsStore, IsReadOnceWhenMadeAndNotAgainDuringPlay) {
    TempDir dir;
    WriteFile(dir.File("settings.json"), R"({ "language": "de" })");
    engine::Settings settings(dir.path());
    WriteFile(dir.File("settings.json"), R"({ "language": "fr" })");
    EXPECT_EQ(settings.Get("language"), "de");
}

// What stands where the store should be: each reads as an empty store, at once.
TEST(SettingsStore, OnlyARegularFileOfSaneSizeIsRead) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }},
        {"a valid store larger than the cap",
         [](const std::string& p) {
             WriteFile(p, R"({ "language": "de", "pad": ")" + std::string(engine::Settings::kMaxBytes, 'x') + "\" }");
         }},
        {"damaged text", [](const std::string& p) { WriteFile(p, "{ \"language\": \"de\""); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        c.make(dir.File("settings.json"));
        engine::Settings settings(dir.path());
        EXPECT_FALSE(settings.Get("language")) << c.name;
        if (!fs::is_directory(dir.File("settings.json"))) {
            EXPECT_TRUE(settings.Set("music", "0.5")) << c.name << ": a write replaces what is in the way";
        }
    }
}

// A named pipe would block a reader for ever: making the store must not wait on it.
TEST(SettingsStore, APipeInPlaceOfTheStoreDoesNotBlock) {
    TempDir dir;
    const std::string path = dir.File("settings.json");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    auto made = std::async(std::launch::async, [&] {
        engine::Settings settings(dir.path());
        return settings.Get("language").has_value();
    });
    const bool finished = made.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    if (!finished) { // let a blocked reader go, so the test ends
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    EXPECT_TRUE(finished) << "reading the store waited on a pipe";
    EXPECT_FALSE(made.get());
}

TEST(SettingsStore, EachWriteUsesATemporaryOfItsOwnAndLeavesNoneBehind) {
    TempDir dir;
    // A leftover temporary of a fixed name (here one that cannot even be opened) must not stop a write.
    fs::create_directories(dir.File("settings.json.tmp"));
    engine::Settings first(dir.path()), second(dir.path());
    EXPECT_TRUE(first.Set("language", "pl"));
    EXPECT_TRUE(second.Set("music", "0.25"));
    engine::Settings later(dir.path());
    EXPECT_EQ(later.Get("music"), "0.25");
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(e.path().filename() == "settings.json" || e.path().filename() == "settings.json.tmp")
            << "left behind: " << e.path();
}

TEST(SettingsStore, AFailedWriteKeepsTheOldStoreAndTheValueForTheRun) {
    TempDir dir;
    engine::Settings settings(dir.path());
    // A folder with something in it cannot be replaced by a rename.
    fs::create_directories(dir.File("settings.json/keep"));
    EXPECT_FALSE(settings.Set("language", "it"));
    EXPECT_EQ(settings.Get("language"), "it");
    EXPECT_TRUE(fs::is_directory(dir.File("settings.json/keep")));
    std::size_t files = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0u) << "the temporary is removed";
}

} // namespace
} // namespace barnlark::test
