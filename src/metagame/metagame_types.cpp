#include "metagame/metagame_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"

namespace metagame {

void RegisterMetagameTypes() {
    // Each part of the meta-game adds its types here.
}

}  // namespace metagame
