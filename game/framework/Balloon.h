#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <array>

namespace engine {
class Animator;
class Sprite;
} // namespace engine

namespace barnlark {

// One pooled balloon of the celebration. It shows the picture of its colour and bursts when touched:
// its animation controller plays the pop of that colour while the integer "color" holds it (-1: none).
// The pop sound and OnPop come at the end of the burst, when the balloon vanishes.
class Balloon : public engine::Component {
public:
    static constexpr int kColorCount = 9; // there is no brown balloon

    // Played on the global catalogue and set on its controller (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kGlobal{"balloon"};
    static constexpr engine::NameTable kIntParams{"color"};

    static void Describe(engine::FieldSet<Balloon>& f);

    // The pictures of colours 0 to 8: red, orange, yellow, green, blue, purple, pink, white, black.
    const engine::Picture* sprite1 = nullptr;
    const engine::Picture* sprite2 = nullptr;
    const engine::Picture* sprite3 = nullptr;
    const engine::Picture* sprite4 = nullptr;
    const engine::Picture* sprite5 = nullptr;
    const engine::Picture* sprite6 = nullptr;
    const engine::Picture* sprite7 = nullptr;
    const engine::Picture* sprite8 = nullptr;
    const engine::Picture* sprite9 = nullptr;

    // Colour index and the world position where the balloon vanished.
    engine::Event<int, engine::Vec3> OnPop;

    // Shows the picture of colour 0 to 8; other indexes change nothing.
    void SetColor(int colorIndex);
    int colorIndex() const { return _colorIndex; }
    bool IsPopping() const;

    engine::Sequence Pop();

protected:
    void OnCreate() override;
    void Update() override;
    void OnPressBegan() override;

private:
    void StartPop();

    engine::Animator* _animator = nullptr;
    engine::Sprite* _sprite = nullptr;
    std::array<const engine::Picture*, kColorCount> _sprites{};
    int _colorIndex = 0;
    engine::SequenceHandle _pop;
};

} // namespace barnlark
