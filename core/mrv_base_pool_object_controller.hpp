#pragma once
// The base of every pooled play object: gives itself back to the pool, is given back when a scene is
// unloaded, and stops its routines when the pool takes it back.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/scene_manager.hpp"

namespace morvane {

class MRVBasePoolObjectController : public engine::Component, public engine::PoolListener {
public:
    ~MRVBasePoolObjectController() override;

    // Gives the object back to the pool if its own active flag is set; an object already back is left alone.
    virtual void RemoveObject();

protected:
    MRVBasePoolObjectController() = default;

    void OnBegin() override {}
    void OnTick() override {}
    // Run each time any scene has been unloaded: gives the object back like RemoveObject.
    virtual void DidUnloadScene(const engine::Scene& scene);
    // The pool's take-out call: nothing to do in the base.
    void OnSpawned() override {}
    // The pool's give-back call: stops every routine running on this component.
    void OnDespawned() override;

private:
    // Registers DidUnloadScene with the scene-unloaded event for the life of the object. A derived
    // class that declares its own creation hook replaces this one and makes no registration.
    void OnCreate() override;

    void GiveBack();

    engine::Connection unloadConnection_;
};

}  // namespace morvane
