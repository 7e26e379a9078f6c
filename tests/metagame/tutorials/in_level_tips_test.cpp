// The in-level markers in the enemy yard: the nearest-robot choice the tips share (a dead robot first in the list,
// ties, nothing alive), and the markers on the enemies' shots (the oldest ones marked, the player's own left out,
// the markers moving on as shots go, all off and forgotten when switched off).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/field_setter.h"
#include "foundation/ui/widgets.h"
#include "metagame/tutorials/enemy_projectiles_tracker.h"
#include "metagame/tutorials/nearest_enemy_tracker.h"
#include "world/enemies/enemy_yard_fixture.h"
#include "world/projectiles/projectile.h"

namespace metagame {
namespace {

using engine::Ref;
using engine::Vec3;
using world::Enemy;
using world::Projectile;

// Builds a small scene of robots and shots and checks which of them the in-level tips pick.
// NearestOf gets its positions through this function, so the choice is tested on plain lists with
// no marker involved. For the shots, a tracker is given three markers while its holder is off, is
// then switched on, and hears of shots through the hub's spawned and removed events. It keeps its
// targets in the order they were announced, and the markers go to the first ones in that order.
engine::Vec3 Place(const Enemy& enemy) {
    return enemy.Owner().Position();
}

class InLevelTipsTest : public world::testing::EnemyYardTest {
protected:
    // Made at first use and then shared, so the tracker and its markers lie under the same canvas.
    // The scene owns the object; the pointer merely refers to it.
    engine::SceneObject& Canvas() {
        if (!_canvas) {
            _canvas = &engine::Scenes::Active()->CreateObject("TipsCanvas");
            _canvas->AddComponent<engine::RectTransform>();
            _canvas->AddComponent<engine::Canvas>();
        }
        return *_canvas;
    }
    foundation::TrackTargetUI& MakeMarker(const std::string& name) {
        engine::SceneObject& object = Canvas().CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({100, 100});
        auto& marker = object.AddComponent<foundation::TrackTargetUI>();
        foundation::testing::SetField(marker, "markerParent",
                                      Ref<engine::RectTransform>(Canvas().GetComponent<engine::RectTransform>()));
        foundation::testing::SetField(marker, "targetMarker", Ref<engine::RectTransform>(&rect));
        // Starts off, so a marker found on was switched on by the tracker.
        object.SetActive(false);
        return marker;
    }
    static Projectile& MakeShot(const Vec3& at, bool players = false) {
        engine::Ref<engine::Template> source = engine::Content::LoadTemplate("projectiles/plain");
        engine::SceneObject& root = source->Instantiate(nullptr, at, engine::Quat(1, 0, 0, 0));
        Projectile& shot = *root.GetComponent<Projectile>();
        // Set before the test announces the shot, so the tracker finds the right side when it
        // hears of it.
        foundation::testing::SetField(shot, "isPlayersProjectile", players);
        return shot;
    }

private:
    engine::SceneObject* _canvas = nullptr;
};

TEST_F(InLevelTipsTest, TheNearestLiveRobotIsChosenAndTiesKeepTheEarlierOne) {
    // From the origin the dead robot is 3 away, the far one 9, and the two side ones both sqrt(4 +
    // 36), about 6.3. Those two differ just in the sign of x, so their distances are exactly
    // equal.
    Enemy& nearDead = Spawn("walker", {0, 0, 3});
    Enemy& farLive = Spawn("walker", {0, 0, 9});
    Enemy& leftLive = Spawn("walker", {-2, 0, 6});
    Enemy& rightLive = Spawn("walker", {2, 0, 6});
    Run(0.1f);
    nearDead.Kill();
    Run(0.1f);
    const Vec3 from(0, 0, 0);
    struct Case {
        const char* what;
        std::vector<Ref<Enemy>> list;
        Enemy* expected;
    };
    const std::vector<Case> cases = {
        {"a dead robot first and nearest gives way to a live one farther off", {nearDead, farLive}, &farLive},
        {"a nearer live robot later in the list wins", {farLive, leftLive}, &leftLive},
        {"of two at the same distance the earlier is kept", {rightLive, leftLive}, &rightLive},
        {"the same the other way round", {nearDead, leftLive, rightLive}, &leftLive},
        {"nothing alive gives none", {nearDead}, nullptr},
        {"an empty list gives none", {}, nullptr},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // TryGet turns an empty choice into null, which the cases without a live robot expect.
        EXPECT_EQ(NearestOf(from, one.list, Place).TryGet(), one.expected);
    }
}

TEST_F(InLevelTipsTest, TheMarkersFollowTheOldestEnemyShotsAndMoveOnAsShotsGo) {
    engine::SceneObject& holder = Canvas().CreateChild("Tracker");
    holder.AddComponent<engine::RectTransform>();
    holder.SetActive(false);
    auto& tracker = holder.AddComponent<EnemyProjectilesTracker>();
    std::vector<foundation::TrackTargetUI*> markers;
    std::vector<Ref<foundation::TrackTargetUI>> refs;
    for (int i = 0; i < 3; ++i) {
        markers.push_back(&MakeMarker("Marker" + std::to_string(i)));
        refs.emplace_back(markers.back());
    }
    // The list is set while the holder is off, so the tracker is switched on with its three
    // markers known.
    foundation::testing::SetField(tracker, "allMarkers", refs);
    holder.SetActive(true);

    std::vector<Projectile*> shots;
    for (int i = 0; i < 5; ++i)
        shots.push_back(&MakeShot({static_cast<float>(i), 1, 8}));
    // Announced second, between shots 0 and 1: if it were taken in, the list would hold six and
    // index 2 would be shot 1 instead of shot 2.
    Projectile& own = MakeShot({0, 1, 2}, true);
    foundation::Hub::ProjectileSpawned.Publish(Ref<Projectile>(shots[0]));
    foundation::Hub::ProjectileSpawned.Publish(Ref<Projectile>(&own));
    for (int i = 1; i < 5; ++i)
        foundation::Hub::ProjectileSpawned.Publish(Ref<Projectile>(shots[static_cast<size_t>(i)]));
    Run(0.05f);
    ASSERT_EQ(tracker.Targets().size(), 5u) << "the player's own shot is not marked";
    EXPECT_EQ(tracker.Targets()[0].TryGet(), shots[0]);
    EXPECT_EQ(tracker.Targets()[2].TryGet(), shots[2]);
    for (foundation::TrackTargetUI* marker : markers)
        EXPECT_TRUE(marker->Owner().IsActiveSelf()) << "five shots, three markers: all on";

    // Leaves shots 0, 2, 3 and 4 in that order, so index 1 is now shot 2.
    foundation::Hub::ProjectileRemoved.Publish(Ref<Projectile>(shots[1]));
    Run(0.05f);
    ASSERT_EQ(tracker.Targets().size(), 4u);
    EXPECT_EQ(tracker.Targets()[1].TryGet(), shots[2]) << "the markers move on to the next in order";
    EXPECT_EQ(tracker.Targets()[2].TryGet(), shots[3]);

    // After these just shot 4 is left, the last one announced, and it gets the first marker.
    for (Projectile* shot : {shots[0], shots[2], shots[3]})
        foundation::Hub::ProjectileRemoved.Publish(Ref<Projectile>(shot));
    Run(0.05f);
    EXPECT_TRUE(markers[0]->Owner().IsActiveSelf());
    EXPECT_FALSE(markers[1]->Owner().IsActiveSelf()) << "one shot left, one marker";
    EXPECT_FALSE(markers[2]->Owner().IsActiveSelf());

    // No frame is run after this, so the list and the markers have to be cleared within the
    // switching off itself.
    holder.SetActive(false);
    EXPECT_TRUE(tracker.Targets().empty());
    EXPECT_FALSE(markers[0]->Owner().IsActiveSelf());
    foundation::Hub::ProjectileSpawned.Publish(Ref<Projectile>(shots[4]));
    EXPECT_TRUE(tracker.Targets().empty()) << "switched off, it hears of no shot";
}

}  // namespace
}  // namespace metagame
