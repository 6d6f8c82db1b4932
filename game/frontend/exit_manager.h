#pragma once
// The exit dialog over the main menu: yes quits the application (the quit
// saves as every quit does), no closes the dialog. While it is open the main
// menu's back key opens no second one.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class ExitManager : public engine::ComponentOf<ExitManager> {
public:
    engine::Ref<engine::ui::Button> btnYes;
    engine::Ref<engine::ui::Button> btnNo;

    void OnYesClick();
    void OnNoClick();
    void Dispose();

protected:
    void Start() override;  // raises isExit and binds both buttons
    void OnDisable() override;
};

}  // namespace game
