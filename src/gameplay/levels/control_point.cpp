/*
 * Gives stops their shared base: it takes the player and ties a wall object to its stop. The
 * wall's trigger asks that stop whether an entering enemy belongs to it and kills strangers. The
 * link is made by InitalizeWall, which the base OnCreate runs.
 */
#include "gameplay/levels/control_point.h"

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/referencing_utility.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"

namespace gameplay {

void InvisibleWall::MakeTrigger() {
    if (auto* collider = Owner().GetComponent<engine::Collider>())
        collider->SetTrigger(true);
}

void InvisibleWall::OnCreate() {
    MakeTrigger();
}

// Bosses and the stop's own enemies pass unharmed. A wall with no stop to ask kills nobody, since
// it can't tell whose enemy came in.
void InvisibleWall::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!IsKillingOtherEnemies || !contact.collider)
        return;
    auto* enemy = foundation::ReferencingUtility::GetPhysRef<world::Enemy>(*contact.collider);
    if (!enemy || enemy->IsBoss())
        return;
    if (ControlPoint* point = Point.TryGet(); point && !point->ContainsEnemy(*enemy))
        enemy->Kill();
}

void ControlPoint::Describe(engine::Fields& fields) {
    fields.Optional("wall", _wall);
    fields.Optional("disableWallOnReachingPoint", _disableWallOnReachingPoint);
}

void ControlPoint::Initialize(const engine::Camera&) {
    _playerController = PlayerController::Instance();
}

void ControlPoint::InitalizeWall() {
    engine::SceneObject* wall = _wall.TryGet();
    if (!wall)
        return;
    InvisibleWall* invisible = wall->GetComponent<InvisibleWall>();
    // A wall object may come without the component, so one is added; either way it ends up
    // pointing at this stop.
    if (!invisible)
        invisible = &wall->AddComponent<InvisibleWall>();
    _invisibleWall = invisible;
    invisible->Point = this;
    invisible->MakeTrigger();
}

void ControlPoint::ToggleWall(bool state) {
    if (engine::SceneObject* wall = _wall.TryGet())
        wall->SetActive(state);
}

}  // namespace gameplay
