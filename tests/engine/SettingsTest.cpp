// The settings store on disk: read once when the game starts, only from a regular file of a sane size,
// and written so that neither a second copy of the game nor a stale temporary can spoil a write.
#include "EngineTestSupport.h"

#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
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
             WriteFile(p, R"({ "language": "de", "pad": ")" + std::string(engine::Settings::kMaxBytes, 'x') +
                              "\" }");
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

// Temporaries of writes that were killed go when a store is next made on the folder: only regular
// files named as the store names its temporaries, only in its own folder.
TEST(SettingsStore, RemovesStaleTemporariesOfItsOwnPatternOnlyAtStart) {
    TempDir dir;
    TempDir outside;
    WriteFile(outside.File("kept"), "x");
    const char* stale[] = {"settings.json.Ab3dE9", "settings.json.000000", "settings.json.zzzzzz"};
    const char* kept[] = {"settings.json.tmp",       "settings.json.Ab3dE", "settings.json.Ab3dE9x",
                          "settings.json.Ab-dE9",    "other.json.Ab3dE9",   "settings.jsonXAb3dE9",
                          "sub/settings.json.Ab3dE9"};
    for (const char* name : stale)
        WriteFile(dir.File(name), "{ \"language\": ");
    fs::create_directories(dir.File("sub"));
    for (const char* name : kept)
        WriteFile(dir.File(name), "x");
    fs::create_directories(dir.File("settings.json.Folder"));
    fs::create_symlink(outside.File("kept"), dir.File("settings.json.Link00"));

    engine::Settings settings(dir.path());
    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(dir.File(name))) << name << " is left";
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(dir.File(name))) << name << " is removed";
    EXPECT_TRUE(fs::is_directory(dir.File("settings.json.Folder")));
    EXPECT_TRUE(fs::is_symlink(dir.File("settings.json.Link00")));
    EXPECT_TRUE(fs::exists(outside.File("kept")));
}

// Copies of the game killed while they write, over and over, leave no temporaries for long: the next
// start finds the ones they left and removes them, and the store reads.
TEST(SettingsStore, WritersKilledMidWriteLeaveNoTemporaryPastTheNextStart) {
    TempDir dir;
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Settings settings(dir.path());
            for (int i = 0;; ++i)
                settings.Set("language", i % 2 ? "de" : "fr");
        }
        ::usleep(static_cast<useconds_t>(2000 + 500 * (kill % 7)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    engine::Settings settings(dir.path());
    EXPECT_TRUE(settings.Get("language")) << "the store reads";
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "settings.json") << "left behind: " << e.path();
}

// A copy of the game that starts while another writes must not take the other's temporary, the file
// being written at that moment, for a stale one: every write of the other copy still lands.
TEST(SettingsStore, AStartNeverRemovesTheTemporaryOfAWriteUnderWay) {
    TempDir dir;
    constexpr int kWrites = 300;
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        engine::Settings settings(dir.path());
        int failed = 0;
        for (int i = 0; i < kWrites; ++i)
            failed += settings.Set("music", std::to_string(i)) ? 0 : 1;
        ::_exit(failed > 100 ? 100 : failed);
    }
    int starts = 0;
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        engine::Settings starting(dir.path());
        ++starts;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed while " << starts << " stores were made";
    EXPECT_GT(starts, 0);
    engine::Settings later(dir.path());
    EXPECT_EQ(later.Get("music"), std::to_string(kWrites - 1));
}

} // namespace
} // namespace barnlark::test
