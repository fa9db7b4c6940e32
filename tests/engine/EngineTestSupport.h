#pragma once
// Helpers shared by the engine's tests: a component that writes its lifecycle into a log, a component
// that only hosts sequences, the allocation counter of this test program, temporary folders, traces.
#include "AllocationCounter.h"
#include "TestApp.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace barnlark::test {

using barnlark::AllocationCount; // calls of the global operator new in this program so far

// The engine's fixture content: scenes, templates, pictures, animations and sounds of these tests.
inline std::string EngineFixtures() {
    return TestApp::fixtures() + "/engine";
}

// Lines of "<what> <label> @<frame>", in the order in which they happened.
struct LifecycleLog {
    std::vector<std::string> lines;
    void Add(const engine::Engine& e, const std::string& what, const std::string& label) {
        lines.push_back(what + " " + label + " @" + std::to_string(e.time().frame));
    }
    // The lines written in one frame, without the frame.
    std::vector<std::string> InFrame(std::uint64_t frame) const;
    bool Has(const std::string& line) const;
};

// Writes its creation step, start step and updates into `Recorder::log`.
class Recorder : public engine::Component {
public:
    static inline LifecycleLog* log = nullptr;
    std::string label;
    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    static void Describe(engine::FieldSet<Recorder>& f) { f.Field("label", &Recorder::label); }

protected:
    void OnCreate() override { Write("create"); }
    void OnStart() override { Write("start"); }
    void Update() override { Write("update"); }
    void OnPressBegan() override { Write("press-began"); }
    void OnPressEnded() override { Write("press-ended"); }

private:
    void Write(const char* what) {
        if (log) log->Add(engine(), what, label);
    }
};

// A test app over the engine's fixtures, with Recorder registered and writing into `log`.
struct EngineApp : TestApp {
    LifecycleLog log;
    EngineApp();
    ~EngineApp();
    std::uint64_t frame() const { return engine->time().frame; }
};

// A component with no behaviour of its own, on which tests start sequences.
class Host : public engine::Component {};

// A folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
std::vector<std::string> ReadLines(const std::string& path);

// An object with a Host component, in the active scene.
Host& MakeHost(TestApp& app, const std::string& name = "host");

} // namespace barnlark::test
