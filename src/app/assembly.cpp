#include "app/assembly.h"

#include "foundation/update/startup_hooks.h"
#include "platform/services.h"

namespace app {

void RegisterGameLayers() {
    platform::RegisterServices();
    foundation::RegisterStartupHooks();
    foundation::RegisterContentTypes();
}

}  // namespace app
