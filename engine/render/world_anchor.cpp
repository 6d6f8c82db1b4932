#include "engine/render/world_anchor.h"

#include "engine/core/transform.h"

namespace engine::render {

void WorldAnchor::Place() {
    Transform& t = transform();
    const Ref<Transform> parent = t.parent();
    glm::vec3 localPosition = position;
    glm::quat localRotation(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 localScale(1.0f);
    if (parent) {
        const glm::vec3 scale = parent->lossyScale();
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
            return;  // a parent squashed flat has no inverse; nothing shows anyway
        }
        localPosition = glm::vec3(parent->worldToLocalMatrix() * glm::vec4(position, 1.0f));
        localRotation = glm::inverse(parent->rotation());
        localScale = 1.0f / scale;
    }
    // Written only when they change, so a still stage costs its children nothing.
    if (t.localPosition() != localPosition) {
        t.SetLocalPosition(localPosition);
    }
    if (t.localRotation() != localRotation) {
        t.SetLocalRotation(localRotation);
    }
    if (t.localScale() != localScale) {
        t.SetLocalScale(localScale);
    }
}

}  // namespace engine::render
