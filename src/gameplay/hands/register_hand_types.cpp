/*
 * Binds the hand and touch-input component classes to the strings by which content names them,
 * then runs the one-time set-up that belongs to classes rather than to objects. The registrations
 * come first, followed by the layer set-up of the hazards and boulders, and last the resets of
 * static state. Nothing is created here: the calls only tell Content and Process what to use
 * later.
 */
#include "gameplay/hands/register_hand_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "gameplay/hands/area_hand.h"
#include "gameplay/hands/beam_hand.h"
#include "gameplay/hands/beam_modules.h"
#include "gameplay/hands/black_hole.h"
#include "gameplay/hands/earth_hand.h"
#include "gameplay/hands/hand_controllers.h"
#include "gameplay/hands/hand_model.h"
#include "gameplay/hands/hand_previews.h"
#include "gameplay/hands/hand_skin_changer.h"
#include "gameplay/hands/hazards.h"
#include "gameplay/hands/knife_hand.h"
#include "gameplay/hands/player_hands_controller.h"
#include "gameplay/hands/shoot_hands.h"
#include "gameplay/hands/strike_powers.h"
#include "gameplay/hands/thunder_cloud.h"
#include "gameplay/hands/typhoon.h"
#include "gameplay/hands/whipchain_hand.h"
#include "gameplay/input/hand_input.h"

namespace gameplay {

void RegisterHandTypes() {
    using engine::Content;
    // The string is the key that content uses, and it is separate from the C++ name even though
    // the two agree throughout this list. Renaming a class leaves content working as long as its
    // string stays the same.
    Content::RegisterComponent<HandInput>("HandInput");
    Content::RegisterComponent<FullScreenInput>("FullScreenInput");
    Content::RegisterComponent<ControlHub>("ControlHub");
    Content::RegisterComponent<Aim>("Aim");
    Content::RegisterComponent<AimHandController>("AimHandController");
    Content::RegisterComponent<TapHandController>("TapHandController");
    // Its content refers to aims and to hand controllers of both kinds, so it depends on the Aim,
    // AimHandController and TapHandController names registered above as well as on its own.
    Content::RegisterComponent<PlayerHandsController>("PlayerHandsController");
    Content::RegisterComponent<HandModel>("HandModel");
    Content::RegisterComponent<HandSkinChanger>("HandSkinChanger");
    Content::RegisterComponent<PreviewHand>("PreviewHand");
    Content::RegisterComponent<LimbsRemovingPreview>("LimbsRemovingPreview");
    Content::RegisterComponent<PreviewHandChooser>("PreviewHandChooser");
    Content::RegisterComponent<TwoHandsPreview>("TwoHandsPreview");
    Content::RegisterComponent<RayBeamModule>("RayBeamModule");
    Content::RegisterComponent<AreaBeamModule>("AreaBeamModule");
    Content::RegisterComponent<HazardSpawnModule>("HazardSpawnModule");
    Content::RegisterComponent<Hazard>("Hazard");
    Content::RegisterComponent<BeamHand>("BeamHand");
    Content::RegisterComponent<IceHand>("IceHand");
    Content::RegisterComponent<MeltHand>("MeltHand");
    Content::RegisterComponent<MetalLiquidHand>("MetalLiquidHand");
    Content::RegisterComponent<GlassHand>("GlassHand");
    Content::RegisterComponent<ForestHand>("ForestHand");
    Content::RegisterComponent<BlackHoleHand>("BlackHoleHand");
    Content::RegisterComponent<DarkHand>("DarkHand");
    Content::RegisterComponent<AimShootHand>("AimShootHand");
    Content::RegisterComponent<TapShootHand>("TapShootHand");
    Content::RegisterComponent<BlackHole>("BlackHole");
    Content::RegisterComponent<Vines>("Vines");
    Content::RegisterComponent<AreaHand>("AreaHand");
    Content::RegisterComponent<AirHand>("AirHand");
    Content::RegisterComponent<PumpHand>("PumpHand");
    Content::RegisterComponent<AirBubble>("AirBubble");
    Content::RegisterComponent<WhipchainHand>("WhipchainHand");
    // The hand and the thing it throws are separate components: KnifeHand takes its knives from a
    // template, and that template needs the Knife name below to carry the flying part.
    Content::RegisterComponent<KnifeHand>("KnifeHand");
    Content::RegisterComponent<Knife>("Knife");
    Content::RegisterComponent<EarthHand>("EarthHand");
    Content::RegisterComponent<Boulder>("Boulder");
    Content::RegisterComponent<EarthquakeHand>("EarthquakeHand");
    Content::RegisterComponent<ForceHand>("ForceHand");
    // The controllers are registered apart from their hands because the two meet only through Hub
    // events: EarthquakeHand publishes MakeEarthquake and EarthquakeController answers it.
    // ForceHand and ForceController are paired in the same way by ThrowAirBlast.
    Content::RegisterComponent<EarthquakeController>("EarthquakeController");
    Content::RegisterComponent<ForceController>("ForceController");
    Content::RegisterComponent<ThunderCloudsHand>("ThunderCloudsHand");
    Content::RegisterComponent<ThunderCloudController>("ThunderCloudController");
    Content::RegisterComponent<ThunderCloud>("ThunderCloud");
    Content::RegisterComponent<TyphoonHand>("TyphoonHand");
    Content::RegisterComponent<TyphoonController>("TyphoonController");
    Content::RegisterComponent<Typhoon>("Typhoon");
    // Static calls, made once for the whole class and not for each hazard or boulder that is later
    // created.
    Hazard::SetupLayer();
    Boulder::SetupLayer();
    // ControlHub holds the touch inputs in statics, which outlive the objects of a scene, so they
    // need a reset of their own. The lambdas capture nothing and can run when no hand exists.
    engine::Process::AddReset("ControlHub", [] { ControlHub::Reset(); });
    engine::Process::AddReset("HazardTracker", [] { HazardTracker::Reset(); });
}

}  // namespace gameplay
