#pragma once
// Canvas: the root of a tree of UI objects. A screen-space overlay covers the
// screen: its rectangle is the screen divided by the scale factor, which maps
// the reference resolution onto the screen by matching its width, its height
// or a blend of both (0 matches the width, 1 the height, in between a
// geometric blend). Overlays draw over world-space canvases; among each kind
// a higher sorting order draws later and is hit first, equal orders keep the
// order in which the canvases were enabled.
//
// A world-space canvas is placed by its Transform in the world (its rectangle
// is its size delta, in canvas pixels scaled by the Transform) and is seen
// through the UI module's camera: floating combat numbers, health bars.
//
// An overlay places its own Transform (at the screen's pivot point, scaled by
// the scale factor), so it belongs at the root of the hierarchy. A Canvas
// below another canvas's rectangle is part of that canvas.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public ComponentOf<Canvas> {
public:
    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    glm::vec2 referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);  // both sides above zero
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0..1
    // Whether the player's UI scale (UiModule::userScale) multiplies this overlay's scale
    // factor; a window that must always fit the screen (the settings) keeps out of it.
    bool followsUserScale() const { return m_followsUserScale; }
    void SetFollowsUserScale(bool follows) { m_followsUserScale = follows; }

    // Screen pixels per canvas pixel on the current screen (1 for world space).
    float scaleFactor() const;
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

    // The root rectangle's frame: for an overlay the whole screen.
    RectTransform::Frame RootFrame() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    glm::vec2 m_referenceResolution{1920.0f, 1080.0f};
    float m_match = 0.5f;
    bool m_followsUserScale = true;
};

// The object's Canvas, or null.
Canvas* FindCanvas(const GameObject& object);

}  // namespace engine::ui
