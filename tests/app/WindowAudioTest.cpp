// The window backend's sound as it leaves the mixer. SDL's "disk" driver writes the mixed output to a
// file as raw samples in the opened format (44100 Hz, 16-bit, stereo), and the cases read it back:
// short synthetic tones written here as WAV files and one of the game's own sounds, played at several
// pitches and volumes, looped and stopped, silenced and raised again, reached through an ended voice's
// id, and clips that cannot be read.
//
// The driver paces itself by a delay per buffer; a short one makes it run several times faster than
// real time. Every wait is for the file to reach a length, so a slow machine only makes the test
// slower. Where a call lands in the output is known to within the mixer's buffers in flight.
#include "TestApp.h"

#include "engine/Assets.h"
#include "engine/Content.h"
#include "sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace barnlark::test {
namespace {

constexpr int kRate = 44100;
constexpr int kFullScale = 32767;
// The mixer's buffer (as the backend opens the device) and how many of them may lie between a call
// and the first output it changes: one being mixed, one being written, one to spare.
constexpr std::size_t kBuffer = 1024;
constexpr std::size_t kLag = 3 * kBuffer;
constexpr int kQuiet = 300;      // a sample at or below this size counts as silence
constexpr int kHysteresis = 100; // a zero crossing counts once the signal is past this on the other side

constexpr double kToneHz = 441;
constexpr double kToneSeconds = 0.2;
constexpr double kToneAmplitude = 0.5; // of full scale, so a full-volume voice never clips

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV of a sine tone starting at phase 0.
void WriteTone(const std::string& path, int rate, double hz, double seconds, double amplitude) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = amplitude * kFullScale * std::sin(2 * std::numbers::pi * hz * i / rate);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s))));
    }
}

// What a stretch of the output holds, read on the left channel (the right one for its peak).
struct Heard {
    bool any = false;
    std::size_t first = 0, last = 0; // output frames of the first and one past the last loud sample
    int peak = 0, peakRight = 0;
    int crossings = 0;          // zero crossings between first and last
    std::size_t longestGap = 0; // the longest run of silent frames between first and last
    double seconds() const { return static_cast<double>(last - first) / kRate; }
    double hz() const { return seconds() > 0 ? crossings / 2.0 / seconds() : 0; }
};

// Sets an environment variable for the fixture's lifetime and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

struct WindowAudio : ::testing::Test {
    std::filesystem::path folder;
    std::vector<std::unique_ptr<ScopedEnv>> env;
    std::unique_ptr<engine::SdlBackend> backend;
    engine::AudioClip tone{"tone", "", static_cast<float>(kToneSeconds)};

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "barnlark-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        tone.path = Path("tone.wav");
        WriteTone(tone.path, kRate, kToneHz, kToneSeconds, kToneAmplitude);

        env.push_back(std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "offscreen"));
        env.push_back(std::make_unique<ScopedEnv>("SDL_FRAMEBUFFER_ACCELERATION", "0"));
        env.push_back(std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "disk"));
        env.push_back(std::make_unique<ScopedEnv>("SDL_DISKAUDIOFILE", Path("output.raw")));
        // 4 ms a buffer of 1024 frames (23 ms of sound): about six times faster than real time.
        env.push_back(std::make_unique<ScopedEnv>("SDL_DISKAUDIODELAY", "4"));
        engine::SdlBackend::Options o;
        o.width = 320;
        o.height = 180;
        o.vsync = false;
        o.renderDriver = "software";
        backend = std::make_unique<engine::SdlBackend>(o);
        ASSERT_TRUE(backend->audioOpen());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
        ASSERT_EQ(freq, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }
    void TearDown() override {
        backend.reset(); // closes the device, and with it the output file
        env.clear();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // Frames written so far.
    std::size_t Written() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(folder / "output.raw", ec);
        return ec ? 0 : static_cast<std::size_t>(bytes) / 4;
    }

    // Waits until the driver has written `frames` frames; false after a timeout far beyond any
    // machine's pace.
    bool WaitForOutput(std::size_t frames) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Written() < frames) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Output frames [from, to), as interleaved left and right samples.
    std::vector<Sint16> Read(std::size_t from, std::size_t to) const {
        std::vector<Sint16> s((to - from) * 2);
        std::ifstream in(folder / "output.raw", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * 4));
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
        s.resize(static_cast<std::size_t>(in.gcount()) / 2);
        return s;
    }

    // Waits for output frames [from, to) and says what they hold.
    Heard Listen(std::size_t from, std::size_t to) const {
        Heard h;
        if (!WaitForOutput(to)) {
            ADD_FAILURE() << "the sound output stopped at frame " << Written() << " before " << to;
            return h;
        }
        const std::vector<Sint16> s = Read(from, to);
        const std::size_t frames = s.size() / 2;
        for (std::size_t i = 0; i < frames; ++i) {
            const int l = std::abs(static_cast<int>(s[2 * i])), r = std::abs(static_cast<int>(s[2 * i + 1]));
            h.peak = std::max(h.peak, l);
            h.peakRight = std::max(h.peakRight, r);
            if (l > kQuiet) {
                if (!h.any) h.first = from + i;
                h.any = true;
                h.last = from + i + 1;
            }
        }
        int sign = 0;
        std::size_t gap = 0;
        for (std::size_t f = h.first; h.any && f < h.last; ++f) {
            const int v = s[2 * (f - from)];
            if (v > kHysteresis || v < -kHysteresis) {
                const int now = v > 0 ? 1 : -1;
                if (sign != 0 && now != sign) ++h.crossings;
                sign = now;
            }
            gap = std::abs(v) > kQuiet ? 0 : gap + 1;
            h.longestGap = std::max(h.longestGap, gap);
        }
        return h;
    }

    // A voice and the output frames written just before and just after its start. It cannot sound
    // before the first and sounds within the buffers in flight after the second.
    struct Started {
        int voice = -1;
        std::size_t before = 0, after = 0;
    };
    Started Start(const engine::AudioClip& clip, float volume, float pitch, bool loop) {
        Started s;
        s.before = Written();
        s.voice = backend->StartVoice(clip, volume, pitch, loop);
        s.after = Written();
        return s;
    }

    // Runs `call` and returns the output frames written just before and just after it: the first
    // output the call can change lies between the two, give or take the buffers in flight.
    template <typename F> std::pair<std::size_t, std::size_t> Around(F call) const {
        const std::size_t before = Written();
        call();
        return {before, Written()};
    }
};

constexpr int Level(double fraction) {
    return static_cast<int>(fraction * kFullScale);
}

// Each case plays the tone once: how long it is heard, at what pitch and how loud.
TEST_F(WindowAudio, APlayedClipIsHeardForItsLengthAtItsPitchAndVolume) {
    engine::AudioClip slow{"slow tone", Path("tone22k.wav"), static_cast<float>(kToneSeconds)};
    WriteTone(slow.path, 22050, kToneHz, kToneSeconds, kToneAmplitude);
    struct Case {
        const char* name;
        const engine::AudioClip& clip;
        float volume, pitch;
        double seconds, hz, peak; // expected, peak as a fraction of full scale
    };
    const Case cases[] = {
        {"as recorded", tone, 1, 1, 0.2, 441, 0.5},
        {"twice as fast", tone, 1, 2, 0.1, 882, 0.5},
        {"half as fast", tone, 1, 0.5, 0.4, 220.5, 0.5},
        {"half volume", tone, 0.5f, 1, 0.2, 441, 0.25},
        {"quarter volume, half as fast again", tone, 0.25f, 1.5f, 0.2 / 1.5, 661.5, 0.125},
        {"a volume above 1 plays as 1", tone, 3, 1, 0.2, 441, 0.5},
        {"recorded at 22050 Hz, twice as fast", slow, 1, 2, 0.1, 882, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Started v = Start(c.clip, c.volume, c.pitch, false);
        EXPECT_GE(v.voice, 0);
        const Heard h = Listen(v.before, v.after + kLag + Frames(c.seconds) + kBuffer);
        ASSERT_TRUE(h.any) << "nothing heard";
        EXPECT_LE(h.first, v.after + kLag) << "the voice starts within the buffers in flight";
        EXPECT_NEAR(h.seconds(), c.seconds, 0.003) << "heard from frame " << h.first << " to " << h.last;
        EXPECT_NEAR(h.hz(), c.hz, c.hz * 0.01) << h.crossings << " zero crossings";
        EXPECT_NEAR(h.peak, Level(c.peak), Level(c.peak) * 0.02);
        EXPECT_NEAR(h.peakRight, h.peak, 2) << "a mono clip sounds on both sides alike";
        EXPECT_LT(h.longestGap, 4u) << "no dropout";
    }
}

// One of the game's own sounds, as it ships (Ogg Vorbis), at pitch 1 and 2: heard, for no longer than
// the length the content reader gives it, and half as long at twice the speed.
TEST_F(WindowAudio, AGameSoundIsHeardAndPitchHalvesItsLength) {
    engine::ComponentRegistry registry;
    engine::ContentLibrary content(TestApp::gameAssets(), registry);
    const engine::AudioClip& plop = content.GetClip("sfx/plop");
    ASSERT_GT(plop.length, 0.1f);
    double heard[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float pitch = i == 0 ? 1.f : 2.f;
        SCOPED_TRACE(pitch);
        const Started v = Start(plop, 1, pitch, false);
        EXPECT_GE(v.voice, 0);
        const Heard h = Listen(v.before, v.after + kLag + Frames(plop.length / pitch) + kBuffer);
        ASSERT_TRUE(h.any) << "nothing heard";
        EXPECT_LE(h.first, v.after + kLag);
        EXPECT_LE(h.seconds(), plop.length / pitch + 0.002);
        EXPECT_GE(h.seconds(), 0.3 * plop.length / pitch) << "only a click";
        EXPECT_GT(h.peak, Level(0.05));
        heard[i] = h.seconds();
    }
    EXPECT_NEAR(heard[1] / heard[0], 0.5, 0.02);
}

// A looping voice goes on past the clip's end, without a gap at the seam, until it is stopped; then
// the output falls silent.
TEST_F(WindowAudio, ALoopingVoiceSoundsUntilStopped) {
    const Started v = Start(tone, 1, 1, true);
    ASSERT_GE(v.voice, 0);
    ASSERT_TRUE(WaitForOutput(v.after + kLag + 3 * Frames(kToneSeconds)));
    const auto [before, after] = Around([&] { backend->StopVoice(v.voice); });
    const Heard playing = Listen(v.before, before);
    ASSERT_TRUE(playing.any);
    EXPECT_LE(playing.first, v.after + kLag);
    EXPECT_GE(playing.seconds(), 2.5 * kToneSeconds) << "it went round more than twice";
    EXPECT_GE(playing.last + 4, before) << "still sounding when stopped";
    EXPECT_LT(playing.longestGap, 4u) << "no gap where the loop comes round";
    EXPECT_NEAR(playing.hz(), kToneHz, kToneHz * 0.01);
    EXPECT_NEAR(playing.peak, Level(kToneAmplitude), Level(kToneAmplitude) * 0.02);

    const Heard stopped = Listen(after + kLag, after + kLag + Frames(0.2));
    EXPECT_FALSE(stopped.any) << "sound at frame " << stopped.first << ", peak " << stopped.peak;
}

// A long clip that loops at its own pitch (a scene's music) is streamed from its file rather than
// decoded whole: it sounds, follows its volume, and stops like any voice.
TEST_F(WindowAudio, ALongLoopIsStreamedAndSoundsFollowsItsVolumeAndStops) {
    engine::AudioClip music = tone;
    music.length = 60; // as the content gives it: long enough to stream
    const Started v = Start(music, 1, 1, true);
    ASSERT_GE(v.voice, 0);
    ASSERT_TRUE(WaitForOutput(v.after + kLag + 3 * Frames(kToneSeconds)));
    const auto [before, after] = Around([&] { backend->SetVoiceVolume(v.voice, 0.5f); });
    const Heard full = Listen(v.before, before);
    ASSERT_TRUE(full.any);
    EXPECT_LE(full.first, v.after + kLag);
    EXPECT_GE(full.seconds(), 2.5 * kToneSeconds) << "it went round more than twice";
    EXPECT_NEAR(full.hz(), kToneHz, kToneHz * 0.01);
    EXPECT_NEAR(full.peak, Level(kToneAmplitude), Level(kToneAmplitude) * 0.02);
    const Heard half = Listen(after + kLag, after + kLag + Frames(0.3));
    EXPECT_NEAR(half.peak, Level(kToneAmplitude / 2), Level(kToneAmplitude) * 0.02);

    // Meanwhile a second long loop is decoded like any clip and sounds too.
    const Started second = Start(music, 1, 1, true);
    EXPECT_GE(second.voice, 0);
    EXPECT_NE(second.voice, v.voice);
    backend->StopVoice(second.voice);

    const auto [before2, after2] = Around([&] { backend->StopVoice(v.voice); });
    EXPECT_TRUE(Listen(after + kLag, before2).any) << "still sounding when stopped";
    const Heard stopped = Listen(after2 + kLag, after2 + kLag + Frames(0.2));
    EXPECT_FALSE(stopped.any) << "sound at frame " << stopped.first << ", peak " << stopped.peak;
}

// Volume 0 silences a running voice without ending it: raised again, it is heard at the new volume.
TEST_F(WindowAudio, VolumeZeroSilencesARunningVoiceThatKeepsRunning) {
    const Started v = Start(tone, 1, 1, true);
    ASSERT_GE(v.voice, 0);
    ASSERT_TRUE(WaitForOutput(v.after + kLag + Frames(kToneSeconds)));
    const auto [before, after] = Around([&] { backend->SetVoiceVolume(v.voice, 0); });
    const Heard loud = Listen(v.before, before);
    ASSERT_TRUE(loud.any);
    EXPECT_GE(loud.last + 4, before);
    EXPECT_NEAR(loud.peak, Level(kToneAmplitude), Level(kToneAmplitude) * 0.02);

    const Heard silent = Listen(after + kLag, after + kLag + Frames(0.2));
    EXPECT_FALSE(silent.any) << "sound at frame " << silent.first << ", peak " << silent.peak;

    const auto [before2, after2] = Around([&] { backend->SetVoiceVolume(v.voice, 0.5f); });
    EXPECT_FALSE(Listen(after + kLag, before2).any) << "silent until raised";
    const Heard raised = Listen(after2 + kLag, after2 + kLag + Frames(0.2));
    ASSERT_TRUE(raised.any) << "the voice ended while silent";
    EXPECT_LE(raised.first, after2 + kLag + 2) << "sounding at once, in the middle of the loop";
    EXPECT_LT(raised.longestGap, 4u);
    EXPECT_NEAR(raised.peak, Level(kToneAmplitude / 2), Level(kToneAmplitude / 2) * 0.02);
    backend->StopVoice(v.voice);
}

// While nobody watches the game every voice holds where it is, the streamed music too: the output
// falls silent, and a held voice sounds again at its volume when the game goes on.
TEST_F(WindowAudio, APausedGameFallsSilentAndItsVoicesGoOnAfter) {
    engine::AudioClip music = tone;
    music.length = 60; // long enough to stream
    const std::pair<const char*, const engine::AudioClip*> cases[] = {{"a voice", &tone}, {"the music", &music}};
    for (auto [name, clip] : cases) {
        const Started v = Start(*clip, 1, 1, true);
        ASSERT_GE(v.voice, 0) << name;
        ASSERT_TRUE(WaitForOutput(v.after + kLag + Frames(kToneSeconds))) << name;
        const auto [before, after] = Around([&] { backend->PauseSound(true); });
        ASSERT_TRUE(Listen(v.before, before).any) << name;
        const Heard paused = Listen(after + kLag, after + kLag + Frames(0.3));
        EXPECT_FALSE(paused.any) << name << ": sound at frame " << paused.first << ", peak " << paused.peak;

        const auto [before2, after2] = Around([&] { backend->PauseSound(false); });
        const Heard back = Listen(after2 + kLag, after2 + kLag + Frames(0.2));
        ASSERT_TRUE(back.any) << name << ": the voice ended while held";
        EXPECT_LT(back.longestGap, 4u) << name;
        EXPECT_NEAR(back.peak, Level(kToneAmplitude), Level(kToneAmplitude) * 0.02) << name;
        const auto [before3, after3] = Around([&] { backend->StopVoice(v.voice); });
        (void)before3;
        ASSERT_TRUE(WaitForOutput(after3 + kLag)) << name;
    }
}

// A sound source keeps the id of its last voice after the voice has ended, and may stop it or fade it
// later. By then another voice may play on the same mixer channel; the old id must not reach it.
TEST_F(WindowAudio, AnEndedVoiceIdDoesNotReachTheVoiceNowOnItsChannel) {
    engine::AudioClip blip{"blip", Path("blip.wav"), 0.02f};
    WriteTone(blip.path, kRate, kToneHz, 0.02, kToneAmplitude);
    const Started old = Start(blip, 1, 1, false);
    ASSERT_GE(old.voice, 0);
    ASSERT_TRUE(Listen(old.before, old.after + kLag + Frames(0.02) + kBuffer).any);
    // Every channel taken by a silent loop (63 of them: the 64th voice is a streamed music's); the
    // last of them comes round to the old voice's channel.
    std::vector<int> fillers;
    for (int i = 0; i < 62; ++i) {
        fillers.push_back(backend->StartVoice(tone, 0, 1, true));
        ASSERT_GE(fillers.back(), 0) << "channel " << i;
    }
    const Started next = Start(tone, 1, 1, true);
    ASSERT_GE(next.voice, 0);
    EXPECT_LT(backend->StartVoice(tone, 1, 1, false), 0) << "no channel left";
    backend->SetVoiceVolume(old.voice, 0);
    backend->StopVoice(old.voice);
    const std::size_t from = Written();
    const Heard h = Listen(from + kLag, from + kLag + Frames(0.2));
    EXPECT_TRUE(h.any) << "the new voice was silenced or stopped through the old id";
    EXPECT_LT(h.longestGap, 4u);
    EXPECT_NEAR(h.peak, Level(kToneAmplitude), Level(kToneAmplitude) * 0.02);
    backend->StopVoice(next.voice);
    for (int f : fillers)
        backend->StopVoice(f);
}

// A clip that cannot be read gets no voice, says so once on the log, sounds nothing, and leaves the
// sound working for the next clip.
TEST_F(WindowAudio, AnUnreadableClipIsSkipped) {
    std::ofstream(Path("empty.wav"), std::ios::binary).close();
    std::ofstream(Path("text.wav"), std::ios::binary) << "not a sound at all, only some words in a file";
    const engine::AudioClip clips[] = {
        {"missing", Path("missing.wav"), 0.2f},
        {"empty", Path("empty.wav"), 0.2f},
        {"text", Path("text.wav"), 0.2f},
        {"a folder", folder.string(), 0.2f},
    };
    for (const engine::AudioClip& clip : clips) {
        SCOPED_TRACE(clip.id);
        ::testing::internal::CaptureStderr();
        const Started v = Start(clip, 1, 1, false);
        const int again = backend->StartVoice(clip, 1, 2, true);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(v.voice, 0);
        EXPECT_LT(again, 0);
        EXPECT_NE(log.find(clip.path), std::string::npos) << log;
        EXPECT_EQ(log.find(clip.path), log.rfind(clip.path)) << "said once: " << log;
        EXPECT_FALSE(Listen(v.before, v.after + kLag + Frames(0.1)).any);
    }
    const Started v = Start(tone, 1, 1, false);
    EXPECT_GE(v.voice, 0);
    const Heard h = Listen(v.before, v.after + kLag + Frames(kToneSeconds) + kBuffer);
    EXPECT_NEAR(h.seconds(), kToneSeconds, 0.003);
}

} // namespace
} // namespace barnlark::test
