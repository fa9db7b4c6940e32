#include "framework/Explosion.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"

namespace barnlark {

void Explosion::OnCreate() {
    _animator = gameObject().GetComponent<engine::Animator>();
    gameObject().SetActive(false);
}

engine::Sequence Explosion::Explode() {
    gameObject().SetActive(true);
    float length = 0;
    if (_animator) {
        _animator->SetBool(kBoolParams("explode"), true);
        length = _animator->GetCurrentStateLength();
    }
    co_await engine::WaitSeconds(length);
    if (_animator) _animator->SetBool(kBoolParams("explode"), false);
    // Hiding the object also stops a burst that was started on this component; the rest of this step
    // still runs, so the event is raised either way.
    gameObject().SetActive(false);
    OnExploded.Raise(*this);
}

} // namespace barnlark
