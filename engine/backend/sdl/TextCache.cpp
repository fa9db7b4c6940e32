/*
 * Turns strings into white textures and keeps them for reuse, keyed by text and pixel size. A
 * lookup that misses opens the font if needed, renders the string and adds the texture to a list;
 * a hit only stamps the entry with the current frame. Those stamps decide what is freed first, and
 * a byte total follows each addition and removal. Textures come from the window's renderer, so
 * that renderer must outlive this object.
 */
#include "sdl/TextCache.h"

#include "sdl/SdlWindow.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

TextCache::~TextCache() {
    for (auto& t : _texts)
        SDL_DestroyTexture(t.texture);
    // The font has to be closed while SDL_ttf is still running, hence before TTF_Quit.
    if (_font) TTF_CloseFont(_font);
    if (_ttfInit) TTF_Quit();
}

void TextCache::Open() {
    _ttfInit = TTF_Init() == 0;
    if (!_ttfInit) std::fprintf(stderr, "barnlark: no text: %s\n", TTF_GetError());
}

// A content folder without a font is the usual case and says nothing; one whose font does not open
// says so and falls back, so the texts still show.
void TextCache::OpenFont() {
    // With an error code the existence check does not throw; a path that cannot be examined counts
    // as absent.
    std::error_code error;
    if (!_contentFont.empty() && std::filesystem::exists(_contentFont, error)) {
        _font = TTF_OpenFont(_contentFont.c_str(), 32);
        if (_font) {
            _fontFile = _contentFont;
            return;
        }
        std::fprintf(stderr, "barnlark: the font %s cannot be read (%s); texts use %s\n",
                     _contentFont.c_str(), TTF_GetError(), kSystemFont);
    }
    _font = TTF_OpenFont(kSystemFont, 32);
    if (!_font) {
        // In a browser the font is fetched when the first text looks for it, so one not found is
        // looked for again a quarter of a second later.
        _fontNextTry = _frame + 15;
        if (!_fontWarned) std::fprintf(stderr, "barnlark: no text yet: %s\n", TTF_GetError());
        _fontWarned = true;
        return;
    }
    _fontFile = kSystemFont;
}

// The pointer returned points into `_texts`: a later call that adds a text, or any removal, may
// leave it dangling.
const TextCache::Texture* TextCache::Find(const std::string& text, int pixels) {
    for (auto& t : _texts)
        if (t.pixels == pixels && t.text == text) {
            t.lastUsed = _frame;
            return &t;
        }
    if (!_ttfInit) return nullptr;
    if (!_font) {
        // After a failure at frame 100, frames 101 to 114 return here without touching the disk,
        // and frame 115 tries again.
        if (_frame < _fontNextTry) return nullptr;
        OpenFont();
        if (!_font) return nullptr;
    }
    if (TTF_SetFontSize(_font, pixels) != 0) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* surface = text.find('\n') != std::string::npos
                               ? TTF_RenderUTF8_Blended_Wrapped(_font, text.c_str(), white, 0)
                               : TTF_RenderUTF8_Blended(_font, text.c_str(), white);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_window.renderer(), surface);
    Texture entry;
    entry.text = text;
    entry.pixels = pixels;
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.texture = texture;
    // Counted at four bytes a pixel: a 200 by 40 text adds 32000.
    entry.bytes = static_cast<std::size_t>(entry.w) * static_cast<std::size_t>(entry.h) * 4;
    entry.lastUsed = _frame;
    ++_rendered;
    _bytes += entry.bytes;
    _texts.push_back(std::move(entry));
    return &_texts.back();
}

void TextCache::TrimCount(std::uint64_t keepFrom) {
    while (_texts.size() > kMaxTexts) {
        auto oldest = std::min_element(_texts.begin(), _texts.end(), [](const Texture& a, const Texture& b) {
            return a.lastUsed < b.lastUsed;
        });
        // If even the oldest entry is this recent, all the others are too, so the list may stay
        // above its limit.
        if (oldest->lastUsed >= keepFrom) break;
        SDL_DestroyTexture(oldest->texture);
        _bytes -= oldest->bytes;
        _texts.erase(oldest);
    }
}

bool TextCache::FindOldest(std::uint64_t& before, std::size_t& index) const {
    // The strict comparison keeps the first of equals: with `before` 50 and stamps 40, 30, 30, it
    // yields index 1 and lowers `before` to 30.
    bool found = false;
    for (std::size_t i = 0; i < _texts.size(); ++i)
        if (_texts[i].lastUsed < before) {
            before = _texts[i].lastUsed;
            index = i;
            found = true;
        }
    return found;
}

void TextCache::Free(std::size_t index) {
    SDL_DestroyTexture(_texts[index].texture);
    _bytes -= _texts[index].bytes;
    // Later entries move down by one, so an index found earlier must not be reused.
    _texts.erase(_texts.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace engine
