/*
 * Tests two hands' beams for a crossing each frame and switches their merge accordingly. Update
 * simulates both beams, solves for the crossing in the x-z plane, and gives both controllers the
 * same direction and point before starting the merge. A failed test ends the merge instead. Start
 * and end both check one shared flag, so the controllers are told about a change of state and not
 * about every frame.
 */
#include "gameplay/hands/sync_processor.h"

#include <algorithm>
#include <cmath>

#include "gameplay/hands/beam_modules.h"
#include "gameplay/hands/hand_controllers.h"

namespace gameplay {

namespace {

// A beam too short to have a usable direction counts as zero instead of being divided by a tiny
// length.
engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
    const float length = glm::length(v);
    return length > RayBeamModule::kMinDirectionLength ? v / length : engine::Vec3(0);
}

/// The height of a segment at x, read along x and held to the segment's ends.
float HeightAt(const engine::Vec3& start, const engine::Vec3& end, float x) {
    // Equal x values would divide by zero, so t falls back to the start. From height 1 at x 0 to
    // height 3 at x 4, x 1 gives t 0.25 and height 1.5.
    const float t = start.x == end.x ? 0.0f : std::clamp((x - start.x) / (end.x - start.x), 0.0f, 1.0f);
    return start.y + (end.y - start.y) * t;
}

bool WithinXZ(const engine::Vec3& start, const engine::Vec3& end, float x, float z) {
    return x >= std::min(start.x, end.x) && x <= std::max(start.x, end.x) && z >= std::min(start.z, end.z) &&
           z <= std::max(start.z, end.z);
}

}  // namespace

bool SyncProcessor::AreBothHandsWorking() const {
    const AimHandController* left = LeftHandController.TryGet();
    const AimHandController* right = RightHandController.TryGet();
    return left && right && left->IsWorking() && right->IsWorking();
}

bool SyncProcessor::AreBothHandsSyncCompatible() const {
    const AimHandController* left = LeftHandController.TryGet();
    const AimHandController* right = RightHandController.TryGet();
    return left && right && left->IsSyncCompatible() && right->IsSyncCompatible();
}

void SyncProcessor::Update() {
    if (!LeftHandController || !RightHandController)
        return;
    if (!AreBothHandsWorking() || !AreBothHandsSyncCompatible()) {
        EndSynchronization();
        return;
    }
    engine::Vec3 s1, e1, s2, e2;
    if (!LeftHandController->SimulateBeam(s1, e1) || !RightHandController->SimulateBeam(s2, e2)) {
        EndSynchronization();
        return;
    }
    engine::Vec3 crossing;
    if (!GetIntersectionPoint(s1, e1, s2, e2, ToleranceY, crossing)) {
        EndSynchronization();
        return;
    }
    // The mean of two unit directions is left as it is: shorter the wider the beams meet.
    const engine::Vec3 direction = (NormalizedOrZero(e1 - s1) + NormalizedOrZero(e2 - s2)) / 2.0f;
    // Written on every passing frame, not just the first: StartSynchronization returns early once
    // merged, so these calls are what keep a running merge following the hands.
    LeftHandController->SetSyncDir(direction);
    RightHandController->SetSyncDir(direction);
    LeftHandController->SetSyncPoint(crossing);
    RightHandController->SetSyncPoint(crossing);
    StartSynchronization();
}

void SyncProcessor::StartSynchronization() {
    if (_synchronized)
        return;
    LeftHandController->StartSynchronization();
    RightHandController->StartSynchronization();
    _synchronized = true;
}

void SyncProcessor::EndSynchronization() {
    if (!_synchronized)
        return;
    LeftHandController->EndSynchronization();
    RightHandController->EndSynchronization();
    _synchronized = false;
}

bool SyncProcessor::GetIntersectionPoint(const engine::Vec3& s1, const engine::Vec3& e1, const engine::Vec3& s2,
                                         const engine::Vec3& e2, float toleranceY, engine::Vec3& point) {
    // Each segment becomes a line a*x + b*z = c. For (0,0)-(4,4) and (4,0)-(0,4) the constants are
    // 0 and 16, det is 32, and both x and z come out as 64 / 32 = 2.
    const float a1 = e1.z - s1.z;
    const float b1 = s1.x - e1.x;
    const float c1 = a1 * s1.x + b1 * s1.z;
    const float a2 = e2.z - s2.z;
    const float b2 = s2.x - e2.x;
    const float c2 = a2 * s2.x + b2 * s2.z;
    const float det = a1 * b2 - a2 * b1;
    // Also the result for a beam that runs straight up or down, since its a and b are both 0.
    if (det == 0) {
        point = engine::Vec3(0);
        return false;
    }
    const float x = (b2 * c1 - b1 * c2) / det;
    const float z = (a1 * c2 - a2 * c1) / det;
    const float y1 = HeightAt(s1, e1, x);
    const float y2 = HeightAt(s2, e2, x);
    // The point is filled in before the range and height tests, so a caller must check the return
    // value before using it.
    point = {x, (y1 + y2) / 2, z};
    return WithinXZ(s1, e1, x, z) && WithinXZ(s2, e2, x, z) && std::abs(y1 - y2) <= toleranceY;
}

}  // namespace gameplay
