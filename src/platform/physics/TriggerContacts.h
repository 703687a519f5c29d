#pragma once
// Enter and exit reports of trigger colliders. Once per frame (before Update) every collider that
// counts and is a trigger is tested against every other one that counts, on other objects: 3D
// colliders by their boxes (a box collider's own box, a mesh collider's mesh bounds) as oriented
// volumes through their world matrices, 2D colliders by their world rectangles. A pair that starts
// to overlap is reported to the trigger object's listeners as entering, a pair that stops (or
// whose other collider stops counting) as leaving; touching counts as overlapping. Pairs of a
// destroyed collider end without a report. Nothing runs until a listener asks for it
// (EnsureInstalled), so scenes without triggers pay nothing.
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"

namespace Engine {

// Components on a trigger's object that want its reports.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

class ITrigger2DListener {
public:
    virtual ~ITrigger2DListener() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
    virtual void OnTriggerExit2D(Collider2D& other) = 0;
};

class TriggerContacts {
public:
    // Adds the per-frame pass to the current runtime, once per runtime.
    static void EnsureInstalled();
    // One pass now: the reports of what changed since the last pass.
    static void Update();

    // Whether the two volumes (or areas) overlap now, touching included; whether the colliders
    // count is not looked at.
    static bool Overlap(const Collider& a, const Collider& b);
    static bool Overlap(const Collider2D& a, const Collider2D& b);
};

}  // namespace Engine
