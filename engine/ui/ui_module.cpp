#include "engine/ui/ui_module.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_local.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine::ui {

namespace detail {

Registries* RegistriesOfCurrent() {
    UiModule* module = UiModule::Current();
    return module ? &module->registries() : nullptr;
}

}  // namespace detail

struct UiModule::Pass {
    const Canvas* canvas = nullptr;
    detail::ScreenMapper map;  // the canvas's; world set per rectangle
    bool remap = false;        // the camera moved: every rectangle maps anew
    bool emit = false;
};

// m_settings is declared before m_screenSize, so the size is read from the stored settings and not
// from the moved-from parameter.
UiModule::UiModule(UiSettings settings)
    : m_settings(std::move(settings)),
      m_screenSize(m_settings.screenSize),
      m_registries(std::make_unique<detail::Registries>()) {
    KESTROVA_ASSERT(m_screenSize.x > 0 && m_screenSize.y > 0, "a screen size above zero");
    std::string error;
    m_font = Font::Load(m_settings.fontPath, error);
    if (!m_font) {
        Debug::LogError("UI: " + error + "; text is drawn as plain boxes");
        m_font = Font::Fallback();
    }
    m_events = std::make_unique<EventSystem>(*this);
}

// Defined here, where the types held by the unique_ptr members are complete.
UiModule::~UiModule() = default;

UiModule& UiModule::Install(UiSettings settings) {
    auto module = std::make_unique<UiModule>(std::move(settings));
    // Taken before the move gives ownership to the engine; the module keeps its address, so the
    // reference stays good.
    UiModule& installed = *module;
    Engine::Current().InstallModule(kSlot, std::move(module));
    return installed;
}

UiModule* UiModule::Current() {
    return Engine::Exists() ? Engine::Current().GetModule<UiModule>() : nullptr;
}

void UiModule::SetScreenSize(glm::vec2 size) {
    KESTROVA_ASSERT(size.x > 0 && size.y > 0, "a screen size above zero");
    m_screenSize = size;
    m_cameraChanged = true;  // projections change with the aspect
    m_drawListBuilt = false;
}

void UiModule::SetUserScale(float scale) {
    m_userScale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 4.0f) : 1.0f;
}

void UiModule::SetCamera(const CanvasCamera& camera) {
    if (!(camera == m_camera)) {
        m_camera = camera;
        m_cameraChanged = true;
        m_drawListBuilt = false;
    }
}

std::vector<Canvas*> UiModule::RootCanvases() {
    std::vector<Canvas*> roots;
    m_registries->canvases.ForEach([&](Canvas& canvas) {
        // A canvas with a parent rectangle is left out, as the walk reaches it through that
        // parent. FindRect goes first because a canvas may have no rectangle.
        if (FindRect(canvas.gameObject()) && !RequireRect(canvas.gameObject()).parentRect()) {
            roots.push_back(&canvas);
        }
    });
    // World-space canvases sort ahead of overlays whatever their order: world space at 5 comes
    // before an overlay at 0. Equal canvases keep their registry order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode() == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode() == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) {
            return bOverlay;
        }
        return a->sortingOrder() < b->sortingOrder();
    });
    return roots;
}

void UiModule::UpdateLayout() {
    Walk(false);
}

std::vector<UiModule::CanvasStamp> UiModule::StampCanvases() {
    std::vector<CanvasStamp> stamps;
    for (Canvas* canvas : RootCanvases()) {
        const RectTransform::Frame frame = canvas->RootFrame();
        stamps.push_back(
            {canvas, canvas->transform().root().treeChangeCount(), frame.rect, frame.world});
    }
    return stamps;
}

bool UiModule::DrawListCurrent(const std::vector<CanvasStamp>& stamps) {
    // A group disabled or destroyed since has been counted, so the groups below are alive.
    if (!m_drawListBuilt || stamps != m_drawnCanvases ||
        detail::LayoutChangeCount() != m_drawnLayoutChanges) {
        return false;
    }
    // A group's settings are plain fields: arranging again shows whether one changed.
    for (VerticalLayoutGroup* group : m_drawnLayoutGroups) {
        group->Arrange();
    }
    return detail::LayoutChangeCount() == m_drawnLayoutChanges;
}

const DrawList& UiModule::BuildDrawList() {
    const std::vector<CanvasStamp> stamps = StampCanvases();
    if (DrawListCurrent(stamps)) {
        return m_drawList;
    }
    // Counted before the walk: whatever the walk itself moves is looked at again next frame.
    m_drawnLayoutChanges = detail::LayoutChangeCount();
    m_drawnCanvases = stamps;
    m_drawnLayoutGroups.clear();
    Walk(true);
    m_drawListBuilt = true;
    return m_drawList;
}

void UiModule::Walk(bool emit) {
    ++m_pass;
    m_order = 0;
    if (emit) {
        m_drawList.Clear();
    }
    for (Canvas* canvas : RootCanvases()) {
        Pass pass;
        pass.canvas = canvas;
        pass.emit = emit;
        if (canvas->renderMode() == RenderMode::WorldSpace) {
            pass.map.project = true;
            pass.map.screen = m_screenSize;
            pass.map.viewProjection = m_camera.ViewProjection(m_screenSize);
            // Only world-space canvases look through the camera, so a camera change leaves the
            // others' cached corners valid.
            pass.remap = m_cameraChanged;
        }
        Visit(RequireRect(canvas->gameObject()), pass, false, Rect{}, false, glm::vec4(0.0f), true);
    }
    // Cleared after the loop, so that every world-space canvas sees the change.
    m_cameraChanged = false;
}

void UiModule::Visit(RectTransform& rect, Pass& pass, bool parentChanged, const Rect& parentRect,
                     bool clipped, glm::vec4 clip, bool isRoot) {
    auto& cache = rect.layoutCache();
    // Something not reached last time (inactive, moved in from elsewhere) may
    // have missed changes above it.
    const bool reachedLastPass = cache.pass + 1 == m_pass;
    cache.pass = m_pass;
    cache.order = m_order++;
    cache.clipped = clipped;
    cache.clip = clip;
    if (cache.layoutGroup && cache.layoutGroup->isActiveAndEnabled()) {
        cache.layoutGroup->Arrange();
        if (pass.emit) {
            m_drawnLayoutGroups.push_back(cache.layoutGroup);
        }
    }

    const Transform& t = rect.transform();
    bool changed = parentChanged || pass.remap || cache.dirty || !reachedLastPass;
    glm::mat4 world = cache.world;
    if (isRoot) {
        const RectTransform::Frame frame = pass.canvas->RootFrame();
        changed = changed || frame.world != cache.world;
        world = frame.world;
    } else {
        // Its own placement, a parent's, or a new parent: the Transform counts them all.
        changed = changed || t.worldChangeCount() != cache.seenChanges;
        if (changed) {
            rect.PlaceIn(parentRect);
            world = t.localToWorldMatrix();
        }
    }
    if (changed) {
        cache.world = world;
        cache.seenChanges = t.worldChangeCount();
        pass.map.world = world;
        cache.onScreen = detail::MapCorners(pass.map, cache.rect, cache.screen);
        cache.dirty = false;
        ++m_counters.rectsPlaced;
    }

    if (Graphic* graphic = cache.graphic) {
        if (changed || graphic->needsRebuild()) {
            pass.map.world = cache.world;
            if (graphic->Rebuild(pass.map, changed)) {
                ++m_counters.graphicsRebuilt;
            }
        }
        if (pass.emit && cache.onScreen) {
            graphic->Emit(m_drawList, clipped, clip);
        }
    }

    bool childClipped = clipped;
    glm::vec4 childClip = clip;
    if (cache.clipsChildren) {
        glm::vec2 lo = cache.screen[0], hi = cache.screen[0];
        for (const glm::vec2& c : cache.screen) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        glm::vec4 own(lo, hi);
        if (clipped) {
            own = glm::vec4(glm::max(glm::vec2(own), glm::vec2(clip)),
                            glm::min(glm::vec2(own.z, own.w), glm::vec2(clip.z, clip.w)));
        }
        childClipped = true;
        childClip = own;
    }
    const std::vector<Transform*>& children = t.children();
    if (cache.childrenStale ||
        !std::equal(children.begin(), children.end(), cache.childTransforms.begin(),
                    cache.childTransforms.end())) {
        cache.childTransforms.assign(children.begin(), children.end());
        cache.childRects.clear();
        for (const Transform* child : children) {
            const GameObject& object = child->gameObject();
            cache.childRects.push_back(object.activeSelf() ? FindRect(object) : nullptr);
        }
        cache.childrenStale = false;
    }
    for (std::size_t i = 0; i < cache.childRects.size(); ++i) {
        RectTransform* childRect = cache.childRects[i];
        if (childRect && cache.childTransforms[i]->gameObject().activeSelf()) {
            Visit(*childRect, pass, changed, cache.rect, childClipped, childClip, false);
        }
    }
}

void UiModule::AfterUpdate() {
    m_events->ProcessInput();
}

void UiModule::Render() {
    if (m_buildsDrawList) {
        BuildDrawList();
    }
}

void UiModule::SceneUnloaded() {
    m_events->Reset();
}

}  // namespace engine::ui
