#pragma once
// The UI module: lays out every canvas, builds the frame's draw list, and runs
// the event system on the frame's input. It needs no display: headless runs lay
// out, hit-test and click exactly as windowed ones, and tests read the draw
// list. Install it into the engine before the first frame:
//
//   engine::ui::UiModule::Install();
//
// Each frame, after LateUpdate (AfterUpdate) the event system takes the input
// of the frame (pointer, touches, keys, gamepad) and calls the widgets; at the
// render step the draw list is rebuilt. Layout is kept between frames: a
// rectangle is placed again only when it, its Transform or its parent changed,
// and a graphic rebuilt only when it or its rectangle changed.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_registry.h"

namespace engine::ui {

class Canvas;
class EventSystem;
class Font;
class VerticalLayoutGroup;
namespace detail {
struct Registries;
struct ScreenMapper;
}  // namespace detail

struct UiSettings {
    glm::vec2 screenSize{1920.0f, 1080.0f};  // the headless screen; a window sets its own
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    float dragThreshold = 10.0f;  // screen pixels a press moves before it drags a scroll view
    float stickThreshold = 0.5f;  // gamepad stick travel that counts as a navigation move
};

class UiModule final : public Module {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Ui;

    // A font that cannot be read is logged as an error; text then lays out
    // with plain boxes (Font::Fallback).
    explicit UiModule(UiSettings settings = {});
    ~UiModule() override;

    // Installs a UI module into the current engine.
    static UiModule& Install(UiSettings settings = {});
    static UiModule* Current();  // the current engine's, or null

    const UiSettings& settings() const { return m_settings; }
    glm::vec2 screenSize() const { return m_screenSize; }
    void SetScreenSize(glm::vec2 size);  // pixels, both above zero
    // The player's UI scale: every screen-space canvas's scale factor is multiplied by it
    // (1: as the canvases scale themselves). Values outside 0.25..4 are clamped.
    float userScale() const { return m_userScale; }
    void SetUserScale(float scale);
    const CanvasCamera& camera() const { return m_camera; }
    void SetCamera(const CanvasCamera& camera);
    SpriteRegistry& sprites() { return m_sprites; }
    const Font& font() const { return *m_font; }
    EventSystem& eventSystem() { return *m_events; }

    // Brings every rectangle and graphic of the active canvases up to date.
    void UpdateLayout();
    // Lays out, then rebuilds the draw list. A frame in which no canvas changed (no rectangle,
    // graphic, placement, active flag, child order, camera or canvas order) keeps the list
    // it has.
    const DrawList& BuildDrawList();
    const DrawList& drawList() const { return m_drawList; }
    // Whether the frame's Render hook lays out and builds the draw list (on by default): off in a
    // run whose frames nobody draws (headless), where the list would go unread and the layout
    // is brought up to date when something asks for it (a raycast, a tool, a scroll view).
    void SetBuildsDrawList(bool builds) { m_buildsDrawList = builds; }

    // The root canvases in drawing order (world space first, then overlays).
    std::vector<Canvas*> RootCanvases();
    std::uint64_t pass() const { return m_pass; }  // layout passes so far

    // How much layout work was done, for tests and benchmarks.
    struct Counters {
        std::uint64_t rectsPlaced = 0;
        std::uint64_t graphicsRebuilt = 0;
    };
    const Counters& counters() const { return m_counters; }

    detail::Registries& registries() { return *m_registries; }

    void AfterUpdate() override;
    void Render() override;
    void SceneUnloaded() override;

private:
    struct Pass;
    // What a drawn root canvas looked like when its quads were emitted.
    struct CanvasStamp {
        Canvas* canvas = nullptr;
        std::uint64_t treeChanges = 0;
        Rect rect;
        glm::mat4 world{1.0f};
        bool operator==(const CanvasStamp&) const = default;
    };
    std::vector<CanvasStamp> StampCanvases();
    bool DrawListCurrent(const std::vector<CanvasStamp>& stamps);
    void Walk(bool emit);
    void Visit(RectTransform& rect, Pass& pass, bool parentChanged, const Rect& parentRect,
               bool clipped, glm::vec4 clip, bool isRoot);

    UiSettings m_settings;
    glm::vec2 m_screenSize;
    float m_userScale = 1.0f;
    CanvasCamera m_camera;
    bool m_cameraChanged = false;
    SpriteRegistry m_sprites;
    std::unique_ptr<Font> m_font;
    std::unique_ptr<detail::Registries> m_registries;
    std::unique_ptr<EventSystem> m_events;
    DrawList m_drawList;
    bool m_drawListBuilt = false;
    std::uint64_t m_drawnLayoutChanges = 0;
    std::vector<CanvasStamp> m_drawnCanvases;
    std::vector<VerticalLayoutGroup*> m_drawnLayoutGroups;  // active ones, in walk order
    bool m_buildsDrawList = true;
    std::uint64_t m_pass = 0;
    std::uint32_t m_order = 0;
    Counters m_counters;
};

}  // namespace engine::ui
