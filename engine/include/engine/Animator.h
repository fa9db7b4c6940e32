#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Names.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// The parameters of the controller an animator plays, as names that components set (see Names.h):
// looked for among the controllers of what the setting component reaches.
inline constexpr char kAnimationParameterFamily = 0;
inline constexpr NameKind kBoolParameters{"bool parameter",       "bool parameters",
                                          "animation controller", "animation controllers",
                                          NameReach::Object,      &kAnimationParameterFamily};
inline constexpr NameKind kIntParameters{"int parameter",        "int parameters",
                                         "animation controller", "animation controllers",
                                         NameReach::Object,      &kAnimationParameterFamily};

// Plays the states of an animation controller and applies their tracks to the object and its
// descendants once per frame. Setting a parameter applies the transitions at once, so the length of
// the state that follows can be read right away. A controller given (or replaced) after creation
// starts from its default state and default values at the next use.
class Animator : public Component {
public:
    Animator() : Component(ComponentKind::Animator) {}
    const AnimationController* controller = nullptr;
    bool enabled = true;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    // Length in seconds of the state being played.
    float GetCurrentStateLength() const;
    const std::string& CurrentStateName() const;
    float stateTime() const { return _stateTime; }

    // The engine's animation step. Event keys that the playing state passes on the way (after the time
    // it had, up to and including the time it reaches, round the end of a loop too) are raised here,
    // before the transitions; a key at 0 is passed only when a loop comes round.
    void Advance(float dt);
    void Apply();

protected:
    void OnCreate() override;

private:
    void SetParameter(const std::string& name, int value);
    void RaiseEvents(float from, float to) const;
    void EvaluateTransitions(bool atFrame) const;
    void EnterState(int state) const;
    // Takes up `controller` if it is not the one the state below belongs to.
    void Bind() const;
    // The playing state belongs to the controller it was made for; readers bind first, so it is mutable.
    mutable const AnimationController* _bound = nullptr;
    mutable int _state = 0;
    mutable float _stateTime = 0;
    mutable std::vector<int> _values;
    mutable std::vector<SceneObject*> _targets; // per state and track, resolved once
    mutable std::vector<std::size_t> _trackBase;
    // Nothing can fire before a parameter changes: the last look found no transition, and the
    // controller has none that waits for the end of a state. Spares the per-frame look at large
    // controllers (a chick of ten colours and six poses has hundreds of transitions).
    mutable bool _settled = false;
    mutable bool _anyAtEnd = false;
};

} // namespace engine
