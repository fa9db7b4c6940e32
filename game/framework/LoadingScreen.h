#pragma once
// The component of the scene "Loading": takes the name kept by SceneLoader, waits while that scene's
// content is on its way (a browser fetches it), then asks for the switch; the engine builds the new
// scene all at once at the next frame's switch step, where it replaces "Loading". After a game that
// faded to black its dark cover hides the meadow, so the eye sees no flash between the dark and the
// next scene.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <string>

namespace barnlark {

class LoadingScreen : public engine::Component {
public:
    const std::string& sceneToLoad() const { return _sceneToLoad; }

    engine::SceneObject* darkCover = nullptr;

    static void Describe(engine::FieldSet<LoadingScreen>& f) { f.Field("darkCover", &LoadingScreen::darkCover); }

protected:
    void OnStart() override;

private:
    engine::Sequence WaitForContentThenSwitch();
    std::string _sceneToLoad;
};

} // namespace barnlark
