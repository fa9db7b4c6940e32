// Per-frame cost of the headless engine, and the heap allocations of a steady frame.
//
//   build/bench-release/bench/bench_engine
//
// Every benchmark warms its scene up first (pools, scheduler lists, draw lists, first start steps), then
// times single frames. The counter "allocs/frame" is the number of calls of the global operator new
// per timed frame, counted by the operator new of AllocationCounter.cpp; a steady frame should show 0.
#include "AllocationCounter.h"
#include "AppWide.h"
#include "GameComponents.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr float kDt = 1.f / 60.f;

class BenchPlatform : public engine::Platform {
public:
    std::string UiLanguage() override { return "en"; }
    int LocalYear() override { return 2026; }
    std::string LocalDate() override { return "2026-01-01"; }
    bool OpenUrl(const std::string&) override { return false; }
    void Quit() override { _quit = true; }
    bool QuitRequested() const override { return _quit; }

private:
    bool _quit = false;
};

// The game's own runtime, headless, over the real assets.
struct HeadlessGame {
    engine::ComponentRegistry registry;
    engine::HeadlessBackend backend;
    BenchPlatform platform;
    engine::Settings settings;
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<barnlark::AppWide> appWide;

    HeadlessGame() {
        barnlark::RegisterAllComponents(registry);
        content = std::make_unique<engine::ContentLibrary>(BARNLARK_ASSET_DIR, registry);
        engine = std::make_unique<engine::Engine>(backend, platform, *content, settings);
        appWide = std::make_unique<barnlark::AppWide>(*engine);
    }
    ~HeadlessGame() {
        appWide.reset();
        engine.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Step(kDt);
    }
    void Touch(engine::InputEvent::Kind kind, float x, float y) {
        engine::InputEvent e{kind};
        e.position = engine->mainCamera().WorldToScreenPoint({x, y, 0});
        engine->input().Queue(e);
    }
};

// Swings its object about its home position every frame.
class Swing : public engine::Component {
public:
    engine::Vec3 home;
    float phase = 0;

protected:
    void OnStart() override { home = gameObject().localPosition; }
    void Update() override {
        phase += engine().time().delta;
        gameObject().localPosition = {home.x + 0.3f * std::sin(phase * 2.f), home.y, home.z};
    }
};

// Runs a looping sequence on its object: a timed glide there and back, a pause, a blink.
class Patrol : public engine::Component {
public:
    float distance = 2;
    float duration = 1;

protected:
    void OnStart() override { StartSequence(Loop()); }

private:
    engine::Sequence Glide(engine::Vec3 from, engine::Vec3 to) {
        for (float elapsed = 0; elapsed < duration;) {
            elapsed += engine().time().delta;
            float t = std::fmin(elapsed / duration, 1.f);
            gameObject().localPosition = from + (to - from) * t;
            co_await engine::NextFrame();
        }
    }
    engine::Sequence Loop() {
        const engine::Vec3 a = gameObject().localPosition, b = a + engine::Vec3{distance, 0, 0};
        for (;;) {
            co_await Glide(a, b);
            co_await engine::WaitSeconds(0.25f);
            co_await Glide(b, a);
            if (auto* s = gameObject().GetComponent<engine::Sprite>()) {
                s->enabled = false;
                co_await engine::NextFrame();
                s->enabled = true;
            }
        }
    }
};

void SetAllocationCounters(benchmark::State& state, std::size_t allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// 500 sprites in groups of ten under moving parents, every tenth one swinging by itself, and 50 of
// them running a looping sequence.
void BM_SpritesAndSequences(benchmark::State& state) {
    HeadlessGame game;
    game.engine->LoadEmptyScene("Bench");
    engine::Scene& scene = *game.engine->activeScene();
    const engine::Picture& picture = game.content->GetPicture("shared/balloon_blue");
    const char* layers[] = {"Background", "Default", "Foreground"};
    constexpr int kSprites = 500, kGroup = 10, kSequences = 50;
    int sequences = 0;
    for (int g = 0; g < kSprites / kGroup; ++g) {
        engine::SceneObject* group = scene.CreateObject("group" + std::to_string(g));
        group->localPosition = {-9.f + 0.36f * static_cast<float>(g), -4.f + 0.16f * static_cast<float>(g),
                                0};
        if (sequences < kSequences) {
            group->AddComponent<Patrol>()->duration = 0.5f + 0.05f * static_cast<float>(g);
            ++sequences;
        }
        for (int i = 0; i < kGroup; ++i) {
            engine::SceneObject* o = scene.CreateObject("sprite" + std::to_string(i), group);
            o->localPosition = {0.2f * static_cast<float>(i), 0.1f * static_cast<float>(i),
                                -0.01f * static_cast<float>(i)};
            auto* s = o->AddComponent<engine::Sprite>();
            s->picture = &picture;
            s->layer = layers[(g + i) % 3];
            s->order = i % 4;
            if (i == 0) o->AddComponent<Swing>();
        }
    }
    game.Step(120); // every start step has run, every pool and list has grown to its size

    const std::size_t drawn = game.engine->drawItemCount();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = barnlark::AllocationCount();
        game.engine->Step(kDt);
        allocations += barnlark::AllocationCount() - before;
    }
    SetAllocationCounters(state, allocations);
    state.counters["sprites"] = static_cast<double>(drawn);
    state.counters["sequences"] = static_cast<double>(game.engine->scheduler().RunningCount());
}
BENCHMARK(BM_SpritesAndSequences)->Unit(benchmark::kMicrosecond);

// The farm landscape as the game ships it: a finger lands on the grass, drags the landscape to the right
// and back over two seconds (a glide restarts at every move), lifts, and rests a second; meanwhile the
// clouds drift and the hen goes about her day. One loop is 240 frames.
void BM_WorldDragAndClouds(benchmark::State& state) {
    using Kind = engine::InputEvent::Kind;
    HeadlessGame game;
    if (!game.engine->LoadSceneNow("World")) {
        state.SkipWithError("the World scene does not load");
        return;
    }
    game.Step();
    engine::SceneObject* landscape = game.engine->activeScene()->Find("Landscape");
    if (!landscape) {
        state.SkipWithError("the World scene has no Landscape");
        return;
    }
    constexpr int kLoop = 240, kDrag = 60;
    int frame = 0;
    // The finger's screen path is the same in every loop; the landscape follows it there and back.
    auto feed = [&] {
        const int f = frame++ % kLoop;
        const auto at = [](int k) { return 6.f * static_cast<float>(k) / kDrag; };
        if (f == 0) {
            game.Touch(Kind::TouchBegan, 0, 1);
        } else if (f <= kDrag) {
            game.Touch(Kind::TouchMoved, at(f), 1 - at(f) / 6);
        } else if (f <= 2 * kDrag) {
            game.Touch(Kind::TouchMoved, at(2 * kDrag - f), 1 - at(2 * kDrag - f) / 6);
        } else if (f == 2 * kDrag + 1) {
            game.Touch(Kind::TouchEnded, 0, 1);
        }
        game.engine->Step(kDt);
    };
    for (int i = 0; i < 10 * kLoop; ++i)
        feed(); // every pool and list has its size; clouds are out

    float farthest = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = barnlark::AllocationCount();
        feed();
        allocations += barnlark::AllocationCount() - before;
        farthest = std::fmax(farthest, landscape->localPosition.x);
    }
    SetAllocationCounters(state, allocations);
    state.counters["sprites"] = static_cast<double>(game.engine->drawItemCount());
    state.counters["sequences"] = static_cast<double>(game.engine->scheduler().RunningCount());
    // Shows that the drag reached the landscape (about 6 units at the far end of each loop).
    state.counters["landscapeMaxX"] = farthest;
    if (game.engine->activeScene()->name() != "World") state.SkipWithError("the drag left the World scene");
}
BENCHMARK(BM_WorldDragAndClouds)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
