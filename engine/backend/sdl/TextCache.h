#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SdlWindow;

// The texts' textures and the font they are drawn in. The font is the content's own when the content
// folder has one, else the system's DejaVu Sans Bold (fonts-dejavu-core), opened with the first text.
// A text is rendered white and coloured when it is drawn, so a fading or recoloured label keeps its
// texture.
class TextCache {
public:
    struct Texture {
        std::string text;
        int pixels = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    // The font when the content brings none.
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // `contentFont`: the content's font file; it need not exist.
    TextCache(const SdlWindow& window, std::string contentFont)
        : _window(window), _contentFont(std::move(contentFont)) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Starts SDL_ttf; says in the log when it cannot.
    void Open();
    void StartFrame(std::uint64_t frame) { _frame = frame; }
    // The texture of `text` in letters `pixels` high, or nullptr when it cannot be drawn.
    const Texture* Find(const std::string& text, int pixels);
    // The font file the texts are drawn in; empty before the first text, or when none opens.
    const std::string& fontFile() const { return _fontFile; }

    // Frees the least recently used texts past the most that are kept, never one drawn since `keepFrom`.
    void TrimCount(std::uint64_t keepFrom);
    // The least recently used text last drawn before `before`, which it then lowers to that text's
    // frame; false when there is none.
    bool FindOldest(std::uint64_t& before, std::size_t& index) const;
    void Free(std::size_t index);
    std::size_t bytes() const { return _bytes; }
    std::size_t textures() const { return _texts.size(); }
    std::size_t rendered() const { return _rendered; }

private:
    static constexpr std::size_t kMaxTexts = 256;

    void OpenFont();

    const SdlWindow& _window;
    std::string _contentFont;
    std::string _fontFile;
    bool _ttfInit = false;
    TTF_Font* _font = nullptr;
    bool _fontWarned = false;
    std::uint64_t _fontNextTry = 0; // the frame at which a font not found is looked for again
    std::vector<Texture> _texts;
    std::size_t _bytes = 0;
    std::size_t _rendered = 0;
    std::uint64_t _frame = 0;
};

} // namespace engine
