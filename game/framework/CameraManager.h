#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"

namespace barnlark {

// Sets the main camera's orthographic size once at scene start so that the authored world area stays
// fully visible whatever the shape of the screen. A later change of screen size is not followed.
class CameraManager : public engine::Component {
public:
    static void Describe(engine::FieldSet<CameraManager>& f);

    engine::Vec2 size{19.2f, 10.8f}; // width, height of the area that must stay visible

    // The widest and the tallest views of that area on the screens the game fits, from 22:9 to 4:3:
    // what waits, enters or leaves off stage stays beyond them.
    static constexpr float kWidestHalfWidth = 13.2f;
    static constexpr float kTallestHalfHeight = 7.2f;

    void UpdateView();
    float SizeToHeight() const;
    float SizeToWidth() const;

protected:
    void OnStart() override;
};

} // namespace barnlark
