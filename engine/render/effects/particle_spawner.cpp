/*
 * Hands out placed, activated copies of effect templates, either from a pool per template or as
 * free ones that destroy themselves. Spawn and Prepare open alike: check the template, drop the
 * pools of dead templates, find or add the pool, then sweep out emptied references. A pool grows
 * to poolSize before it reuses an instance, taking prepared copies before making new ones.
 * Playback is driven by activation: a copy is set up and placed while inactive, and switching it
 * on starts its burst.
 */
#include "engine/render/effects/particle_spawner.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/effects/particle_effect.hpp"

namespace engine {
namespace {
// Warns and returns null for a null template or one without an effect, so callers can leave before
// a pool or object is made.
const ParticleEffect* TemplateEffect(const SceneObject* effectTemplate, const char* who) {
    const ParticleEffect* fx = effectTemplate ? effectTemplate->GetComponent<ParticleEffect>() : nullptr;
    if (!fx)
        Log::Warning(std::string(who) + ": " +
                     (effectTemplate ? "the template " + effectTemplate->name + " has no particle effect"
                                     : std::string("no effect template")));
    return fx;
}

// An inactive copy of the template's effect under parent; one made ahead takes its seed when it
// first plays.
SceneObject* MakeCopy(const SceneObject* effectTemplate, const ParticleEffect& fx, Transform* parent,
                      ParticleEffect::StopAction stop, bool ahead = false) {
    // Name, layer, effect settings and local scale are carried over; the template's children and
    // other components are not.
    Engine& e = effectTemplate->engine();
    SceneObject* o = e.CreateObject(effectTemplate->name, parent);
    o->layer = effectTemplate->layer;
    // Switched off before the effect is added, so the burst cannot start until the caller has
    // placed the copy and activated it.
    o->SetActive(false);
    auto* copy = ahead ? o->AddComponent<ParticleEffect>(fx.settings, ParticleEffect::SeedOnFirstPlay{})
                       : o->AddComponent<ParticleEffect>(fx.settings);
    copy->playOnActivate = true;
    copy->stopAction = stop;
    o->transform()->SetLocalScale(effectTemplate->transform()->localScale());
    return o;
}
}  // namespace

ParticleSpawner& ParticleSpawner::Instance() {
    Engine& e = Engine::Get();
    static Ref<ParticleSpawner> cached;
    static const Engine* cachedEngine = nullptr;
    ParticleSpawner* s = cached.Get();
    // The cached pointer serves only while it belongs to the live engine and its object is not
    // destroyed; otherwise the search below runs again.
    if (s && cachedEngine == &e && !s->gameObject()->IsDestroyed()) return *s;
    s = e.FindObjectOfType<ParticleSpawner>(true);
    if (!s) {
        SceneObject* o = e.CreateObject("ParticleSpawner");
        e.DontDestroyOnLoad(o);
        s = o->AddComponent<ParticleSpawner>();
    }
    cached = s;
    cachedEngine = &e;
    return *s;
}

// Must run before PoolOf: pools are matched by raw address, so a new template allocated where a
// dead one stood would otherwise pick up the old pool.
void ParticleSpawner::DropDeadPools() {
    std::erase_if(pools_, [this](Pool& p) {
        if (p.templ) return false;
        for (auto& inst : p.instances)
            if (SceneObject* o = inst.Get()) gameObject()->engine().Destroy(o);
        for (auto& inst : p.prepared)
            if (SceneObject* o = inst.Get()) gameObject()->engine().Destroy(o);
        return true;
    });
}

// The reference points into pools_, so a later insertion or erasure there can invalidate it.
ParticleSpawner::Pool& ParticleSpawner::PoolOf(const SceneObject* effectTemplate) {
    for (Pool& p : pools_)
        if (p.key == effectTemplate) return p;
    pools_.push_back({effectTemplate, Ref<SceneObject>(const_cast<SceneObject*>(effectTemplate)), {}, {}, 0});
    return pools_.back();
}

void ParticleSpawner::Prepare(const SceneObject* effectTemplate) {
    const ParticleEffect* fx = TemplateEffect(effectTemplate, "ParticleSpawner::Prepare");
    if (!fx) return;
    DropDeadPools();
    Pool& pool = PoolOf(effectTemplate);
    std::erase_if(pool.instances, [](const Ref<SceneObject>& r) { return !r; });
    std::erase_if(pool.prepared, [](const Ref<SceneObject>& r) { return !r; });
    const size_t size = static_cast<size_t>(poolSize < 1 ? 1 : poolSize);
    pool.instances.reserve(size);
    // Instances already handed out count too: with poolSize 4 and one out, three are prepared, and
    // a second call adds none.
    while (pool.instances.size() + pool.prepared.size() < size) {
        SceneObject* o = MakeCopy(effectTemplate, *fx, transform(), ParticleEffect::StopAction::Deactivate, true);
        o->GetComponent<ParticleEffect>()->PrepareView();
        pool.prepared.emplace_back(o);
    }
}

SceneObject* ParticleSpawner::Spawn(const SceneObject* effectTemplate, const Vector3& position,
                                    const Quaternion& rotation) {
    const ParticleEffect* fx = TemplateEffect(effectTemplate, "ParticleSpawner");
    if (!fx) return nullptr;
    DropDeadPools();

    Pool* pool = &PoolOf(effectTemplate);

    // Instances lost to a scene or a caller's Destroy are made again.
    std::erase_if(pool->instances, [](const Ref<SceneObject>& r) { return !r; });
    // This sweep also ensures that front().Get() below is not null.
    std::erase_if(pool->prepared, [](const Ref<SceneObject>& r) { return !r; });
    const size_t size = static_cast<size_t>(poolSize < 1 ? 1 : poolSize);
    SceneObject* inst = nullptr;
    if (pool->instances.size() < size) {
        if (!pool->prepared.empty()) {
            // One made ahead, set as a copy made now would be.
            inst = pool->prepared.front().Get();
            pool->prepared.erase(pool->prepared.begin());
            // The template may have changed since Prepare, so layer, settings and scale are taken
            // afresh.
            inst->layer = effectTemplate->layer;
            if (auto* copy = inst->GetComponent<ParticleEffect>()) copy->settings = fx->settings;
            inst->transform()->SetLocalScale(effectTemplate->transform()->localScale());
        } else {
            inst = MakeCopy(effectTemplate, *fx, transform(), ParticleEffect::StopAction::Deactivate);
        }
        pool->instances.emplace_back(inst);
        pool->next = 0;
    } else {
        // With poolSize 4 and no losses, the fifth call reuses index 0 and leaves next at 1; the
        // eighth reuses index 3 and wraps next to 0. Lowering poolSize does not trim a full pool:
        // its instances all stay in rotation.
        if (pool->next >= pool->instances.size()) pool->next = 0;
        inst = pool->instances[pool->next].Get();
        pool->next = (pool->next + 1) % pool->instances.size();
        inst->SetActive(false);  // an instance still playing starts over
        if (auto* copy = inst->GetComponent<ParticleEffect>()) copy->settings = fx->settings;
    }
    inst->transform()->SetPosition(position);
    inst->transform()->SetRotation(rotation);
    inst->SetActive(true);
    return inst;
}

SceneObject* ParticleSpawner::Instantiate(const SceneObject* effectTemplate, const Vector3& position,
                                          const Quaternion& rotation, Transform* parent) {
    const ParticleEffect* fx = TemplateEffect(effectTemplate, "ParticleSpawner::Instantiate");
    if (!fx) return nullptr;
    SceneObject* o = MakeCopy(effectTemplate, *fx, parent, ParticleEffect::StopAction::Destroy);
    o->transform()->SetPosition(position);
    o->transform()->SetRotation(rotation);
    o->SetActive(true);
    return o;
}

// Prepared copies are left out, and an instance destroyed since its hand-out stays counted until
// the next Spawn or Prepare sweeps it.
size_t ParticleSpawner::InstanceCount(const SceneObject* effectTemplate) const {
    for (const Pool& p : pools_)
        if (p.key == effectTemplate) return p.instances.size();
    return 0;
}

}  // namespace engine

