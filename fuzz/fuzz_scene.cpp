// Any bytes as a scene file, loaded against the game's real pictures, sounds, animations and templates:
// the loader either builds the scene or reports a content error, and never crashes.
#include "GameComponents.h"

#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A content folder whose scenes folder holds only the fuzzed one; everything else is the game's.
const std::string& Root() {
    static const std::string root = [] {
        std::string dir = fs::temp_directory_path().string() + "/barnlark_fuzz_scene_" + std::to_string(getpid());
        fs::create_directories(dir + "/scenes");
        for (const char* sub : {"pictures", "sounds", "animations", "templates"})
            fs::create_directory_symlink(std::string(BARNLARK_ASSET_DIR) + "/" + sub, dir + "/" + sub);
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        barnlark::RegisterAllComponents(r);
        return r;
    }();
    {
        std::ofstream out(Root() + "/scenes/Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::ContentLibrary content(Root(), registry);
    engine::Scene scene("Fuzz");
    try {
        content.LoadScene("Fuzz", scene);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
