#pragma once
// A scene that may open after a game faded to black (the farm, coming home) comes up out of the dark:
// its cover starts opaque and clears over `fadeTime`. Opened any other way, the cover stays hidden.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace barnlark {

class SceneFadeIn : public engine::Component {
public:
    engine::SceneObject* cover = nullptr;
    float fadeTime = 0.6f;

    static void Describe(engine::FieldSet<SceneFadeIn>& f);

protected:
    void OnStart() override;

private:
    engine::Sequence FadeIn();
};

} // namespace barnlark
