/*
 * Maps each animal state to a fixed name; the views point at string literals, so callers may keep
 * them.
 */
#include "packages/animal_controller/state_id.h"

namespace animal_controller {

std::string_view StateName(StateId state) {
    switch (state) {
        case StateId::Idle:
            return "Idle";
        case StateId::Walk:
            return "Walk";
        case StateId::Run:
            return "Run";
        case StateId::Attack:
            return "Attack";
        case StateId::Hurt:
            return "Hurt";
        case StateId::Death:
            return "Death";
    }
    // Reached only by a value outside the enum.
    return "Idle";
}

}  // namespace animal_controller
