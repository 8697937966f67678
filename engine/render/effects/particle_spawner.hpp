#pragma once
// The particle-effect spawner: keeps a small pool of instances per effect template and hands out
// the next one (round robin), placed and activated. An instance plays on activation and
// deactivates itself once played; when the pool wraps around onto an instance that is still
// playing, that instance starts again at its new place. Instances live under the spawner's
// object, which is kept across scene loads; a template that has been destroyed takes its
// instances with it at the next hand-out.
#include <cstddef>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

class ParticleSpawner : public Component {
public:
    // The live engine's spawner, made on first use.
    static ParticleSpawner& Instance();

    int poolSize = 4;  // instances per template

    // The next instance of effectTemplate (an object carrying a ParticleEffect), at the given
    // world position and rotation, activated. Null (with a warning) when the template is null
    // or carries no ParticleEffect.
    SceneObject* Spawn(const SceneObject* effectTemplate, const Vector3& position,
                       const Quaternion& rotation = Quaternion(1, 0, 0, 0));
    // Makes the pool's instances of effectTemplate now, with the boxes of their bursts, so that
    // handing them out makes nothing. Each is handed out as a newly made one would be (it counts
    // in InstanceCount from then on, and takes its random seed then), so the particles of a run
    // are the same as without this.
    void Prepare(const SceneObject* effectTemplate);
    // A free copy of effectTemplate outside the pools, activated; it destroys itself once played.
    static SceneObject* Instantiate(const SceneObject* effectTemplate, const Vector3& position,
                                    const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                                    Transform* parent = nullptr);

    // Instances made so far for a template.
    size_t InstanceCount(const SceneObject* effectTemplate) const;

private:
    struct Pool {
        const SceneObject* key = nullptr;
        Ref<SceneObject> templ;
        std::vector<Ref<SceneObject>> instances;  // handed out so far
        std::vector<Ref<SceneObject>> prepared;   // made ahead, not handed out yet
        size_t next = 0;
    };
    void DropDeadPools();
    Pool& PoolOf(const SceneObject* effectTemplate);

    std::vector<Pool> pools_;
};

}  // namespace engine
