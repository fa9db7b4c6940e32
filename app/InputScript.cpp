#include "InputScript.h"

#include "engine/Engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace barnlark::app {

using Kind = engine::InputEvent::Kind;

std::optional<std::string> InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return path + ": cannot read the input script";
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::optional<std::string> InputScript::Parse(const std::string& text, const std::string& fileName) {
    struct Verb {
        const char* name;
        Kind kind;
        bool position;
    };
    static const Verb verbs[] = {
        {"touch-began", Kind::TouchBegan, true},
        {"touch-moved", Kind::TouchMoved, true},
        {"touch-stationary", Kind::TouchStationary, false},
        {"touch-ended", Kind::TouchEnded, false},
        {"press", Kind::PointerDown, true},
        {"release", Kind::PointerUp, false},
        {"key-down", Kind::KeyDown, false},
        {"key-up", Kind::KeyUp, false},
    };
    _lines.clear();
    _next = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        auto where = [&] { return fileName + ":" + std::to_string(number) + ": "; };
        std::istringstream words(raw);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        Line line;
        try {
            std::size_t used = 0;
            line.at = std::stod(first, &used);
            if (used != first.size() || line.at < 0) throw std::invalid_argument("time");
        } catch (...) {
            return where() + "expected a time in seconds, found '" + first + "'";
        }
        std::string verb;
        words >> verb;
        auto it =
            std::find_if(std::begin(verbs), std::end(verbs), [&](const Verb& v) { return verb == v.name; });
        if (it == std::end(verbs)) return where() + "unknown event '" + verb + "'";
        line.kind = it->kind;
        if (it->position) {
            if (!(words >> line.x >> line.y)) return where() + verb + " needs X Y in world units";
            line.hasPosition = true;
        }
        if (line.kind == Kind::KeyDown || line.kind == Kind::KeyUp) {
            std::string key;
            if (!(words >> key) || key != "escape") return where() + verb + " knows only the key 'escape'";
        }
        std::string extra;
        if (words >> extra) return where() + "unexpected '" + extra + "'";
        if (!_lines.empty() && line.at < _lines.back().at) return where() + "events must be in time order";
        _lines.push_back(line);
    }
    return std::nullopt;
}

void InputScript::Feed(engine::Engine& engine, double time) {
    // A little slack against rounding, so an event written at a frame's time lands in that frame.
    const double due = time + 1e-6;
    while (_next < _lines.size() && _lines[_next].at <= due) {
        const Line& line = _lines[_next++];
        engine::InputEvent e{line.kind};
        if (line.hasPosition) _lastPosition = engine.mainCamera().WorldToScreenPoint({line.x, line.y, 0});
        e.position = _lastPosition;
        e.key = engine::Key::Escape;
        engine.input().Queue(e);
    }
}

} // namespace barnlark::app
