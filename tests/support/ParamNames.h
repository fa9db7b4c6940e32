#pragma once
// Readable names for the cases of parameterised tests, in the letters, digits and '_' that test names
// allow: "nine of ten colours" is NineOfTenColours, 0.25 is 0_25 and -3 is Minus3.
#include <cctype>
#include <sstream>
#include <string>

namespace barnlark::test {

inline std::string CaseName(const std::string& words) {
    std::string out;
    bool upper = true;
    for (char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

inline std::string NumberName(float v) {
    std::ostringstream s;
    s << v;
    std::string out;
    for (char c : s.str())
        out += c == '-' ? std::string("Minus") : c == '.' ? std::string("_") : std::string(1, c);
    return out;
}

} // namespace barnlark::test
