#pragma once
// Placement of a game object: local position, rotation and scale relative to
// the parent, and the ordered children. Conventions: +Z forward, +Y up, +X right.
//
// World placement is cached for its many readers (physics, rendering, UI):
// each transform keeps its world matrix, position, rotation and scale and
// recomputes them on the first read after it or one of its parents changed.
// A change marks the transform and its subtree stale (a subtree already stale
// is not walked again), so moving a parent costs nothing until a child is read.
// worldChangeCount() grows whenever the world placement changed, so a module
// that mirrors placement (a physics body, a draw list) copies only what moved.
//
// UI rectangles: a RectTransform (anchors, pivot, size delta, anchored
// position; in engine/ui) is a separate component on the same object, not a
// kind of Transform. Parenting, sibling order, world rotation and scale stay
// the Transform's; the rectangle is laid out in its parent object's rectangle
// and writes the result as the Transform's local x and y, so world corners and
// hit tests come from this cached matrix like every other placement, and code
// that only knows Transform (Find, SetParent, Instantiate) works on UI trees
// unchanged.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Transform : public Component {
public:
    Ref<Transform> parent() const { return Ref<Transform>(m_parent); }
    Transform& root();
    // Re-parenting keeps the world placement when worldPositionStays, else the
    // local one. nullptr makes the object a root. A parent inside the object's
    // own subtree, or mixing a template and a scene object, asserts. The object
    // joins its new parent's set (scene, kept objects) and is enabled or
    // disabled if its activity in the hierarchy changes.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;  // itself counts

    const std::vector<Transform*>& children() const { return m_children; }
    std::size_t childCount() const { return m_children.size(); }
    Transform& GetChild(std::size_t index) const;  // out of range asserts
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    // A child by name, or a "/"-separated path of child names; nullptr if none.
    Transform* Find(std::string_view path) const;

    glm::vec3 position() const {
        RefreshWorld();
        return m_position;
    }
    void SetPosition(glm::vec3 position);
    glm::vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat rotation() const {
        RefreshWorld();
        return m_rotation;
    }
    void SetRotation(glm::quat rotation);
    glm::quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return m_localScale; }
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 lossyScale() const {  // world scale, ignoring shear
        RefreshWorld();
        return m_lossyScale;
    }
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    // Grows by at least one whenever the world placement changes (the object's
    // own local values, a parent's, or a new parent).
    std::uint64_t worldChangeCount() const {
        // Brought up to date first: a change while stale walks no further, so the
        // count a reader saw must belong to a fresh cache.
        RefreshWorld();
        return m_changeCount;
    }
    // Read on a root: grows whenever a transform of its tree changes its placement, a child
    // joins, leaves or moves among its siblings, or an object of the tree is activated or
    // deactivated, so a module that mirrors a whole tree (a canvas's draw list) can tell an
    // unchanged tree without walking it.
    std::uint64_t treeChangeCount() const { return m_treeChangeCount; }
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;  // rotation only

private:
    friend class GameObject;
    friend class detail::World;
    Transform() = default;
    std::uint32_t callbackMask() const override { return 0; }
    void CopyPlacementFrom(const Transform& other);
    void WorldChanged();  // this transform and its subtree are stale
    void TreeChanged();   // counted on the root of its tree
    void RefreshWorld() const {
        if (m_stale) {
            Recompute();
        }
    }
    void Recompute() const;
    // The world matrix of a transform that is not stale, made when first asked for: most
    // readers want the position alone.
    const glm::mat4& WorldMatrix() const;

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};

    // The cache; a stale transform's subtree is stale too.
    mutable glm::mat4 m_localToWorld{1.0f};
    mutable glm::vec3 m_position{0.0f};
    mutable glm::quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_lossyScale{1.0f};
    mutable bool m_stale = true;
    mutable bool m_matrixStale = true;
    std::uint64_t m_changeCount = 0;
    std::uint64_t m_treeChangeCount = 0;  // a root's: changes anywhere in its tree
};

}  // namespace engine
