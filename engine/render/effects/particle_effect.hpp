#pragma once
// A small particle effect: one burst of particles thrown from the object's position along its
// forward (+Z) axis in a cone, falling under gravity, changing colour and size over their life,
// drawn as small boxes. It plays when its object becomes active and steps in scaled time (a
// paused game freezes it). An object carrying one, kept inactive, serves as an effect template
// for the ParticleSpawner.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/render/effects/effect_random.hpp"

namespace engine {

struct ParticleSettings {
    int burstCount = 12;
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  // seconds
    float speedMin = 1.0f, speedMax = 3.0f;        // units per second
    float coneAngle = 35.0f;                       // degrees around the forward axis
    float radius = 0.1f;                           // particles start inside this sphere
    float gravity = 4.0f;                          // units per second squared, world down
    float sizeMin = 0.08f, sizeMax = 0.16f;        // edge of a particle's box
    float endSize = 0.2f;                          // size at the end of life, times the start size
    Color startColor{1, 1, 1, 1};                  // colour over life: start to end
    Color endColor{1, 1, 1, 0};
    float spin = 180.0f;  // largest spin, degrees per second
};

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 spinAxis{0, 1, 0};
    float spinSpeed = 0;
    float startSize = 0.1f;
    float age = 0;
    float lifetime = 1;
    Quaternion spinStep{1, 0, 0, 0};  // the turn of a frame of spinStepDt seconds
    float spinStepDt = 0;
    float LifeFraction() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleEffect : public Component {
public:
    // What happens to the object once every particle has died.
    enum class StopAction { None, Deactivate, Destroy };

    ParticleEffect();
    explicit ParticleEffect(const ParticleSettings& s);
    // An effect made ahead of its use: it takes its random seed when it first plays, so that the
    // effects made before and after it draw the same numbers as if it had been made then.
    struct SeedOnFirstPlay {};
    ParticleEffect(const ParticleSettings& s, SeedOnFirstPlay);
    ~ParticleEffect() override;

    ParticleSettings settings;
    bool playOnActivate = true;
    StopAction stopAction = StopAction::None;

    // Starts the burst again; the particles leave at the next step, from where the object is then.
    void Play();
    // Removes every particle at once; no stop action.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Advances the particles by dt seconds (the engine calls it with the scaled frame time).
    void Step(float dt);
    // Makes the boxes that draw a burst of the current settings now (hidden), so that playing
    // makes none.
    void PrepareView();

    const std::vector<Particle>& Particles() const { return particles_; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemove() override;

private:
    // The colour and the size at a share `life` of a particle's lifetime.
    Color ColorAt(float life) const;
    float SizeAt(const Particle& p, float life) const;
    void Emit();
    void Finish();
    void SyncView();
    void HideView();
    void AddBox(bool seeThrough);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool pendingBurst_ = false;
    bool seeded_ = true;
    EffectRandom rng_;
    Connection step_;
    struct View;
    std::unique_ptr<View> view_;
};

}  // namespace engine
