#pragma once
// Text rasterization through SDL_ttf: fonts opened by name with a fallback to the other
// built-in font, characters the font lacks left out, the result as the glyphs' coverage, one
// byte a pixel (the text is drawn white with that alpha).
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::sdl {

struct RasterizedText {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // first row at the top
};

class UiTextRasterizer {
public:
    UiTextRasterizer();
    ~UiTextRasterizer();
    UiTextRasterizer(const UiTextRasterizer&) = delete;
    UiTextRasterizer& operator=(const UiTextRasterizer&) = delete;

    // False when SDL_ttf could not start (logged).
    bool ready() const { return ready_; }
    // Renders a text run; wrapWidth > 0 breaks lines at that many pixels. An empty result
    // (nothing drawable) has width 0.
    RasterizedText Render(const ui::Font& font, int pixelSize, const std::string& text, int wrapWidth,
                          ui::TextAnchor alignment);
    // The font used for a name at a size: the named one, else the fallback; none if neither opens.
    TTF_Font* FontFor(const std::string& name, int pixelSize);
    // The text without the characters the font has no glyph for (line breaks kept).
    static std::string DropMissingGlyphs(TTF_Font* font, const std::string& text);

private:
    // One face per font, set to the size asked for: a face opened per size would hold its own
    // copy of the font's tables (about 150 KB each).
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    TTF_Font* Open(const std::string& name, int pixelSize);
    bool ready_ = false;
    bool ownsTtf_ = false;
    std::map<std::string, Face, std::less<>> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine::sdl
