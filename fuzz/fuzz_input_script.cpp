// Any bytes as an input script: it parses or names the line that is wrong, and never crashes.
#include "InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    barnlark::app::InputScript script;
    (void)script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    return 0;
}
