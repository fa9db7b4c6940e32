#pragma once
// What a year of birth entered at the gate allows: the links out of the app open only for a grown-up.
//
// The bounds are settings of the game. 18 is the age of majority in every country whose language the
// game speaks, so it is the lowest age taken as a grown-up's. 100 is the highest taken as plausible:
// a parent or grandparent is younger, and a child pressing keys at random mostly makes years far
// outside 1926..2008 (seen from 2026). Both bounds are accepted.
namespace barnlark {

struct AgeRule {
    static constexpr int lowestAdultAge = 18;
    static constexpr int highestPlausibleAge = 100;

    // `year` as handed over by the gate (0 when the display was empty); `currentYear` in local time.
    static constexpr bool Passes(int year, int currentYear) {
        const int age = currentYear - year;
        return age >= lowestAdultAge && age <= highestPlausibleAge;
    }
};

} // namespace barnlark
