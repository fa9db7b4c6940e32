#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace engine {
class Animator;
}

namespace barnlark {

// A one-shot puff on an object that stays hidden except while it bursts. Its animation controller plays
// the burst while the boolean "explode" is set; the length of that state is how long the burst lasts.
class Explosion : public engine::Component {
public:
    // Set on its controller (see engine/Names.h).
    static constexpr engine::NameTable kBoolParams{"explode"};

    static void Describe(engine::FieldSet<Explosion>& f) { f.Uses(engine::kBoolParameters, kBoolParams); }

    engine::Event<Explosion&> OnExploded;

    // Shows the puff, waits for its burst, hides it again and then raises OnExploded.
    engine::Sequence Explode();

protected:
    void OnCreate() override;

private:
    engine::Animator* _animator = nullptr;
};

} // namespace barnlark
