/*
 * Turns a run of text into a coverage bitmap with SDL_ttf. A render finds a face by name and size,
 * tries a second font when the named one cannot be opened, strips what the face cannot draw,
 * renders in white and keeps just the alpha bytes. Faces are cached by name and resized in place,
 * so a face pointer handed out earlier takes on the size of the latest request for that name.
 */
#include "engine/backend/sdl/ui_text.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"

namespace engine::sdl {

UiTextRasterizer::UiTextRasterizer() {
    // The library may already be running for someone else; ownsTtf_ records that this object
    // started it, so the destructor shuts down only what was started here.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return;
        }
        ownsTtf_ = true;
    }
    ready_ = true;
}

// Faces close before TTF_Quit, because closing one needs the library still running.
UiTextRasterizer::~UiTextRasterizer() {
    for (auto& [name, face] : fonts_)
        if (face.font) TTF_CloseFont(face.font);
    fonts_.clear();
    if (ownsTtf_) TTF_Quit();
}

TTF_Font* UiTextRasterizer::Open(const std::string& name, int pixelSize) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        // A font that fails to open is cached too, with a null pointer, so later requests return
        // at once instead of trying the file again.
        Face face;
        const std::string path = ui::Fonts::PathOf(name);
        if (!path.empty()) face.font = TTF_OpenFont(path.c_str(), pixelSize);
        face.pixelSize = pixelSize;
        it = fonts_.emplace(name, face).first;
    }
    Face& face = it->second;
    if (!face.font) return nullptr;
    if (face.pixelSize != pixelSize) {
        // The same steps as opening at that size; the glyph cache starts again.
        if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
        face.pixelSize = pixelSize;
    }
    return face.font;
}

TTF_Font* UiTextRasterizer::FontFor(const std::string& name, int pixelSize) {
    if (!ready_) return nullptr;
    if (TTF_Font* f = Open(name, pixelSize)) return f;
    const std::string fallback = ui::Fonts::FallbackOf(name);
    TTF_Font* f = Open(fallback, pixelSize);
    // insert reports true only the first time a name is added, which keeps a missing font from
    // being logged on each render.
    if (reported_.insert(name).second) {
        const auto tried = ui::Fonts::CandidatesOf(name);
        Log::Error("Font \"" + name + "\" could not be opened (" + (tried.empty() ? std::string("not registered") : tried.front()) +
                   ")" + (f ? ", using \"" + fallback + "\" instead" : ", and the fallback \"" + fallback + "\" neither"));
    }
    return f;
}

namespace {
// Decodes one UTF-8 sequence at s[i]; returns its length (1 for a broken byte, read as U+FFFD).
size_t Decode(const std::string& s, size_t i, uint32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte's top bits give the length; a stray continuation byte matches no case and
    // yields 0. For the bytes C3 A9, C3 >> 5 is 6, so n is 2; the lead keeps 3, and (3 << 6) |
    // 0x29 makes U+00E9.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    return n;
}
}  // namespace

std::string UiTextRasterizer::DropMissingGlyphs(TTF_Font* font, const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        const size_t n = Decode(text, i, cp);
        // Line breaks steer the layout and need no glyph. U+FFFD is dropped, so broken bytes
        // vanish, as does that character when the text really holds it.
        if (cp == '\n' || (cp != 0xFFFD && TTF_GlyphIsProvided32(font, cp))) out.append(text, i, n);
        i += n;
    }
    return out;
}

RasterizedText UiTextRasterizer::Render(const ui::Font& font, int pixelSize, const std::string& text, int wrapWidth,
                                        ui::TextAnchor alignment) {
    RasterizedText out;
    TTF_Font* f = FontFor(font.name, pixelSize);
    if (!f) return out;
    const std::string shown = DropMissingGlyphs(f, text);
    bool visible = false;
    for (char c : shown) visible = visible || (c != ' ' && c != '\n');
    if (!visible) return out;

    int align = TTF_WRAPPED_ALIGN_CENTER;
    switch (alignment) {
        case ui::TextAnchor::UpperLeft:
        case ui::TextAnchor::MiddleLeft:
        case ui::TextAnchor::LowerLeft: align = TTF_WRAPPED_ALIGN_LEFT; break;
        case ui::TextAnchor::UpperRight:
        case ui::TextAnchor::MiddleRight:
        case ui::TextAnchor::LowerRight: align = TTF_WRAPPED_ALIGN_RIGHT; break;
        default: break;
    }
    // The alignment is a setting of the cached face, which other runs share, so it is set anew for
    // each render.
    TTF_SetFontWrappedAlign(f, align);
    const SDL_Color white{255, 255, 255, 255};
    // A single line that fits is rendered as tight as its glyphs (a wrapped run is as wide as
    // its wrap width); lines that break are aligned inside the wrap width.
    int lineW = 0, lineH = 0;
    // Measuring happens only when there is a width to fit; if it fails, the run takes the wrapped
    // path.
    const bool oneLine = shown.find('\n') == std::string::npos &&
                         (wrapWidth <= 0 || (TTF_SizeUTF8(f, shown.c_str(), &lineW, &lineH) == 0 && lineW <= wrapWidth));
    SDL_Surface* s = oneLine ? TTF_RenderUTF8_Blended(f, shown.c_str(), white)
                             : TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
        const uint8_t* row = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch;
        uint8_t* dst = &out.coverage[static_cast<size_t>(y) * out.width];
        for (int x = 0; x < out.width; ++x) dst[x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine::sdl
