#pragma once
// A nest in one of the ten game colours, drawn in two layers so that an egg or a chick can sit inside
// it: child 0 shows the back (rear rim and hollow), child 1 the front (near rim and bowl).
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"

#include <array>
#include <utility>

namespace barnlark {

class Nest : public engine::Component {
public:
    static constexpr int kColorCount = 10;

    // Pair k+1 shows colour index k (0 red ... 9 brown).
    const engine::Picture *backSprite1 = nullptr, *frontSprite1 = nullptr;
    const engine::Picture *backSprite2 = nullptr, *frontSprite2 = nullptr;
    const engine::Picture *backSprite3 = nullptr, *frontSprite3 = nullptr;
    const engine::Picture *backSprite4 = nullptr, *frontSprite4 = nullptr;
    const engine::Picture *backSprite5 = nullptr, *frontSprite5 = nullptr;
    const engine::Picture *backSprite6 = nullptr, *frontSprite6 = nullptr;
    const engine::Picture *backSprite7 = nullptr, *frontSprite7 = nullptr;
    const engine::Picture *backSprite8 = nullptr, *frontSprite8 = nullptr;
    const engine::Picture *backSprite9 = nullptr, *frontSprite9 = nullptr;
    const engine::Picture *backSprite10 = nullptr, *frontSprite10 = nullptr;

    // An index outside 0..9 leaves the nest as it is.
    void SetNestColor(int colorIndex);

    static void Describe(engine::FieldSet<Nest>& f);

protected:
    void OnCreate() override;

private:
    std::array<std::pair<const engine::Picture*, const engine::Picture*>, kColorCount> _sprites{};
};

} // namespace barnlark
