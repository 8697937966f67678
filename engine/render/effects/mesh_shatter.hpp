#pragma once
// The mesh-shatter effect, used through four operations on a scene object:
//   PreCrack        cuts the object's meshes into pieces now and reports Cracked;
//   IsCracked       true between a pre-crack and the explosion that uses its pieces;
//   ExplodeCracked  hides the object and throws its pieces (cracking it first if it is not);
//   Explode         cracks and throws the whole object at once.
// An explosion reports Started, then Finished once its fragments are gone; the object stays
// hidden (inactive) for its owner to show again. Callbacks never run inside these calls: the
// FragmentPool delivers them at its next step, in order. Fragments are boxes in the colours of
// the meshes they came from, cut as a grid of piecesPerAxis slices per axis from each visible
// mesh's box, flying outward and up, spinning, falling and shrinking away, in scaled time.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/effects/effect_random.hpp"
#include "engine/render/effects/shatter_types.hpp"

namespace engine {

class Material;
class MeshRenderer;

class MeshShatter : public Component {
public:
    MeshShatter();
    // One added ahead of its use takes its random seed at its first crack or explosion, so that the
    // shatters made before and after it draw the same numbers as if it had been added then.
    struct SeedOnFirstUse {};
    explicit MeshShatter(SeedOnFirstUse);

    ShatterSettings settings;

    // The four operations; each adds a MeshShatter (default settings) to the object if it has none.
    static void PreCrack(SceneObject* object, ShatterCallback callback);
    static bool IsCracked(const SceneObject* object);
    static void ExplodeCracked(SceneObject* object, ShatterCallback callback);
    static void Explode(SceneObject* object, ShatterCallback callback);
    // Adds the object's MeshShatter ahead of its first use (a pooled item's factory calls it), with
    // room for a crack of the meshes it has now, so that its first crack and explosion make nothing.
    static void Prepare(SceneObject* object);

    bool cracked() const { return cracked_; }
    const std::vector<ShatterPiece>& Pieces() const { return pieces_; }

private:
    static MeshShatter* Ensure(SceneObject* object);
    void Crack();
    void Launch(ShatterCallback callback);

    std::vector<ShatterPiece> pieces_;
    // Working lists of a crack and a launch, kept so that an explosion reuses their storage.
    std::vector<MeshRenderer*> renderers_;
    std::vector<Fragment> fragments_;
    std::vector<std::shared_ptr<Material>> materials_;  // one per mesh of the last crack
    bool cracked_ = false;
    bool seeded_ = true;
    EffectRandom rng_;
};

}  // namespace engine
