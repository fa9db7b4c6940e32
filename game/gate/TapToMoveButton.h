#pragma once
// The corner's way of moving pieces (see framework/TapToMove.h): a drag (numberValue 0, as a new farm
// starts), or a tap on the piece and a tap on its place (1).
#include "gate/GatedChoiceButton.h"

namespace barnlark {

class TapToMoveButton : public GatedChoiceButton {
public:
    static void Describe(engine::FieldSet<TapToMoveButton>& f);

protected:
    double Current() override;
    void Choose(double value) override;
};

} // namespace barnlark
