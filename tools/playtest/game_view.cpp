/*
 * Reads the running game into plain view structs for the bot and the state command, without
 * changing it. GameView::Level takes one snapshot: it finds the long-lived components by type,
 * projects world positions through the main camera into view coordinates, and returns early with
 * what it has when no level is current. The other queries answer single questions about what is on
 * the screen. LevelWatch covers what a snapshot cannot show, by listening to the hub for levels
 * starting, ending and loading.
 */
#include "playtest/game_view.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/hands/player_hands_controller.h"
#include "gameplay/hands/whipchain_hand.h"
#include "gameplay/levels/level_progress_handler.h"
#include "gameplay/levels/world_logic.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/pets/pet.h"
#include "world/pets/pet_egg.h"
#include "world/pets/pet_spawner.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectiles_handler.h"

namespace playtest {

namespace {

// Heights above their feet at which an egg and a pet are aimed at.
const engine::Vec3 kEggMiddle{0, 0.55f, 0};
const engine::Vec3 kPetMiddle{0, 0.3f, 0};

/// The first component of that type in the loaded scenes, shown or not. The bot asks every frame, so the one found
/// is kept until it is destroyed: walking the whole lobby each time cost a fifth of a headless run.
template <class T>
T* FindComponent() {
    // One slot per component type, shared by all callers. The reference yields null once its
    // object is destroyed, which starts a new search. A failed search is not remembered, so a
    // component that appears later is still found.
    static engine::Ref<T> known;
    if (T* component = known.TryGet())
        return component;
    std::vector<T*> found;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->Roots()) {
            root->GetComponentsInChildren(found, true);
            if (!found.empty()) {
                known = found.front();
                return found.front();
            }
        }
    }
    return nullptr;
}

// An absent or inactive hand returns the struct's defaults. The controller's class decides the
// kind, and a controller of neither class keeps the default kind.
HandView Hand(const gameplay::HandController* controller, const gameplay::Aim* aim, const engine::Camera& camera) {
    HandView hand;
    if (!controller || !controller->Owner().IsActiveInHierarchy())
        return hand;
    hand.ready = controller->IsControlEnabled();
    if (const auto* aiming = dynamic_cast<const gameplay::AimHandController*>(controller)) {
        hand.kind = HandView::Kind::Aims;
        if (const auto* chain = dynamic_cast<const gameplay::WhipchainHand*>(&aiming->Hand())) {
            const world::Enemy* held = chain->IsEnemyGrabbed() ? chain->TargetEnemy() : nullptr;
            // True only while the whipchain still grips an enemy that has died; a living captive
            // or an empty chain gives false.
            hand.holdsDead = held && !held->IsAlive();
        }
        if (aim) {
            hand.aim = camera.WorldToViewportPoint(aim->TargetPosition());
            const engine::Vec3 radius = aim->Radius();
            const engine::Vec3 low =
                camera.WorldToViewportPoint(aim->Owner().TransformPoint({-radius.x, -radius.y, 0}));
            const engine::Vec3 high = camera.WorldToViewportPoint(aim->Owner().TransformPoint({radius.x, radius.y, 0}));
            // The two opposite corners are sorted per axis after projection, because a turned or
            // mirrored aim can put the corner with negative offsets to the right of or above the
            // other.
            hand.reachLow = glm::min(engine::Vec2(low), engine::Vec2(high));
            hand.reachHigh = glm::max(engine::Vec2(low), engine::Vec2(high));
        } else
            hand.ready = false;
    } else if (dynamic_cast<const gameplay::TapHandController*>(controller)) {
        hand.kind = HandView::Kind::Taps;
    }
    return hand;
}

/// How one hand's beam reaches the world: from the hand through its aim point, which moves on a plane ahead.
struct AimLine {
    bool valid = false;
    engine::Vec3 origin{0};
    engine::Vec3 planePoint{0};
    engine::Vec3 planeNormal{0};

    /// The view position the aim point must take for the line to pass through `target`; where it is seen when the
    /// hand has no aim.
    engine::Vec3 AimFor(const engine::Vec3& target, const engine::Camera& camera) const {
        // Intersects the line from hand to target with the aim's plane. With the hand at the
        // origin, the plane at z = 2 facing along z and a target at (3, 0, 10), across is 10 and t
        // is 2 / 10 = 0.2, so the aim belongs at (0.6, 0, 2).
        const engine::Vec3 along = target - origin;
        const float across = glm::dot(along, planeNormal);
        // A line almost parallel to the plane would divide by nearly zero, so the target's own
        // place in the view is used instead.
        if (!valid || std::fabs(across) < 1e-4f)
            return camera.WorldToViewportPoint(target);
        const float t = glm::dot(planePoint - origin, planeNormal) / across;
        // Here the plane lies on the hand's other side from the target, or through the hand
        // itself, and no point ahead on the line meets it.
        if (t <= 0)
            return camera.WorldToViewportPoint(target);
        return camera.WorldToViewportPoint(origin + along * t);
    }
};

// A hand that does not aim, or lacks its aim object, returns a line marked invalid, which AimFor
// answers with the plain projection.
AimLine Line(const gameplay::HandController* controller, const gameplay::Aim* aim) {
    AimLine line;
    const auto* aiming = dynamic_cast<const gameplay::AimHandController*>(controller);
    if (!aiming || !aim)
        return line;
    line.valid = true;
    line.origin = aiming->Hand().Owner().Position();
    line.planePoint = aim->Owner().Position();
    line.planeNormal = aim->Owner().Forward();
    return line;
}

// Health, id and position are filled in only when shown is true; callers must check that first.
PetView Pet(const engine::Camera& camera) {
    PetView view;
    const world::PetSpawner* spawner = world::PetSpawner::Instance().TryGet();
    const world::Pet* pet = spawner && spawner->PetIsSpawned() ? spawner->CurrentPet().TryGet() : nullptr;
    if (!pet || !pet->Owner().IsActiveInHierarchy())
        return view;
    view.shown = true;
    view.id = pet->Id();
    view.health = pet->CurrentHealth();
    view.stunned = pet->IsStunned();
    view.view = camera.WorldToViewportPoint(pet->Position() + kPetMiddle);
    return view;
}

}  // namespace

LevelView GameView::Level() {
    LevelView level;
    level.number = foundation::PlayerProfile::VisualLevelIndex() + 1;
    if (const auto* flow = FindComponent<gameplay::LevelProgressHandler>())
        level.progress = flow->LevelProgress();
    // Taken once, so that every position in the snapshot is projected by the same camera.
    const engine::Camera camera = engine::RenderSystem::MainCamera();
    AimLine leftLine, rightLine;
    if (const auto* hands = FindComponent<gameplay::PlayerHandsController>()) {
        level.left = Hand(hands->LeftHandController(), hands->LeftAim(), camera);
        level.right = Hand(hands->RightHandController(), hands->RightAim(), camera);
        leftLine = Line(hands->LeftHandController(), hands->LeftAim());
        rightLine = Line(hands->RightHandController(), hands->RightAim());
    }
    const auto seen = [&](uint64_t id, float health, const engine::Vec3& at) {
        return EnemyView{id, health, camera.WorldToViewportPoint(at)};
    };
    level.pet = Pet(camera);
    // Number, progress, hands and pet are already filled in at this point. Between levels the
    // snapshot therefore still has them, with empty lists of targets, enemies and shots.
    if (!gameplay::WorldLogic::IsWorldLoaded() || !gameplay::WorldLogic::IsLevelChoosed())
        return level;
    gameplay::WorldLogic* world = gameplay::WorldLogic::Instance().TryGet();
    gameplay::LevelLogic* current = world ? world->CurrentLevel().TryGet() : nullptr;
    if (!current)
        return level;
    std::vector<engine::Ref<foundation::IDamagable>> damagables;
    current->GetActiveDamagables(damagables);
    for (const engine::Ref<foundation::IDamagable>& reference : damagables) {
        // Of the damageable things only living, active pet eggs become targets; a cast that fails
        // skips the rest.
        const auto* egg = dynamic_cast<const world::PetEgg*>(reference.TryGet());
        if (!egg || !egg->IsAlive() || !egg->IsActive())
            continue;
        const engine::ObjectHandle handle = reference.Handle();
        // Packs the handle into one number: generation 3 and index 7 give 3 * 2^32 + 7 =
        // 12884901895. Two objects with the same index but different generations thus keep
        // different ids. The cast comes before the shift so that the upper half is not lost.
        level.targets.push_back(seen(uint64_t(handle.generation) << 32 | handle.index, egg->CurrentHealth(),
                                     egg->Owner().Position() + kEggMiddle));
    }
    std::vector<engine::Ref<world::Enemy>> enemies;
    current->GetActiveEnemies(enemies);
    for (const engine::Ref<world::Enemy>& reference : enemies) {
        const world::Enemy* enemy = reference.TryGet();
        // A robot still hidden (a boss's minions waiting for their stage) is not there for a player.
        if (!enemy || !enemy->Owner().IsActiveInHierarchy())
            continue;
        const engine::Vec3 middle = enemy->Body().MiddleSpine().Position();
        const engine::ObjectHandle handle = reference.Handle();
        EnemyView view = seen(uint64_t(handle.generation) << 32 | handle.index, enemy->CurrentHealth(), middle);
        view.shielded = enemy->IsInvulnerable().Value();
        level.enemies.push_back(view);
    }
    if (world::ProjectilesHandler* projectiles = world::ProjectilesHandler::Instance()) {
        projectiles->ForEachEnemy([&](world::Projectile& shot) {
            if (!shot.IsAlive())
                return;
            const engine::ObjectHandle handle = shot.Handle();
            // A shot on its way is near, where a beam from the hand passes well off the line from the eye.
            EnemyView view =
                seen(uint64_t(handle.generation) << 32 | handle.index, shot.CurrentHealth(), shot.Position());
            // Each hand gets its own aim point, since the two beams start from different places.
            // Without a hands controller both lines are invalid and both points equal the shot's
            // place in the view.
            view.aimLeft = leftLine.AimFor(shot.Position(), camera);
            view.aimRight = rightLine.AimFor(shot.Position(), camera);
            level.shots.push_back(view);
        });
    }
    return level;
}

bool GameView::LobbyShown() {
    const auto* lobby = FindComponent<screens::LobbyScreen>();
    return lobby && lobby->IsShown();
}

bool GameView::OtherTabOverLobby() {
    const auto* bar = FindComponent<screens::BottomBarScreen>();
    return bar && bar->IsShown() && bar->CurrentTab() != screens::BottomTabTypeId::Play;
}

std::vector<engine::Vec2> GameView::TutorialMarkers() {
    // Every tutorial marker is an instance of the one marker template, named after it.
    constexpr std::string_view kMarkerName = "TutorialMarker";
    std::vector<engine::Vec2> points;
    std::vector<const engine::SceneObject*> open;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (const engine::SceneObject* root : scene->Roots())
            open.push_back(root);
    }
    // Walks the trees with an explicit stack instead of recursion, so the order of the markers
    // found is not the order of the scene.
    while (!open.empty()) {
        const engine::SceneObject* object = open.back();
        open.pop_back();
        // An inactive object is dropped together with its children, which cannot be active in the
        // hierarchy either.
        if (!object->IsActiveInHierarchy())
            continue;
        if (object->Name() == kMarkerName) {
            // A marker without a rectangle adds no point, but its children are still visited.
            if (const auto* rect = object->GetComponent<engine::RectTransform>())
                points.push_back(engine::Screen::ScreenToViewport(rect->ScreenRect().Center()));
        }
        for (const engine::SceneObject* child : object->Children())
            open.push_back(child);
    }
    return points;
}

bool GameView::TimeStandsStill() {
    return engine::Time::TimeScale() <= 0;
}

bool GameView::LevelShown() {
    const auto* display = FindComponent<screens::GameScreen>();
    return display && display->IsShown();
}

LevelWatch::LevelWatch() {
    // The callback captures this, so the watch must stay at its address for as long as it
    // observes.
    _observer =
        foundation::Hub::ObservePublishes(nullptr, [this](const foundation::HubSubjectInfo& subject, std::string_view) {
            const std::string_view name = subject.Name();
            // A revival takes the level up again where the player fell.
            if (name == "LevelStarted" || name == "RevivePlayer") {
                // A start or revival clears the earlier outcome, so won and died describe only the
                // latest attempt.
                _playing = true;
                _won = false;
                _died = false;
            } else if (name == "LevelComplete" || name == "PlayerDied") {
                _playing = false;
                (name == "LevelComplete" ? _won : _died) = true;
            } else if (name == "LevelLoadingStarted") {
                // A level left for another load (a jump of the development tools) is no longer played.
                _playing = false;
            } else if (name == "LevelLoadingCompleted") {
                // Counts completed loads since this watch was made. The level command makes a new
                // one and waits for the count to leave zero.
                ++_loads;
            }
        });
}

LevelWatch::~LevelWatch() {
    // Ends the observation before the members go, as a later publish would otherwise call into a
    // destroyed object.
    _observer.Dispose();
}

}  // namespace playtest
