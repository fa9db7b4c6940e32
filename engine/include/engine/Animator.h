#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// Plays the states of an animation controller and applies their tracks to the object and its
// descendants once per frame. Setting a parameter applies the transitions at once, so the length of
// the state that follows can be read right away.
class Animator : public Component {
public:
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

    void Advance(float dt); // the engine's animation step
    void Apply();

protected:
    void OnCreate() override;

private:
    void SetParameter(const std::string& name, int value);
    void EvaluateTransitions(bool atFrame);
    void EnterState(int state);
    int _state = 0;
    float _stateTime = 0;
    std::vector<int> _values;
    std::vector<SceneObject*> _targets; // per state and track, resolved once
    std::vector<std::size_t> _trackBase;
};

} // namespace engine
