#pragma once
// Writes an engine's trace to a temporary file and reads it back, for tests that check trace lines;
// and a temporary folder (for settings stores) that is removed with the test.
#include "engine/Engine.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace barnlark::test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("barnlark-" + std::to_string(::getpid()) + "-folder-" + std::to_string(counter++));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path() const { return _path.string(); }
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

class TraceCapture {
public:
    explicit TraceCapture(engine::Engine& engine) : _engine(engine) {
        _engine.trace().Open(_folder.File("trace.txt"));
    }
    ~TraceCapture() { _engine.trace().Close(); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    struct Line {
        std::uint64_t frame = 0;
        std::string event; // what follows "t=... frame=N "
    };
    // Every line so far, optionally only the events that start with `prefix`.
    std::vector<Line> Lines(const std::string& prefix = "") const {
        std::vector<Line> out;
        std::ifstream in(_folder.File("trace.txt"));
        std::string text;
        while (std::getline(in, text)) {
            std::size_t f = text.find(" frame=");
            if (f == std::string::npos) continue;
            std::size_t space = text.find(' ', f + 1);
            Line line{std::stoull(text.substr(f + 7, space - f - 7)),
                      space == std::string::npos ? "" : text.substr(space + 1)};
            if (line.event.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> Events(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (auto& l : Lines(prefix))
            out.push_back(l.event);
        return out;
    }
    // The frames of the events that start with `prefix`, in order.
    std::vector<std::uint64_t> FramesOf(const std::string& prefix) const {
        std::vector<std::uint64_t> out;
        for (auto& l : Lines(prefix))
            out.push_back(l.frame);
        return out;
    }

private:
    engine::Engine& _engine;
    TempFolder _folder;
};

} // namespace barnlark::test
