/*
 * Hands the engine the callbacks and component names through which it later drives the foundation
 * layer, so that the functions here only register and the work itself happens when the engine runs
 * a start-up stage, performs a process reset or meets one of the names in content.
 */
#include "foundation/update/startup_hooks.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/pooling/pooling_pre_warmer.h"
#include "foundation/update/update_system.h"
#include "foundation/util/material_block_lookup.h"

namespace foundation {

void RegisterStartupHooks() {
    using engine::Process;
    using engine::StartupStage;
    Process::AddStartupHook(StartupStage::AfterFirstScene, "UpdateSystem.Init", [] { UpdateSystem::Init(); });
    Process::AddStartupHook(StartupStage::AfterFirstScene, "TickUpdateSystem.Init", [] { TickUpdateSystem::Init(); });
    MaterialBlockLookup::RegisterStartupHook();
    // This reset also stops the tick routine and clears the tick set, so TickUpdateSystem has no
    // entry of its own.
    Process::AddReset("UpdateSystem", [] { UpdateSystem::Reset(); });
    Process::AddReset("Hub", [] { Hub::ClearSubscribers(); });
    Process::AddReset("PoolingExt", [] { PoolingExt::Reset(); });
}

void RegisterContentTypes() {
    using engine::Content;
    Content::RegisterComponent<GenericPooler>("GenericPooler");
    Content::RegisterComponent<AutoPooler>("AutoPooler");
    Content::RegisterComponent<PoolingPreWarmer>("PoolingPreWarmer");
    Content::RegisterComponent<PoolingPreWarmPerFrame>("PoolingPreWarmPerFrame");
}

}  // namespace foundation
