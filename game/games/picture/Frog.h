#pragma once
// The frog on its lily pad: its animation puffs its throat now and then and calls "Quack" as it croaks.
#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>

namespace barnlark {

class AudioManager;

class Frog : public engine::Component {
public:
    void Quack();

    static void Describe(engine::FieldSet<Frog>&) {}

protected:
    void OnStart() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    AudioManager* _audioManager = nullptr;
};

} // namespace barnlark
