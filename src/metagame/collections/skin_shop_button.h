// The badge of the lobby's skin shop button: lit while the coins buy a random skin for some hand the player has.
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/ui/widgets.h"

namespace metagame {

/// Revises the badge when coins change and when a skin is unlocked.
class SkinShopButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void ReviseState();

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::Indication> _indication;
    engine::Ref<foundation::SkinsManager> _skinsManager;
};

}  // namespace metagame
