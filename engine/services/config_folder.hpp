#pragma once
// The configuration folder: $HOPLARK_CONFIG_DIR, else $XDG_CONFIG_HOME/hoplark, else ~/.config/hoplark.
#include <string>

namespace engine {

class ConfigFolder {
public:
    static std::string Path();
    // Tests and the command line point it elsewhere; an empty path goes back to the default.
    static void SetPath(std::string path);
    static std::string File(const std::string& name);
};

}  // namespace engine
