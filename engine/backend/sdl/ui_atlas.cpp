#include "engine/backend/sdl/ui_atlas.hpp"

#include "engine/backend/sdl/gl_util.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {

UiAtlas::~UiAtlas() { Release(); }

void UiAtlas::Release() {
    for (auto& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    pages_.clear();
}

void UiAtlas::Clear() {
    for (auto& p : pages_) p.x = p.shelfY = p.shelfH = 0;
}

bool UiAtlas::Place(Page& p, int w, int h, int* x, int* y) {
    if (p.x + w > size_) {  // next shelf
        p.shelfY += p.shelfH;
        p.x = 0;
        p.shelfH = 0;
    }
    if (p.shelfY + h > size_) return false;
    *x = p.x;
    *y = p.shelfY;
    p.x += w;
    p.shelfH = std::max(p.shelfH, h);
    return true;
}

bool UiAtlas::Add(int w, int h, const uint8_t* rgba, Region* out) {
    const int pw = w + 2, ph = h + 2;
    if (w <= 0 || h <= 0 || pw > size_ || ph > size_) return false;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (auto& p : pages_)
        if (Place(p, pw, ph, &x, &y)) {
            page = &p;
            break;
        }
    if (!page) {
        if (static_cast<int>(pages_.size()) >= maxPages_) return false;
        Page p;
        p.texture = NewTexture(size_, size_);
        pages_.push_back(p);
        page = &pages_.back();
        if (!Place(*page, pw, ph, &x, &y)) return false;
    }
    // The image with its edge rows and columns repeated once around it.
    scratch_.resize(static_cast<size_t>(pw) * ph * 4);
    for (int j = 0; j < ph; ++j) {
        const int sy = std::clamp(j - 1, 0, h - 1);
        for (int i = 0; i < pw; ++i) {
            const int sx = std::clamp(i - 1, 0, w - 1);
            std::memcpy(&scratch_[(static_cast<size_t>(j) * pw + i) * 4], &rgba[(static_cast<size_t>(sy) * w + sx) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    const float s = static_cast<float>(size_);
    out->texture = page->texture;
    out->u0 = (x + 1) / s;
    out->v0 = (y + 1) / s;
    out->u1 = (x + 1 + w) / s;
    out->v1 = (y + 1 + h) / s;
    return true;
}

}  // namespace engine::sdl
