#pragma once
// The game's advertising: the advert controller on the menu's shared object,
// with the app's advertising identifiers, and the simulated networks' default
// behaviour (KESTROVA_ADS and the control protocol's ads op change it).

namespace engine {
class GameObject;
}
namespace game {
struct Payment;
}

namespace content {

// Called by the menu builder on each load; the copy a reloaded menu brings
// removes itself. `reward` is what the coins and diamonds adverts pay.
void AddAdverts(engine::GameObject& manager, const game::Payment& reward);

}  // namespace content
