// Any bytes as the settings file: the store reads what it can (or nothing), takes a write, and never
// crashes.
#include "engine/Settings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir =
        std::filesystem::temp_directory_path().string() + "/barnlark_fuzz_settings_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir + "/settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings settings(dir);
    (void)settings.Get("language");
    (void)settings.Set("music", "0.5");
    return 0;
}
