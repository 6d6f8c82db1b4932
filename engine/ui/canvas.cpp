#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_local.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

Canvas* FindCanvas(const GameObject& object) {
    for (const auto& component : object.components()) {
        // Canvas is final, so an exact type match misses none and makes the static_cast valid.
        if (typeid(*component) == typeid(Canvas)) {
            return static_cast<Canvas*>(component.get());
        }
    }
    return nullptr;
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    if (RectTransform* rect = FindRect(gameObject())) {
        rect->MarkDirty();
    }
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    KESTROVA_ASSERT(resolution.x > 0 && resolution.y > 0, "a reference resolution above zero");
    m_referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // std::clamp would let NaN through, and it would spread into the scale.
    m_match = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // A screen without area would send log2 to minus infinity.
    if (screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    // Blending logarithms makes opposite ratios cancel: twice the width and half the height at
    // match 0.5 give 2^0 = 1, where a plain average would give 1.25.
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::scaleFactor() const {
    if (m_renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    UiModule* module = UiModule::Current();
    const glm::vec2 screen = module ? module->screenSize() : m_referenceResolution;
    const float user = module != nullptr && m_followsUserScale ? module->userScale() : 1.0f;
    return ScaleFor(screen, m_referenceResolution, m_match) * user;
}

RectTransform::Frame Canvas::RootFrame() const {
    RectTransform& root = RequireRect(gameObject());
    if (m_renderMode == RenderMode::WorldSpace) {
        root.PlaceIn(Rect{});
        return {root.layoutCache().rect, transform().localToWorldMatrix(), this};
    }
    UiModule* module = UiModule::Current();
    const glm::vec2 screen = module ? module->screenSize() : m_referenceResolution;
    const float scale = scaleFactor();
    const glm::vec2 size = screen / scale;
    auto& cache = root.layoutCache();
    // The pivot is the local origin: pivot 0.5 and size 1920 x 1080 start at (-960, -540).
    const Rect placed{-root.pivot() * size, size};
    if (placed != cache.rect) {
        cache.rect = placed;
        cache.dirty = true;
    }
    // The Transform follows, so positions read through it are screen pixels.
    const glm::vec3 position(root.pivot() * screen, 0.0f);
    Transform& t = transform();
    // Compared before writing, so an unchanged overlay is neither moved nor marked dirty again.
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (t.localPosition() != position || t.localScale() != glm::vec3(scale, scale, 1.0f) ||
        t.localRotation() != upright) {
        t.SetLocalPosition(position);
        t.SetLocalScale(glm::vec3(scale, scale, 1.0f));
        t.SetLocalRotation(upright);
        cache.dirty = true;
    }
    cache.written = position;
    cache.hasWritten = true;
    return {placed, transform().localToWorldMatrix(), this};
}

void Canvas::Awake() {
    RequireRect(gameObject());
}

void Canvas::OnEnable() {
    if (auto* registries = detail::RegistriesOfCurrent()) {
        registries->canvases.Add(*this);
    }
}

void Canvas::OnDisable() {
    if (auto* registries = detail::RegistriesOfCurrent()) {
        registries->canvases.Remove(*this);
    }
}

}  // namespace engine::ui
