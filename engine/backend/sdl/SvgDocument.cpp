#include "sdl/SvgDocument.h"

#include <nanosvg.h>
#include <nanosvgrast.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

SvgDocument::~SvgDocument() {
    if (_image) nsvgDelete(_image);
}

bool SvgDocument::Parse(std::string& error) {
    std::call_once(_once, [this] {
        // The parser writes into its input; it reads pixels at 96 per inch, as SDL2_image has it.
        _image = nsvgParse(_text.data(), "px", 96.0f);
        if (!_image || !(_image->width > 0) || !(_image->height > 0)) {
            if (_image) nsvgDelete(_image);
            _image = nullptr;
            _error = "Couldn't parse SVG image";
        }
        std::string().swap(_text);
    });
    error = _error;
    return _image != nullptr;
}

// Pixels per unit of the picture, computed as SDL2_image computes it.
float SvgDocument::Scale(int side, bool wide) const {
    return wide ? static_cast<float>(side) / _image->width : static_cast<float>(side) / _image->height;
}

void SvgDocument::RasterSize(int side, bool wide, int& w, int& h) const {
    const float scale = Scale(side, wide);
    w = static_cast<int>(std::ceil(_image->width * scale));
    h = static_cast<int>(std::ceil(_image->height * scale));
}

void SvgDocument::Rasterise(int side, bool wide, const PixelRect& part, std::uint32_t* pixels,
                            int pitch) const {
    if (part.w <= 0 || part.h <= 0) return;
    const float scale = Scale(side, wide);
    // Only the shapes that can reach the part: a shape paints nowhere outside its box, grown by half
    // its outline (more at a sharp mitred corner) and a pixel for the smoothing.
    std::vector<NSVGshape> reaching;
    const float x0 = static_cast<float>(part.x), y0 = static_cast<float>(part.y);
    const float x1 = x0 + static_cast<float>(part.w), y1 = y0 + static_cast<float>(part.h);
    for (const NSVGshape* s = _image->shapes; s; s = s->next) {
        const float grow = 0.5f * s->strokeWidth * std::max(s->miterLimit, 2.f) * scale + 2.f;
        if (s->bounds[0] * scale - grow >= x1 || s->bounds[2] * scale + grow <= x0 ||
            s->bounds[1] * scale - grow >= y1 || s->bounds[3] * scale + grow <= y0)
            continue;
        reaching.push_back(*s);
    }
    for (std::size_t i = 0; i < reaching.size(); ++i)
        reaching[i].next = i + 1 < reaching.size() ? &reaching[i + 1] : nullptr;
    NSVGimage view = *_image;
    view.shapes = reaching.empty() ? nullptr : reaching.data();
    auto* bytes = reinterpret_cast<unsigned char*>(pixels);
    // A rasteriser of its own, whose buffers go with it: a worker keeps no memory between rasters.
    NSVGrasterizer* rasteriser = nsvgCreateRasterizer();
    if (!rasteriser) return;
    nsvgRasterize(rasteriser, &view, -x0, -y0, scale, bytes, part.w, part.h, pitch * 4);
    nsvgDeleteRasterizer(rasteriser);
    // The rasteriser writes R, G, B, A bytes; the textures take A, R, G, B words.
    for (int y = 0; y < part.h; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < part.w; ++x) {
            const std::uint32_t p = row[x]; // bytes R G B A: 0xAABBGGRR on a little-endian machine
            row[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
    }
}

} // namespace engine
