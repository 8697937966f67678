/*
 * Holds the text label's setters, which raise version_ only on a real change so that an equal
 * version means the same text run, and the UTF-8 helpers that count and cut by code point.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    ++version_;
}
void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    ++version_;
}
void Text::SetFont(Font f) {
    if (f == font_) return;
    font_ = std::move(f);
    ++version_;
}
void Text::SetVisibleCharacters(int n) {
    if (n == visible_) return;
    visible_ = n;
    ++version_;
}

namespace {
// Bytes of the form 10xxxxxx continue a character; others are counted as starting one.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

// For "aéb" (4 bytes) and 2 characters, the third start byte is at index 3, so 3 is returned and é
// stays whole. A shorter text yields its full size.
size_t Utf8PrefixBytes(const std::string& s, size_t characters) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            if (count == characters) return i;
            ++count;
        }
    }
    return s.size();
}

std::string Utf8Prefix(const std::string& s, size_t characters) { return s.substr(0, Utf8PrefixBytes(s, characters)); }

}  // namespace engine::ui
