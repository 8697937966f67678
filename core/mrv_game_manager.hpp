#pragma once
// The game manager: one per run, kept across scene loads.
#include "core/app_types.hpp"
#include "engine/core/component.hpp"

namespace morvane {

class MRVGameManager : public engine::Component {
public:
    // Platform answers. The desktop build feeds the mouse in as touch 0, so it reads like a phone.
    static bool IsIOS() { return false; }
    static bool IsAndroid() { return true; }
    static bool IsEditor() { return editorMode_; }
    // Tests switch the editor path (mouse stands in for touch) on and off.
    static void SetEditorMode(bool on) { editorMode_ = on; }

private:
    static inline bool editorMode_ = false;
};

}  // namespace morvane
