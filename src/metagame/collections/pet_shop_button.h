// The lobby button that opens the pet shop.
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/widgets.h"

namespace metagame {

/// Opens the pet shop once it is unlocked: from the settings' level on, or as soon as any pet is owned. Until then
/// it shows its off look with the level that opens it; its badge marks pets that may be had and are not yet owned.
class PetShopButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void OnClick();
    void ReviseState();
    bool IsShopUnlocked() const;
    void ReviseIndicationState();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _levelToUnlcokText;
    engine::Ref<engine::SceneObject> _onState;
    engine::Ref<engine::SceneObject> _offState;
    engine::Ref<foundation::Indication> _indication;
};

}  // namespace metagame
