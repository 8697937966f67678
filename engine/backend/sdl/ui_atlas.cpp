/*
 * Packs many small images into a few shared GL textures and tells callers where each one landed.
 * Add looks for room in the existing pages, then enlarges the last page, then opens a new one, and
 * uploads the image with its border. A region is kept in page pixels, which growth leaves
 * unchanged, while texture coordinates depend on the page's current size, so callers have to call
 * Resolve again once generation() has changed.
 */
#include "engine/backend/sdl/ui_atlas.hpp"

#include "engine/backend/sdl/gl_util.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::sdl {

UiAtlas::~UiAtlas() { Release(); }

// Makes no GL call when there is nothing to delete, so the destructor may run after the context is
// gone if Release was called before.
void UiAtlas::Release() {
    for (auto& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    pages_.clear();
    if (copyFramebuffer_) glDeleteFramebuffers(1, &copyFramebuffer_);
    copyFramebuffer_ = 0;
}

// The textures keep their size and old pixels until later images overwrite them. Regions handed
// out before must be dropped too, since they would then show other images.
void UiAtlas::Clear() {
    for (auto& p : pages_) p.shelves.clear();
}

size_t UiAtlas::bytes() const {
    size_t n = 0;
    for (const auto& p : pages_) n += static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * static_cast<size_t>(channels_);
    return n;
}

// On the lowest shelf it fits on (the last one may grow taller), else on a new shelf below.
bool UiAtlas::Fits(const Page& p, int w, int h, size_t* shelf, int* x, int* y) {
    if (w > p.w) return false;
    // Among the shelves with room the one with the least height wins: an 18-pixel image goes to a
    // shelf of 20 rather than one of 40. Shelves above the last have a fixed height because
    // another starts right below them.
    int best = -1;
    for (size_t i = 0; i < p.shelves.size(); ++i) {
        const Shelf& s = p.shelves[i];
        const bool last = i + 1 == p.shelves.size();
        if (s.x + w > p.w || (last ? s.y + h > p.h : h > s.h)) continue;
        if (best < 0 || s.h < p.shelves[static_cast<size_t>(best)].h) best = static_cast<int>(i);
    }
    if (best >= 0) {
        *shelf = static_cast<size_t>(best);
        *x = p.shelves[*shelf].x;
        *y = p.shelves[*shelf].y;
        return true;
    }
    if (p.Used() + h > p.h) return false;
    *shelf = p.shelves.size();
    *x = 0;
    *y = p.Used();
    return true;
}

void UiAtlas::Take(Page& p, size_t shelf, int y, int w, int h) {
    if (shelf == p.shelves.size()) p.shelves.push_back({y, 0, 0});
    Shelf& s = p.shelves[shelf];
    s.x += w;
    s.h = std::max(s.h, h);
}

// Doubles the page (the narrower side first) until a w x h image fits or it is as large as it
// may be; what it holds is copied into the larger texture.
bool UiAtlas::Grow(Page& p, int w, int h) {
    int nw = p.w, nh = p.h, x = 0, y = 0;
    size_t shelf = 0;
    Page probe = p;
    while (!Fits(probe, w, h, &shelf, &x, &y)) {
        if (nw >= maxSize_ && nh >= maxSize_) return false;
        // From 256 x 256, an image 300 wide gives 512 x 256. When the sides are equal and wide
        // enough, the height doubles.
        if (nh >= maxSize_ || (nw < maxSize_ && (w > nw || nw < nh))) nw = std::min(maxSize_, nw * 2);
        else nh = std::min(maxSize_, nh * 2);
        probe.w = nw;
        probe.h = nh;
    }
    const unsigned fresh = NewTexture(nw, nh, nullptr, channels_);
    if (p.texture) {
        const int used = p.Used();
        if (used > 0) {
            GLint previous = 0;
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
            if (!copyFramebuffer_) glGenFramebuffers(1, &copyFramebuffer_);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer_);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glBindTexture(GL_TEXTURE_2D, fresh);
            // Copies only the rows in use, to the same pixel positions, so existing shelves and
            // regions stay valid.
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, p.w, used);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
        }
        glDeleteTextures(1, &p.texture);
        ++generation_;
    }
    p.texture = fresh;
    p.w = nw;
    p.h = nh;
    return true;
}

bool UiAtlas::Add(int w, int h, const uint8_t* pixels, Region* out) {
    const int pw = w + 2, ph = h + 2;
    if (w <= 0 || h <= 0 || pw > maxSize_ || ph > maxSize_) return false;
    int x = 0, y = 0;
    size_t shelf = 0;
    int index = -1;
    for (size_t i = 0; i < pages_.size() && index < 0; ++i)
        if (Fits(pages_[i], pw, ph, &shelf, &x, &y)) index = static_cast<int>(i);
    if (index < 0 && !pages_.empty() && Grow(pages_.back(), pw, ph) && Fits(pages_.back(), pw, ph, &shelf, &x, &y))
        index = static_cast<int>(pages_.size()) - 1;
    if (index < 0) {
        if (static_cast<int>(pages_.size()) >= maxPages_) return false;
        Page p;
        p.w = p.h = firstSize_;
        // The new page has no texture yet. Grow makes one even if the first size is enough, and
        // the page joins the list only once that has worked.
        if (!Grow(p, pw, ph) || !Fits(p, pw, ph, &shelf, &x, &y)) {
            if (p.texture) glDeleteTextures(1, &p.texture);
            return false;
        }
        pages_.push_back(std::move(p));
        index = static_cast<int>(pages_.size()) - 1;
    }
    Page& page = pages_[static_cast<size_t>(index)];
    Take(page, shelf, y, pw, ph);
    // The image with its edge rows and columns repeated once around it.
    const size_t c = static_cast<size_t>(channels_);
    scratch_.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph) * c);
    for (int j = 0; j < ph; ++j) {
        const int sy = std::clamp(j - 1, 0, h - 1);
        for (int i = 0; i < pw; ++i) {
            // For w = 3 the columns read are 0, 0, 1, 2, 2.
            const int sx = std::clamp(i - 1, 0, w - 1);
            std::memcpy(&scratch_[(static_cast<size_t>(j) * pw + i) * c], &pixels[(static_cast<size_t>(sy) * w + sx) * c], c);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // Rows are tightly packed, and a one-channel row need not be a multiple of four bytes, GL's
    // default alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pw, ph, channels_ == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    *out = Region{page.texture, index, x + 1, y + 1, w, h};
    return true;
}

UiAtlas::Uv UiAtlas::Resolve(const Region& r) const {
    if (r.page < 0 || static_cast<size_t>(r.page) >= pages_.size()) return Uv{r.texture, 0, 0, 1, 1};
    const Page& p = pages_[static_cast<size_t>(r.page)];
    // An image at x = 1 and 30 wide spans u 1/256 to 31/256 on a 256-wide page, and 1/512 to
    // 31/512 after the width doubles.
    const float sw = static_cast<float>(p.w), sh = static_cast<float>(p.h);
    return Uv{p.texture, r.x / sw, r.y / sh, (r.x + r.w) / sw, (r.y + r.h) / sh};
}

}  // namespace engine::sdl
