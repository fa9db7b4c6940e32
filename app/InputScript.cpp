/*
 * Plays back a text of timed events as engine input. Load reads a bounded file into memory and
 * hands it to Parse, which checks it line by line and fills _lines; Feed, called with a rising
 * time once a frame, moves the cursor _next over the lines that have come due and queues them.
 * Positions stay in world units until Feed turns them into screen points, so they follow the
 * camera as it stands when the event is played.
 */
#include "InputScript.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace barnlark::app {

using Kind = engine::InputEvent::Kind;

std::optional<std::string> InputScript::Load(const std::string& path) {
    // A folder, a device or a pipe is no script: reading one would run empty or never end.
    std::error_code ec;
    // With the error code passed in, this does not throw; a path that does not exist gives false
    // too and ends here.
    if (!std::filesystem::is_regular_file(path, ec)) return path + ": not a regular file, no input script read";
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return path + ": cannot read the input script";
    // Checked before the string is allocated, so the file's size cannot ask for more than
    // kMaxBytes of memory; a file of exactly that size still passes.
    if (size > kMaxBytes)
        return path + ": the input script is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(kMaxBytes) + " an input script may have";
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot read the input script";
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cuts the text to what was really read. If the file shrank after its size was taken, the zero
    // bytes left at the end would otherwise be parsed as part of a word.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(text, path);
}

namespace {

// A number as written, finite: stream extraction would take "nan" and "inf" on some libraries.
bool ReadFinite(std::istringstream& words, float& out) {
    std::string word;
    if (!(words >> word)) return false;
    try {
        std::size_t used = 0;
        const double v = std::stod(word, &used);
        // The count of used characters refuses a number with a tail: "1.5x" uses 3 of 4. `out` is
        // written only on success.
        if (used != word.size() || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
        out = static_cast<float>(v);
        return true;
    } catch (...) {
        return false;
    }
}

bool IsTouch(Kind k) {
    return k == Kind::TouchBegan || k == Kind::TouchMoved || k == Kind::TouchStationary || k == Kind::TouchEnded;
}

} // namespace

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
        {"close-window", Kind::CloseRequested, false},
        {"focus-lost", Kind::FocusLost, false},
        {"focus-gained", Kind::FocusGained, false},
        {"minimised", Kind::Minimised, false},
        {"restored", Kind::Restored, false},
    };
    // A second Parse replaces the script and starts it from the beginning.
    _lines.clear();
    _next = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // file.
        ++number;
        auto where = [&] { return fileName + ":" + std::to_string(number) + ": "; };
        std::istringstream words(raw);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        Line line;
        try {
            std::size_t used = 0;
            line.at = std::stod(first, &used);
            // Thrown into the handler just below, so "2s", "nan" and "-1" get the same message as
            // a word that is no number.
            if (used != first.size() || !std::isfinite(line.at) || line.at < 0) throw std::invalid_argument("time");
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
            if (!ReadFinite(words, line.x) || !ReadFinite(words, line.y))
                return where() + verb + " needs X Y in world units, as finite numbers";
            line.hasPosition = true;
        }
        if (IsTouch(line.kind)) {
            std::string finger;
            if (words >> finger) {
                std::size_t used = 0;
                int f = -1;
                try {
                    f = std::stoi(finger, &used);
                } catch (...) {
                }
                // The bound keeps `finger` a valid index into _lastTouch. When stoi throws, `f` is
                // still -1 and is refused here.
                if (used != finger.size() || f < 0 || f > kMaxFinger)
                    return where() + "the finger number must be 0 to " + std::to_string(kMaxFinger) + ", found '" +
                           finger + "'";
                line.finger = f;
            }
        }
        if (line.kind == Kind::KeyDown || line.kind == Kind::KeyUp) {
            std::string key;
            words >> key;
            if (key == "escape")
                line.key = engine::Key::Escape;
            else if (key == "f11")
                line.key = engine::Key::F11;
            else
                return where() + verb + " knows the keys 'escape' and 'f11' only";
        }
        std::string extra;
        if (words >> extra) return where() + "unexpected '" + extra + "'";
        // Feed stops at the first line not yet due, so it relies on this order. Equal times are
        // allowed and play in the order written.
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
        engine::Vec2& last = IsTouch(line.kind) ? _lastTouch[static_cast<std::size_t>(line.finger)] : _lastPointer;
        // Only lines with a position update the stored point; a touch-ended reuses the screen
        // point of the last move, even if the camera has moved since.
        if (line.hasPosition) last = engine.mainCamera().WorldToScreenPoint({line.x, line.y, 0});
        e.finger = line.finger;
        e.position = last;
        e.key = line.key;
        engine.input().Queue(e);
    }
}

} // namespace barnlark::app
