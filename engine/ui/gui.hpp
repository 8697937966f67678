#pragma once
// The immediate-mode GUI: boxes and labels drawn in pixel coordinates (origin at the top left,
// y down) from OnGuiPass. Each GUI pass starts an empty list; the window backend draws it over
// everything else.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
class Engine;
}

namespace engine::ui {

struct GuiStyle {
    int fontSize = 14;
    Color textColor = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    Font font = Fonts::Default();
};

struct GuiCommand {
    enum class Kind { Box, Label };
    Kind kind = Kind::Label;
    Rect rect;  // pixels, top left origin
    std::string text;
    GuiStyle style;
};

class Gui {
public:
    // A dark translucent box with its text centred at the top.
    static void Box(const Rect& r, const std::string& text = "");
    static void Label(const Rect& r, const std::string& text);
    static void Label(const Rect& r, const std::string& text, const GuiStyle& style);

    // The commands of the last pass.
    static const std::vector<GuiCommand>& Commands();
    // Clears the list, runs every component's OnGuiPass, and keeps what they drew.
    static void RunPass(Engine& engine);
    static void Clear();
};

}  // namespace engine::ui
