/*
 * Backs the shared test helpers: queries over the recorded lifecycle lines, set-up and teardown of
 * an app whose recorders write into its own log, a scratch folder that lives as long as its
 * object, and file reading and writing. The recorders' log pointer is static, so the EngineApp
 * built last receives the lines, and destroying one clears the pointer.
 */
#include "EngineTestSupport.h"

#include "engine/Scene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace barnlark::test {

std::vector<std::string> LifecycleLog::InFrame(std::uint64_t frame) const {
    std::vector<std::string> out;
    // The " @" belongs to the match: for frame 2 the suffix is " @2", which a line ending in "
    // @12" does not have.
    const std::string suffix = " @" + std::to_string(frame);
    for (const auto& l : lines)
        if (l.size() > suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(l.substr(0, l.size() - suffix.size()));
    return out;
}

bool LifecycleLog::Has(const std::string& line) const {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

EngineApp::EngineApp() : TestApp(EngineFixtures()) {
    registry.Register<Recorder>("Recorder");
    Recorder::log = &log;
}

EngineApp::~EngineApp() {
    // Components that write to the log end first; the run's AppWide ends before its engine.
    appWide.reset();
    engine.reset();
    // Cleared only now because components may still write while the engine ends; `log` itself is
    // destroyed after this body.
    Recorder::log = nullptr;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "barnlark-engine-XXXXXX").string();
    // mkdtemp fills in the X's in place and returns null on failure; `_path` then stays empty and
    // the destructor touches nothing.
    if (char* made = mkdtemp(pattern.data())) _path = made;
}

TempDir::~TempDir() {
    // With an error code, a failed clean-up is ignored instead of thrown out of the destructor.
    std::error_code ec;
    if (!_path.empty()) {
        // A test may have taken the rights away; give them back so the folder can go.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

Host& MakeHost(TestApp& app, const std::string& name) {
    engine::SceneObject* o = app.scene().CreateObject(name);
    return *o->AddComponent<Host>();
}

} // namespace barnlark::test
