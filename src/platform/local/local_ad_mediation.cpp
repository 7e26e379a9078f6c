/*
 * Simulates an advertisement network on the local machine, with settings deciding fill, delay,
 * revenue and failures. A load marks its unit in `_units` and posts a reply that raises the loaded
 * or failed event. Showing spends the load, stops game time and puts up a test card, whose close
 * button leads to CloseCard, which gives time back and posts the reward and hidden events. Banners
 * share one strip and run a cycle of refresh, payment and reload. Calls are journaled as they are
 * made, and the events are raised from posted replies, not inside the call.
 */
#include "platform/local/local_ad_mediation.h"

#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/service_journal.h"
#include "platform/service_settings.h"

namespace platform {
namespace {

using Json = nlohmann::json;

/// A setting of one unit (`ads.units.<unit>.<key>`), else of all units (`ads.<key>`), else the fallback.
template <ServiceSettingType T>
T UnitSetting(std::string_view unit, std::string_view key, T fallback) {
    const std::string own = fmt::format("ads.units.{}.{}", unit, key);
    // Presence is tested rather than the value, so a unit's own `fill` of false wins over a
    // general `fill` of true.
    if (ServiceSettings::Has(own))
        return ServiceSettings::Get<T>(own, fallback);
    return ServiceSettings::Get<T>(fmt::format("ads.{}", key), fallback);
}

// Both kinds of revenue entry, fullscreen and banner, are written from this, so they keep the same
// fields.
Json InfoJson(const AdInfo& info) {
    return Json{{"unit", info.AdUnitIdentifier},
                {"format", info.Format},
                {"network", info.NetworkName},
                {"placement", info.Placement},
                {"revenue", info.Revenue}};
}

// The cards, strip and debugger are kept as handles and looked up at each use, because the scene
// may have destroyed them meanwhile. The result is null when nothing is found or the object is not
// a SceneObject.
engine::SceneObject* Live(engine::ObjectHandle handle) {
    return dynamic_cast<engine::SceneObject*>(engine::Object::Find(handle));
}

}  // namespace

// TestAdvertisementCard --------------------------------------------------------------------------------------

void TestAdvertisementCard::Describe(engine::Fields& fields) {
    // The title may be missing from a template, which is why SetTitle asks with TryGet. The two
    // required parts are used without a check.
    fields.Optional("title", _title);
    fields.Required("countdown", _countdown);
    fields.Required("closeButton", _closeButton);
}

// The button's listener is in place from the start, but the button stays hidden until Countdown
// ends, so the card cannot be closed early by a click.
void TestAdvertisementCard::OnCreate() {
    _closeButton->Owner().SetActive(false);
    _closeButton->OnClick().AddListener(this, [this] { Close(); });
    StartRoutine(Countdown());
}

void TestAdvertisementCard::SetTitle(const std::string& title) {
    if (engine::Text* text = _title.TryGet())
        text->SetText(title);
}

engine::Routine TestAdvertisementCard::Countdown() {
    // Real seconds: the card holds game time while it is up.
    for (int left = static_cast<int>(kCountdownSeconds); left > 0; --left) {
        // Counts down to 1 and never shows 0: a count of 3 would show 3, 2 and 1 for a second
        // each. A fraction in kCountdownSeconds is dropped by the cast.
        _countdown->SetText(std::to_string(left));
        co_await engine::RealSeconds(1);
    }
    _countdown->Owner().SetActive(false);
    _closeButton->Owner().SetActive(true);
}

// Runs the close handler at most once, however often the button is clicked. The card does not
// destroy itself; the handler set by Show does that through CloseCard.
void TestAdvertisementCard::Close() {
    if (_closed)
        return;
    _closed = true;
    if (_onClose)
        _onClose();
}

// TestMediationDebugger ------------------------------------------------------------------------------------------

void TestMediationDebugger::Describe(engine::Fields& fields) {
    fields.Required("list", _list);
    fields.Required("closeButton", _closeButton);
}

void TestMediationDebugger::OnCreate() {
    // Closing destroys the whole object. The mediation's handle then finds nothing, so
    // IsDebuggerOpen turns false and the debugger can be opened again.
    _closeButton->OnClick().AddListener(this, [this] { Owner().Destroy(); });
}

void TestMediationDebugger::OnUpdate() {
    // The source is set after the object has been instantiated, so an update without one has
    // nothing to show.
    if (!_source)
        return;
    std::string text = _source();
    // The text is built afresh at each update but assigned only when it differs, which spares the
    // list needless changes.
    if (text != _list->GetText())
        _list->SetText(std::move(text));
}

// LocalAdMediation -------------------------------------------------------------------------------------------

LocalAdMediation::~LocalAdMediation() {
    // Without this, destroying the mediation while a card is up would leave the game's time scale
    // at 0.
    RestoreTime();
}

void LocalAdMediation::SetHasUserConsent(bool consent) {
    ServiceJournal::Asked(kJournalKind, "SetHasUserConsent", Json{{"consent", consent}}.dump());
}

void LocalAdMediation::SetDoNotSell(bool doNotSell) {
    ServiceJournal::Asked(kJournalKind, "SetDoNotSell", Json{{"doNotSell", doNotSell}}.dump());
}

void LocalAdMediation::SetUserId(std::string_view userId) {
    ServiceJournal::Asked(kJournalKind, "SetUserId", Json{{"userId", userId}}.dump());
}

void LocalAdMediation::SetSdkKey(std::string_view) {
    // The key is the publisher's secret: the journal says only that one was given.
    ServiceJournal::Asked(kJournalKind, "SetSdkKey");
}

void LocalAdMediation::Initialize() {
    ServiceJournal::Asked(kJournalKind, "Initialize");
    // The event is raised from a reply and not here, so a caller may still add its listener after
    // calling Initialize.
    ServiceReplies::Post(nullptr, 0, [this] {
        ServiceJournal::Answered(kJournalKind, "Initialize");
        Initialized.Invoke();
    });
}

void LocalAdMediation::ShowMediationDebugger() {
    ServiceJournal::Asked(kJournalKind, "ShowMediationDebugger");
    // One debugger at a time: a second call is journaled but leaves the open one as it is.
    if (Live(_debugger))
        return;
    engine::SceneObject& object = engine::Content::LoadTemplate(kDebuggerTemplate)->Instantiate(nullptr);
    engine::Scenes::DontDestroyOnLoad(object);
    _debugger = object.Handle();
    if (auto* debugger = object.GetComponentInChildren<TestMediationDebugger>(true))
        debugger->SetSource([this] { return DebuggerText(); });
}

bool LocalAdMediation::IsDebuggerOpen() const {
    return Live(_debugger) != nullptr;
}

// Lists the units by format, one pass over `_units` for each. A heading is written when the first
// unit of its format turns up, so formats without units leave no trace, and a blank line separates
// the groups. An interstitial "a" loaded once reads "a: loaded, 1 load".
std::string LocalAdMediation::DebuggerText() const {
    if (_units.empty())
        return "No advertisement unit was asked for yet.";
    std::string text;
    for (Format format : {Format::Interstitial, Format::Rewarded, Format::Banner}) {
        const char* title = format == Format::Interstitial ? "Interstitials"
                            : format == Format::Rewarded   ? "Rewarded videos"
                                                           : "Banners";
        bool any = false;
        for (const auto& [id, unit] : _units) {
            if (unit.format != format)
                continue;
            if (!any)
                text += fmt::format("{}{}\n", text.empty() ? "" : "\n", title);
            any = true;
            // `loaded` is tested before `loading`, so a unit with both set would read as loaded.
            const char* state = unit.loaded ? "loaded" : unit.loading ? "loading" : "not loaded";
            if (format == Format::Banner)
                text += fmt::format("  {}: {}, {}\n", id, state, unit.shown ? "shown" : "hidden");
            else
                text += fmt::format("  {}: {}, {} load{}\n", id, state, unit.loads, unit.loads == 1 ? "" : "s");
        }
    }
    return text;
}

// The width is ignored; the height depends on the kind of device alone. UpdateBannerStrip relies
// on this when it passes -1.
float LocalAdMediation::AdaptiveBannerHeight(float) const {
    return IsTablet() ? kTabletBannerHeightPoints : kBannerHeightPoints;
}

double LocalAdMediation::RevenueOf(std::string_view unit) {
    // Without a setting each unit pays a steady amount of its own (FNV-1a of its id), so that the tiers differ
    // and a run repeats.
    uint32_t hash = 2166136261u;
    // The multiplication is meant to wrap at 32 bits. The cast gives the same hash whether char is
    // signed or not.
    for (char c : unit)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    // The remainder runs from 0 to 999, so the amount lies between 0.001 and 0.01099; a remainder
    // of 250 gives 0.0035.
    const double own = 0.001 + static_cast<double>(hash % 1000) / 100000.0;
    return UnitSetting<double>(unit, "revenue", own);
}

// Uses find and not [], so that asking about an unknown unit does not add it to `_units` and to
// the debugger's list.
bool LocalAdMediation::IsReady(std::string_view unit) const {
    auto found = _units.find(unit);
    return found != _units.end() && found->second.loaded;
}

// Builds the details afresh at each call, so the revenue follows the setting of that moment. The
// waterfall is the same fixed one for every unit.
AdInfo LocalAdMediation::InfoFor(const std::string& unit, Format format, std::string_view placement) const {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.Format = format == Format::Interstitial ? "INTER" : format == Format::Rewarded ? "REWARDED" : "BANNER";
    info.NetworkName = "Local Test Network";
    info.Placement = std::string(placement);
    info.Revenue = RevenueOf(unit);
    info.HasWaterfallInfo = true;
    info.WaterfallInfo.name = "Local waterfall";
    info.WaterfallInfo.testName = "Control";
    info.WaterfallInfo.latencyMillis = 120;
    info.WaterfallInfo.networkResponses.push_back({"Local Test Network", "AD_LOADED", 120, {}});
    return info;
}

void LocalAdMediation::LoadInterstitial(std::string_view unit) {
    Load(unit, Format::Interstitial);
}

void LocalAdMediation::LoadRewardedAd(std::string_view unit) {
    Load(unit, Format::Rewarded);
}

// Moves a fullscreen unit from idle to loading and, in the reply, to loaded or back to idle. The
// two public load calls differ in the format they pass, which picks the journal name and the
// events.
void LocalAdMediation::Load(std::string_view unitId, Format format) {
    const std::string unit(unitId);
    Unit& state = _units[unit];
    state.format = format;
    const bool rewarded = format == Format::Rewarded;
    const char* call = rewarded ? "LoadRewardedAd" : "LoadInterstitial";
    ServiceJournal::Asked(kJournalKind, call, Json{{"unit", unit}}.dump());
    // A repeated call is journaled but starts nothing, so one load gives one event however often
    // it was asked for.
    if (state.loading || state.loaded)
        return;
    state.loading = true;
    const double delay = UnitSetting<double>(unit, "delaySeconds", kDefaultLoadSeconds);
    ServiceReplies::Post(nullptr, delay, [this, unit, format, rewarded, call] {
        // The unit is looked up again by its id, since a reference taken before the delay would
        // dangle if Clear had emptied `_units`.
        Unit& done = _units[unit];
        done.loading = false;
        // Fill is read when the reply arrives, so a setting changed during the delay still counts.
        // After a failure both flags are false, and the next call starts a new load.
        if (!UnitSetting<bool>(unit, "fill", true)) {
            AdError error{kNoFillCode, "NoFill", "No ad to show", true, {"Local waterfall", "Control", 90, {}}};
            error.WaterfallInfo.networkResponses.push_back({"Local Test Network", "FAILED_TO_LOAD", 90, "no fill"});
            ServiceJournal::Answered(kJournalKind, call, Json{{"unit", unit}, {"filled", false}}.dump());
            (rewarded ? RewardedLoadFailed : InterstitialLoadFailed).Invoke(unit, error);
            return;
        }
        // The state is set before the event is raised, so a listener can show the advertisement
        // straight from its loaded handler.
        done.loaded = true;
        ++done.loads;
        const AdInfo info = InfoFor(unit, format, "");
        ServiceJournal::Answered(kJournalKind, call,
                                 Json{{"unit", unit}, {"filled", true}, {"revenue", info.Revenue}}.dump());
        (rewarded ? RewardedLoaded : InterstitialLoaded).Invoke(unit, info);
    });
}

void LocalAdMediation::ShowInterstitial(std::string_view unit, std::string_view placement) {
    Show(unit, Format::Interstitial, placement);
}

void LocalAdMediation::ShowRewardedAd(std::string_view unit, std::string_view placement) {
    Show(unit, Format::Rewarded, placement);
}

// Either refuses, with a display-failed event, or puts up the card. In both cases the unit's load
// is used up and it must be loaded again before the next show.
void LocalAdMediation::Show(std::string_view unitId, Format format, std::string_view placement) {
    const std::string unit(unitId);
    const bool rewarded = format == Format::Rewarded;
    const char* call = rewarded ? "ShowRewardedAd" : "ShowInterstitial";
    ServiceJournal::Asked(kJournalKind, call, Json{{"unit", unit}, {"placement", placement}}.dump());
    // Readiness and details are taken before the state changes below, and the replies carry these
    // copies.
    const bool ready = IsReady(unit);
    const AdInfo info = InfoFor(unit, format, placement);
    // A refusal leaves `_showing`, the card and the time scale alone, so an advertisement already
    // on screen carries on.
    if (!ready || _showing || UnitSetting<bool>(unit, "displayFailure", false)) {
        // What was loaded is spent by the failed attempt, as a real display failure spends it.
        _units[unit].loaded = false;
        // When several causes apply, the first in this order is reported: a unit that is not
        // loaded says so even while another is showing.
        const std::string reason = !ready ? "not loaded" : _showing ? "another advertisement is showing" : "setting";
        ServiceReplies::Post(nullptr, 0, [this, unit, rewarded, call, info, reason] {
            ServiceJournal::Answered(kJournalKind, call,
                                     Json{{"unit", unit}, {"displayed", false}, {"reason", reason}}.dump());
            const AdError error{kDisplayFailedCode, "FullscreenAdNotReady", "Failed to display: " + reason, false, {}};
            (rewarded ? RewardedDisplayFailed : InterstitialDisplayFailed).Invoke(unit, error, info);
        });
        return;
    }
    _units[unit].loaded = false;
    _showing = Showing{unit, format, std::string(placement)};
    // The scale is saved only when none is held yet; saving it again during a hold would record
    // the 0 set below and keep the game stopped after closing.
    if (!_holdsTime) {
        _heldTimeScale = engine::Time::TimeScale();
        _holdsTime = true;
    }
    engine::Time::SetTimeScale(0);
    engine::Ref<engine::Template> card = engine::Content::LoadTemplate(kCardTemplate);
    engine::SceneObject& object = card->Instantiate(nullptr);
    engine::Scenes::DontDestroyOnLoad(object);
    _card = object.Handle();
    // The card's close button is the way into CloseCard, which ends the show, so the handler is
    // set as soon as the card exists.
    if (auto* component = object.GetComponentInChildren<TestAdvertisementCard>(true)) {
        component->SetTitle(rewarded ? "Test advertisement: rewarded video" : "Test advertisement");
        component->SetOnClose([this] { CloseCard(); });
    }
    // Display and payment share one reply to keep their order. An interstitial has its display
    // journaled but raises no displayed event, so its first event is the payment.
    ServiceReplies::Post(nullptr, 0, [this, unit, rewarded, call, info] {
        ServiceJournal::Answered(kJournalKind, call, Json{{"unit", unit}, {"displayed", true}}.dump());
        if (rewarded)
            RewardedDisplayed.Invoke(unit, info);
        ServiceJournal::Answered(kJournalKind, "RevenuePaid", InfoJson(info).dump());
        (rewarded ? RewardedRevenuePaid : InterstitialRevenuePaid).Invoke(unit, info);
    });
}

// Ends the current show: state, card and time are put right at once, while the events follow in a
// reply. Without a show in progress it does nothing.
void LocalAdMediation::CloseCard() {
    if (!_showing)
        return;
    // Copied before the reset, because the details and the reply below still need the unit, format
    // and placement.
    const Showing shown = *_showing;
    _showing.reset();
    if (engine::SceneObject* card = Live(_card))
        card->Destroy();
    _card = {};
    // Time runs again before the hidden event, so listeners find the game's own scale.
    RestoreTime();
    const bool rewarded = shown.format == Format::Rewarded;
    // Closing earns the reward unless `closeBeforeReward` is set for the unit, which plays a
    // viewer who leaves early. Interstitials never earn one.
    const bool earned = rewarded && !UnitSetting<bool>(shown.unit, "closeBeforeReward", false);
    const AdInfo info = InfoFor(shown.unit, shown.format, shown.placement);
    ServiceJournal::Asked(kJournalKind, "Close", Json{{"unit", shown.unit}, {"rewarded", earned}}.dump());
    ServiceReplies::Post(nullptr, 0, [this, shown, rewarded, earned, info] {
        // The reward comes before the hidden event, so a listener to the latter already knows
        // whether one was earned.
        if (earned) {
            ServiceJournal::Answered(kJournalKind, "ReceivedReward", Json{{"unit", shown.unit}}.dump());
            RewardedReceivedReward.Invoke(shown.unit, "coins", 1, info);
        }
        ServiceJournal::Answered(kJournalKind, "Close", Json{{"unit", shown.unit}}.dump());
        (rewarded ? RewardedHidden : InterstitialHidden).Invoke(shown.unit, info);
    });
}

// Gives back the scale saved by Show, so a game running at 0.5 returns to 0.5 and not to 1. The
// flag makes repeated calls harmless: CloseCard, Clear and the destructor all call this, and a
// later one must not overwrite a scale the game has since set.
void LocalAdMediation::RestoreTime() {
    if (!_holdsTime)
        return;
    _holdsTime = false;
    engine::Time::SetTimeScale(_heldTimeScale);
}

void LocalAdMediation::SetExtraParameter(std::string_view unit, std::string_view key, std::string_view value) {
    ServiceJournal::Asked(kJournalKind, "SetExtraParameter",
                          Json{{"unit", unit}, {"key", key}, {"value", value}}.dump());
}

void LocalAdMediation::SetLocalExtraParameter(std::string_view unit, std::string_view key, std::string_view value) {
    ServiceJournal::Asked(kJournalKind, "SetLocalExtraParameter",
                          Json{{"unit", unit}, {"key", key}, {"value", value}}.dump());
}

// Banners ----------------------------------------------------------------------------------------------------

void LocalAdMediation::CreateBanner(std::string_view unitId, BannerPosition position) {
    const std::string unit(unitId);
    ServiceJournal::Asked(
        kJournalKind, "CreateBanner",
        Json{{"unit", unit}, {"position", position == BannerPosition::BottomCenter ? "bottom" : "top"}}.dump());
    Unit& state = _units[unit];
    state.format = Format::Banner;
    state.created = true;
    // Loading starts whether or not the banner is to be shown; it stays unseen until ShowBanner
    // has been called as well.
    LoadBanner(unit);
}

// Serves both the first load and each reload after a refresh, and journals the answer as
// "CreateBanner" in both cases. `loaded` is not cleared while a reload runs, so a visible strip
// does not flicker.
void LocalAdMediation::LoadBanner(const std::string& unit) {
    const double delay = UnitSetting<double>(unit, "delaySeconds", kDefaultLoadSeconds);
    ServiceReplies::Post(nullptr, delay, [this, unit] {
        if (!UnitSetting<bool>(unit, "fill", true)) {
            ServiceJournal::Answered(kJournalKind, "CreateBanner", Json{{"unit", unit}, {"filled", false}}.dump());
            BannerLoadFailed.Invoke(unit, AdError{kNoFillCode, "NoFill", "No ad to show", false, {}});
            return;
        }
        Unit& state = _units[unit];
        state.loaded = true;
        const AdInfo info = InfoFor(unit, Format::Banner, "");
        ServiceJournal::Answered(kJournalKind, "CreateBanner",
                                 Json{{"unit", unit}, {"filled", true}, {"revenue", info.Revenue}}.dump());
        BannerLoaded.Invoke(unit, info);
        // ShowBanner may have come before the load finished. In that case the strip appears here,
        // and the refresh it could not start is scheduled below.
        UpdateBannerStrip();
        if (state.shown)
            ScheduleBannerRefresh(unit);
    });
}

// Starts the wait for the unit's next refresh. The reply pays and reloads, and the reload's reply
// calls this again, which closes the cycle. With a refresh of 30 seconds and a load delay of 1,
// payments come about 31 seconds apart.
void LocalAdMediation::ScheduleBannerRefresh(const std::string& unit) {
    Unit& state = _units[unit];
    // One pending refresh per unit; a second would pay twice for the same time on screen.
    if (state.refresh.IsValid())
        return;
    const double every = ServiceSettings::Get<double>("ads.bannerRefreshSeconds", kDefaultBannerRefreshSeconds);
    state.refresh = ServiceReplies::Post(nullptr, every, [this, unit] {
        Unit& shown = _units[unit];
        // The handle is spent once its reply runs. Left in place, it could make the check above
        // take the refresh as still pending.
        shown.refresh = {};
        if (!shown.shown || !shown.loaded)
            return;
        // A banner on screen pays at each refresh and brings in the next one.
        const AdInfo info = InfoFor(unit, Format::Banner, "");
        ServiceJournal::Answered(kJournalKind, "RevenuePaid", InfoJson(info).dump());
        BannerRevenuePaid.Invoke(unit, info);
        LoadBanner(unit);
    });
}

void LocalAdMediation::SetBannerPlacement(std::string_view unit, std::string_view placement) {
    ServiceJournal::Asked(kJournalKind, "SetBannerPlacement", Json{{"unit", unit}, {"placement", placement}}.dump());
}

void LocalAdMediation::SetBannerBackgroundColor(std::string_view unit, std::string_view color) {
    ServiceJournal::Asked(kJournalKind, "SetBannerBackgroundColor", Json{{"unit", unit}, {"color", color}}.dump());
}

void LocalAdMediation::ShowBanner(std::string_view unitId) {
    const std::string unit(unitId);
    ServiceJournal::Asked(kJournalKind, "ShowBanner", Json{{"unit", unit}}.dump());
    Unit& state = _units[unit];
    state.format = Format::Banner;
    // Remembered when the banner does not exist yet: it appears once it has loaded.
    state.shown = true;
    // A banner still loading gets its refresh from LoadBanner's reply instead, so the waiting time
    // starts when it is on screen.
    if (state.loaded)
        ScheduleBannerRefresh(unit);
    UpdateBannerStrip();
}

// `loaded` is kept, so a later ShowBanner brings the strip back without a new load.
void LocalAdMediation::HideBanner(std::string_view unitId) {
    const std::string unit(unitId);
    ServiceJournal::Asked(kJournalKind, "HideBanner", Json{{"unit", unit}}.dump());
    Unit& state = _units[unit];
    state.shown = false;
    // The waiting refresh is dropped and its handle cleared, so a hidden banner earns nothing and
    // the next show starts a full interval.
    ServiceReplies::Cancel(state.refresh);
    state.refresh = {};
    UpdateBannerStrip();
}

// Brings the one strip in line with the units: it exists while at least one banner is both shown
// and loaded. It is called after either condition may have changed, and hiding one of two visible
// banners leaves it in place.
void LocalAdMediation::UpdateBannerStrip() {
    bool visible = false;
    for (const auto& [id, state] : _units)
        visible = visible || (state.format == Format::Banner && state.shown && state.loaded);
    engine::SceneObject* strip = Live(_banner);
    if (!visible) {
        if (strip)
            strip->Destroy();
        _banner = {};
        return;
    }
    // An existing strip is kept as it is, so its height is worked out once, when it is created.
    if (strip)
        return;
    engine::SceneObject& object = engine::Content::LoadTemplate(kBannerTemplate)->Instantiate(nullptr);
    engine::Scenes::DontDestroyOnLoad(object);
    _banner = object.Handle();
    // The strip is as high as the service reports its banners, in canvas units.
    const float pixels = AdaptiveBannerHeight(-1) * ScreenDpi() / 160.0f;
    // Points become pixels at 160 dpi to one, then canvas units: a height of 50 at 320 dpi is 100
    // pixels, or 40 units at a scale of 2.5.
    const float scale = engine::Canvas::ScaleFactor();
    // A scale of 0 would make the division meaningless, so the strip then keeps the template's
    // height.
    if (scale <= 0)
        return;
    // The height goes to the direct children that have a RectTransform; the root object is not
    // resized.
    for (engine::SceneObject* child : object.Children()) {
        if (auto* rect = child->GetComponent<engine::RectTransform>())
            rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, pixels / scale);
    }
}

// Drops the units and whatever is on screen without raising events: an advertisement cut off here
// gives neither a hidden event nor a reward.
void LocalAdMediation::Clear() {
    // The refresh handles live in the units, so they must be cancelled before the map is emptied.
    for (auto& [id, state] : _units)
        ServiceReplies::Cancel(state.refresh);
    _units.clear();
    _showing.reset();
    if (engine::SceneObject* card = Live(_card))
        card->Destroy();
    if (engine::SceneObject* strip = Live(_banner))
        strip->Destroy();
    if (engine::SceneObject* debugger = Live(_debugger))
        debugger->Destroy();
    _card = _banner = _debugger = {};
    // `_showing` is already empty, so CloseCard would do nothing now and the held time has to be
    // released here.
    RestoreTime();
}

// LocalHeaderBidding -----------------------------------------------------------------------------------------

void LocalHeaderBidding::Initialize(std::string_view) {
    ServiceJournal::Asked(kJournalKind, "Bidding.Initialize");
}

void LocalHeaderBidding::SetMediationNetwork() {
    ServiceJournal::Asked(kJournalKind, "Bidding.SetMediationNetwork");
}

void LocalHeaderBidding::RequestInterstitialBid(const engine::Object* owner, std::string_view slot, Success onSuccess,
                                                Failure onFailure) {
    // An interstitial request has no size, so the journal shows 0 by 0.
    Bid(owner, "interstitial", 0, 0, slot, std::move(onSuccess), std::move(onFailure));
}

void LocalHeaderBidding::RequestVideoBid(const engine::Object* owner, int width, int height, std::string_view slot,
                                         Success onSuccess, Failure onFailure) {
    Bid(owner, "video", width, height, slot, std::move(onSuccess), std::move(onFailure));
}

void LocalHeaderBidding::RequestBannerBid(const engine::Object* owner, int width, int height, std::string_view slot,
                                          Success onSuccess, Failure onFailure) {
    Bid(owner, "banner", width, height, slot, std::move(onSuccess), std::move(onFailure));
}

// Common end of the three bid requests: one journal entry, then one reply that runs exactly one of
// the two callbacks.
void LocalHeaderBidding::Bid(const engine::Object* owner, std::string_view kind, int width, int height,
                             std::string_view slot, Success onSuccess, Failure onFailure) {
    ServiceJournal::Asked(kJournalKind, "Bidding.Request",
                          Json{{"kind", kind}, {"width", width}, {"height", height}}.dump());
    // Fill is read when the bid is asked for, unlike in Load, so a change before the reply has no
    // effect on it.
    const bool fill = ServiceSettings::Get<bool>("ads.bidFill", true);
    // The answer holds the slot's length and not its text: a banner bid for a slot of six
    // characters gives "local-bid:banner:6".
    std::string answer = fill ? fmt::format("local-bid:{}:{}", kind, slot.size()) : "no bid";
    // The owner goes along with the reply here, whereas the mediation's own replies are posted
    // without one.
    ServiceReplies::Post(owner, 0, [fill, answer, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        ServiceJournal::Answered(kJournalKind, "Bidding.Request", Json{{"ok", fill}}.dump());
        if (fill)
            onSuccess(answer);
        else
            onFailure(answer);
    });
}

}  // namespace platform
