#pragma once
// Shared pieces of the mesh-shatter effect: callback states, settings and fragments.
#include <functional>
#include <memory>

#include "engine/core/math.hpp"

namespace engine {

class Material;

// The state passed to a shatter callback.
enum class ShatterState : int {
    Started = 0,   // the object is hidden and its fragments fly
    Finished = 1,  // every fragment is gone; the object stays hidden for its owner to restore
    Cracked = 2,   // a pre-crack is done; the pieces wait for an explosion
};

// Receives the seconds (scaled time) since the explosion started, 0 for Started and Cracked.
using ShatterCallback = std::function<void(float time, ShatterState state)>;

struct ShatterSettings {
    int piecesPerAxis = 3;  // a mesh's box is cut into this many slices along each axis
    int maxPieces = 64;     // fewer slices per mesh when an object has many meshes
    float speedMin = 1.5f, speedMax = 4.0f;  // outward, units per second
    float upSpeed = 3.0f;                    // added upward speed
    float gravity = 12.0f;                   // units per second squared, world down
    float spin = 540.0f;                     // largest spin, degrees per second
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    float shrinkFraction = 0.4f;  // fragments shrink to nothing over this last part of their life
};

// A piece of a cracked object, in the object's local space.
struct ShatterPiece {
    Vector3 localPosition{0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localSize{1};
    std::shared_ptr<Material> material;
};

// A flying piece, in world space.
struct Fragment {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 size{1};
    Vector3 velocity{0};
    Vector3 spinAxis{0, 1, 0};
    float spinSpeed = 0;
    float age = 0;
    float lifetime = 1;
    float shrinkFraction = 0.4f;
    float gravity = 12.0f;
    bool alive = false;
    std::shared_ptr<Material> material;
    // The box's edge lengths now: full size, then shrinking over the last part of the life.
    Vector3 CurrentSize() const;
};

}  // namespace engine
