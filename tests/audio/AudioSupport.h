#pragma once
// Catalogues built in code for the audio tests: clips of a known length without files (the headless
// sound clock only needs the length), and a scene that holds the component under test.
#include "TestApp.h"

#include "languages/Language.h"

#include "engine/Assets.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace barnlark::test {

inline std::string AudioFixtures() {
    return TestApp::fixtures() + "/audio";
}

// A clip of ten seconds: long enough to be still playing wherever a test looks.
inline const engine::AudioClip* LongClip() {
    static const engine::AudioClip clip{"test/long", "", 10.f};
    return &clip;
}

template <class Entry>
Entry Version(const std::string& name, Language language = Language::None, float volume = 1) {
    Entry e;
    e.name = name;
    e.clip = LongClip();
    e.volume = volume;
    e.language = language;
    return e;
}

// Adds a component whose fields are set before its creation step runs, as content loading does.
template <class C, class Setup>
C* AddCreated(engine::Scene& scene, const std::string& objectName, Setup setup) {
    engine::SceneObject* o = scene.CreateObject(objectName);
    auto c = std::make_unique<C>();
    setup(*c);
    C* raw = c.get();
    o->Attach(std::move(c));
    return raw;
}

} // namespace barnlark::test
