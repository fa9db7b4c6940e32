// The clips' lengths come from sounds/lengths.json when it lists them, so a scene loads without
// opening every clip; the content check holds the table to the files, to the bit.
#include "EngineTestSupport.h"

#include "engine/Content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace barnlark::test {
namespace {

namespace fs = std::filesystem;

struct TableFolder {
    TempDir dir;
    explicit TableFolder(const std::string& table) {
        for (const char* sub : {"scenes", "sounds"})
            fs::create_directories(dir.File(sub));
        fs::copy_file(EngineFixtures() + "/sounds/beep.ogg", dir.File("sounds/beep.ogg"));
        fs::copy_file(EngineFixtures() + "/sounds/beep.ogg", dir.File("sounds/boop.ogg"));
        if (!table.empty()) WriteFile(dir.File("sounds/lengths.json"), table);
    }
};

float FileLength() {
    TableFolder folder("");
    TestApp app(folder.dir.path());
    return app.content->GetClip("beep").length;
}

TEST(ClipLengthTable, AListedClipTakesItsLengthFromTheTableAndAnUnlistedOneFromItsFile) {
    const float real = FileLength();
    ASSERT_GT(real, 0.05f);
    TableFolder folder("// lengths\n{\"beep\": 12.5}");
    TestApp app(folder.dir.path());
    EXPECT_EQ(app.content->GetClip("beep").length, 12.5f); // the file was not asked
    EXPECT_EQ(app.content->GetClip("boop").length, real);
}

TEST(ClipLengthTable, AListedClipWithoutItsFileIsStillMissing) {
    TableFolder folder("{\"gone\": 1.5}");
    TestApp app(folder.dir.path());
    EXPECT_THROW(app.content->GetClip("gone"), engine::ContentError);
}

TEST(ClipLengthTable, TheContentCheckNamesAnEntryThatNoLongerMatchesItsFile) {
    const float real = FileLength();
    // The entry for boop is off by the least a float can be.
    char table[128];
    std::snprintf(table, sizeof table, "{\"beep\": %.9g, \"boop\": %.9g}", static_cast<double>(real),
                  static_cast<double>(std::nextafter(real, 100.f)));
    TableFolder folder(table);
    TestApp app(folder.dir.path());
    std::string report;
    EXPECT_EQ(app.content->CheckLoading(report), 1) << report;
    EXPECT_NE(report.find("sounds/lengths.json: \"boop\""), std::string::npos) << report;
    EXPECT_EQ(report.find("\"beep\""), std::string::npos) << report;
}

TEST(ClipLengthTable, ABrokenTableIsAContentErrorThatNamesTheFileAndTheEntry) {
    TableFolder folder("{\"beep\": \"long\"}");
    TestApp app(folder.dir.path());
    try {
        app.content->GetClip("beep");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("sounds/lengths.json"), std::string::npos) << what;
        EXPECT_NE(what.find("\"beep\""), std::string::npos) << what;
    }
}

} // namespace
} // namespace barnlark::test
