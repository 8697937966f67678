#pragma once
// Small OpenGL helpers shared by the 3D renderer and the UI renderer.
#include <string>

namespace engine::sdl {

// Compiles and links a vertex and a fragment shader; 0 with the driver's message in *error when
// either fails.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

// A w x h texture with linear filtering and clamped edges, filled from pixels (tightly packed
// rows) or left undefined when pixels is null. channels 4: RGBA8; 1: one byte a texel, sampled
// as white with that byte as alpha. It stays bound to GL_TEXTURE_2D.
unsigned NewTexture(int w, int h, const void* pixels = nullptr, int channels = 4);

// Mesa's software rasterizer starts one drawing thread per processor, and they keep their
// processors busy between frames; the main thread, which runs the game and feeds the GL, then
// shares a processor with one of them. The number of drawing threads for a process that may use
// `processors` processors leaves one to the main thread (at least one drawing thread).
int SoftwareRasterThreads(int processors);

// Sets LP_NUM_THREADS to SoftwareRasterThreads of the processors this process may run on, unless
// it is set already (an empty value counts as unset). Only the software rasterizer reads it, when a GL context is first made, so
// it is called before that; other drivers are unaffected.
void ShareProcessorsWithSoftwareRasterizer();

}  // namespace engine::sdl
