#pragma once
// The corner's play time (see framework/WindDown.h): clock faces for off, 10, 20 and 30 minutes of play a
// day, each a choice whose numberValue is the minutes (0 off). A play time from the command line that is
// none of the corner's wears no ring.
#include "gate/GatedChoiceButton.h"

namespace barnlark {

class WindDownButton : public GatedChoiceButton {
public:
    static void Describe(engine::FieldSet<WindDownButton>& f);

protected:
    double Current() override;
    void Choose(double minutes) override;
};

} // namespace barnlark
