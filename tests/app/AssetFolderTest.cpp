// Where the program finds its content: the folder the user names, else the install beside the
// program, else the build tree; a half install is named in the log.
#include "AssetFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace barnlark::app {
namespace {

// Every test gets its own tree under the temporary folder: one whole install, one half install,
// one build tree, and the path of a folder that is never created.
struct AssetFolderFixture : ::testing::Test {
    fs::path root;
    std::string installed, halfInstalled, buildTree, missing;

    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Clearing the folder first removes what a run that never reached TearDown left behind.
        root = fs::temp_directory_path() / ("barnlark-assets-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        installed = Content(root / "prefix/share/barnlark", true);
        halfInstalled = Content(root / "half/share/barnlark", false);
        buildTree = Content(root / "source/assets", true);
        missing = (root / "nowhere").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Both subfolders exist either way, so a half install differs from a whole one only by the
    // lack of scenes/World.json.
    static std::string Content(const fs::path& folder, bool complete) {
        fs::create_directories(folder / "scenes");
        fs::create_directories(folder / "pictures");
        if (complete) std::ofstream(folder / "scenes/World.json") << "{}";
        return folder.string();
    }
    // From here "../share/barnlark" leads to root/prefix/share/barnlark, the folder that SetUp
    // filled as installed.
    std::string Bin(const char* prefix) const { return (root / prefix / "bin").string() + "/"; }
};

TEST_F(AssetFolderFixture, ChoosesInOrderAndLogsWhatIsBroken) {
    struct Case {
        const char* what;
        std::string given, program, build;
        std::optional<std::string> found;
        std::string logged; // part of the log, empty when nothing is logged
    };
    const Case cases[] = {
        {"the user's folder wins over an install", buildTree, Bin("prefix"), buildTree, buildTree, ""},
        {"a wrong user's folder is an error, with no other content played instead", missing, Bin("prefix"),
         buildTree, std::nullopt, missing + ": no game content"},
        {"installed beside the program", "", Bin("prefix"), buildTree, installed, ""},
        {"a half install is named, the build tree serves", "", Bin("half"), buildTree, buildTree,
         halfInstalled + ": the content is incomplete"},
        {"a half install and no build tree", "", Bin("half"), missing, std::nullopt, "--assets"},
        {"run from a build folder", "", (root / "build").string(), buildTree, buildTree, ""},
        {"the system cannot tell where the program is", "", "", buildTree, buildTree, ""},
        {"nothing anywhere", "", (root / "build").string(), missing, std::nullopt, "no game content found"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        const auto found = FindAssetFolder(c.given, c.program, "../share/barnlark", c.build, log);
        // Paths are compared by their spelling, so the install must come back as
        // prefix/share/barnlark, with no "bin/.." left in it.
        EXPECT_EQ(found, c.found) << c.what;
        std::string all;
        for (const auto& line : log)
            all += line + "\n";
        // An empty text is found in any string, so the search below would pass whatever was
        // logged; silence needs its own check.
        if (c.logged.empty())
            EXPECT_EQ(all, "") << c.what;
        else
            EXPECT_NE(all.find(c.logged), std::string::npos) << c.what << ": " << all;
    }
}

} // namespace
} // namespace barnlark::app
