// The win screens' offer of the pet found in the level.
#pragma once

#include <cstdint>

#include "screens/results/screen_stage.h"

namespace screens {

/// Takes part when the level reported a pet; offers it on the hub and completes on the answer, whichever it is.
/// An answer to an earlier showing moves nothing on.
class PetOfferStage final : public ScreenStage {
public:
    void Describe(engine::Fields& fields) override { ScreenStage::Describe(fields); }
    bool ShouldBeShown() const override;
    void Initialize() override {}
    void Show() override;

private:
    void OnPetOfferDecided(uint64_t showing);

    uint64_t _showing = 0;
};

}  // namespace screens
