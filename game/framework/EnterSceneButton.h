#pragma once
// A touch button that opens a game scene through "Loading". The scene name is content: its form is
// checked at load and the content check reports a name that names no scene; should one slip through,
// "Loading" sends it home. A closed entry opens nothing (the farm asleep closes its entries).
#include "framework/ExitSceneButton.h"

#include "engine/Event.h"

#include <string>

namespace barnlark {

class EnterSceneButton : public ExitSceneButton {
public:
    engine::SceneName sceneName;

    // While closed, a tap opens nothing and plays no click: it raises OnTappedWhileClosed instead,
    // for whoever closed it to answer. Entries start open.
    void SetClosed(bool closed) { _closed = closed; }
    bool closed() const { return _closed; }
    engine::Event<EnterSceneButton&> OnTappedWhileClosed;

    static void Describe(engine::FieldSet<EnterSceneButton>& f);

protected:
    void Activate() override;

private:
    bool _closed = false;
};

} // namespace barnlark
