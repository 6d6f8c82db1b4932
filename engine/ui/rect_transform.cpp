#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_local.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

bool Rect::Contains(glm::vec2 point) const {
    const glm::vec2 far = max();
    // The edges count as inside, so a point on the border of two touching rectangles lies in both.
    return point.x >= min.x && point.y >= min.y && point.x <= far.x && point.y <= far.y;
}

namespace detail {

bool ScreenMapper::Map(glm::vec2 local, glm::vec2& out) const {
    const glm::vec4 w = world * glm::vec4(local, 0.0f, 1.0f);
    // Without projection the world x and y already are screen pixels.
    if (!project) {
        out = glm::vec2(w);
        return true;
    }
    const glm::vec4 clip = viewProjection * w;
    // The point is at or behind the camera plane, where dividing by w has no meaning; `out` is
    // left as it was.
    if (clip.w <= 0.0f) {
        return false;
    }
    // Takes -1..1 to 0..screen: x = 0.5 on a screen 800 wide gives 1.5 * 0.5 * 800 = 600.
    out = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * screen;
    return true;
}

ScreenMapper MapperFor(const Canvas* canvas, const glm::mat4& world) {
    ScreenMapper map;
    map.world = world;
    if (canvas && canvas->renderMode() == RenderMode::WorldSpace) {
        map.project = true;
        if (UiModule* module = UiModule::Current()) {
            map.screen = module->screenSize();
            map.viewProjection = module->camera().ViewProjection(map.screen);
        }
    }
    return map;
}

bool MapCorners(const ScreenMapper& map, const Rect& rect, std::array<glm::vec2, 4>& out) {
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.max();
    // The single & does not short-circuit, so the remaining corners are still mapped when one
    // fails. They go around the outline in order, which QuadContains depends on.
    return map.Map(lo, out[0]) & map.Map({lo.x, hi.y}, out[1]) & map.Map(hi, out[2]) &
           map.Map({hi.x, lo.y}, out[3]);
}

bool QuadContains(const std::array<glm::vec2, 4>& quad, glm::vec2 point) {
    // Inside a convex quad: on the same side of all four edges, whichever the winding.
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = quad[i];
        const glm::vec2 b = quad[(i + 1) % 4];
        // The sign tells on which side of the edge a to b the point lies. Zero sets neither flag,
        // so a point on an edge counts as inside.
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        anyPositive |= cross > 0.0f;
        anyNegative |= cross < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

glm::mat4 LocalMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    // Scale applies first, then rotation, then translation.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

}  // namespace detail

RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf<RectTransform>(other),
      m_anchorMin(other.m_anchorMin),
      m_anchorMax(other.m_anchorMax),
      m_pivot(other.m_pivot),
      m_sizeDelta(other.m_sizeDelta),
      m_anchoredPosition(other.m_anchoredPosition) {
    // The copied Transform holds the position the anchors last gave the
    // original; only a position set apart from that is taken over.
    m_layout->written = other.m_layout->written;
    // Without these two a copy would look never placed, and PlaceIn would take its position for a
    // move and overwrite the copied anchored position.
    m_layout->hasWritten = other.m_layout->hasWritten;
}

RectTransform* FindRect(const GameObject& object) {
    for (const auto& component : object.components()) {
        // An exact type match makes the static_cast below valid.
        if (typeid(*component) == typeid(RectTransform)) {
            return static_cast<RectTransform*>(component.get());
        }
    }
    return nullptr;
}

RectTransform& RequireRect(GameObject& object) {
    RectTransform* rect = FindRect(object);
    return rect ? *rect : object.AddComponent<RectTransform>();
}

namespace detail {

namespace {
std::atomic<std::uint64_t> layoutChanges{0};
}

std::uint64_t LayoutChangeCount() {
    return layoutChanges.load(std::memory_order_relaxed);
}

void NoteLayoutChange() {
    layoutChanges.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

void RectTransform::MarkDirty() const {
    m_layout.value.dirty = true;
    detail::NoteLayoutChange();
}

void RectTransform::OnEnable() {
    detail::NoteLayoutChange();
    if (RectTransform* parent = parentRect()) {
        parent->layoutCache().childrenStale = true;
    }
}

void RectTransform::OnDisable() {
    OnEnable();
}

RectTransform* RectTransform::parentRect() const {
    Ref<Transform> parent = transform().parent();
    // Looks at the direct parent alone: an object without a RectTransform in between ends the
    // chain.
    return parent ? FindRect(parent->gameObject()) : nullptr;
}

bool RectTransform::IsCanvasRoot() const {
    return parentRect() == nullptr && FindCanvas(gameObject()) != nullptr;
}

// Returns the canvas on the topmost rectangle of the chain; one found lower down is passed over.
const Canvas* RectTransform::canvas() const {
    const RectTransform* at = this;
    while (RectTransform* up = at->parentRect()) {
        at = up;
    }
    return FindCanvas(at->gameObject());
}

glm::mat4 RectTransform::PlaceIn(const Rect& parent) const {
    auto& cache = m_layout.value;
    // Example along x: a parent from -400 with size 800, anchors 0 and 1, sizeDelta -20 and pivot
    // 0.5 give lo = -400, hi = 400, size 780 and an anchor point of 0, so the rectangle runs from
    // -390 to 390.
    const glm::vec2 lo = parent.min + m_anchorMin * parent.size;
    const glm::vec2 hi = parent.min + m_anchorMax * parent.size;
    const glm::vec2 size = hi - lo + m_sizeDelta;
    const glm::vec2 anchorPoint = lo + (hi - lo) * m_pivot;
    Transform& t = transform();
    const glm::vec3 position = t.localPosition();
    // Before the first placement there is nothing to compare with, so a position other than zero
    // in x and y counts as set by hand.
    const bool movedApart =
        cache.hasWritten ? position != cache.written : glm::vec2(position) != glm::vec2(0.0f);
    if (movedApart) {
        // The reverse of the sum below, so the object stays where it was moved: at 130 with an
        // anchor point of 100 it gets 30.
        m_anchoredPosition = glm::vec2(position) - anchorPoint;
    }
    // The anchors govern x and y; z stays as the Transform has it.
    const glm::vec3 target(anchorPoint + m_anchoredPosition, position.z);
    if (target != position) {
        t.SetLocalPosition(target);
    }
    if (movedApart || !cache.hasWritten || target != cache.written) {
        cache.dirty = true;
    }
    // Remembered so that the next pass can tell this position from one set through the Transform.
    cache.written = target;
    cache.hasWritten = true;
    // The rectangle is local, with the pivot at the origin: size 100 and pivot 0.5 start at -50.
    const Rect placed{-m_pivot * size, size};
    if (placed != cache.rect) {
        cache.rect = placed;
        cache.dirty = true;
    }
    return detail::LocalMatrix(target, t.localRotation(), t.localScale());
}

RectTransform::Frame RectTransform::ResolveFrame() const {
    if (RectTransform* parent = parentRect()) {
        Frame frame = parent->ResolveFrame();
        // Must run before the return, which reads the rectangle PlaceIn has just stored.
        const glm::mat4 local = PlaceIn(frame.rect);
        return {m_layout->rect, frame.world * local, frame.canvas};
    }
    if (const Canvas* root = FindCanvas(gameObject())) {
        // A root takes its frame from the canvas, without going through PlaceIn here.
        return root->RootFrame();
    }
    PlaceIn(Rect{});
    // The matrix is read after PlaceIn because that call may have moved the Transform.
    return {m_layout->rect, transform().localToWorldMatrix(), nullptr};
}

glm::vec2 RectTransform::anchoredPosition() const {
    // Takes over a move made through the Transform before the value is read.
    ResolveFrame();
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    SetAnchors(anchor, m_anchorMax);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    SetAnchors(m_anchorMin, anchor);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == m_anchorMin && max == m_anchorMax) {
        return;
    }
    ResolveFrame();  // a position set through the Transform is taken over first
    m_anchorMin = min;
    m_anchorMax = max;
    MarkDirty();
    // Writes the new place to the Transform at once instead of at the next layout pass.
    ResolveFrame();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == m_pivot) {
        return;
    }
    ResolveFrame();
    // The anchored position is kept, so the rectangle shifts around it. With equal anchors and
    // size 100, going from pivot 0 to 1 turns 0..100 into -100..0.
    m_pivot = pivot;
    MarkDirty();
    ResolveFrame();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == m_sizeDelta) {
        return;
    }
    // The size has no part in the position, so there is nothing to take over first; the next
    // resolve updates the rectangle.
    m_sizeDelta = size;
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Resolved first so that the comparison uses the current position, including a move made
    // through the Transform.
    ResolveFrame();
    if (position == m_anchoredPosition) {
        return;
    }
    m_anchoredPosition = position;
    MarkDirty();
    ResolveFrame();
}

void RectTransform::Stretch() {
    // With these three values the size equals the parent's and the anchor point falls on the
    // pivot, so the parent is covered whatever the pivot is.
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    SetSizeDelta(glm::vec2(0.0f));
    SetAnchoredPosition(glm::vec2(0.0f));
}

Rect RectTransform::rect() const {
    // Resolves the whole chain of parents on each call, so the cost grows with depth; keep the
    // result when it is needed repeatedly.
    return ResolveFrame().rect;
}

void RectTransform::GetLocalCorners(std::array<glm::vec3, 4>& corners) const {
    const Rect r = rect();
    const glm::vec2 lo = r.min, hi = r.max();
    corners = {glm::vec3(lo, 0), glm::vec3(lo.x, hi.y, 0), glm::vec3(hi, 0),
               glm::vec3(hi.x, lo.y, 0)};
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
    const Frame frame = ResolveFrame();
    const glm::vec2 lo = frame.rect.min, hi = frame.rect.max();
    const glm::vec2 points[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = glm::vec3(frame.world * glm::vec4(points[i], 0.0f, 1.0f));
    }
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const Frame frame = ResolveFrame();
    std::array<glm::vec2, 4> corners{};
    detail::MapCorners(detail::MapperFor(frame.canvas, frame.world), frame.rect, corners);
    return corners;
}

Rect RectTransform::screenRect() const {
    const auto corners = GetScreenCorners();
    // Starts from a real corner so that the origin is not drawn into the bounds. A rotated
    // rectangle yields its upright bounding box: a square of 100 turned by 45 degrees measures
    // about 141.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
    const Frame frame = ResolveFrame();
    // A world space canvas is seen through the camera, so inverting the world matrix alone would
    // not lead back; `local` is then left untouched.
    if (!frame.canvas || frame.canvas->renderMode() == RenderMode::WorldSpace) {
        return false;
    }
    const glm::mat4 inverse = glm::inverse(frame.world);
    local = glm::vec2(inverse * glm::vec4(screen, 0.0f, 1.0f));
    return true;
}

}  // namespace engine::ui
