#pragma once
// Marks the object whose position and facing 3-D sounds are heard from.
#include "engine/core/component.hpp"

namespace engine {

class AudioListener : public Component {};

}  // namespace engine
