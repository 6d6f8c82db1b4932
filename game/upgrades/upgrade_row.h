#pragma once
// The one implementation behind the attributes panel's four upgrade rows
// (health, defence, attack, speed): a row's level, the price of its next step
// and a plus button. A step costs the price in coins, raises each of the row's
// values by the row's UpgradeStep and makes the next step cost priceStep more.
// The row keeps its values as floats between clicks; the AttributeManager
// writes them into the profile (an integer attribute takes the nearest
// integer), and the price and the profile are stored as one step.
//
// A row names its own fields in `kFields` and hands a step to the profile in
// Stepped(before), which a row's own class defines:
//   class PlayerDefenceManager : public UpgradeRow<PlayerDefenceManager> {
//       ...
//       friend UpgradeRow;
//       static const Fields kFields;  // "defence", &txtcurrentDefence, ...
//       void Stepped(const Values& before);
//   };

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"
#include "game/state/coin_manager.h"
#include "game/upgrades/upgrade_step.h"
#include "game/upgrades/upgrades_local.h"

namespace game {

// Buys one step of a row as one stored step: `price` leaves the wallet and
// `apply` writes the step into the row and the profile. False when the wallet
// holds less (nothing changes) or the step could not be stored (it is undone,
// and the panel shows the profile again).
bool BuyUpgradeStep(CoinManager& wallet, int price, const std::string& what,
                    const std::function<void()>& apply);

template <class Row, std::size_t Count = 1>
class UpgradeRow : public Singleton<Row> {
public:
    engine::Ref<CoinManager> coinMngr;  // found at start
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::ui::Button> btnPlus;
    float coins = 0.0f;      // price of the next step, always whole
    UpgradeStep step;        // how a step raises each value; content
    float priceStep = 0.0f;  // how much more each step costs than the one before; content

    void UpdateUI(int level, int price) {
        (self().*Row::kFields.levelLabel)->SetText(std::to_string(level));
        txtPrice->SetText(std::to_string(price));
    }

protected:
    using Values = std::array<float, Count>;
    struct Fields {
        const char* what;  // the attribute in the stored step's name: "upgrade health 2"
        engine::Ref<engine::ui::Text> Row::*levelLabel;
        int Row::*level;
        std::array<float Row::*, Count> values;
        void (Row::*click)();
    };

    void Start() override {
        coinMngr = engine::FindObjectOfType<CoinManager>();
        btnPlus->onClick.AddListener(&self(), Row::kFields.click);
    }

    // Level, price, values.
    void SetData(int level, int price, const Values& values) {
        Row& row = self();
        row.*Row::kFields.level = level;
        for (std::size_t i = 0; i < Count; ++i) {
            row.*Row::kFields.values[i] = values[i];
        }
        coins = static_cast<float>(price);
        UpdateUI(level, price);
    }

    // One step; without enough coins nothing changes.
    void Buy() {
        Row& row = self();
        const Fields& fields = Row::kFields;
        int& level = row.*fields.level;
        const std::string what =
            std::string("upgrade ") + fields.what + " " + std::to_string(level + 1);
        BuyUpgradeStep(*coinMngr, upgrades_local::NearestInt(coins), what, [&] {
            Values before;
            for (std::size_t i = 0; i < Count; ++i) {
                float& value = row.*fields.values[i];
                before[i] = value;
                value = step.Raised(value);
            }
            coins += priceStep;
            ++level;
            UpdateUI(level, upgrades_local::NearestInt(coins));
            row.Stepped(before);
        });
    }

private:
    Row& self() { return static_cast<Row&>(*this); }
};

}  // namespace game
