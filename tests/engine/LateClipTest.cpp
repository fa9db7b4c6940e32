// Clips whose files may come after the scene that names them has loaded (in a browser the voices of
// a language arrive when it is chosen): such a clip loads without its length, plays nothing and says
// so once until its file is there, then plays for its own length. Everywhere else a missing or
// broken clip stays a content error.
#include "EngineTestSupport.h"

#include "engine/Audio.h"
#include "engine/Content.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace barnlark::test {
namespace {

namespace fs = std::filesystem;

const std::string kBeep = EngineFixtures() + "/sounds/beep.ogg";

struct LateFolder {
    TempDir dir;
    LateFolder() {
        for (const char* sub : {"scenes", "sounds/voices/de", "sounds/sfx"})
            fs::create_directories(dir.File(sub));
    }
    void Arrive(const std::string& clip) const { fs::copy_file(kBeep, dir.File("sounds/" + clip + ".ogg")); }
};

float BeepLength() {
    TestApp app(EngineFixtures());
    return app.content->GetClip("beep").length;
}

engine::SoundSource& SourceOf(TestApp& app, const engine::AudioClip& clip) {
    auto source = std::make_unique<engine::SoundSource>();
    source->clip = &clip;
    engine::SoundSource& s = *source;
    app.EmptyScene().CreateObject("voice")->Attach(std::move(source));
    return s;
}

TEST(LateClip, AClipWithoutItsFileIsSilentAndSaysSoOnceThenPlaysForItsLengthWhenTheFileComes) {
    LateFolder folder;
    TestApp app(folder.dir.path());
    app.content->AllowLateClips("voices/");
    const engine::AudioClip& red = app.content->GetClip("voices/de/red");
    EXPECT_FALSE(red.onHand);
    EXPECT_EQ(red.length, 0.f);
    engine::SoundSource& source = SourceOf(app, red);

    testing::internal::CaptureStderr();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.PlayDelayed(0.1f);
    app.StepSeconds(0.2f);
    EXPECT_FALSE(source.isPlaying()) << "a delayed play of a clip that has not come";
    source.Play();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"voices/de/red\" is not played"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said more than once:\n" << said;

    folder.Arrive("voices/de/red");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(red.onHand);
    const float length = BeepLength();
    ASSERT_GT(length, 0.05f);
    EXPECT_FLOAT_EQ(red.length, length);
    app.StepSeconds(length * 0.5f);
    EXPECT_TRUE(source.isPlaying()) << "stopped before its length";
    app.StepSeconds(length * 0.5f + 0.1f);
    EXPECT_FALSE(source.isPlaying()) << "played past its length";
}

TEST(LateClip, ADelayedPlayOfAClipThatCameMeanwhileSounds) {
    LateFolder folder;
    TestApp app(folder.dir.path());
    app.content->AllowLateClips("voices/");
    engine::SoundSource& source = SourceOf(app, app.content->GetClip("voices/de/red"));
    source.PlayDelayed(0.2f);
    folder.Arrive("voices/de/red");
    app.StepSeconds(0.25f);
    EXPECT_TRUE(source.isPlaying());
}

struct MissingCase {
    const char* name;
    const char* late; // "" : the desktop's library, which allows no late clips
    const char* clip;
    bool broken; // a file that is there but no sound
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class MissingClip : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingClip, IsAContentErrorThatNamesTheFile) {
    const MissingCase& c = GetParam();
    LateFolder folder;
    if (c.broken) WriteFile(folder.dir.File(std::string("sounds/") + c.clip + ".ogg"), "not a sound");
    TestApp app(folder.dir.path());
    if (*c.late) app.content->AllowLateClips(c.late);
    try {
        app.content->GetClip(c.clip);
        FAIL() << c.clip << " loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("sounds/") + c.clip + ".ogg"), std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingClip,
    ::testing::Values(MissingCase{"VoiceOnTheDesktop", "", "voices/de/red", false},
                      MissingCase{"OtherSoundWhereVoicesComeLate", "voices/", "sfx/plop", false},
                      MissingCase{"BrokenVoiceWhereVoicesComeLate", "voices/", "voices/de/red", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace barnlark::test
