#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"

namespace barnlark {

class CloudSpawner;
class MotionHelper;

// The single cloud of the opening view: it glides away to the left and sets the stream of clouds going.
class Cloud : public engine::Component {
public:
    static void Describe(engine::FieldSet<Cloud>& f);

    CloudSpawner* _cloudSpawner = nullptr;
    MotionHelper* _motionHelper = nullptr;

    // Where it glides to and is put away: beyond the widest view by its own half-width.
    float GoneX() const;

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace barnlark
