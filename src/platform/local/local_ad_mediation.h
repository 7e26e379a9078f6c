// The local advertisement stand-ins: a mediation service whose units load, show a "Test advertisement" card and
// pay, and a header-bidding service that answers every bid. The service settings can make a unit (or all) go
// unfilled, fail to display, load slowly or close before the reward.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ad_mediation.h"
#include "platform/service_replies.h"

namespace platform {

/// The card a player sees while a stand-in advertisement plays: it holds input and game time, counts down and
/// then offers its close button.
class TestAdvertisementCard final : public engine::Component {
public:
    static constexpr double kCountdownSeconds = 2;

    void Describe(engine::Fields& fields) override;
    /// What closing the card does; set right after it is built.
    void SetOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }
    void SetTitle(const std::string& title);

protected:
    void OnCreate() override;

private:
    engine::Routine Countdown();
    void Close();

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Button> _closeButton;
    std::function<void()> _onClose;
    bool _closed = false;
};

/// The mediation stand-in's debugger: a plain overlay that lists the units the game asked for and their load
/// state, following them while it is open, until its close button is pressed.
class TestMediationDebugger final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Where the listed text comes from; set right after it is built.
    void SetSource(std::function<std::string()> source) { _source = std::move(source); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Text> _list;
    engine::Ref<engine::Button> _closeButton;
    std::function<std::string()> _source;
};

/// The mediation stand-in. Loads answer after `ads.delaySeconds`, every callback on a later frame.
class LocalAdMediation final : public AdMediation {
public:
    static constexpr const char* kJournalKind = "ads";
    static constexpr const char* kCardTemplate = "services/test_advertisement";
    static constexpr const char* kBannerTemplate = "services/test_banner";
    static constexpr const char* kDebuggerTemplate = "services/mediation_debugger";
    static constexpr double kDefaultLoadSeconds = 0.5;
    static constexpr double kDefaultBannerRefreshSeconds = 30;
    static constexpr float kBannerHeightPoints = 50;
    static constexpr float kTabletBannerHeightPoints = 90;
    static constexpr float kScreenDpi = 240;
    static constexpr int kNoFillCode = 204;
    static constexpr int kDisplayFailedCode = -4205;

    ~LocalAdMediation() override;

    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetUserId(std::string_view userId) override;
    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    void ShowMediationDebugger() override;
    bool IsTablet() const override { return false; }
    float AdaptiveBannerHeight(float width) const override;
    float ScreenDpi() const override { return kScreenDpi; }

    void LoadInterstitial(std::string_view unit) override;
    bool IsInterstitialReady(std::string_view unit) const override { return IsReady(unit); }
    void ShowInterstitial(std::string_view unit, std::string_view placement) override;
    void LoadRewardedAd(std::string_view unit) override;
    bool IsRewardedAdReady(std::string_view unit) const override { return IsReady(unit); }
    void ShowRewardedAd(std::string_view unit, std::string_view placement) override;
    void SetExtraParameter(std::string_view unit, std::string_view key, std::string_view value) override;
    void SetLocalExtraParameter(std::string_view unit, std::string_view key, std::string_view value) override;

    void CreateBanner(std::string_view unit, BannerPosition position) override;
    void SetBannerPlacement(std::string_view unit, std::string_view placement) override;
    void SetBannerBackgroundColor(std::string_view unit, std::string_view color) override;
    void ShowBanner(std::string_view unit) override;
    void HideBanner(std::string_view unit) override;

    /// The revenue a unit's advertisements pay: `ads.revenue` for the unit or for all, else a value of its own.
    static double RevenueOf(std::string_view unit);
    /// Whether a card is on screen.
    bool IsShowing() const { return _showing.has_value(); }
    /// Closes the card as its close button does (tests without a screen).
    void CloseCard();
    /// The debugger's list: one line for each unit, by format, with its load state.
    std::string DebuggerText() const;
    /// Whether the debugger is open.
    bool IsDebuggerOpen() const;
    /// Forgets every unit and takes the card, banner and debugger away (a fresh game in the same process).
    void Clear();

private:
    enum class Format { Interstitial, Rewarded, Banner };
    struct Unit {
        Format format = Format::Interstitial;
        bool loading = false;
        bool loaded = false;
        bool created = false;  ///< banners: created with the service
        bool shown = false;    ///< banners: meant to be on screen
        int loads = 0;
        ReplyId refresh;
    };
    struct Showing {
        std::string unit;
        Format format;
        std::string placement;
    };

    bool IsReady(std::string_view unit) const;
    void Load(std::string_view unit, Format format);
    void Show(std::string_view unit, Format format, std::string_view placement);
    void OnCardClosed();
    AdInfo InfoFor(const std::string& unit, Format format, std::string_view placement) const;
    void LoadBanner(const std::string& unit);
    void ScheduleBannerRefresh(const std::string& unit);
    void UpdateBannerStrip();
    void RestoreTime();

    std::map<std::string, Unit, std::less<>> _units;
    std::optional<Showing> _showing;
    engine::ObjectHandle _card;
    engine::ObjectHandle _banner;
    engine::ObjectHandle _debugger;
    bool _holdsTime = false;
    float _heldTimeScale = 1;
};

/// The header-bidding stand-in: every bid succeeds on the next frame with a response naming its slot.
class LocalHeaderBidding final : public HeaderBidding {
public:
    static constexpr const char* kJournalKind = "ads";

    void Initialize(std::string_view appId) override;
    void SetMediationNetwork() override;
    void RequestInterstitialBid(const engine::Object* owner, std::string_view slot, Success onSuccess,
                                Failure onFailure) override;
    void RequestVideoBid(const engine::Object* owner, int width, int height, std::string_view slot, Success onSuccess,
                         Failure onFailure) override;
    void RequestBannerBid(const engine::Object* owner, int width, int height, std::string_view slot, Success onSuccess,
                          Failure onFailure) override;

private:
    void Bid(const engine::Object* owner, std::string_view kind, int width, int height, std::string_view slot,
             Success onSuccess, Failure onFailure);
};

}  // namespace platform
