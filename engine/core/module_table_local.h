#pragma once
// The installed engine modules by slot. Included by engine/core sources only.

#include <array>
#include <memory>

#include "engine/core/module.h"

namespace engine::detail {

struct ModuleTable {
    // Called in slot order at each hook point.
    template <class Hook>
    void ForEach(Hook hook) {
        for (auto& m : slots) {
            if (m) {
                hook(*m);
            }
        }
    }
    void Clear();  // reverse slot order

    std::array<std::unique_ptr<Module>, kModuleSlots> slots;
};

ModuleTable& CurrentModules();  // the current engine's; asserts without one

}  // namespace engine::detail
