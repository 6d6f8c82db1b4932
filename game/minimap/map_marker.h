#pragma once
// A marked object of the radar (a hunted creature). At start it makes its
// marker image under the radar's marker group; only creatures whose kind is
// among the active mission's targets draw it (the others keep an image that
// draws nothing). Every frame the radar places or hides it.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class MapMarker : public engine::ComponentOf<MapMarker> {
public:
    std::string markerSprite;  // sprite name
    float markerSize = 6.5f;   // UI units, width and height
    bool isActive = true;      // false once switched off for good
    engine::Ref<engine::ui::Image> markerImage;

    glm::vec3 getPosition() const;
    bool isVisible() const;
    void show();
    void hide();
    void setLocalPos(glm::vec3 pos);
    void setOpacity(float opacity);
    engine::ui::Image* MarkerImage() const { return markerImage.get(); }
    // For a scene event such as the creature's death; nothing turns it back on.
    void DisableOnMap() { isActive = false; }

protected:
    void Start() override;
    void Update() override;
    // A creature parked in a pool or under a spawn node must not leave its marker behind.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FilterTargets(engine::ui::Image& image);
};

}  // namespace game
