#pragma once
// The fish of the pond: its animation leaps it out of the water now and then and calls "Splash" as it
// falls back in.
#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>

namespace barnlark {

class AudioManager;

class Game6Fish : public engine::Component {
public:
    void Splash();

    static void Describe(engine::FieldSet<Game6Fish>&) {}

protected:
    void OnStart() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    AudioManager* _audioManager = nullptr;
};

} // namespace barnlark
