#pragma once
// A touch button that opens a game scene through "Loading". The scene name is content and is passed
// on unchecked; "Loading" sends an unknown name home.
#include "framework/ExitSceneButton.h"

#include <string>

namespace barnlark {

class EnterSceneButton : public ExitSceneButton {
public:
    std::string sceneName;

    static void Describe(engine::FieldSet<EnterSceneButton>& f);

protected:
    void Activate() override;
};

} // namespace barnlark
