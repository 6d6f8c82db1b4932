#pragma once
// Where the navigator takes the shared campaign from when it is created: the
// menu scene's bootstrap, which holds the campaign asset. The navigator finds
// one by type, so the campaign needs nothing of the scene that sets it up.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class MapsData;

class CampaignSource : public engine::Component {
public:
    virtual engine::Ref<MapsData> Campaign() const = 0;
};

}  // namespace game
