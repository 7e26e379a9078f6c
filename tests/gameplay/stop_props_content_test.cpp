// Where the props of the worlds stand: one that hurts pets without end (the flamethrower, the patrol saw) stands
// only at a route's last stop, fixed or as a choice of a slot's table, since a pet stunned by it behind the player
// could never be recharged and the ride would wait for it for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"
#include "foundation/data/level_tables.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/levels/level_logic.h"
#include "world/environment/dynamic_interactable_object.h"
#include "world/environment/hazard_props.h"
#include "world/environment/interactable_props.h"

namespace gameplay::testing {
namespace {

// Built props are judged by the components on their own object. The table check below goes by
// template path instead, since its entries are not built, so a new prop of this kind has to be
// added in both places.
bool HurtsPetsWithoutEnd(const engine::SceneObject& prop) {
    return prop.GetComponent<world::Flamethrower>() || prop.GetComponent<world::PatrolSaw>();
}

class StopPropsContentTest : public testing_support::GameContentTest {
protected:
    /// The table's props that hurt pets without end.
    static std::vector<std::string> PetHurtersIn(const foundation::InteractablesConfig& table) {
        // The paths keep the table's order and any repeats, which the exact comparisons in the
        // tests depend on.
        std::vector<std::string> found;
        for (const foundation::InteractableData& entry : table.Interactables()) {
            const std::string& path = entry.ObjectPrefab->Path();
            if (path == "props/flamethrower" || path == "props/patrol_saw")
                found.push_back(path);
        }
        return found;
    }
};

TEST_F(StopPropsContentTest, NoPropThatHurtsPetsWithoutEndStandsBeforeARoutesLastStop) {
    int slots = 0;
    int lastStopHurters = 0;
    for (const std::string& name : engine::Content::SceneNames()) {
        // The roots own everything built for this scene, so the raw pointers collected below are
        // valid only within this pass of the loop.
        std::vector<std::unique_ptr<engine::SceneObject>> roots = engine::Content::BuildScene(name);
        for (const auto& root : roots) {
            std::vector<LevelLogic*> levels;
            root->GetComponentsInChildren(levels, true);
            // Starts with every slot under a root that holds a level. Each slot met at a stop is
            // struck off, and whatever remains at the end stands at no stop. Roots without a level
            // are left out, so slots there are not reported.
            std::vector<world::DynamicInteractableObject*> unplaced;
            if (!levels.empty())
                root->GetComponentsInChildren(unplaced, true);
            for (const LevelLogic* level : levels) {
                std::vector<engine::Spline*> routes;
                level->Owner().GetComponentsInChildren(routes, true);
                for (const engine::Spline* route : routes) {
                    std::vector<ControlPoint*> stops;
                    route->Owner().GetComponentsInChildren(stops, true);
                    for (size_t index = 0; index < stops.size(); ++index) {
                        const auto* stop = dynamic_cast<const BaseControlPoint*>(stops[index]);
                        // A skipped stop still takes up its index, so leaving it out does not
                        // change which stop counts as the last.
                        if (!stop || !stop->ContentRoot())
                            continue;
                        // With three stops only index 2 is the last. A route with a single stop
                        // has it at index 0, so that stop may hold such props.
                        const bool last = index + 1 == stops.size();
                        const std::string where = name + ": " + route->Owner().Name() + "/" + stop->Owner().Name();
                        std::vector<world::InteractableObject*> props;
                        stop->ContentRoot()->GetComponentsInChildren(props, true);
                        for (const world::InteractableObject* prop : props) {
                            if (!HurtsPetsWithoutEnd(prop->Owner()))
                                continue;
                            EXPECT_TRUE(last) << where << " holds " << prop->Owner().Name() << " before the last stop";
                            ++lastStopHurters;
                        }
                        std::vector<world::DynamicInteractableObject*> stopSlots;
                        stop->ContentRoot()->GetComponentsInChildren(stopSlots, true);
                        for (const world::DynamicInteractableObject* slot : stopSlots) {
                            ++slots;
                            // Striking off a slot that is already gone does nothing, so a stop met
                            // through more than one level causes no false report.
                            std::erase(unplaced, slot);
                            // A slot without a table ends the test here, because the table is
                            // dereferenced below.
                            ASSERT_TRUE(slot->Config()) << where;
                            // At the last stop a slot may use any table, so its entries are not
                            // looked at.
                            if (last)
                                continue;
                            // Comparing with an empty list, rather than asking whether it is
                            // empty, makes a failure print the offending paths.
                            EXPECT_EQ(PetHurtersIn(*slot->Config()), std::vector<std::string>{})
                                << where << ": " << slot->Owner().Name() << " may choose these before the last stop";
                        }
                    }
                }
            }
            for (const world::DynamicInteractableObject* slot : unplaced)
                ADD_FAILURE() << name << ": " << slot->Owner().Name() << " is at no stop of a route";
        }
    }
    // These two counts keep the test from passing when the search finds nothing, for instance
    // after a change in how levels hold their stops.
    EXPECT_GT(slots, 0) << "no level holds a slot";
    EXPECT_GT(lastStopHurters, 0) << "the check found no flamethrower or saw at all";
}

TEST_F(StopPropsContentTest, TheFullTableOffersBothPetHurtersThatThePetSafeOneLeavesOut) {
    // The full table, for the props a slot may show at a last stop, shows that the check above can tell them.
    EXPECT_EQ(PetHurtersIn(*engine::Content::Load<foundation::InteractablesConfig>("props/interactables")),
              (std::vector<std::string>{"props/flamethrower", "props/patrol_saw"}));
    // Together with the full table above, this proves both sides: the path check finds the two
    // props where they are offered and nothing where they are left out.
    EXPECT_EQ(PetHurtersIn(*engine::Content::Load<foundation::InteractablesConfig>("props/interactables_pet_safe")),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace gameplay::testing
