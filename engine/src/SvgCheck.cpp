/*
 * Checks the text of an SVG picture without drawing it, and returns either the first problem,
 * mostly with its line, or nothing. Reader goes through the markup once with a single cursor:
 * prolog, then the root element, which recurses into its children, then the tail. For each element
 * it collects the attributes, derives a Paint from the parent's and checks the transform; shapes
 * go on to CheckShape, which reads lengths, points and path data through Numbers. A picture that
 * parses but has elements and no painted shape is also reported.
 */
#include "engine/SvgCheck.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Deeper nesting than any drawing needs; it also keeps a damaged file from growing the element stack.
constexpr std::size_t kMaxDepth = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// ASCII letters only: a name that begins with another letter is refused as a tag or attribute.
bool IsNameStart(char c) {
    return IsLetter(c) || c == '_' || c == ':';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// Returns a view into the same characters, so the result lives as long as the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Numbers in attribute values, with SVG's separators: white space and at most one comma between two.
class Numbers {
public:
    explicit Numbers(std::string_view s) : _s(s) {}
    // None means no digits stood at the cursor, which has not moved. OutOfRange means a
    // well-formed number was passed over, so Last can quote it. The output is written on Ok alone.
    enum class Read { None, Ok, OutOfRange };

    void SkipSpace() {
        while (_i < _s.size() && IsSpace(_s[_i]))
            ++_i;
    }
    void SkipSeparator() {
        // Takes one comma at most. In "1,,2" the second comma stays, and the next Number finds no
        // digits there and returns None.
        SkipSpace();
        if (_i < _s.size() && _s[_i] == ',') {
            ++_i;
            SkipSpace();
        }
    }
    bool AtEnd() const { return _i >= _s.size(); }
    // The zero at the end lets callers compare without testing the bounds first; it is neither a
    // letter, a digit nor a sign.
    char Peek() const { return _i < _s.size() ? _s[_i] : '\0'; }
    // Has no bounds check: call it after Peek has shown a character.
    void Advance() { ++_i; }
    bool NumberStarts() const {
        const char c = Peek();
        return IsDigit(c) || c == '-' || c == '+' || c == '.';
    }

    // sign? (digits ("." digits?)? | "." digits) (("e" | "E") sign? digits)?, within single precision.
    // Worked out here rather than by strtod, which is several times slower on the many numbers of a
    // picture: only the range and the sign of the value matter to the check.
    Read Number(float& out) {
        // Works on a copy of the cursor, so that a failed read leaves _i where it was. _last marks
        // the start for Last.
        std::size_t i = _last = _i;
        bool negative = false;
        if (i < _s.size() && (_s[i] == '-' || _s[i] == '+')) negative = _s[i++] == '-';
        // The value is mantissa times ten to the power of scale: "12.5" becomes 125 and -1.
        std::uint64_t mantissa = 0;
        int scale = 0; // of ten
        std::size_t digits = 0;
        auto digit = [&](char c, bool fraction) {
            // The limit keeps the mantissa below 10^18, which fits 64 bits. Past it a whole-number
            // digit raises the scale by one instead, and a fraction digit is dropped.
            if (mantissa < 100000000000000000ull)
                mantissa = mantissa * 10 + static_cast<unsigned>(c - '0'), scale -= fraction ? 1 : 0;
            else
                scale += fraction ? 0 : 1; // beyond what a float holds anyway
            // Counts zeros and dropped digits too, so "0" is a number while "-" or "." alone is
            // not.
            ++digits;
        };
        while (i < _s.size() && IsDigit(_s[i]))
            digit(_s[i++], false);
        // One point belongs to a number. "1.5.5" therefore reads as 1.5, and the next call reads
        // .5, a spacing that path data allows.
        if (i < _s.size() && _s[i] == '.') {
            ++i;
            while (i < _s.size() && IsDigit(_s[i]))
                digit(_s[i++], true);
        }
        if (digits == 0) return Read::None;
        if (i < _s.size() && (_s[i] == 'e' || _s[i] == 'E')) {
            std::size_t e = i + 1;
            bool down = false;
            if (e < _s.size() && (_s[e] == '-' || _s[e] == '+')) down = _s[e++] == '-';
            // The "e" is taken only when digits follow it. In "2em" the number is 2 and "em" is
            // left for ReadLength as the unit.
            if (e < _s.size() && IsDigit(_s[e])) {
                int exponent = 0;
                while (e < _s.size() && IsDigit(_s[e])) {
                    // Stops growing at six digits, so a long exponent cannot overflow the int; the
                    // digits left over are still passed over.
                    if (exponent < 100000) exponent = exponent * 10 + (_s[e] - '0');
                    ++e;
                }
                // Adds to the scale from the fraction: "1.5e3" has mantissa 15 and scale -1 + 3 =
                // 2, which is 1500.
                scale += down ? -exponent : exponent;
                i = e;
            }
        }
        // From here the number counts as read, even if its value turns out too large.
        _i = i;
        double v = static_cast<double>(mantissa);
        // A nonzero mantissa is at least 1, so this is 10^61 or more, far above FLT_MAX. Zero is
        // let through: "0e999" is 0.
        if (mantissa != 0 && scale > 60) return Read::OutOfRange;
        // Powers of ten that a double holds exactly. Dividing by one of them rounds once, where
        // multiplying by an inexact 0.1 or 0.01 would round twice.
        static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // The mantissa is below 10^18, so a scale under -400 is far smaller than a float can hold.
        // Such values become 0 and are no error.
        if (mantissa == 0 || scale < -400)
            v = 0;
        else if (scale >= 0)
            v = scale < 16 ? v * kTens[scale] : v * std::pow(10.0, scale);
        else
            v = -scale < 16 ? v / kTens[-scale] : v * std::pow(10.0, scale);
        // The sign is still apart, so v is not negative and one upper bound covers both
        // directions.
        if (!std::isfinite(v) || v > FLT_MAX) return Read::OutOfRange;
        out = static_cast<float>(negative ? -v : v);
        return Read::Ok;
    }
    // An arc's flag: a single 0 or 1, which may touch what follows.
    bool Flag(float& out) {
        // Number would read "01" as a single 1. In the arc "a1 1 0 013 4" the rotation is 0, the
        // flags are 0 and 1, and the end point is 3 4.
        const char c = Peek();
        if (c != '0' && c != '1') return false;
        out = c == '1' ? 1.f : 0.f;
        ++_i;
        return true;
    }
    std::string_view Rest() const { return _s.substr(_i); }
    // The last number read, as written.
    std::string_view Last() const { return _s.substr(_last, _i - _last); }

private:
    std::string_view _s;
    std::size_t _i = 0;
    std::size_t _last = 0;
};

// What a number list or a path says about itself: "" when it reads.
std::string NumberProblem(Numbers::Read r, const Numbers& n) {
    // The cursor stands after a number that is out of range and before text that is none, hence
    // Last for one and Rest for the other. The quotes are cut short to keep the message readable.
    if (r == Numbers::Read::OutOfRange)
        return std::string(n.Last().substr(0, 24)) + " is beyond single precision";
    return "expected a number at \"" + std::string(n.Rest().substr(0, 16)) + "\"";
}

// A length: a number with an optional unit, as the rasteriser takes it.
bool ReadLength(std::string_view value, float& out) {
    Numbers n(Trim(value));
    // A number out of range fails here as well, and CheckShape reports it as not a length.
    if (n.Number(out) != Numbers::Read::Ok) return false;
    std::string_view unit = Trim(n.Rest());
    // Units are compared exactly, so "PX" is refused, while the space in "12 px" is trimmed away.
    // The unit does not change the value: "5mm" gives 5.
    for (std::string_view known : {"", "px", "pt", "pc", "mm", "cm", "in", "em", "ex", "%"})
        if (unit == known) return true;
    return false;
}

// The numbers of a list (points, a transform's arguments).
std::string ReadNumbers(std::string_view value, std::vector<float>& out) {
    // The caller's vector is reused to save allocations, so what it held is lost.
    out.clear();
    Numbers n(value);
    n.SkipSpace();
    while (!n.AtEnd()) {
        float v = 0;
        const Numbers::Read r = n.Number(v);
        if (r != Numbers::Read::Ok) return NumberProblem(r, n);
        out.push_back(v);
        // Runs after the last number too, so a trailing comma or space ends the list without an
        // error.
        n.SkipSeparator();
    }
    return "";
}

// Goes through the functions from left to right, as in "translate(10, 20) scale(2)", and stops at
// the first that fails. A value with no function in it passes.
std::string CheckTransform(std::string_view value) {
    std::size_t i = 0;
    std::vector<float> args;
    for (;;) {
        while (i < value.size() && (IsSpace(value[i]) || value[i] == ','))
            ++i;
        if (i >= value.size()) return "";
        const std::size_t name = i;
        while (i < value.size() && IsLetter(value[i]))
            ++i;
        const std::string_view fn = value.substr(name, i - name);
        while (i < value.size() && IsSpace(value[i]))
            ++i;
        // The first closing bracket ends the arguments; a nested opening one would then fail in
        // ReadNumbers as not a number.
        const std::size_t close = value.find(')', i);
        if (fn.empty() || i >= value.size() || value[i] != '(' || close == std::string_view::npos)
            return "transform \"" + std::string(value.substr(name, 24)) + "\" does not parse";
        if (std::string problem = ReadNumbers(value.substr(i + 1, close - i - 1), args); !problem.empty())
            return "transform: " + problem;
        const std::size_t k = args.size();
        // Both the name, in its exact case, and the count must fit: "rotate(45 10)" is refused,
        // since a rotation takes an angle alone or an angle and a centre.
        const bool ok = (fn == "matrix" && k == 6) || (fn == "translate" && (k == 1 || k == 2)) ||
                        (fn == "scale" && (k == 1 || k == 2)) || (fn == "rotate" && (k == 1 || k == 3)) ||
                        ((fn == "skewX" || fn == "skewY") && k == 1);
        if (!ok) return "transform " + std::string(fn) + " with " + std::to_string(k) + " numbers";
        // Goes on just after the bracket, so functions may follow each other without a space.
        i = close + 1;
    }
}

// How many numbers make one set for a command. Upper and lower case differ in absolute or relative
// coordinates, not in the count. -1 marks a letter that is no command, 0 the close.
int ArgumentsOf(char command) {
    switch (Lower(command)) {
    case 'm':
    case 'l':
    case 't': return 2;
    case 'h':
    case 'v': return 1;
    case 'c': return 6;
    case 's':
    case 'q': return 4;
    case 'a': return 7;
    case 'z': return 0;
    default: return -1;
    }
}

// Path data by SVG's grammar: a move first, each command with whole sets of numbers (a move's further
// pairs draw lines). `segments` counts what draws.
std::string CheckPath(std::string_view d, int& segments) {
    Numbers n(d);
    // The command in force, which carries over to sets without a letter of their own; 0 until the
    // first move.
    char command = 0;
    segments = 0;
    n.SkipSpace();
    // Each pass reads one set. "M0 0 10 0 10 10z" reads the move, then two lines without a letter,
    // then the close, so segments ends at 2.
    while (!n.AtEnd()) {
        const char c = n.Peek();
        bool explicitCommand = false;
        if (IsLetter(c)) {
            if (ArgumentsOf(c) < 0) return "path data: unknown command '" + std::string(1, c) + "'";
            if (command == 0 && Lower(c) != 'm') return "path data does not start with a move";
            command = c;
            explicitCommand = true;
            n.Advance();
            n.SkipSpace();
            // A close takes no numbers and is not counted as drawing. A number after it is refused
            // below, as there is no set it could repeat.
            if (Lower(command) == 'z') continue;
        } else if (command == 0) {
            return "path data does not start with a move";
        } else if (Lower(command) == 'z') {
            return "path data: numbers after a close, near \"" + std::string(n.Rest().substr(0, 16)) + "\"";
        }
        // A set may go without its letter only where a number starts; otherwise the message asks
        // for a command rather than a number.
        if (!explicitCommand && !n.NumberStarts())
            return "path data: expected a command at \"" + std::string(n.Rest().substr(0, 16)) + "\"";
        const int count = ArgumentsOf(command);
        for (int k = 0; k < count; ++k) {
            float v = 0;
            // An arc's set is two radii, a rotation, two flags and an end point, so the flags are
            // at 3 and 4.
            if (Lower(command) == 'a' && (k == 3 || k == 4)) {
                if (!n.Flag(v))
                    return "path data: an arc's flag must be 0 or 1, at \"" +
                           std::string(n.Rest().substr(0, 16)) + "\"";
            } else if (const Numbers::Read r = n.Number(v); r != Numbers::Read::Ok) {
                return "path data: " + std::string(1, command) + ": " + NumberProblem(r, n);
            }
            n.SkipSeparator();
        }
        // The case is kept, so pairs after a relative move are relative lines. The move itself is
        // not counted: "M5 5" alone has no segments and shows nothing.
        if (Lower(command) == 'm')
            command = command == 'm' ? 'l' : 'L'; // further pairs of a move are lines
        else
            ++segments;
    }
    return "";
}

// What paints a shape, inherited from the groups around it.
struct Paint {
    bool fill = true; // black unless told otherwise
    bool stroke = false;
    float strokeWidth = 1;
    float opacity = 1; // the product of the group opacities down to the shape
    float fillOpacity = 1;
    float strokeOpacity = 1;
    bool shown = true;   // no display none on the way
    bool visible = true; // visibility
    bool drawn = true;   // not inside defs, a gradient, a mask, text, ...

    // Changes one property of a copy of the parent's paint, so siblings are not affected. Names it
    // does not know are ignored, and a length or an opacity that does not read leaves the
    // inherited value in place.
    void Apply(std::string_view name, std::string_view value) {
        value = Trim(value);
        if (value == "inherit") return;
        const bool none = value == "none" || value == "transparent";
        float v = 0;
        if (name == "fill") {
            fill = !none;
        } else if (name == "stroke") {
            stroke = !none;
        } else if (name == "stroke-width") {
            if (ReadLength(value, v)) strokeWidth = v;
        } else if (name == "opacity" || name == "fill-opacity" || name == "stroke-opacity") {
            Numbers n(value);
            if (n.Number(v) != Numbers::Read::Ok) return;
            // "50%" becomes 0.5, the same as the plain number.
            if (Trim(n.Rest()) == "%") v /= 100;
            float& target = name == "opacity"        ? opacity
                            : name == "fill-opacity" ? fillOpacity
                                                     : strokeOpacity;
            // Opacity multiplies down the tree: 0.5 on a group and 0.5 on the shape give 0.25, and
            // a 0 anywhere above hides everything below. The fill and stroke opacities replace
            // what was inherited.
            target = name == "opacity" ? opacity * v : v;
        } else if (name == "display") {
            // Is not set back to true: a child cannot show itself inside a group with display
            // none.
            if (none) shown = false;
        } else if (name == "visibility") {
            // Unlike display, this can be turned on again: a visible shape inside a hidden group
            // counts as drawn.
            visible = value == "visible";
        }
    }
};

// The elements whose child shapes are drawn where they stand. Inside any other that is no shape,
// Element turns drawn off for the whole subtree.
bool RendersChildren(std::string_view element) {
    return element == "svg" || element == "g" || element == "a" || element == "switch";
}

struct Attribute {
    std::string_view name, value;
};

// Returns null when the attribute is absent. The pointer is into the vector and goes stale once
// that is refilled, so Element finishes with it before reading children.
const Attribute* Find(const std::vector<Attribute>& attributes, std::string_view name) {
    for (const Attribute& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

// The shape's geometry: "" when it reads; `area` and `length` say whether a fill and a stroke show.
std::string CheckShape(std::string_view element, const std::vector<Attribute>& attributes, bool& area,
                       bool& length, std::vector<float>& points) {
    area = length = false;
    auto lengthOf = [&](std::string_view name, float& out, float fallback) -> std::string {
        // A missing attribute is no problem and takes the fallback; only one that is present and
        // does not read is reported.
        out = fallback;
        const Attribute* a = Find(attributes, name);
        if (!a) return "";
        if (!ReadLength(a->value, out))
            return std::string(name) + "=\"" + std::string(a->value.substr(0, 24)) + "\" is not a length";
        return "";
    };
    std::string problem;
    float a = 0, b = 0, c = 0, d = 0;
    auto lengths = [&](std::initializer_list<std::pair<const char*, float*>> names) {
        // Once one attribute fails the others are not read, so the first problem is the one
        // reported.
        for (auto [name, out] : names)
            if (problem.empty()) problem = lengthOf(name, *out, 0);
    };
    if (element == "rect") {
        // Position and corner radii do not affect whether the shape shows; they are read so that a
        // bad value is still found.
        float x = 0, y = 0, rx = 0, ry = 0;
        lengths({{"x", &x}, {"y", &y}, {"width", &a}, {"height", &b}, {"rx", &rx}, {"ry", &ry}});
        // A zero or negative size is not an error: the shape simply has nothing to paint.
        area = length = a > 0 && b > 0;
    } else if (element == "circle") {
        lengths({{"cx", &a}, {"cy", &b}, {"r", &c}});
        area = length = c > 0;
    } else if (element == "ellipse") {
        lengths({{"cx", &a}, {"cy", &b}, {"rx", &c}, {"ry", &d}});
        area = length = c > 0 && d > 0;
    } else if (element == "line") {
        lengths({{"x1", &a}, {"y1", &b}, {"x2", &c}, {"y2", &d}});
        // A line has no area, so it shows by its stroke alone; with equal ends it counts as
        // nothing.
        length = a != c || b != d;
    } else if (element == "polyline" || element == "polygon") {
        points.clear();
        if (const Attribute* p = Find(attributes, "points")) problem = ReadNumbers(p->value, points);
        if (!problem.empty()) problem = "points: " + problem;
        if (problem.empty() && points.size() % 2 != 0) problem = "points hold an odd number of coordinates";
        // Two points, four coordinates, make a line to stroke; three points, six coordinates, make
        // an area to fill.
        length = points.size() >= 4;
        area = points.size() >= 6;
    } else if (element == "path") {
        int segments = 0;
        if (const Attribute* p = Find(attributes, "d")) problem = CheckPath(p->value, segments);
        // The outline is not measured: one drawing segment counts for both fill and stroke. A path
        // without "d" has none and is no error.
        area = length = segments > 0;
    }
    return problem;
}

// Has to match the branches of CheckShape. A name added here alone would pass without its geometry
// being read and would not count as visible.
bool IsShape(std::string_view element) {
    return element == "rect" || element == "circle" || element == "ellipse" || element == "line" ||
           element == "polyline" || element == "polygon" || element == "path";
}

// A reader for one text. The parsing methods return false to stop, and _problem says why; Misc and
// Name may also return false with no problem set, meaning that what they look for is not at the
// cursor.
class Reader {
public:
    explicit Reader(std::string_view text) : _t(text) {}

    std::string Problem() {
        // Skips a UTF-8 byte order mark, which would otherwise stand before the first tag and fail
        // the prolog.
        if (_t.size() >= 3 && _t.substr(0, 3) == "\xEF\xBB\xBF") _i = 3;
        if (!Prolog()) return _problem;
        if (!Element()) return _problem;
        // After the root: white space, comments and instructions only.
        for (;;) {
            SkipSpace();
            if (_i >= _t.size()) break;
            // An empty _problem means that Misc did not recognise the text; otherwise it began a
            // comment or the like that does not end, and that message is the better one.
            if (!Misc()) return _problem.empty() ? At(_i, "something after the closing </svg>") : _problem;
        }
        // Counts elements of whatever kind below the root: a picture holding just a title goes on
        // to the test for something visible.
        if (!_children) return ""; // blank on purpose
        if (!_visible) return "nothing visible to draw (no shape with an area or a line that is painted)";
        return "";
    }

private:
    // Counts newlines from the start of the text. That is slow for a large file, but it happens
    // once, for the problem that ends the reading.
    std::string At(std::size_t at, const std::string& what) {
        int line = 1;
        for (std::size_t k = 0; k < at && k < _t.size(); ++k)
            line += _t[k] == '\n' ? 1 : 0;
        return "line " + std::to_string(line) + ": " + what;
    }
    bool Fail(std::size_t at, const std::string& what) {
        // The first problem stays, so a caller higher up cannot cover a precise message with a
        // general one. The constant false lets callers return the call directly.
        if (_problem.empty()) _problem = At(at, what);
        return false;
    }
    void SkipSpace() {
        while (_i < _t.size() && IsSpace(_t[_i]))
            ++_i;
    }
    bool StartsWith(std::string_view s) const { return _t.substr(_i, s.size()) == s; }
    bool SkipPast(std::string_view end, const char* what) {
        const std::size_t at = _t.find(end, _i);
        // The cursor is left on the opening, so the line reported is where the comment or section
        // begins, not the end of the file.
        if (at == std::string_view::npos) return Fail(_i, std::string(what) + " is not closed");
        _i = at + end.size();
        return true;
    }
    // A comment, a processing instruction or a declaration.
    bool Misc() {
        if (StartsWith("<!--")) return SkipPast("-->", "a comment");
        if (StartsWith("<?")) return SkipPast("?>", "a processing instruction");
        if (StartsWith("<!DOCTYPE")) {
            // A DOCTYPE may hold declarations in square brackets, each with its own '>'. In
            // "<!DOCTYPE svg [<!ENTITY a 'b'>]>" the first '>' is met at depth 1 and passed; the
            // last, at 0, ends it.
            int brackets = 0;
            for (; _i < _t.size(); ++_i) {
                if (_t[_i] == '[') ++brackets;
                if (_t[_i] == ']') --brackets;
                if (_t[_i] == '>' && brackets <= 0) {
                    ++_i;
                    return true;
                }
            }
            return Fail(_i, "the DOCTYPE is not closed");
        }
        return false;
    }
    bool Prolog() {
        for (;;) {
            SkipSpace();
            if (_i >= _t.size()) return Fail(_i, "no <svg> element");
            // The character after the name is tested so that "<svgx" is not taken for the root.
            // The cursor stays on the '<', where Element expects it.
            if (StartsWith("<svg") && _i + 4 < _t.size() && !IsNameChar(_t[_i + 4])) return true;
            if (!Misc())
                return _problem.empty() ? Fail(_i, "the file does not start with an <svg> element") : false;
        }
    }
    bool Name(std::string_view& out) {
        const std::size_t start = _i;
        // On failure neither the cursor nor the output changes, which lets Element still quote an
        // empty closing name.
        if (_i >= _t.size() || !IsNameStart(_t[_i])) return false;
        while (_i < _t.size() && IsNameChar(_t[_i]))
            ++_i;
        out = _t.substr(start, _i - start);
        return true;
    }
    // Text between elements: characters of a text only (no control characters), or CDATA.
    bool Text() {
        while (_i < _t.size() && _t[_i] != '<') {
            // Unsigned, because the bytes of non-ASCII UTF-8 text may be negative as plain char
            // and would then look like control characters.
            const auto c = static_cast<unsigned char>(_t[_i]);
            if (c < 0x20 && !IsSpace(_t[_i])) return Fail(_i, "a control character in the text");
            ++_i;
        }
        return true;
    }

    // One element with its attributes and content, at _i (which is on its '<').
    bool Element() {
        // Kept for messages about the element as a whole, which then name the line of its opening
        // tag.
        const std::size_t open = _i;
        ++_i;
        std::string_view name;
        if (!Name(name)) return Fail(open, "a tag without a name");
        // _depth counts the open elements around this one and is 0 for the root alone.
        if (_depth > 0) _children = true;
        // One list for every element: they are read before the children, which reuse it.
        std::vector<Attribute>& attributes = _attributes;
        attributes.clear();
        bool empty = false;
        for (;;) {
            // Shows below whether white space stood before the attribute: in a="1"b="2" the cursor
            // has not moved when b is reached, and the tag is refused. A closing '>' needs no
            // space.
            const std::size_t before = _i;
            SkipSpace();
            if (_i >= _t.size()) return Fail(open, "<" + std::string(name) + "> is not closed");
            if (_t[_i] == '>') {
                ++_i;
                break;
            }
            if (StartsWith("/>")) {
                _i += 2;
                empty = true;
                break;
            }
            std::string_view attribute;
            if (before == _i || !Name(attribute))
                return Fail(_i, "<" + std::string(name) + ">: an attribute does not parse");
            SkipSpace();
            if (_i >= _t.size() || _t[_i] != '=')
                return Fail(_i, "<" + std::string(name) + ">: attribute " + std::string(attribute) +
                                    " has no value");
            ++_i;
            SkipSpace();
            const char quote = _i < _t.size() ? _t[_i] : '\0';
            if (quote != '"' && quote != '\'')
                return Fail(_i, "<" + std::string(name) + ">: the value of " + std::string(attribute) +
                                    " is not in quotes");
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const std::size_t end = _t.find(quote, _i + 1);
            if (end == std::string_view::npos)
                return Fail(_i, "<" + std::string(name) + ">: the value of " + std::string(attribute) +
                                    " is not closed");
            const std::string_view value = _t.substr(_i + 1, end - _i - 1);
            // XML forbids this character in values. The test also catches a forgotten quote, where
            // the value would run on into the next tag.
            if (value.find('<') != std::string_view::npos)
                return Fail(_i,
                            "<" + std::string(name) + ">: a '<' in the value of " + std::string(attribute));
            attributes.push_back({attribute, value});
            _i = end + 1;
        }

        // The paint this element passes on, its own attributes then its style over them.
        Paint paint = _paint.empty() ? Paint{} : _paint.back(); // its own opacity multiplies the groups'
        for (const Attribute& a : attributes) {
            // Left for the loop below, so that style wins over plain attributes wherever it stands
            // in the tag.
            if (a.name == "style") continue;
            paint.Apply(a.name, a.value);
        }
        if (const Attribute* style = Find(attributes, "style")) {
            std::string_view rest = style->value;
            while (!rest.empty()) {
                // "fill:none;stroke:red" is cut into two declarations. The last one needs no
                // semicolon: the cut then takes all that is left and rest becomes empty, which
                // ends the loop.
                const std::size_t semi = rest.find(';');
                const std::string_view declaration = rest.substr(0, semi);
                rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
                const std::size_t colon = declaration.find(':');
                // Passes over pieces without a colon, such as the blank one between two
                // semicolons.
                if (colon == std::string_view::npos) continue;
                paint.Apply(Trim(declaration.substr(0, colon)), declaration.substr(colon + 1));
            }
        }
        // Checked on every element, shape or not, since a group's transform matters to what it
        // holds.
        if (const Attribute* t = Find(attributes, "transform"))
            if (std::string problem = CheckTransform(t->value); !problem.empty())
                return Fail(open, "<" + std::string(name) + ">: " + problem);
        if (IsShape(name)) {
            bool area = false, length = false;
            // Geometry is checked even for shapes in defs or hidden ones, so a damaged path is
            // reported wherever it stands; only the visibility test looks at the paint.
            if (std::string problem = CheckShape(name, attributes, area, length, _numbers); !problem.empty())
                return Fail(open, "<" + std::string(name) + ">: " + problem);
            const bool shows = paint.drawn && paint.shown && paint.visible && paint.opacity > 0;
            // A fill needs an area and a stroke needs a length. A line with the default paint has
            // a fill but no area and no stroke, so it does not count. One shape that passes is
            // enough for the picture.
            if (shows && ((area && paint.fill && paint.fillOpacity > 0) ||
                          (length && paint.stroke && paint.strokeOpacity > 0 && paint.strokeWidth > 0)))
                _visible = true;
        } else if (!RendersChildren(name)) {
            paint.drawn = false; // defs, gradients, masks, text, images: nothing in them draws as a shape
        }
        // Leaves before the depth and the paint stack grow, so there is nothing to undo for a tag
        // closed in itself.
        if (empty) return true;

        // Each level is also one nested call of Element, so the limit bounds the call stack as
        // well.
        if (_depth >= kMaxDepth)
            return Fail(open, "elements nest deeper than " + std::to_string(kMaxDepth) + " levels");
        ++_depth;
        // From here _paint has one entry per open element, and its last is what the children copy.
        // A failure returns without the pop below, which does no harm as reading ends there.
        _paint.push_back(paint);
        for (;;) {
            if (!Text()) return false;
            if (_i >= _t.size()) return Fail(open, "<" + std::string(name) + "> is not closed");
            // The order of these tests matters: closing tags, CDATA and comments also begin with
            // '<', and what none of them takes is read as a child element.
            if (StartsWith("</")) {
                const std::size_t close = _i;
                _i += 2;
                std::string_view closing;
                // Names must match exactly, case included, so crossed tags such as "<g><a></g>"
                // are found at the first wrong close.
                if (!Name(closing) || closing != name)
                    return Fail(close, "</" + std::string(closing) + "> closes <" + std::string(name) + ">");
                SkipSpace();
                if (_i >= _t.size() || _t[_i] != '>')
                    return Fail(close, "</" + std::string(name) + "> is not closed");
                ++_i;
                break;
            }
            if (StartsWith("<![CDATA[")) {
                if (!SkipPast("]]>", "a CDATA section")) return false;
                continue;
            }
            if (StartsWith("<!--") || StartsWith("<?")) {
                if (!Misc()) return false;
                continue;
            }
            // The child overwrites _attributes, so nothing after this point may use them; name is
            // a view into the text and stays good.
            if (!Element()) return false;
        }
        _paint.pop_back();
        --_depth;
        return true;
    }

    std::string_view _t;
    std::size_t _i = 0;
    std::size_t _depth = 0;
    std::vector<Paint> _paint;
    std::vector<Attribute> _attributes;
    // Scratch space for the points of polylines and polygons, kept between shapes to save
    // allocations.
    std::vector<float> _numbers;
    bool _children = false; // the root holds at least one element
    bool _visible = false;
    std::string _problem;
};

} // namespace

std::string SvgCheck::Problem(std::string_view text) {
    // A new reader for each call, since its cursor, flags and problem are not reset after use.
    return Reader(text).Problem();
}

} // namespace engine
