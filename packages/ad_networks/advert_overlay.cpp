#include "packages/ad_networks/advert_overlay.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "packages/ad_networks/ad_network_host.h"

namespace ad_networks {
namespace {

namespace ui = engine::ui;

// The widget of that type on the object of that name under `root`, or none.
template <class Widget>
engine::Ref<Widget> Named(const engine::GameObject& root, std::string_view name) {
    for (const auto& widget : root.GetComponentsInChildren<Widget>(true)) {
        if (widget->gameObject().name() == name) {
            return widget;
        }
    }
    return {};
}

}  // namespace

AdvertOverlay& AdvertOverlay::Create(AdNetworkHost& host, const std::string& title) {
    // Without the game's window for it the advert still runs, with nothing to show.
    const engine::GameObject* window = engine::Resources::Load(kResource);
    engine::GameObject& root =
        window != nullptr ? engine::Instantiate(*window) : engine::GameObject::Create(kResource);
    root.SetName(kResource);
    engine::DontDestroyOnLoad(root);
    AdvertOverlay& overlay = root.AddComponent<AdvertOverlay>();
    overlay.m_host = engine::Ref<AdNetworkHost>(host);
    if (const auto label = Named<ui::Text>(root, "txtTitle")) {
        label->SetText(title);
    }
    overlay.txtCountdown = Named<ui::Text>(root, "txtCountdown");
    if (const auto close = Named<ui::Button>(root, "btnCloseAdvert")) {
        close->onClick.AddListener(&overlay, &AdvertOverlay::OnCloseClick);
    }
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
    const int seconds = static_cast<int>(std::ceil(m_host->showRemaining()));
    txtCountdown->SetText(
        engine::Texts::Format("advert.countdown", {{"seconds", std::to_string(seconds)}}));
}

void AdvertOverlay::OnCloseClick() {
    if (m_host) {
        // Close leads through EndShow to Dispose on this same overlay, so it should stay the last
        // step here.
        m_host->Close();
    }
}

}  // namespace ad_networks
