#pragma once
#include "sdl/PictureLayout.h"

#include <cstdint>
#include <mutex>
#include <string>

struct NSVGimage;

namespace engine {

// One picture's SVG, parsed once; every raster of it, and every part of a raster, comes from that
// parse. A part is rasterised from the shapes that reach it only, so the bands of a large raster
// cost little more than the whole.
class SvgDocument {
public:
    explicit SvgDocument(std::string text) : _text(std::move(text)) {}
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Parses the text on the first call, from any thread (the parts of one raster may start
    // together); false, with the reason, when it cannot be read. The text is dropped once parsed.
    bool Parse(std::string& error);
    // After Parse: the size of the raster whose long side is `side` pixels (its width when `wide`).
    void RasterSize(int side, bool wide, int& w, int& h) const;
    // After Parse, from any thread: the pixels `part` of that raster, in SDL_PIXELFORMAT_ARGB8888 (not
    // premultiplied), rows `pitch` pixels apart; clear where nothing is drawn.
    void Rasterise(int side, bool wide, const PixelRect& part, std::uint32_t* pixels, int pitch) const;

private:
    float Scale(int side, bool wide) const;

    std::string _text;
    std::once_flag _once;
    NSVGimage* _image = nullptr;
    std::string _error;
};

} // namespace engine
