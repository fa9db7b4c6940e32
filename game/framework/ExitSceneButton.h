#pragma once
// A touch button that leaves the scene: back to "World", or out of the app when `quit` is set (while
// the game fills the screen, only once a grown-up has passed the gate: see LeaveGuard). It is
// the base of the scene-button family; a derived button replaces Activate and keeps the touch and
// press triggers. The back key (arriving as "escape") acts on this button alone, once per press, in
// the frame in which the key goes down.
#include "engine/Component.h"
#include "engine/Fields.h"

#include <cstdint>
#include <string>

namespace barnlark {

class ExitSceneButton : public engine::Component {
public:
    // A sound of the global catalogue played on activation, in the current language; empty is silent.
    std::string sound;
    bool quit = false;

    static void Describe(engine::FieldSet<ExitSceneButton>& f);

protected:
    void Update() override;
    void OnPressBegan() override;

    virtual void Activate();
    void Playsound();

private:
    bool AnswersBackKey() const;
    // One tap often arrives both as a touch and as a pointer press: it counts once.
    void ActivateOncePerFrame();
    std::uint64_t _activatedFrame = 0;
};

} // namespace barnlark
