#pragma once
#include "engine/Input.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace barnlark::app {

// Scripted input: one event a line, "AT_SECONDS EVENT ARGS", positions in world units of the active
// scene's camera. Blank lines and lines starting with '#' are skipped.
//   touch-began X Y [F] | touch-moved X Y [F] | touch-stationary [F] | touch-ended [F]
//   press X Y | release | key-down KEY | key-up KEY   (KEY: escape or f11)
//   close-window | focus-lost | focus-gained | minimised | restored   (the window's own events)
// F is the finger number (0 when left out), so a script can put several fingers on the screen.
class InputScript {
public:
    struct Line {
        double at = 0;
        engine::InputEvent::Kind kind{};
        float x = 0, y = 0;
        bool hasPosition = false;
        int finger = 0;
        engine::Key key = engine::Key::Escape;
    };

    // Returns an error message ("FILE:LINE: ...") when the script cannot be read.
    std::optional<std::string> Parse(const std::string& text, const std::string& fileName);
    // Reads only a regular file of at most kMaxBytes.
    std::optional<std::string> Load(const std::string& path);
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;
    static constexpr int kMaxFinger = 9;

    // Queues every event due by `time` (the game time the coming frame will have).
    void Feed(engine::Engine& engine, double time);
    bool finished() const { return _next >= _lines.size(); }
    const std::vector<Line>& lines() const { return _lines; }

private:
    std::vector<Line> _lines;
    std::size_t _next = 0;
    // touch-stationary and touch-ended repeat the finger's last position, release the pointer's.
    std::array<engine::Vec2, kMaxFinger + 1> _lastTouch{};
    engine::Vec2 _lastPointer;
};

} // namespace barnlark::app
