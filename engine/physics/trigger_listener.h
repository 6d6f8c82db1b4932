#pragma once
// Contact callbacks for components: a component class that also derives
// from TriggerListener gets them for every trigger contact of its object's
// colliders (the object's own trigger touching a collider, or a trigger
// touching one of the object's colliders), with the other collider.
//
// They reach every woken component of the object that implements this,
// enabled or not (a trigger may wake a disabled behaviour), never one of an
// inactive or destroyed object. Order and timing: physics.h.

namespace engine {

class Collider;

class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    ~TriggerListener() = default;
};

}  // namespace engine
