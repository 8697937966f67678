/*
 * Gives drawing code a framebuffer to render into without showing a window: a hidden window
 * carries the GL context, and the pixels live in renderbuffers of the requested size. Create has
 * to succeed before anything is drawn or read; after that the order is Bind, Clear, draw, then
 * ReadPixels or WritePng. A Create that fails part way keeps what it made, and the destructor
 * frees it.
 */
#include "engine/backend/sdl/ui_offscreen.hpp"

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <stb/stb_image_write.h>

#include "engine/backend/sdl/gl_util.hpp"

namespace engine::sdl {

// Tears down in reverse order: the context must be current for its objects to be deleted, and it
// goes before its window. Video is stopped only if Create started it, so other users of SDL keep
// theirs.
UiOffscreenTarget::~UiOffscreenTarget() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool UiOffscreenTarget::Create(int width, int height) {
    width_ = width;
    height_ = height;
    ShareProcessorsWithSoftwareRasterizer();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video could not start: ") + SDL_GetError();
            return false;
        }
        ownsVideo_ = true;
    }
    // SDL reads these attributes when the window and context are made, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The size does not matter, as drawing goes to the framebuffer and not to the window.
    window_ = SDL_CreateWindow("ui", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no GL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "offscreen framebuffer incomplete";
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

// Another context or framebuffer may have been made current since Create, so all three are set
// again.
void UiOffscreenTarget::Bind() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

// Acts on whichever framebuffer is bound, so Bind comes first.
void UiOffscreenTarget::Clear(const Color& c) {
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void UiOffscreenTarget::Finish() { glFinish(); }

std::vector<uint8_t> UiOffscreenTarget::ReadPixels() {
    std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's first row is the bottom one.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &px[y * row];
        uint8_t* b = &px[(height_ - 1 - y) * row];
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
    return px;
}

bool UiOffscreenTarget::WritePng(const std::string& path) {
    const auto px = ReadPixels();
    return stbi_write_png(path.c_str(), width_, height_, 4, px.data(), width_ * 4) != 0;
}

}  // namespace engine::sdl
