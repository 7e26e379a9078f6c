// What the screens need from later layers and from services not yet built into this layer: small interfaces that
// the owners implement (or the app installs), each with a harmless answer while nothing is installed.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/signal.h"
#include "foundation/data/damage.h"

namespace screens {

/// The craft-lab hint on the lobby; the meta-game's introduction implements it.
class ICraftLabIntroduction {
public:
    virtual ~ICraftLabIntroduction() = default;
    virtual bool CanBeShown() const = 0;
    virtual void Play() = 0;
    virtual void Hide() = 0;
};

/// The idle-interstitial timer the lobby runs while it is shown.
class IIdleInterstitialTimer {
public:
    virtual ~IIdleInterstitialTimer() = default;
    virtual void EnableTimer() = 0;
    virtual void DisableTimer() = 0;
    virtual void Dispose() = 0;
};

/// The advertisement layer as the lobby and its tab bar see it.
class IScreenAdvertising {
public:
    virtual ~IScreenAdvertising() = default;
    /// Whether a banner is up; announces every change.
    virtual engine::ReactiveProperty<bool>& IsBannerActive() = 0;
    /// A new idle-interstitial timer bound to the advertisement layer.
    virtual std::unique_ptr<IIdleInterstitialTimer> CreateIdleTimer() = 0;
};

/// Where screens find the advertisement layer; without one, no banner is ever up and the lobby runs no idle timer.
class ScreenAdvertising {
public:
    static void Install(IScreenAdvertising* ads) { _installed = ads; }
    static IScreenAdvertising* Get() { return _installed; }

private:
    static inline IScreenAdvertising* _installed = nullptr;
};

/// The offer to remove advertising that follows an interstitial the result screens could not show; the store
/// installs it, and without it nothing is offered.
class NoAdsOffer {
public:
    static void Install(std::function<void()> offerIfNeeded) { _offerIfNeeded = std::move(offerIfNeeded); }
    static void OfferIfNeeded() {
        if (_offerIfNeeded)
            _offerIfNeeded();
    }

private:
    static inline std::function<void()> _offerIfNeeded;
};

/// Whether the player holds the VIP subscription; the store installs the answer, and without a store nobody is VIP.
class VipStatus {
public:
    static void Install(std::function<bool()> isVipEnabled) { _isVipEnabled = std::move(isVipEnabled); }
    static bool IsVipEnabled() { return _isVipEnabled && _isVipEnabled(); }

private:
    static inline std::function<bool()> _isVipEnabled;
};

/// Facts of the level being played that no hub subject carries.
class LevelFacts {
public:
    /// Whether the current level of the loaded world has a boss; false while nothing is installed.
    static void InstallHasBoss(std::function<bool()> hasBoss) { _hasBoss = std::move(hasBoss); }
    static bool CurrentLevelHasBoss() { return _hasBoss && _hasBoss(); }

private:
    static inline std::function<bool()> _hasBoss;
};

/// What an enemy's health bar reads beyond its health pool.
struct EnemyHitState {
    bool invulnerable = false;
    float lastHitTime = -1e9f;  ///< scaled game seconds of the last damage taken
};

/// Reads the hit state of a health pool that is not an enemy of the world (enemies answer for themselves): a
/// stand-in target, or a tool's.
class EnemyHitStates {
public:
    using Reader = std::function<EnemyHitState(const foundation::IHealth&)>;
    static void Install(Reader reader) { _reader = std::move(reader); }
    static EnemyHitState Of(const foundation::IHealth& health) { return _reader ? _reader(health) : EnemyHitState{}; }

private:
    static inline Reader _reader;
};

/// Forgets every installed seam (a fresh game in the same process).
void ResetScreenSeams();

}  // namespace screens
