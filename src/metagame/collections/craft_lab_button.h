// The lobby's button that opens the craft lab.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/data/craft_config.h"
#include "foundation/ui/widgets.h"

namespace metagame {

/// The lobby's craft-lab button: "lvl {0}" and switched off below the level that opens the lab, with a badge while
/// a recipe of owned hands makes a hand not yet had.
class CraftLabButton final : public engine::Component {
public:
    static constexpr const char* kLevelToUnlockFormat = "lvl {0}";

    void Describe(engine::Fields& fields) override;
    void OnClick();
    void ReviseState();
    void OnHandMerged(const std::string& id);

    /// The player's level has reached the one that opens the craft lab (the game's settings; 6 without them).
    static bool IsCraftLabLevelReached();
    /// The level that opens the craft lab, counted from 1.
    static int32_t LevelToUnlockCraftLab();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Ref<foundation::HandsCraftConfig> _craftConfig;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _levelToUnlcokText;
    engine::Ref<engine::SceneObject> _onState;
    engine::Ref<engine::SceneObject> _offState;
    engine::Ref<foundation::Indication> _indication;
};

}  // namespace metagame
