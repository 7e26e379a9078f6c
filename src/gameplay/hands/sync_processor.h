// The merge of two crossing beams: tested every frame, switched on and off for both hands together.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace gameplay {

class AimHandController;

/// Watches the two chosen aiming hands and merges their beams while both fire, both can merge, and their beams cross
/// seen from above at nearly the same height: each beam then stops at the crossing and a merged beam goes on from
/// there along the mean of the two directions.
class SyncProcessor final {
public:
    static constexpr float kDefaultToleranceY = 0.4f;  // metres between the beams' heights at the crossing

    /// Empty for a side that wears a tap hand; then the step leaves the merge as it is.
    engine::Ref<AimHandController> LeftHandController;
    engine::Ref<AimHandController> RightHandController;
    float ToleranceY = kDefaultToleranceY;

    bool Synchronized() const { return _synchronized; }
    bool AreBothHandsWorking() const;
    bool AreBothHandsSyncCompatible() const;

    /// One frame of the merge.
    void Update();

    /// Where two segments cross in the horizontal plane, at the mean of their heights there. False when the lines
    /// are parallel, the crossing lies outside either segment's extent, or the heights differ by more than the
    /// tolerance. Heights are read along x, so a segment that runs straight along z counts at its start height.
    static bool GetIntersectionPoint(const engine::Vec3& s1, const engine::Vec3& e1, const engine::Vec3& s2,
                                     const engine::Vec3& e2, float toleranceY, engine::Vec3& point);

private:
    void StartSynchronization();
    void EndSynchronization();

    bool _synchronized = false;
};

}  // namespace gameplay
