/*
 * Registers the engine's own component types by name, with the fields that can be set on them.
 * Animator also offers the parameter names of its controller, which the name check compares with
 * the names other components use.
 */
#include "engine/Registry.h"

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Sprite>("Sprite", [](FieldSet<Sprite>& f) {
        f.Field("picture", &Sprite::picture);
        f.Field("tint", &Sprite::tint);
        f.Field("layer", &Sprite::layer);
        f.Field("order", &Sprite::order);
        f.Field("enabled", &Sprite::enabled);
        f.Field("size", &Sprite::size);
    });
    r.Register<Label>("Label", [](FieldSet<Label>& f) {
        f.Field("text", &Label::text);
        f.Field("fontSize", &Label::fontSize);
        f.Field("color", &Label::color);
        f.Field("layer", &Label::layer);
        f.Field("order", &Label::order);
    });
    r.Register<BoxCollider>("BoxCollider", [](FieldSet<BoxCollider>& f) {
        f.Field("size", &BoxCollider::size);
        f.Field("offset", &BoxCollider::offset);
        f.Field("enabled", &BoxCollider::enabled);
        f.Field("isTrigger", &BoxCollider::isTrigger);
    });
    r.Register<CircleCollider>("CircleCollider", [](FieldSet<CircleCollider>& f) {
        f.Field("radius", &CircleCollider::radius);
        f.Field("offset", &CircleCollider::offset);
        f.Field("enabled", &CircleCollider::enabled);
        f.Field("isTrigger", &CircleCollider::isTrigger);
    });
    r.Register<Animator>("Animator", [](FieldSet<Animator>& f) {
        f.Field("controller", &Animator::controller);
        f.Field("enabled", &Animator::enabled);
        f.Field("speed", &Animator::speed);
        // Makes one offer per parameter kind. The outer lambda may hold f by reference because it
        // is called only inside this function; the inner one is handed to f.Offers and so copies
        // the type.
        auto offer = [&f](const NameKind& kind, AnimationController::ParamType type) {
            f.Offers(kind, [type](const Animator& a, NameOffer& offered) {
                // An Animator without a controller is no offerer at all. One whose controller has
                // two Bool parameters and no Int still returns true for Int, with an empty list,
                // so the check reports a missing name rather than a missing offerer.
                if (!a.controller) return false;
                offered.source = a.controller->id;
                for (const AnimationController::Parameter& p : a.controller->parameters)
                    if (p.type == type) offered.names.push_back(p.name);
                return true;
            });
        };
        offer(kBoolParameters, AnimationController::ParamType::Bool);
        offer(kIntParameters, AnimationController::ParamType::Int);
    });
    r.Register<SoundSource>("SoundSource", [](FieldSet<SoundSource>& f) {
        f.Field("clip", &SoundSource::clip);
        f.Field("pitch", &SoundSource::pitch);
        f.Field("loop", &SoundSource::loop);
    });
}

} // namespace engine
