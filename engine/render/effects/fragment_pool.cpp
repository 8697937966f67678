#include "engine/render/effects/fragment_pool.hpp"

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

Vector3 Fragment::CurrentSize() const {
    if (lifetime <= 0) return Vector3(0);
    const float left = 1.0f - age / lifetime;  // 1 at birth, 0 at the end
    if (shrinkFraction <= 0 || left >= shrinkFraction) return size;
    return size * std::max(0.0f, left / shrinkFraction);
}

FragmentPool& FragmentPool::Instance() {
    Engine& e = Engine::Get();
    static Ref<FragmentPool> cached;
    static const Engine* cachedEngine = nullptr;
    FragmentPool* p = cached.Get();
    if (p && cachedEngine == &e && !p->gameObject()->IsDestroyed()) return *p;
    p = e.FindObjectOfType<FragmentPool>(true);
    if (!p) {
        SceneObject* o = e.CreateObject("ShatterFragments");
        e.DontDestroyOnLoad(o);
        p = o->AddComponent<FragmentPool>();
    }
    cached = p;
    cachedEngine = &e;
    return *p;
}

// Room for the explosions in flight at once is taken now, so that a crowd of them does not grow
// the lists in play.
FragmentPool::FragmentPool(size_t capacity)
    : fragments_(std::max<size_t>(1, capacity)), aliveBits_((fragments_.size() + 63) / 64, 0), views_(fragments_.size()) {
    pending_.reserve(EXPLOSIONS_AT_ONCE);
    due_.reserve(EXPLOSIONS_AT_ONCE);
    explosions_.reserve(EXPLOSIONS_AT_ONCE);
    done_.reserve(EXPLOSIONS_AT_ONCE);
}

void FragmentPool::MarkAlive(size_t i, bool alive) {
    fragments_[i].alive = alive;
    const uint64_t bit = uint64_t{1} << (i % 64);
    if (alive)
        aliveBits_[i / 64] |= bit;
    else
        aliveBits_[i / 64] &= ~bit;
}
FragmentPool::~FragmentPool() = default;

// Every view is made with the pool (hidden), so that explosions in play make no objects.
void FragmentPool::OnCreate() {
    for (Ref<SceneObject>& view : views_)
        if (!view) {
            SceneObject* o = MakeView();
            o->SetActive(false);
            view = o;
        }
}

SceneObject* FragmentPool::MakeView() {
    SceneObject* o = gameObject()->engine().CreateObject("Fragment", transform());
    o->AddComponent<MeshRenderer>(MeshKind::Box);
    return o;
}

void FragmentPool::OnActivate() {
    Engine* e = &gameObject()->engine();
    step_ = e->onRoutinePhase.Subscribe([this, e] { Step(e->time.deltaTime); });
}
void FragmentPool::OnDeactivate() { step_.Reset(); }
void FragmentPool::OnRemove() { step_.Reset(); }

size_t FragmentPool::LiveFragments() const {
    return static_cast<size_t>(std::count_if(fragments_.begin(), fragments_.end(), [](const Fragment& f) { return f.alive; }));
}

void FragmentPool::Notify(SceneObject* target, ShatterCallback callback, float time, ShatterState state) {
    pending_.push_back({Ref<SceneObject>(target), std::move(callback), time, state, 0});
}

void FragmentPool::Launch(SceneObject* target, const std::vector<Fragment>& fragments, ShatterCallback callback) {
    float duration = 0;
    for (const Fragment& f : fragments) {
        // A ring: the slot after the newest holds the oldest fragment.
        Fragment& slot = fragments_[next_];
        slot = f;
        slot.age = 0;
        MarkAlive(next_, slot.lifetime > 0);
        SyncView(next_);
        next_ = (next_ + 1) % fragments_.size();
        duration = std::max(duration, f.lifetime);
    }
    const uint64_t id = ++nextExplosion_;
    pending_.push_back({Ref<SceneObject>(target), callback, 0, ShatterState::Started, id});
    explosions_.push_back({Ref<SceneObject>(target), std::move(callback), 0, duration, id, false});
}

void FragmentPool::Call(const Pending& p) {
    if (!p.callback || !p.target) return;
    try {
        p.callback(p.time, p.state);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a shatter callback: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a shatter callback");
    }
}

void FragmentPool::Clear() {
    pending_.clear();
    explosions_.clear();
    for (size_t i = 0; i < fragments_.size(); ++i) {
        MarkAlive(i, false);
        SyncView(i);
    }
}

void FragmentPool::Step(float dt) {
    // Callbacks queued by these callbacks wait for the next step.
    due_.clear();
    due_.swap(pending_);
    for (const Pending& p : due_) {
        if (p.explosion)
            for (Explosion& x : explosions_)
                if (x.id == p.explosion) x.started = true;
        Call(p);
    }
    due_.clear();

    // The live slots in the order of their index.
    for (size_t w = 0; w < aliveBits_.size(); ++w)
        for (uint64_t bits = aliveBits_[w]; bits != 0; bits &= bits - 1) {
            const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(bits));
            Fragment& f = fragments_[i];
            f.age += dt;
            if (f.age >= f.lifetime) {
                MarkAlive(i, false);
            } else if (dt > 0) {
                f.velocity.y -= f.gravity * dt;
                f.position += f.velocity * dt;
                if (f.spinSpeed != 0)
                    f.rotation = glm::normalize(math::AngleAxis(f.spinSpeed * dt, f.spinAxis) * f.rotation);
            }
            SyncView(i);
        }

    std::vector<Explosion>& done = done_;
    done.clear();
    for (auto it = explosions_.begin(); it != explosions_.end();) {
        if (!it->started) {
            ++it;
            continue;
        }
        it->elapsed += dt;
        if (it->elapsed >= it->duration) {
            done.push_back(std::move(*it));
            it = explosions_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Explosion& x : done) Call({x.target, x.callback, x.elapsed, ShatterState::Finished, 0});
    done.clear();
}

// One box object per slot under the pool's object, made when the slot is first used and shown
// only while its fragment flies. Fragments of one mesh share that mesh's material.
void FragmentPool::SyncView(size_t i) {
    Fragment& f = fragments_[i];
    SceneObject* o = views_[i].Get();
    if (!f.alive) {
        if (o && o->activeSelf()) o->SetActive(false);
        // A spent fragment lets go of its material, so that its mesh can reuse it for the next crack.
        f.material.reset();
        if (o)
            if (auto* r = o->GetComponent<MeshRenderer>(); r && r->sharedMaterial()) r->SetSharedMaterial(nullptr);
        return;
    }
    if (!o) {  // lost to a caller's Destroy
        o = MakeView();
        views_[i] = o;
    }
    Transform* t = o->transform();
    t->SetPosition(f.position);
    t->SetRotation(f.rotation);
    t->SetLocalScale(f.CurrentSize());
    auto* r = o->GetComponent<MeshRenderer>();
    if (r->sharedMaterial() != f.material) r->SetSharedMaterial(f.material);
    if (!o->activeSelf()) o->SetActive(true);
}

}  // namespace engine
