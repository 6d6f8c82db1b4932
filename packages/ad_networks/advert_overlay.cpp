/*
 * Builds the advert's canvas in code and keeps its countdown in step with the host's clock. The
 * host creates it in StartShow and disposes of it when the show ends or is aborted; the overlay
 * holds no timing of its own. A click on the close control goes back to the host, which then takes
 * the overlay down.
 */
#include "packages/ad_networks/advert_overlay.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "packages/ad_networks/ad_network_host.h"

namespace ad_networks {
namespace {

namespace ui = engine::ui;

// One point serves as both anchors, so the position is an offset from it: {1, 1} with {-90, -90}
// lies inward from the top right corner.
ui::RectTransform& AddRect(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

ui::Text& AddText(ui::RectTransform& rect, const std::string& text, int size) {
    ui::Text& label = rect.gameObject().AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // Labels take no presses, so the "X" does not get in the way of the close button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

AdvertOverlay& AdvertOverlay::Create(AdNetworkHost& host, const std::string& title) {
    engine::GameObject& root = engine::GameObject::Create("AdvertOverlay");
    engine::DontDestroyOnLoad(root);
    ui::Canvas& canvas = root.AddComponent<ui::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    root.AddComponent<ui::RectTransform>();

    // The backdrop takes every pointer press, so nothing under the advert is clicked.
    engine::GameObject& backdrop = engine::GameObject::Create("Backdrop");
    backdrop.transform().SetParent(&root.transform(), false);
    backdrop.AddComponent<ui::RectTransform>().Stretch();
    backdrop.AddComponent<ui::Image>().SetColor({0.05f, 0.05f, 0.08f, 0.96f});

    AddText(AddRect("txtTitle", root.transform(), {0.5f, 0.5f}, {0, 80}, {1400, 160}), title, 72);
    AdvertOverlay& overlay = root.AddComponent<AdvertOverlay>();
    overlay.m_host = engine::Ref<AdNetworkHost>(host);
    overlay.txtCountdown = engine::Ref<ui::Text>(AddText(
        AddRect("txtCountdown", root.transform(), {0.5f, 0.5f}, {0, -80}, {1000, 100}), "", 48));

    ui::RectTransform& close =
        AddRect("btnCloseAdvert", root.transform(), {1.0f, 1.0f}, {-90, -90}, {120, 120});
    close.gameObject().AddComponent<ui::Image>().SetColor({0.2f, 0.2f, 0.24f, 1.0f});
    ui::Button& button = close.gameObject().AddComponent<ui::Button>();
    button.onClick.AddListener(&overlay, &AdvertOverlay::OnCloseClick);
    ui::RectTransform& cross =
        AddRect("txtClose", close.transform(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddText(cross, "X", 56);
    // Fills the empty countdown at once. This works because StartShow records the end time before
    // it creates the overlay.
    overlay.Update();
    return overlay;
}

// The component sits on the root object, so the backdrop, labels and close control go with it.
void AdvertOverlay::Dispose() {
    engine::Destroy(gameObject());
}

void AdvertOverlay::Update() {
    if (!m_host || !txtCountdown) {
        return;
    }
    // Rounded up, so 1.2 seconds left reads as 2, and 0 appears only when the time has run out.
    const int seconds = static_cast<int>(std::ceil(m_host->showRemaining()));
    txtCountdown->SetText("Reward in " + std::to_string(seconds) + " s");
}

void AdvertOverlay::OnCloseClick() {
    if (m_host) {
        // Close leads through EndShow to Dispose on this same overlay, so it should stay the last
        // step here.
        m_host->Close();
    }
}

}  // namespace ad_networks
