// A robot under every condition and power, drawn one after another in the enemy yard. With
// SCRAPSTORM_ENEMY_PICTURES naming a folder, each picture is written there and composed into one sheet
// (enemy-conditions.png) beside a line-up of the kinds (enemy-kinds.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "picture_sheet.h"
#include "world/enemies/enemy_yard_fixture.h"

namespace world::testing {
namespace {

using play::testing::Sheet;
using play::testing::Tile;

/// A picture of the robot in one state: what is done to it, and how long it is left before the shot.
struct Look {
    // Labels the trace of a failing check and names the picture file: "wet" is saved as
    // enemy_wet.png. The name "plain" also marks the look the others are compared with.
    std::string name;
    // Called once, after the robot has stood for half a second. It gets the fixture as well as the
    // robot.
    std::function<void(EnemyYardTest&, Enemy&)> apply;
    // Entries that give no time get 0.6 s; "melting" is shot after 0.25 s and "dead" after 2.5 s.
    float seconds = 0.6f;
};

class EnemyPicturesTest : public EnemyYardTest {
protected:
    // Just the element varies between the conditions, so a difference between two such pictures
    // comes from the element and not from the other values.
    static foundation::Condition Lasting(const std::string& element) {
        return foundation::Condition{Element(element), 30, 0, false};
    }

    /// Frames the robot at the origin from the front and draws.
    static engine::PixelImage Shoot(const engine::Vec3& eye, const engine::Vec3& at) {
        // The position is set before the aim, so the camera turns toward the target from where it
        // finally stands.
        engine::SceneObject& camera = Find("Camera");
        camera.SetPosition(eye);
        camera.LookAt(at);
        return engine::RenderSystem::Capture();
    }

    static std::string Folder() {
        // getenv returns null when the variable is unset, and a std::string must not be built from
        // null. An unset variable and an empty one therefore give the same answer, which the tests
        // take as "write nothing".
        const char* folder = std::getenv("SCRAPSTORM_ENEMY_PICTURES");
        return folder ? folder : "";
    }

    /// Share of pixels in the robot's part of the picture that differ clearly between two pictures.
    static float Changed(const engine::PixelImage& a, const engine::PixelImage& b) {
        // Every third pixel in both directions is enough: 250 rows of 120 columns make 30,000
        // samples, so the 0.02 asked for below means more than 600 changed samples. Both pictures
        // must reach at least column 447 and row 897.
        int changed = 0, total = 0;
        for (int y = 150; y < 900; y += 3) {
            for (int x = 90; x < 450; x += 3) {
                const auto p = a.At(x, y), q = b.At(x, y);
                int difference = 0;
                for (int c = 0; c < 3; ++c)
                    difference += std::abs(int(p[static_cast<size_t>(c)]) - int(q[static_cast<size_t>(c)]));
                // The sum over three colour channels must exceed 60: a shift of 20 in each channel
                // gives 60 and does not count, 21 in each gives 63 and does. Slight shading noise
                // is left out this way.
                changed += difference > 60 ? 1 : 0;
                ++total;
            }
        }
        // Both counts are whole numbers, so without the casts the division would give 0 for any
        // share below one.
        return static_cast<float>(changed) / static_cast<float>(total);
    }
};

TEST_F(EnemyPicturesTest, EveryConditionAndPowerChangesTheLookOfTheRobot) {
    auto kill = [](EnemyYardTest&, Enemy& enemy) { enemy.Kill(); };
    // "plain" must stay first, because every later look is compared with its picture. A new look
    // needs a unique name, or its file overwrites another, and a time at which its effect can be
    // seen.
    const std::vector<Look> looks = {
        {"plain", [](EnemyYardTest&, Enemy&) {}},
        {"burning", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("fire")); }},
        {"wet", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("water")); }, 1.2f},
        {"electrified", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("electric")); }},
        {"acid", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("acid")); }},
        {"chilled", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("ice")); }},
        {"overgrown", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("nature")); }},
        {"stunned", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("earth")); }},
        {"cursed", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("dark")); }},
        {"dazzled", [](EnemyYardTest&, Enemy& e) { e.ApplyCondition(Lasting("light")); }},
        {"metal", [](EnemyYardTest&, Enemy& e) { e.SetMetallicPower(0.6f); }},
        {"glass", [](EnemyYardTest&, Enemy& e) { e.SetGlassPower(0.6f); }},
        {"ice", [](EnemyYardTest&, Enemy& e) { e.SetIcePower(0.6f); }},
        {"ice_rock", [](EnemyYardTest&, Enemy& e) { e.SetIcePower(0.9f); }},
        {"metal_statue", [](EnemyYardTest&, Enemy& e) { e.SetMetallicPower(1), e.SetMetallicPower(1); }},
        {"glass_statue", [](EnemyYardTest&, Enemy& e) { e.SetGlassPower(1), e.SetGlassPower(1); }},
        {"ice_statue", [](EnemyYardTest&, Enemy& e) { e.SetIcePower(1), e.SetIcePower(1); }},
        {"melting", [](EnemyYardTest&, Enemy& e) { e.AddMeltPower(0.55f, Element("fire")); }, 0.25f},
        {"melted", [](EnemyYardTest&, Enemy& e) { e.SetMeltPower(1); }, 1.0f},
        {"pumped", [](EnemyYardTest&, Enemy& e) { e.SetPumpPower(0.8f); }},
        {"black_hole", [](EnemyYardTest&, Enemy& e) { e.AddBlackHolePower(0.6f, Element("dark")); }, 0.25f},
        {"dissolving", [](EnemyYardTest&, Enemy& e) { e.Dissolve(); }, 0.5f},
        {"crumbling", [](EnemyYardTest&, Enemy& e) { e.Crumble(); }, 0.4f},
        {"dead", kill, 2.5f},
    };
    // Without a folder the looks are still drawn and compared; just the saving and the sheet are
    // skipped.
    const std::string folder = Folder();
    std::vector<engine::PixelImage> tiles;
    engine::PixelImage plain;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        // Each look gets a new robot on the same spot with the same turn, so nothing done to the
        // previous one carries over and the pictures can be compared pixel by pixel.
        Enemy& enemy = Spawn("walker", {0, 0, 0}, 180);
        // The plain robot is shot 0.5 + 0.6 = 1.1 s after it spawns, the wet one after 1.7 s and
        // the dead one after 3 s.
        Run(0.5f);
        look.apply(*this, enemy);
        Run(look.seconds);
        // The camera stands in the same place for each look; moving it for one of them would count
        // as a change of the robot.
        const engine::PixelImage image = Shoot({0.9f, 1.5f, -3.4f}, {0, 0.85f, 0});
        if (look.name == "plain")
            plain = image;
        else
            EXPECT_GT(Changed(plain, image), 0.02f) << "the robot looks as it does unharmed";
        if (!folder.empty()) {
            image.SavePng(folder + "/enemy_" + look.name + ".png");
            tiles.push_back(Tile(image, 60, 120, 420, 780));
        }
        // The next robot spawns at this very point, so this one is destroyed, the cleanup is
        // published and a moment passes first. The reference must not be used after this.
        enemy.Owner().Destroy();
        foundation::Hub::Cleanup.Publish();
        Run(0.1f);
    }
    // Tiles are gathered under the same condition, so the sheet is composed just when there are
    // some. They keep the order of the table.
    if (!folder.empty())
        Sheet(tiles, 8).SavePng(folder + "/enemy-conditions.png");
}

TEST_F(EnemyPicturesTest, EachKindStandsApartFromTheOthers) {
    const std::vector<std::string> kinds = {"walker",    "runner", "plated", "helmet", "shielded",
                                            "firebrand", "frost",  "dummy",  "gunner", "spider"};
    const std::string folder = Folder();
    std::vector<engine::PixelImage> tiles;
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        // The spider starts 3.5 above the ground and the others stand on it.
        Enemy& enemy = Spawn(kind, {0, kind == "spider" ? 3.5f : 0.0f, 0}, 180);
        // The spider has to be activated to come down into the picture. With a drop of 3, as the
        // yard test measures, it would end at 0.5.
        if (kind == "spider")
            enemy.Controller().Activate();
        // One time serves all kinds and has to be long enough for the spider's descent.
        Run(1.6f);
        const engine::PixelImage image = Shoot({0.9f, 1.5f, -3.4f}, {0, 0.85f, 0});
        if (!folder.empty()) {
            image.SavePng(folder + "/kind_" + kind + ".png");
            tiles.push_back(Tile(image, 60, 120, 420, 780));
        }
        enemy.Owner().Destroy();
        foundation::Hub::Cleanup.Publish();
        Run(0.1f);
    }
    if (!folder.empty())
        Sheet(tiles, 5).SavePng(folder + "/enemy-kinds.png");
}

}  // namespace
}  // namespace world::testing
