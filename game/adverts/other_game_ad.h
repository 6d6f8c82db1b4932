#pragma once
// A button that opens another app's store page; the link is the button's
// argument, set in the scene.

#include <string>

#include "engine/core/component.h"

namespace game {

class OtherGameAD : public engine::ComponentOf<OtherGameAD> {
public:
    void OtherGameADOnClick(const std::string& url);
};

}  // namespace game
