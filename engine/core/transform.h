#pragma once
// Placement of a game object: local position, rotation and scale relative to
// the parent, and the ordered children. World values are computed from the
// parent chain on every read. Conventions: +Z forward, +Y up, +X right.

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

    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(glm::vec3 position) { m_localPosition = position; }
    glm::quat rotation() const;
    void SetRotation(glm::quat rotation);
    glm::quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(glm::quat rotation) { m_localRotation = rotation; }
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return m_localScale; }
    void SetLocalScale(glm::vec3 scale) { m_localScale = scale; }
    glm::vec3 lossyScale() const;  // world scale, ignoring shear
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;  // rotation only

private:
    friend class GameObject;
    friend class detail::World;
    Transform() = default;
    std::uint32_t callbackMask() const override { return 0; }
    void CopyPlacementFrom(const Transform& other);

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace engine
