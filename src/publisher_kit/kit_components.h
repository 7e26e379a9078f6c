// The small components on the kit object: the attribution start, session counting, the social platform and game
// analytics.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace publisher_kit {

/// Starts the attribution service with the settings' app token, or removes itself when attribution is off.
class AdjustStarter final : public engine::Component {
protected:
    void OnStart() override;
};

/// Counts app sessions and keeps the process-wide timestamps and totals that the level events report.
class PlaytimeCalculator final : public engine::Component {
public:
    static constexpr double kNewSessionGapSeconds = 1800;
    static constexpr const char* kSessionPreference = "sessionNumber";
    static constexpr const char* kVersionPreference = "savedParvelSDKVersion";

    void Describe(engine::Fields& fields) override;

    static inline bool isCalculatingTimer = true;
    static inline int sessionNumber = 0;
    static inline double currentTotalSessionTime = 0;
    static inline double currentTotalAdsTime = 0;
    static inline double totalTimeInStore = 0;
    static inline double notLevelTotalTime = 0;
    static inline int sessionInterstitialAmount = 0, sessionRVAmount = 0, sessionInterstitialAttemptsAmount = 0,
                      sessionRVAttemptsAmount = 0;
    /// Wall-clock seconds; unset until first written.
    static inline std::optional<double> levelStartDateTime, levelEndDateTime, sessionStartDateTime, openStoreDateTime,
        closeStoreDateTime, adStartDateTime, adFinishDateTime;
    static inline std::string savedParvelSDKVersion = "1.4.4";
    static inline bool isOnFocusFromAds = false;

    static void Reset();

protected:
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

private:
    void ReturnCheck();

    float _sessionEventInterval = 60;
    float _sessionEventTimer = 0;
    std::optional<double> _outOfFocusDateTime, _inFocusDateTime;
};

/// Starts the social platform, or removes itself when it is off.
class FacebookManager final : public engine::Component {
public:
    void InitCallback(bool initialized);
    void OnHideGame(bool isGameShown);

protected:
    void OnCreate() override;
};

/// Starts game analytics, or removes itself when it is off; one object named "GameAnalytics" carries the service.
class GameAnalyticsManager final : public engine::Component {
protected:
    void OnStart() override;
};

/// The service's own component that GameAnalyticsManager makes sure exists.
class GameAnalyticsService final : public engine::Component {};

/// Registers the kit's content types and resets, and installs the kit's remote values as the game's source.
void RegisterKitTypes();

}  // namespace publisher_kit
