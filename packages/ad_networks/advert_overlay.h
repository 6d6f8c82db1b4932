#pragma once
// The advert on screen: a full-screen overlay above every other canvas (the
// game's window "AdvertOverlay", asked of the engine's resources), with the
// network's name ("txtTitle"), a countdown of the seconds left ("txtCountdown")
// and a close control ("btnCloseAdvert") that leaves the advert early, which
// counts as skipped.
// The platform puts one up for each advert it shows when the UI module is
// installed (headless runs too, where nothing draws it but the close control
// can still be clicked) and takes it down when the advert ends.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace ad_networks {

class AdNetworkHost;

class AdvertOverlay final : public engine::ComponentOf<AdvertOverlay> {
public:
    engine::Ref<engine::ui::Text> txtCountdown;

    // The overlay's root object, kept across scene loads until the advert ends.
    static AdvertOverlay& Create(AdNetworkHost& host, const std::string& title);
    void Dispose();

    static constexpr const char* kResource = "AdvertOverlay";

protected:
    void Update() override;

private:
    void OnCloseClick();
    engine::Ref<AdNetworkHost> m_host;
};

}  // namespace ad_networks
