#include "engine/render/effects/particle_effect.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {
namespace {
uint32_t NextSeed() {
    static uint32_t counter = 0;
    return 0x6D2B79F5u * ++counter + 0x1234567u;
}
}  // namespace

// One small box per particle: child objects with their own unlit material, made on demand and
// kept for the next play.
struct ParticleEffect::View {
    struct Box {
        Ref<SceneObject> object;
        MeshRenderer* renderer;
        SceneObject* raw;  // the object while the last check found it alive
        // Where the box's material lies, only to ask for its memory ahead of use.
        const void* materialAt;
    };
    std::vector<Box> boxes;
    // The engine's structure version when every box was last known alive: an object only goes
    // with a change of it, so until it changes the boxes need no second look.
    uint64_t checked = 0;
};

namespace {
// How many boxes ahead the sync asks for the next boxes' memory.
constexpr size_t BOX_PREFETCH_AHEAD = 8;
}  // namespace

ParticleEffect::ParticleEffect() : rng_(NextSeed()) {}
ParticleEffect::ParticleEffect(const ParticleSettings& s) : settings(s), rng_(NextSeed()) {}
ParticleEffect::ParticleEffect(const ParticleSettings& s, SeedOnFirstPlay) : settings(s), seeded_(false) {}
ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::OnActivate() {
    Engine* e = &gameObject()->engine();
    step_ = e->onRoutinePhase.Subscribe([this, e] { Step(e->time.deltaTime); });
    if (playOnActivate) Play();
}

void ParticleEffect::OnDeactivate() {
    step_.Reset();
    Stop();
}

void ParticleEffect::OnRemove() { step_.Reset(); }

void ParticleEffect::Play() {
    if (!seeded_) {
        rng_ = EffectRandom(NextSeed());
        seeded_ = true;
    }
    particles_.clear();
    playing_ = true;
    pendingBurst_ = true;
    SyncView();
}

void ParticleEffect::Stop() {
    particles_.clear();
    playing_ = false;
    pendingBurst_ = false;
    HideView();
}

Color ParticleEffect::ColorOf(const Particle& p) const { return ColorAt(p.LifeFraction()); }

float ParticleEffect::SizeOf(const Particle& p) const { return SizeAt(p, p.LifeFraction()); }

Color ParticleEffect::ColorAt(float life) const { return Color::Lerp(settings.startColor, settings.endColor, life); }

float ParticleEffect::SizeAt(const Particle& p, float life) const {
    return p.startSize * math::Lerp(1.0f, settings.endSize, math::Clamp01(life));
}

void ParticleEffect::Emit() {
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rot = t->rotation();
    const int n = std::max(0, settings.burstCount);
    particles_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin + rot * (rng_.InsideUnitSphere() * settings.radius);
        p.velocity = rot * rng_.InCone(settings.coneAngle) * rng_.Range(settings.speedMin, settings.speedMax);
        p.rotation = math::AngleAxis(rng_.Range(0.0f, 360.0f), rng_.OnUnitSphere());
        p.spinAxis = rng_.OnUnitSphere();
        p.spinSpeed = rng_.Range(-settings.spin, settings.spin);
        p.startSize = rng_.Range(settings.sizeMin, settings.sizeMax);
        p.lifetime = rng_.Range(settings.lifetimeMin, settings.lifetimeMax);
        particles_.push_back(p);
    }
}

void ParticleEffect::Step(float dt) {
    if (!playing_) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.position += p.velocity * dt;
        if (p.spinSpeed != 0 && dt > 0) {
            // Frames mostly last alike: the turn of one frame is worked out again only when dt changes.
            if (dt != p.spinStepDt) {
                p.spinStep = math::AngleAxis(p.spinSpeed * dt, p.spinAxis);
                p.spinStepDt = dt;
            }
            p.rotation = glm::normalize(p.spinStep * p.rotation);
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (pendingBurst_) {
        pendingBurst_ = false;
        Emit();
    }
    if (particles_.empty()) {
        Finish();
        return;
    }
    SyncView();
}

void ParticleEffect::Finish() {
    playing_ = false;
    HideView();
    switch (stopAction) {
        case StopAction::None: break;
        case StopAction::Deactivate: gameObject()->SetActive(false); break;
        case StopAction::Destroy: gameObject()->engine().Destroy(gameObject()); break;
    }
}

void ParticleEffect::SyncView() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (!view_) view_ = std::make_unique<View>();
    View& v = *view_;
    // Boxes lost to a caller's Destroy are made again.
    const Engine& engine = gameObject()->engine();
    if (v.checked != engine.structureVersion())
        std::erase_if(v.boxes, [](const View::Box& b) { return !b.object; });
    const bool seeThrough = settings.startColor.a < 1.0f || settings.endColor.a < 1.0f;
    while (v.boxes.size() < particles_.size()) AddBox(seeThrough);
    v.checked = engine.structureVersion();
    // The boxes are children of this object: its world-to-local matrix and turn, taken once, bring
    // each particle's world pose into the box's local one.
    const Transform* self = transform();
    const Vector3 parentScale = self->lossyScale();
    // A size divided by a scale of exactly 1 is that size: the usual unscaled effect needs no division.
    const bool unitScale = parentScale == Vector3(1);
    const Matrix4 toLocal = self->worldToLocalMatrix();
    const Quaternion unturn = glm::inverse(self->rotation());
    // The boxes were made at different times and lie apart in memory: each step asks for the
    // object, transform, renderer and material of a box a few steps ahead, so that their reads
    // and writes do not wait.
    const size_t count = particles_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + BOX_PREFETCH_AHEAD < count) {
            const View::Box& ahead = v.boxes[i + BOX_PREFETCH_AHEAD];
            const char* at = reinterpret_cast<const char*>(ahead.raw);
            __builtin_prefetch(at);
            __builtin_prefetch(at + 64);
            __builtin_prefetch(at + 128);
            __builtin_prefetch(at + 176);
            __builtin_prefetch(ahead.renderer);
            __builtin_prefetch(ahead.materialAt, 1);
        }
        const Particle& p = particles_[i];
        SceneObject* o = v.boxes[i].raw;
        Transform* t = o->transform();
        if (t->parent() == self) {
            t->SetLocalPosition(Vector3(toLocal * Vector4(p.position, 1.0f)));
            t->SetLocalRotation(unturn * p.rotation);
        } else {
            t->SetPosition(p.position);
            t->SetRotation(p.rotation);
        }
        // The size and the colour from one reading of the life.
        const float life = p.LifeFraction();
        const float size = SizeAt(p, life);
        t->SetLocalScale(unitScale ? Vector3(size)
                                   : Vector3(size / parentScale.x, size / parentScale.y, size / parentScale.z));
        Material* m = v.boxes[i].renderer->material();
        m->color = ColorAt(life);
        m->transparent = seeThrough;
        if (!o->activeSelf()) o->SetActive(true);
    }
    for (size_t i = particles_.size(); i < v.boxes.size(); ++i)
        if (SceneObject* o = v.boxes[i].raw; o->activeSelf()) o->SetActive(false);
}

void ParticleEffect::AddBox(bool seeThrough) {
    SceneObject* o = gameObject()->engine().CreateObject("Particle", transform());
    o->layer = gameObject()->layer;
    auto* r = o->AddComponent<MeshRenderer>(MeshKind::Box);
    Material* m = r->material();
    m->unlit = true;
    m->transparent = seeThrough;
    view_->boxes.push_back({Ref<SceneObject>(o), r, o, m});
}

void ParticleEffect::PrepareView() {
    if (!gameObject()) return;
    if (!view_) view_ = std::make_unique<View>();
    std::erase_if(view_->boxes, [](const View::Box& b) { return !b.object; });
    const bool seeThrough = settings.startColor.a < 1.0f || settings.endColor.a < 1.0f;
    const size_t count = static_cast<size_t>(std::max(0, settings.burstCount));
    particles_.reserve(count);
    view_->boxes.reserve(count);
    while (view_->boxes.size() < count) {
        AddBox(seeThrough);
        view_->boxes.back().object.Get()->SetActive(false);
    }
}

void ParticleEffect::HideView() {
    if (!view_) return;
    for (auto& box : view_->boxes)
        if (SceneObject* o = box.object.Get(); o && o->activeSelf()) o->SetActive(false);
}

}  // namespace engine
