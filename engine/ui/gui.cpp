/*
 * Records immediate-mode boxes and labels, in call order, in one static list that Commands
 * exposes. RunPass empties it before the components draw, so commands do not pile up from pass to
 * pass.
 */
#include "engine/ui/gui.hpp"

#include "engine/core/engine.hpp"

namespace engine::ui {
namespace {
std::vector<GuiCommand>& List() {
    static std::vector<GuiCommand> list;
    return list;
}
}  // namespace

void Gui::Box(const Rect& r, const std::string& text) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Box;
    c.rect = r;
    c.text = text;
    c.style.alignment = TextAnchor::UpperCenter;
    List().push_back(std::move(c));
}

void Gui::Label(const Rect& r, const std::string& text) { Label(r, text, GuiStyle{}); }

void Gui::Label(const Rect& r, const std::string& text, const GuiStyle& style) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = r;
    c.text = text;
    c.style = style;
    List().push_back(std::move(c));
}

// A reference to the live list: the next pass or Clear changes what it shows.
const std::vector<GuiCommand>& Gui::Commands() { return List(); }

void Gui::RunPass(Engine& engine) {
    List().clear();
    engine.RunGuiPass();
}

void Gui::Clear() { List().clear(); }

}  // namespace engine::ui
