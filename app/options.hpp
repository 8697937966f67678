#pragma once
// Command-line options of the hoplark executable.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool batch = false;
    int frames = -1;  // -1: until the window closes (batch: 600)
    uint32_t seed = 0;
    bool seedSet = false;
    std::string dataDir;
    std::string scene;
    std::string screenshot;
    std::string remoteSettings;
    int width = 720, height = 1280;
    bool fullscreen = false;
    bool help = false;
};

// Parses argv; on a bad option returns nothing and fills error.
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error);
const char* Usage();
