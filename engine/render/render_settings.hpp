#pragma once
// Scene-wide lighting settings and the display quality the window honours.
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class AmbientMode {
    Flat,  // ambientLight as it is set
    Sky,   // taken from the main camera's background colour when the ambient is recomputed
};

class RenderSettings {
public:
    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode m);
    // The colour set for flat ambient lighting.
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    // The ambient colour the renderer uses: ambientLight in Flat mode; in Sky mode the value
    // of the last RecomputeAmbient (ambientLight until the first).
    static Color ambientColor();
    // Recomputes the environment (ambient) lighting from the current settings and scene.
    static void RecomputeAmbient();
    static int recomputeCount();

    static bool fog();  // always off
    static void SetFog(bool on);

    // Back to the defaults (tests, a new engine).
    static void Reset();
};

enum class GraphicsDeviceType { Null = 0, OpenGLCore = 17, Vulkan = 21 };

class SystemInfo {
public:
    static GraphicsDeviceType graphicsDeviceType();
    static std::string graphicsDeviceTypeName();  // "Null", "OpenGLCore", "Vulkan"
    static void SetGraphicsDeviceType(GraphicsDeviceType t);  // by the backend
};

// Scalable render buffers: the 3D view is drawn at these fractions of the screen size and
// scaled up onto the window.
class ScalableBufferManager {
public:
    static void ResizeBuffers(float widthScale, float heightScale);
    static float widthScaleFactor();
    static float heightScaleFactor();
};

// The size the 3D view is drawn at for a screen of screenW x screenH: the requested screen
// resolution (Screen::SetResolution) when there is one, else the screen size, times the
// buffer scale factors; never below 1 x 1.
void RenderBufferSize(int screenW, int screenH, int* w, int* h);

}  // namespace engine
