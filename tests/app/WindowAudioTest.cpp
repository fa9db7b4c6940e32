// The window backend's sound as it leaves the mixer. SDL's "disk" driver writes the mixed output to a
// file as raw samples in the opened format (44100 Hz, 16-bit, stereo), and the cases read it back:
// short synthetic tones written here as WAV files and one of the game's own sounds, played at several
// pitches and volumes, looped and stopped, silenced and raised again, reached through an ended voice's
// id, and clips that cannot be read.
//
// The driver paces itself by a delay per buffer; a short one makes it run several times faster than
// real time. Every wait is for the file to reach a length, so a slow machine only makes the test
// slower. Where a call lands in the output is known to within the mixer's buffers in flight.
//
// The last cases play the game's own catalogues through the engine on this backend: a tone as the
// scene's music and another as a spoken colour, and hears the music go down under the word; then every
// game that speaks, in its own scene played by its own player, with its music and its words replaced by
// the two tones.
#include "TestApp.h"

#include "GameComponents.h"
#include "Games.h"
#include "audio/AudioManager.h"
#include "audio/ColorAudioManager.h"
#include "framework/autoplay/Autoplayer.h"

#include "engine/Assets.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// The amplitude of a tone of `period` frames in output frames [from, from + n) of the left channel,
// as a fraction of full scale. Windows of whole periods of both tones keep the two apart exactly.
double ToneAmplitude(const std::vector<Sint16>& s, std::size_t from, std::size_t n, double period) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(from + i) / period;
        const double v = s[2 * (from + i)] / static_cast<double>(kFullScale);
        re += v * std::cos(a);
        im += v * std::sin(a);
    }
    return 2 * std::hypot(re, im) / static_cast<double>(n);
}

// A component of the scene with its fields set before its creation step, as content loading does.
template <class C, class Setup> C* AddCreated(engine::Scene& scene, const char* name, Setup setup) {
    auto c = std::make_unique<C>();
    setup(*c);
    C* raw = c.get();
    scene.CreateObject(name)->Attach(std::move(c));
    return raw;
}

// The scene's music and a spoken colour, through the game's catalogues, the engine and the mixer:
// the music is lower under each word than between the words, by at least 6 dB, from the first
// moment the word is heard; after the word it comes back up without a jump.
TEST_F(WindowAudio, TheMusicIsLowerUnderAVoiceThanBetweenVoices) {
    constexpr double kMusicHz = 441, kVoiceHz = 1764; // periods of 100 and 25 frames
    constexpr float kWordSeconds = 0.4f;
    engine::AudioClip music{"music/tone", Path("music.wav"), 1.f};
    engine::AudioClip word{"voices/en/blue", Path("word.wav"), kWordSeconds};
    // A whole number of periods, so the loop has no seam.
    WriteTone(music.path, kRate, kMusicHz, 1.0, kToneAmplitude);
    WriteTone(word.path, kRate, kVoiceHz, kWordSeconds, kToneAmplitude);

    TestPlatform platform;
    engine::Settings settings;
    engine::ComponentRegistry registry;
    engine::ContentLibrary content(TestApp::fixtures(), registry);
    auto engine = std::make_unique<engine::Engine>(*backend, platform, content, settings);
    auto appWide = std::make_unique<AppWide>(*engine);
    engine->LoadEmptyScene("Test");
    AddCreated<AudioManager>(*engine->activeScene(), "Audio", [&](AudioManager& a) {
        Sound main;
        main.name = "Main";
        main.clip = &music;
        main.loop = main.playOnStart = true;
        a.sounds = {main};
    });
    ColorAudioManager* colours =
        AddCreated<ColorAudioManager>(*engine->activeScene(), "Colours", [&](ColorAudioManager& c) {
            ColorSound blue;
            blue.clip = &word;
            blue.language = Language::English;
            c.Blue = {blue};
        });

    // Frames of 1/60 s, each once the output has moved on by as much, so that the game's time keeps
    // to the sound's. Two words, at 1 s and at 2.5 s.
    constexpr std::size_t kFrame = kRate / 60;
    const std::size_t begin = Written();
    std::vector<std::size_t> spoken;
    for (int f = 1; f <= 4 * 60; ++f) {
        ASSERT_TRUE(WaitForOutput(begin + static_cast<std::size_t>(f) * kFrame));
        if (f == 60 || f == 150) {
            spoken.push_back(Written());
            colours->PlayColorByIndex(4);
        }
        engine->Step(1.f / 60);
    }
    const std::size_t end = Written();
    appWide.reset();
    engine.reset();
    const std::vector<Sint16> s = Read(0, end);
    const std::size_t frames = s.size() / 2;

    constexpr std::size_t kWindow = 400; // 9 ms: four periods of the music, sixteen of the word
    auto musicAt = [&](std::size_t f) { return ToneAmplitude(s, f, kWindow, 100); };
    auto wordAt = [&](std::size_t f) { return ToneAmplitude(s, f, kWindow, 25); };
    const double full = kToneAmplitude * 0.5; // the music volume of a new run

    // A window that only partly holds the word lets the word leak into the music's measure; the
    // measures below use windows wholly within the word (its full amplitude) or wholly after it.
    constexpr double kWhole = 0.495, kGone = 0.005;
    for (std::size_t k = 0; k < spoken.size(); ++k) {
        SCOPED_TRACE("word " + std::to_string(k + 1));
        std::size_t first = spoken[k]; // the first window with any of the word in it
        while (first < spoken[k] + kLag + kBuffer && wordAt(first) < 0.01)
            first += 25;
        ASSERT_LT(first, spoken[k] + kLag + kBuffer) << "the word is heard";
        std::size_t whole = first; // the first window wholly within it
        while (whole < first + kWindow && wordAt(whole) < kWhole)
            ++whole;
        ASSERT_LT(whole, first + kWindow);
        const double before = musicAt(first - 2 * kWindow);
        EXPECT_NEAR(before, full, full * 0.05) << "between the words, the music at its volume";

        // Under the word, from its first moment on.
        double under = 0;
        std::size_t f = whole;
        for (; f + kWindow < frames && wordAt(f) >= kWhole; f += kWindow)
            under = std::max(under, musicAt(f));
        EXPECT_GT(f - whole, Frames(kWordSeconds) * 3 / 4) << "the word is heard for most of its length";
        EXPECT_LE(20 * std::log10(under / before), -6) << "at least 6 dB lower under the word";
        EXPECT_NEAR(under / before, 0.4, 0.03) << "by the 8 dB the game asks for";

        // After the word: up again in small steps to where it was, within a second.
        while (f + kWindow < frames && wordAt(f) > kGone)
            f += 25;
        double last = musicAt(f), biggestStep = 0;
        for (std::size_t g = f + kWindow; g < f + Frames(1.0); g += kWindow) {
            const double now = musicAt(g);
            biggestStep = std::max(biggestStep, std::abs(20 * std::log10(now / last)));
            last = now;
        }
        EXPECT_NEAR(last, full, full * 0.05) << "back at its volume";
        EXPECT_LT(biggestStep, 1.5) << "no jump on the way up (dB in 9 ms)";
    }
}

// Each game that speaks, in its real scene and played by its own player through this backend, with every
// music source playing a tone and every voice another, and the game's other sounds silent: under each
// word the music is at least 6 dB lower than it is between the words.
TEST_F(WindowAudio, InEveryGameThatSpeaksTheMusicIsLowerUnderEachWord) {
    constexpr float kWordSeconds = 0.4f;
    engine::AudioClip music{"music/tone", Path("music.wav"), 1.f};
    engine::AudioClip word{"voices/en/tone", Path("word.wav"), kWordSeconds};
    WriteTone(music.path, kRate, 441, 1.0, kToneAmplitude);
    WriteTone(word.path, kRate, 1764, kWordSeconds, kToneAmplitude);
    constexpr std::size_t kFrame = kRate / 60;
    constexpr std::size_t kWindow = 400;

    for (const char* scene : {"Game1", "Game2", "Game7", "Game8"}) {
        SCOPED_TRACE(scene);
        TestPlatform platform;
        engine::Settings settings;
        engine::ComponentRegistry registry;
        RegisterAllComponents(registry);
        engine::ContentLibrary content(TestApp::gameAssets(), registry);
        auto engine = std::make_unique<engine::Engine>(*backend, platform, content, settings);
        auto appWide = std::make_unique<AppWide>(*engine);
        engine->random().Seed(1);
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        // The tones in place of the scene's own clips, the music started again on its tone.
        std::vector<engine::SoundSource*> voices;
        std::vector<AudioManager*> catalogues;
        engine->activeScene()->FindAll(catalogues);
        for (AudioManager* catalogue : catalogues) {
            for (Sound& sound : catalogue->sounds) {
                if (!sound.source) continue;
                if (sound.source->role == engine::SoundRole::Effect) {
                    sound.source->Stop();
                    sound.source->clip = nullptr; // the game's other sounds are left out of the measure
                } else if (sound.source->role == engine::SoundRole::Voice) {
                    sound.source->clip = &word;
                } else if (sound.source->role == engine::SoundRole::Music) {
                    const bool playing = sound.source->isPlaying();
                    sound.source->Stop();
                    sound.source->clip = &music;
                    if (playing) sound.source->Play();
                }
            }
        }
        if (auto* colours = engine->activeScene()->FindFirst<ColorAudioManager>())
            for (auto* list : {&colours->Red, &colours->Orange, &colours->Yellow, &colours->Green, &colours->Blue,
                               &colours->Purple, &colours->Pink, &colours->White, &colours->Black, &colours->Brown})
                for (ColorSound& c : *list)
                    if (c.source) c.source->clip = &word;

        std::unique_ptr<Autoplayer> player = MakeAutoplayer(scene);
        TouchDriver fingers;
        const std::size_t begin = Written();
        // Up to a minute of play, until the music has gone down twice and two seconds have passed since.
        int duckings = 0;
        bool wasDucked = false;
        int quietSince = 0;
        for (int f = 1; f <= 60 * 60 && (duckings < 2 || quietSince < 120); ++f) {
            ASSERT_TRUE(WaitForOutput(begin + static_cast<std::size_t>(f) * kFrame));
            if (player && !fingers.busy()) player->Plan(*engine, fingers);
            fingers.Feed(*engine, 1.f / 60);
            engine->Step(1.f / 60);
            const bool ducked = engine->musicGain() < 1;
            if (ducked && !wasDucked) ++duckings;
            wasDucked = ducked;
            quietSince = ducked ? 0 : quietSince + 1;
        }
        ASSERT_GE(duckings, 2) << "the game spoke";
        const std::size_t end = Written();
        appWide.reset();
        engine.reset();
        const std::vector<Sint16> s = Read(begin, end);
        const std::size_t frames = s.size() / 2;
        auto musicAt = [&](std::size_t f) { return ToneAmplitude(s, f, kWindow, 100); };
        auto wordAt = [&](std::size_t f) { return ToneAmplitude(s, f, kWindow, 25); };

        // Windows wholly within a word (its tone near its full strength), and windows a second or more
        // from any word; from the scene's second second on, once its music has come in.
        auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        // A word's full strength: most windows with any of a word in them lie wholly within it.
        std::vector<double> heard;
        for (std::size_t f = 0; f + kWindow < frames; f += 100)
            if (const double w = wordAt(f); w > 0.01) heard.push_back(w);
        ASSERT_GT(heard.size(), 10u) << "the words are heard";
        const double fullWord = median(heard);
        std::vector<double> under, between;
        std::size_t lastWord = 0;
        bool anyWord = false;
        for (std::size_t f = Frames(1.0); f + kWindow < frames; f += 100) {
            const double w = wordAt(f);
            if (w > 0.01) {
                lastWord = f;
                anyWord = true;
            }
            if (w > 0.9 * fullWord)
                under.push_back(musicAt(f));
            else if (w <= 0.01 && (!anyWord || f > lastWord + Frames(1.0)))
                between.push_back(musicAt(f));
        }
        ASSERT_GT(under.size(), 10u);
        ASSERT_GT(between.size(), 10u);
        const double drop = 20 * std::log10(median(under) / median(between));
        EXPECT_LE(drop, -6) << "the music under the words against between them, dB";
        EXPECT_GE(drop, -10) << "and not silenced";
        std::printf("%s: music %.1f dB under the words (%zu windows under, %zu between)\n", scene, drop,
                    under.size(), between.size());
    }
}

} // namespace
} // namespace barnlark::test
