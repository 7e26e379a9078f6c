/*
 * Sends a burst of pooled icons across the canvas and reports when the burst is over. The launcher
 * counts down on system updates, launches icons in batches, then waits out one flight time before
 * it publishes its end. Each launched icon runs on its own updates, moving from its start point to
 * the destination until it goes back to the pool. The two share no timers: the launcher keeps
 * references to its icons only so that a cleanup or a disable can recall them. All points passed
 * between them are in canvas space and become parent space only when an icon is placed.
 */
#include "screens/flight_coin_fx.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/update/update_system.h"

namespace screens {

namespace {

/// Where an interface object stands in canvas space: its pivot. Objects without a rectangle stand nowhere.
engine::Vec3 CanvasPosition(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect)
        return engine::Vec3(0);
    // The pivot is the origin of the rectangle's own space, and the 1 in the last component lets
    // the matrix apply its translation.
    const engine::Vec4 point = rect->LocalToCanvas() * engine::Vec4(0, 0, 0, 1);
    return {point.x, point.y, 0};
}

}  // namespace

// FlightCoin ---------------------------------------------------------------------------------------------------

void FlightCoin::Describe(engine::Fields& fields) {
    fields.Optional("durationRnd", _durationRnd);
    fields.Optional("fadeInDelay", _fadeInDelay);
    fields.Optional("tweeners", _tweeners);
}

void FlightCoin::Commission() {
    SetCommissioned(true);
    Owner().SetActive(true);
}

void FlightCoin::Decommission() {
    // The launcher's list still holds icons that have already landed, so this can be called for an
    // icon that is not in use; such a call must not touch the pool.
    if (!IsCommissioned())
        return;
    foundation::UpdateSystem::StopUpdate(*this);
    _flying = false;
    Owner().SetActive(false);
    foundation::PoolingExt::ReturnToPool(*this);
}

void FlightCoin::AttachTo(engine::SceneObject& parent) {
    Owner().SetParent(&parent, false);
    // A pooled icon may come back with the scale and rotation of its last use, so both are set
    // again on each attach.
    Owner().SetLocalScale(engine::Vec3(1));
    Owner().SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

void FlightCoin::SetPosition(const engine::Vec3& position) {
    // Does nothing unless both the icon and its parent have a rectangle, which is why AttachTo has
    // to come before the first placement.
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rect ? rect->ParentRectTransform() : nullptr;
    if (!parent)
        return;
    // Anchored at the parent's pivot, the anchored position is the point in the parent's own space.
    const engine::Vec2 pivot = parent->Pivot();
    rect->SetAnchors(pivot, pivot);
    rect->SetAnchoredPosition(parent->CanvasToLocal(engine::Vec2(position)));
}

void FlightCoin::DoAnimation(const engine::Vec3& initialPoint, engine::SceneObject& endPoint, float duration) {
    // With a duration of 0.3 and the default spread of 0.02 a flight takes between 0.28 and 0.32
    // seconds, so icons of one batch do not land in step.
    _duration = duration + engine::Random::Range(-_durationRnd, _durationRnd);
    _initialPoint = initialPoint;
    _endPoint = engine::Ref<engine::SceneObject>(&endPoint);
    // The start lies in the future: until then the progress is negative, and the clamp in
    // OnSystemUpdate holds the icon at its first point.
    _startTime = engine::Time::GameTime() + _fadeInDelay;
    for (const engine::Ref<foundation::ABTweener>& tweener : _tweeners) {
        if (foundation::ABTweener* shown = tweener.TryGet()) {
            // Forced back to A first, because a reused icon's tweener may still stand at B from
            // its last flight.
            shown->ForceA();
            shown->DoB();
        }
    }
    _flying = true;
    foundation::UpdateSystem::StartUpdate(*this);
}

void FlightCoin::OnSystemUpdate(float) {
    const engine::SceneObject* end = _endPoint.TryGet();
    // A start time of 10.1 and a duration of 0.3 give 0.5 at time 10.25. A duration of zero or
    // less counts as landed on the first update, without dividing by it.
    const float t = _duration > 0 ? static_cast<float>((engine::Time::GameTime() - _startTime) / _duration) : 1.0f;
    // The destination is read again on each update, so a moving counter is followed. If the object
    // is gone the icon sits at its first point and still ends on time.
    const engine::Vec3 destination = end ? CanvasPosition(*end) : _initialPoint;
    SetPosition(_initialPoint + std::clamp(t, 0.0f, 1.0f) * (destination - _initialPoint));
    if (t >= 1)
        OnComplete();
}

void FlightCoin::OnComplete() {
    // Updates stop here and not only in Decommission, which returns early for an icon that is not
    // commissioned and would leave it updating.
    foundation::UpdateSystem::StopUpdate(*this);
    _flying = false;
    Decommission();
}

void FlightCoin::OnDisable() {
    // Covers an icon switched off by something other than its own landing, which would otherwise
    // go on being updated while disabled.
    foundation::UpdateSystem::StopUpdate(*this);
    _flying = false;
}

// FlightCoinFX -------------------------------------------------------------------------------------------------

void FlightCoinFX::Describe(engine::Fields& fields) {
    fields.Optional("durationPerCoin", _durationPerCoin);
    fields.Optional("startDelay", _startDelay);
    fields.Optional("delayBetweenSpawns", _delayBetweenSpawns);
    fields.Optional("rndDelay", _rndDelay);
    fields.Optional("coinsToSpawn", _coinsToSpawn);
    fields.Optional("coinSpawnBatch", _coinSpawnBatch);
    fields.Optional("randomOffset", _randomOffset);
    fields.Required("coinPrefab", _coinPrefab);
    fields.Required("coinStart", _coinStart);
    // "type" names the component in content, so the destination goes by another key.
    fields.Optional("coinType", _type);
    fields.Optional("sound", _sound);
    fields.Method("DoAnimation", this, &FlightCoinFX::DoAnimation);
}

void FlightCoinFX::OnCreate() {
    _uiReferences = foundation::UIReferences::Instance();
    // No icon survives into the next level.
    foundation::Hub::Cleanup.Subscribe(this, [this] { DecommissionCoins(); });
}

void FlightCoinFX::DoAnimation() {
    if (foundation::AudioEvent* sound = _sound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound);
    // Icons of an earlier burst still in the air land on their own.
    _coins.clear();
    _spawnedCoins = 0;
    // A start delay of 0 lets the first batch go on the first update, since the timer is already
    // at or below zero after one step.
    _delayTimer = _startDelay;
    _completeTimer = _durationPerCoin;
    _running = true;
    foundation::UpdateSystem::StartUpdate(*this);
}

void FlightCoinFX::OnSystemUpdate(float deltaTime) {
    _delayTimer -= deltaTime;
    // Only a launched batch sets this timer again. Once all icons are out it runs down for the
    // last time and stays there, so later frames fall through to the completion wait.
    if (_delayTimer > 0)
        return;
    LaunchBatch();
    // The amount is fractional, and a started icon counts whole: 2.5 launches three icons, because
    // 2.5 is still greater than 2.
    if (_coinsToSpawn > static_cast<float>(_spawnedCoins))
        return;
    // Counted only on frames on which the batch delay has run out: after the last batch, first that delay, then
    // the icons' own flight.
    if (_completeTimer > 0) {
        _completeTimer -= deltaTime;
        return;
    }
    // Stopped before publishing, so that a subscriber may start the next burst from inside
    // Complete without having it stopped here.
    Stop();
    Complete.Publish();
}

void FlightCoinFX::LaunchBatch() {
    if (_coinSpawnBatch <= 0 || _coinsToSpawn <= static_cast<float>(_spawnedCoins))
        return;
    engine::SceneObject* parent = GetParent();
    engine::Template* prefab = _coinPrefab.TryGet();
    if (!parent || !prefab) {
        // Nothing can fly, yet the owner waits for the end of the burst: the icons count as launched, so that
        // Complete still comes after the usual waits.
        engine::Log::Error("{}cannot launch its icons: no {}", LogPrefix(), parent ? "icon template" : "flight layer");
        // Rounded up to match the launch loop: for 2.5 both end at 3, and the burst is seen as
        // fully launched.
        _spawnedCoins = static_cast<int32_t>(std::ceil(_coinsToSpawn));
        return;
    }
    const engine::Vec3 start = CanvasPosition(*_coinStart);
    engine::SceneObject& destination = GetDestination();
    for (int32_t launched = 0; _coinsToSpawn > static_cast<float>(_spawnedCoins) && launched < _coinSpawnBatch;
         ++launched) {
        FlightCoin& coin = foundation::PoolingExt::Pool<FlightCoin>(*prefab);
        coin.AttachTo(*parent);
        // One offset serves both the placement and the flight's first point; two separate draws
        // would make the icon jump on its first update.
        const engine::Vec3 offset(engine::Random::Range(-_randomOffset.x, _randomOffset.x),
                                  engine::Random::Range(-_randomOffset.y, _randomOffset.y), 0);
        coin.SetPosition(start + offset);
        coin.DoAnimation(start + offset, destination, _durationPerCoin);
        _coins.emplace_back(&coin);
        ++_spawnedCoins;
        // Each icon of the batch overwrites the delay, so the last draw counts: by default 0.08 to
        // 0.12 seconds until the next batch.
        _delayTimer = _delayBetweenSpawns + engine::Random::Range(-_rndDelay, _rndDelay);
    }
}

void FlightCoinFX::DecommissionCoins() {
    for (const engine::Ref<FlightCoin>& coin : _coins) {
        // An icon destroyed in the meantime leaves an empty reference, which is skipped.
        if (FlightCoin* flying = coin.TryGet())
            flying->Decommission();
    }
    _coins.clear();
}

engine::SceneObject* FlightCoinFX::GetParent() const {
    const foundation::UIReferences* references = _uiReferences.TryGet();
    return references ? references->FlightCoinFxRoot() : nullptr;
}

engine::SceneObject& FlightCoinFX::GetDestination() const {
    engine::SceneObject* destination = nullptr;
    if (const foundation::UIReferences* references = _uiReferences.TryGet()) {
        switch (_type) {
            case FlightCoinType::Coins:
                destination = references->CoinsDestination();
                break;
            case FlightCoinType::Zuvadar:
                destination = references->ZuvadarDestination();
                break;
            case FlightCoinType::Keys:
                destination = references->KeysDestination();
                break;
        }
    }
    // The effect's own object also stands in when the interface references or the counter are
    // missing, so callers get a valid object in each case.
    return destination ? *destination : Owner();
}

void FlightCoinFX::Stop() {
    _running = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void FlightCoinFX::OnDisable() {
    // An interrupted burst never completes.
    DecommissionCoins();
    Stop();
}

}  // namespace screens
