#pragma once
// A touch button that opens a game scene through "Loading". The scene name is content: its form is
// checked at load and the content check reports a name that names no scene; should one slip through,
// "Loading" sends it home.
#include "framework/ExitSceneButton.h"

#include <string>

namespace barnlark {

class EnterSceneButton : public ExitSceneButton {
public:
    engine::SceneName sceneName;

    static void Describe(engine::FieldSet<EnterSceneButton>& f);

protected:
    void Activate() override;
};

} // namespace barnlark
