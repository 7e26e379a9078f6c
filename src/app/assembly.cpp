#include "app/assembly.h"

#include "foundation/update/startup_hooks.h"

namespace app {

void RegisterGameLayers() {
    foundation::RegisterStartupHooks();
    foundation::RegisterContentTypes();
}

}  // namespace app
