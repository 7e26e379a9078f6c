// The state of one entry of the collection windows' lists (pets, hands, skins), which picks the entry's look and
// what a press on it asks for.
#pragma once

#include <cstdint>

#include "engine/content/fields.h"

namespace metagame {

enum class UIItemState : int32_t {
    Selected = 0,            ///< worn or chosen now
    Available = 1,           ///< owned: a press chooses it
    AvailableForAd = 2,      ///< may be had for a rewarded video
    AvailableForVovodo = 3,  ///< may be had for one Vovodo
    Locked = 4,              ///< not yet to be had
};

}  // namespace metagame

SCRAPSTORM_ENUM_NAMES(metagame::UIItemState, {0, "Selected"}, {1, "Available"}, {2, "AvailableForAd"},
                      {3, "AvailableForVovodo"}, {4, "Locked"});
