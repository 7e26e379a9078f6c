#include "platform/services.h"

#include "engine/core/process.h"
#include "engine/scene/frame.h"
#include "platform/service_replies.h"
#include "platform/service_settings.h"
#include "platform/service_workers.h"

namespace platform {

void RegisterServices() {
    using engine::Process;
    engine::Frame::AddSystem(engine::FramePhase::Input, "ServiceReplies", [] { ServiceReplies::Deliver(); });
    // Resets run in reverse order: the workers stop before the replies they leave are dropped.
    Process::AddReset("ServiceSettings", [] { ServiceSettings::Reset(); });
    Process::AddReset("ServiceReplies", [] { ServiceReplies::Reset(); });
    Process::AddReset("ServiceWorkers", [] { ServiceWorkers::StopAll(); });
}

}  // namespace platform
