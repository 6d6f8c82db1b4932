#pragma once
// The ground of the Terrain on the same object as a height field, so rays,
// overlaps and bodies meet it. It reads the terrain data when it joins the
// world (enable); after changing the heights, disable and enable it. The
// terrain is one-sided: rays and sweeps from below pass through it. The
// collider's centre is ignored: the field always lies on the terrain.

#include "engine/physics/collider.h"

namespace engine {

class TerrainCollider : public ComponentOf<TerrainCollider, Collider> {
public:
    ColliderShape shape() const override { return ColliderShape::Terrain; }
};

}  // namespace engine
