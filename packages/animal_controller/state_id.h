/*
 * Declares the animal states and the lookup that names them.
 */
#pragma once

#include <string_view>

namespace animal_controller {

enum class StateId { Idle, Walk, Run, Attack, Hurt, Death };

std::string_view StateName(StateId state);  // "Idle", "Walk", ...

}  // namespace animal_controller
