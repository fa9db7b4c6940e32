#pragma once
#include <string>
#include <string_view>

namespace engine {

// Reads the text of an SVG picture as the window's rasteriser will and says what is wrong with it:
// markup that does not parse, a shape whose geometry or transform does not parse (a number that is no
// number, or beyond single precision), or nothing visible to draw: no shape with an area or a line
// that is painted and shown. The picture's own <svg> element with nothing at all inside is blank on
// purpose (an empty frame of an animation) and draws.
//
// It knows the shapes the rasteriser draws (rect, circle, ellipse, line, polyline, polygon, path, in
// groups), their presentation attributes and styles, and skips what it does not draw (defs, text,
// use, images); whether a shape lies inside the view is not looked at.
class SvgCheck {
public:
    // "" when the picture draws; otherwise what is wrong, where it is known with its line.
    static std::string Problem(std::string_view text);
};

} // namespace engine
