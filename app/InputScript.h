#pragma once
#include "engine/Input.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace barnlark::app {

// Scripted input: one event a line, "AT_SECONDS EVENT ARGS", positions in world units of the active
// scene's camera. Blank lines and lines starting with '#' are skipped.
//   touch-began X Y | touch-moved X Y | touch-stationary | touch-ended | press X Y | release
//   key-down escape | key-up escape
class InputScript {
public:
    struct Line {
        double at = 0;
        engine::InputEvent::Kind kind{};
        float x = 0, y = 0;
        bool hasPosition = false;
    };

    // Returns an error message ("FILE:LINE: ...") when the script cannot be read.
    std::optional<std::string> Parse(const std::string& text, const std::string& fileName);
    std::optional<std::string> Load(const std::string& path);

    // Queues every event due by `time` (the game time the coming frame will have).
    void Feed(engine::Engine& engine, double time);
    bool finished() const { return _next >= _lines.size(); }
    const std::vector<Line>& lines() const { return _lines; }

private:
    std::vector<Line> _lines;
    std::size_t _next = 0;
    engine::Vec2 _lastPosition; // touch-stationary and touch-ended repeat the last position
};

} // namespace barnlark::app
