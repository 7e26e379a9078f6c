/*
 * Ties an object's pooled use to the dynamic-object registry: tracked in Commission's first step,
 * untracked in Decommission's first, handed back to the pool in its last.
 */
#include "world/environment/pooled_world_object.h"

#include "foundation/pooling/pooling_ext.h"
#include "world/environment/dynamic_objects_handler.h"

namespace world {

bool PooledWorldObject::BeginCommission() {
    // Counted before tracking, so a lease on an earlier use is void even when tracking fails.
    ++_commissionSerial;
    return DynamicObjectsHandler::TrackIn(*this);
}

bool PooledWorldObject::BeginDecommission() {
    if (!IsCommissioned())
        return false;
    DynamicObjectsHandler::StopTrackingIn(*this);
    return true;
}

void PooledWorldObject::FinishDecommission() {
    foundation::PoolingExt::ReturnToPool(*this);
}

void PooledWorldObject::OnDestroy() {
    DynamicObjectsHandler::ForgetIn(*this);
    foundation::PooledComponent::OnDestroy();
}

}  // namespace world
