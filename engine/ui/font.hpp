#pragma once
// Fonts by name. A text label names its font; the window backend opens the file behind the name.
#include <string>
#include <vector>

namespace engine::ui {

struct Font {
    std::string name;
    bool operator==(const Font&) const = default;
};

class Fonts {
public:
    // The Latin font (English, German, French, Italian) and the Japanese one.
    static constexpr const char* DEFAULT = "DejaVuSans";
    static constexpr const char* JAPANESE = "IPAGothic";

    static Font Get(const std::string& name) { return Font{name}; }
    static Font Default() { return Font{DEFAULT}; }
    // Registers (or replaces) the file behind a name.
    static void Register(const std::string& name, const std::string& path);
    // The file behind a name: the first registered path that exists, or "" when none does.
    static std::string PathOf(const std::string& name);
    // Every path registered for a name, in the order tried.
    static std::vector<std::string> CandidatesOf(const std::string& name);
    // The font to use when this one cannot be opened: the other of the two built-in fonts.
    static std::string FallbackOf(const std::string& name);
    // Back to the built-in registrations (tests).
    static void Reset();
};

}  // namespace engine::ui
