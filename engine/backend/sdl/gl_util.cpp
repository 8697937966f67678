/*
 * Compiles and links shader programs, creates textures, and sets the thread count of Mesa's
 * software rasterizer. The GL helpers need a current context, and the thread setting has to be
 * made before the first one exists. Linking compiles both stages through one helper, which returns
 * 0 and fills the error text on failure, so the first failing step decides the message.
 */
#include "engine/backend/sdl/gl_util.hpp"

#include <GL/gl.h>
#include <GL/glext.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace engine::sdl {
namespace {

unsigned Compile(GLenum type, const char* src, std::string* error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // The log buffer starts zeroed, so the message still ends properly if the driver writes
    // nothing.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        *error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!v) return 0;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion here; GL frees it together with
    // the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        *error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

unsigned NewTexture(int w, int h, const void* pixels, int channels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // GL assumes rows aligned to 4 bytes by default, which would skew a one-channel image 3 texels
    // wide. The setting stays at 1 afterwards.
    if (pixels) glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (channels == 1) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // The default minifying filter wants mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// 8 processors give 7 drawing threads; 1 gives max(1, 0) = 1.
int SoftwareRasterThreads(int processors) { return std::max(1, processors - 1); }

void ShareProcessorsWithSoftwareRasterizer() {
    const char* set = std::getenv("LP_NUM_THREADS");
    if (set && *set) return;
    int processors = 0;
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // The affinity mask counts just the processors this process may use: 4 allowed out of 16 give
    // 3 threads. The hardware count is the fallback.
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) processors = CPU_COUNT(&cpus);
    if (processors <= 0) processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors <= 0) return;  // unknown: the rasterizer's own choice stands
    setenv("LP_NUM_THREADS", std::to_string(SoftwareRasterThreads(processors)).c_str(), 1);
}

}  // namespace engine::sdl
