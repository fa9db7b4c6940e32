#pragma once
// The component of the scene "Loading": takes the name kept by SceneLoader and loads that scene in
// the background; the new scene replaces "Loading" once it is ready.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <string>

namespace barnlark {

class LoadingScreen : public engine::Component {
public:
    const std::string& sceneToLoad() const { return _sceneToLoad; }

    static void Describe(engine::FieldSet<LoadingScreen>& /*f*/) {}

protected:
    void OnStart() override;

private:
    engine::Sequence LoadSceneAsync();
    std::string _sceneToLoad;
};

} // namespace barnlark
