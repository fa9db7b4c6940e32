// Event keys of an animation: raised on the components of the track's object as the state passes
// them, once per pass, round the end of a loop too, and at their own frame.
#include "TestApp.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barnlark::test {
namespace {

class Listener : public engine::Component {
public:
    std::vector<std::string> heard;

protected:
    void OnAnimationEvent(const std::string& name) override {
        heard.push_back(name + "@" + std::to_string(engine().time().frame));
    }
};

// One looping state of `length` seconds with event keys at the given times.
engine::AnimationController Looping(float length, std::vector<std::pair<float, std::string>> keys,
                                    bool loop = true) {
    engine::AnimationController c;
    c.id = "test/events";
    engine::AnimationController::State s;
    s.name = "only";
    s.length = length;
    s.loop = loop;
    engine::AnimationController::Track t;
    t.property = engine::AnimationController::Property::Event;
    for (auto& [time, name] : keys) {
        engine::AnimationController::Key k;
        k.time = time;
        k.event = name;
        t.keys.push_back(k);
    }
    s.tracks.push_back(t);
    c.states.push_back(s);
    return c;
}

TEST(AnimationEvents, EachKeyIsRaisedOncePerPassIncludingRoundTheLoopAndAtZeroOnlyThen) {
    struct Case {
        const char* what;
        float length;
        bool loop;
        std::vector<std::pair<float, std::string>> keys;
        std::vector<std::string> heard; // within two seconds of frames of 1/64 s (exact sums), from frame 1
    };
    const Case cases[] = {
        {"a key in the middle, every loop", 1.0f, true, {{0.5f, "Splash"}}, {"Splash@32", "Splash@96"}},
        {"two keys of a state", 1.5f, true, {{0.25f, "A"}, {1.0f, "B"}}, {"A@16", "B@64", "A@112"}},
        {"a key at 0 only when the loop comes round", 1.0f, true, {{0, "Start"}}, {"Start@64", "Start@128"}},
        {"a state that does not loop passes its keys once", 0.5f, false, {{0.25f, "Once"}}, {"Once@16"}},
    };
    for (const Case& c : cases) {
        TestApp app;
        engine::Scene& scene = app.EmptyScene();
        const engine::AnimationController controller = Looping(c.length, c.keys, c.loop);
        engine::SceneObject* o = scene.CreateObject("Fish");
        auto* listener = o->AddComponent<Listener>();
        auto* animator = o->AddComponent<engine::Animator>();
        animator->controller = &controller;
        const std::uint64_t start = app.engine->time().frame;
        for (int f = 0; f < 128; ++f)
            app.engine->Step(1.f / 64);
        std::vector<std::string> heard;
        for (const std::string& h : listener->heard) {
            const auto at = h.find('@');
            heard.push_back(h.substr(0, at + 1) + std::to_string(std::stoull(h.substr(at + 1)) - start));
        }
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

} // namespace
} // namespace barnlark::test
