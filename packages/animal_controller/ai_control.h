#pragma once

#include "engine/core/component.h"

namespace animal_controller {

// The attacking animal's attack flag, on during an attack's hit window only.
class AiControl : public engine::ComponentOf<AiControl> {
public:
    bool Attack = false;
};

}  // namespace animal_controller
