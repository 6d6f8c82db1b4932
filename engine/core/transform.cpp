#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/update_lists_local.h"
#include "engine/core/world_local.h"

namespace engine {

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) {
        t = t->m_parent;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    GameObject& self = gameObject();
    KESTROVA_ASSERT(!parent || !parent->IsChildOf(*this),
                    "a transform cannot become a child of its own subtree");
    KESTROVA_ASSERT(!parent || parent->gameObject().isTemplate() == self.isTemplate(),
                    "templates and scene objects cannot be parented to each other; "
                    "instantiate the template instead");
    KESTROVA_ASSERT(!self.m_destroyed && (!parent || !parent->gameObject().m_destroyed),
                    "re-parented a destroyed object");

    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();
    const bool waits = detail::CurrentLists().WaitsForBuild(self);

    TreeChanged();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    m_parent = parent;
    WorldChanged();
    if (parent) {
        parent->m_children.push_back(this);
        TreeChanged();
        if (parent->gameObject().m_scene != self.m_scene) {
            detail::World::SetSetOfTree(self, parent->gameObject().m_scene);
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }

    const bool isActive = self.activeInHierarchy();
    if (wasActive != isActive && !waits) {
        if (isActive) {
            detail::World::ActivateTree(self);
        } else {
            detail::World::DeactivateTree(self);
        }
    }
}

Transform& Transform::GetChild(std::size_t index) const {
    KESTROVA_ASSERT(index < m_children.size(), "child index out of range");
    return *m_children[index];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    TreeChanged();
}

// Consumes one path segment per turn: "Window/Title" looks for a direct child "Window", then for
// "Title" among its children. Only the first child of a matching name is followed, so a second
// "Window" that does hold a "Title" is not tried. A trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Nothing was walked if the path was empty, and that counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::TreeChanged() {
    Transform* top = this;
    while (top->m_parent) {
        top = top->m_parent;
    }
    ++top->m_treeChangeCount;
}

void Transform::WorldChanged() {
    if (m_stale) {
        return;  // its subtree is stale already
    }
    m_stale = true;
    // Counts steps from fresh to stale, not single changes: three moves between two reads add one.
    ++m_changeCount;
    for (Transform* child : m_children) {
        child->WorldChanged();
    }
}

void Transform::Recompute() const {
    if (m_parent) {
        m_parent->RefreshWorld();
        m_position = glm::vec3(m_parent->WorldMatrix() * glm::vec4(m_localPosition, 1.0f));
        m_rotation = m_parent->m_rotation * m_localRotation;
        m_lossyScale = m_parent->m_lossyScale * m_localScale;
    } else {
        m_position = m_localPosition;
        m_rotation = m_localRotation;
        m_lossyScale = m_localScale;
    }
    m_stale = false;
    m_matrixStale = true;
}

const glm::mat4& Transform::WorldMatrix() const {
    // A fresh transform has a fresh parent: a parent's change makes its subtree stale.
    if (m_matrixStale) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) *
                                glm::mat4_cast(m_localRotation) *
                                glm::scale(glm::mat4(1.0f), m_localScale);
        m_localToWorld = m_parent ? m_parent->WorldMatrix() * local : local;
        m_matrixStale = false;
    }
    return m_localToWorld;
}

glm::mat4 Transform::localToWorldMatrix() const {
    RefreshWorld();
    return WorldMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Not cached: few read it, and every object's Transform would carry it.
    return glm::inverse(localToWorldMatrix());
}

void Transform::SetLocalPosition(glm::vec3 position) {
    m_localPosition = position;
    WorldChanged();
    TreeChanged();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    m_localRotation = rotation;
    WorldChanged();
    TreeChanged();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    m_localScale = scale;
    WorldChanged();
    TreeChanged();
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(m_parent
                         ? glm::vec3(m_parent->worldToLocalMatrix() * glm::vec4(position, 1.0f))
                         : position);
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

// Worked out from the quaternion, so the angles read back may differ from those set and still mean
// the same rotation.
glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // This is the squared length, so targets closer than 1e-6 units keep the present rotation;
    // normalizing a zero vector would give no direction.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    // quatLookAtLH: +Z looks along the direction.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    return rotation() * localDirection;
}

void Transform::CopyPlacementFrom(const Transform& other) {
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    WorldChanged();
    TreeChanged();
}

}  // namespace engine
