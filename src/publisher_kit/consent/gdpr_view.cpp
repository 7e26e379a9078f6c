/*
 * Runs the consent screen and the privacy settings panel: sliding pages, toggles, text links,
 * learn-more texts and expanding entries. The toggles work directly on the process-wide record
 * held by CMP: they read it when enabled and write it at once when tapped. A master toggle passes
 * its state to the member lists kept by GDPRView. Accept-all goes out as a CMP event that the view
 * itself hears, and the record must be filled that way before CMP_Completed is called. Confirming
 * only completes the record as the taps have left it.
 */
#include "publisher_kit/consent/gdpr_view.h"

#include <algorithm>
#include <map>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "foundation/ui/widgets.h"
#include "publisher_kit/consent/cmp.h"

namespace publisher_kit {
namespace {

using T = ToogleType;
using V = ConsentIDs::Vendors;

/// The vendor a partner toggle stands for.
const std::map<ToogleType, int>& VendorOfType() {
    // ReadState and WriteState both go through this table, so they agree on the vendor. Firebase
    // and Google share vendor 755, so writing one also changes what the other shows when it next
    // reads the record. A type missing here is treated as a legitimate-interest toggle if it is
    // marked as one, and otherwise has no state.
    static const std::map<ToogleType, int> table = {
        {T::Adjust, V::Adjust},         {T::Firebase, V::Google},
        {T::Google, V::Google},         {T::Applovin, V::Applovin},
        {T::Meta, V::Facebook},         {T::Mintegral, V::Mintegral},
        {T::Amazon, V::Amazon},         {T::EngineAds, V::EngineAds},
        {T::Ironsource, V::IronSource}, {T::DigitalTurbine, V::DigitalTurbine},
        {T::Liftoff, V::Liftoff},       {T::Bidmachine, V::Bidmachine},
        {T::Chartboost, V::Chartboost}, {T::Pangle, V::Pangle},
        {T::Inmobi, V::Inmobi},         {T::Smaato, V::Smaato},
        {T::StartIO, V::StartIO},       {T::Tappex, V::Tappex},
        {T::Adcolony, V::Adcolony},     {T::Verve, V::Verve},
        {T::Ogury, V::Ogury},           {T::Moloco, V::Moloco},
        {T::MobileFuse, V::Mobilefuse}, {T::BigoAds, V::BigoAds},
    };
    return table;
}

// Both ends are included. Purposes 1 and 11 lie outside the range, so WritePurposes leaves them as
// they are.
constexpr int kFirstPurpose = 2;
constexpr int kLastPurpose = 10;

void WritePurposes(bool on) {
    TCData& record = CMP::Record();
    for (int id = kFirstPurpose; id <= kLastPurpose; ++id)
        CMP::ChangeConsentStatus(record.purposes, id, on);
}

// The knob is a bare pointer used over many frames, so it has to outlive the routine. The
// background is looked up again at the end and skipped if it is gone; its colour changes only when
// the knob has arrived.
engine::Routine SlideKnob(engine::RectTransform* knob, engine::Ref<engine::Graphic> background, float targetX,
                          engine::Color colour) {
    const engine::Vec2 start = knob->AnchoredPosition();
    const engine::Vec2 target{targetX, start.y};
    float elapsed = 0;
    while (elapsed < ToogleController::kSlideSeconds) {
        const float t = std::clamp(elapsed / ToogleController::kSlideSeconds, 0.0f, 1.0f);
        knob->SetAnchoredPosition(start + (target - start) * t);
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop stops once the time is up, with the last step drawn short of the end, so the exact
    // target is set here.
    knob->SetAnchoredPosition(target);
    if (engine::Graphic* graphic = background.TryGet())
        graphic->SetColor(colour);
}

engine::Routine SlidePage(engine::RectTransform* page, float fromX, float toX, bool hideAtEnd) {
    const float y = page->AnchoredPosition().y;
    float elapsed = 0;
    while (elapsed < GDPRView::kSlideSeconds) {
        const float t = std::clamp(elapsed / GDPRView::kSlideSeconds, 0.0f, 1.0f);
        page->SetAnchoredPosition({fromX + (toX - fromX) * t, y});
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    page->SetAnchoredPosition({toX, y});
    // Hidden only after the slide, so that the leaving page can be seen moving out.
    if (hideAtEnd)
        page->Owner().SetActive(false);
}

}  // namespace

// --- toggle -------------------------------------------------------------------------------------------------

void ToogleController::Describe(engine::Fields& fields) {
    fields.Optional("toogleType", toogleType);
    fields.Optional("toogleBG", _toogleBG);
    fields.Optional("toogleToMove", _toogleToMove);
    fields.Optional("enabledColor", _enabledColor);
    fields.Optional("disabledColor", _disabledColor);
    fields.Optional("vendorName", vendorName);
    fields.Optional("isLegitimateInterest", isLegitimateInterest);
    fields.Method("OnTap", this, &ToogleController::OnTap);
}

// Gives nothing when the type has no state of its own in the record, and the caller then leaves
// the toggle as it is. Each type must be read from the same place WriteState writes it, or a
// toggle would show something other than what was chosen.
std::optional<bool> ToogleController::ReadState(ToogleType type, const std::string& vendor, bool legitimate) {
    const TCData& record = CMP::Record();
    switch (type) {
        // This master has no entry in the record; its partners' consents are kept one by one.
        case T::EnableAllPartners:
            return std::nullopt;
        case T::EnableAllPurposes:
        case T::PersonalisedAdvertisingAndContent:
            // Both write purposes 2 to 10, so both show purpose 2.
            return CMP::GetConsentStatus(record.purposes, kFirstPurpose);
        case T::UsePreciseGeolocationData:
            return CMP::GetConsentStatus(record.specialFeatures,
                                         ConsentIDs::SpecialFeatures::UsePreciseGeolocationData);
        case T::ActivelyScanDeviceCharacteristicsForIdentification:
            return CMP::GetConsentStatus(
                record.specialFeatures,
                ConsentIDs::SpecialFeatures::ActivelyScanDeviceCharacteristicsForIdentification);
        default:
            break;
    }
    // The vendor table is tried before the legitimate flag, so a partner type shows its vendor
    // consent even when that flag is set.
    if (auto vendorId = VendorOfType().find(type); vendorId != VendorOfType().end())
        return CMP::GetConsentStatus(record.vendors, vendorId->second);
    if (!legitimate)
        return std::nullopt;
    return CMP::GetLegitimateInterestStatus(type, vendor);
}

// The accept-all mark is cleared before the type is looked at, so switching off even a type that
// stores nothing else takes it back.
void ToogleController::WriteState(ToogleType type, const std::string& vendor, bool legitimate, bool on) {
    TCData& record = CMP::Record();
    // An accept-all that any later choice takes back no longer stands.
    if (!on)
        record.consentAll = false;
    switch (type) {
        // Nothing to write for the master itself: CheckToogleResult hands its state to the partner
        // toggles, and each of them writes its own vendor.
        case T::EnableAllPartners:
            return;
        case T::EnableAllPurposes: {
            WritePurposes(on);
            // Changes the ids each group already holds, so an empty group stays empty. The
            // purposes, by contrast, are written by number whether listed or not.
            for (auto* group : {&record.specialPurposes, &record.features, &record.specialFeatures}) {
                for (auto& [id, consent] : *group)
                    CMP::ChangeConsentStatus(*group, id, on);
            }
            return;
        }
        case T::PersonalisedAdvertisingAndContent:
            WritePurposes(on);
            return;
        case T::UsePreciseGeolocationData:
            CMP::ChangeConsentStatus(record.specialFeatures, ConsentIDs::SpecialFeatures::UsePreciseGeolocationData,
                                     on);
            return;
        case T::ActivelyScanDeviceCharacteristicsForIdentification:
            CMP::ChangeConsentStatus(record.specialFeatures,
                                     ConsentIDs::SpecialFeatures::ActivelyScanDeviceCharacteristicsForIdentification,
                                     on);
            return;
        default:
            break;
    }
    if (auto vendorId = VendorOfType().find(type); vendorId != VendorOfType().end()) {
        CMP::ChangeConsentStatus(record.vendors, vendorId->second, on);
        return;
    }
    if (legitimate)
        CMP::ChangeLegitimateInterestStatus(type, vendor, on);
}

// Reads the record each time the toggle is enabled, so one that was hidden picks up choices made
// meanwhile by a master or by accept-all.
void ToogleController::OnEnable() {
    _gdprView = Owner().GetComponentInParent<GDPRView>(true);
    SetStartView();
}

// Only shows the recorded state and writes nothing. With no recorded state, both the flag and the
// knob stay as they were.
void ToogleController::SetStartView() {
    if (std::optional<bool> state = ReadState(toogleType, vendorName, isLegitimateInterest))
        EnableToogle(*state);
}

// Sets the flag and the look but not the record; a caller that means a choice must call
// SetCurrentConsent afterwards. A hidden toggle changes its flag alone, and OnEnable moves the
// knob when it is next shown.
void ToogleController::EnableToogle(bool isToEnable) {
    isEnabled = isToEnable;
    // A visible toggle slides like a tapped one, so masters and accept-all move their members rather than snap them.
    if (Owner().IsActiveInHierarchy())
        MoveToPosition(isToEnable ? kKnobX : -kKnobX, isToEnable);
}

void ToogleController::SetCurrentConsent() {
    WriteState(toogleType, vendorName, isLegitimateInterest, isEnabled);
}

// A master passes its state to its members and writes nothing itself; any other toggle writes its
// own consent. Members are written through SetCurrentConsent and not through this method, so a
// master listed among them does not start another round.
void ToogleController::CheckToogleResult() {
    GDPRView* view = _gdprView.TryGet();
    if (toogleType == T::EnableAllPartners || toogleType == T::EnableAllPurposes) {
        // The member lists belong to the view, so a master outside a consent screen has nothing to
        // switch.
        if (!view)
            return;
        const auto& group = toogleType == T::EnableAllPartners ? view->PartnerToggles() : view->PurposeToggles();
        for (const engine::Ref<ToogleController>& toggle : group) {
            if (ToogleController* member = toggle.TryGet()) {
                // Must come before the write, because SetCurrentConsent records whatever isEnabled
                // holds; the other way round the old state would be stored.
                member->EnableToogle(isEnabled);
                member->SetCurrentConsent();
            }
        }
        return;
    }
    SetCurrentConsent();
}

// The colour change is part of the slide, so a toggle without a knob keeps its colour as well.
void ToogleController::MoveToPosition(float positionX, bool colourOn) {
    if (engine::RectTransform* knob = _toogleToMove.TryGet())
        StartRoutine(SlideKnob(knob, _toogleBG, positionX, colourOn ? _enabledColor : _disabledColor));
}

// For a toggle that is on, the knob slides to -kKnobX, the flag turns false and the record is
// written in the same call, without waiting for the slide or for a confirm button.
void ToogleController::OnTap() {
    const bool wasOn = isEnabled;
    MoveToPosition(wasOn ? -kKnobX : kKnobX, !wasOn);
    // Set before CheckToogleResult, which reads the flag to write the record or to switch the
    // members.
    isEnabled = !wasOn;
    CheckToogleResult();
}

// --- learn more ---------------------------------------------------------------------------------------------

namespace {

// Ties a link's id to the toggle type its page is about; `legitimate` decides whether the page
// shows a toggle at all.
struct LearnMoreRow {
    const char* id;
    ToogleType type;
    bool legitimate;
};

// The order counts: row i takes its description from _texts[i], so a row added or moved here needs
// the same change in the content's list.
constexpr LearnMoreRow kLearnMoreRows[] = {
    {"LM_StoreAccess", T::StoreAndAccessInformation, true},
    {"LM_UseLimitedData", T::UseLimitedDataToSelectAds, true},
    {"LM_PersonalizedAdvertising", T::PersonalisedAdvertisingAndContent, true},
    {"LM_CreateProfiles", T::CreateProfilesForPersonalizedAds, false},
    {"LM_UseProfiles", T::UseProfilesToSelectPersonalizedAds, false},
    {"LM_CreateProfilesContent", T::CreateProfilesToPersonalizeContent, true},
    {"LM_UseProfilesContent", T::UseProfilesToSelectPersonalizedContent, true},
    {"LM_MeasureAdvertising", T::MeasureAdvertisingPerfomance, true},
    {"LM_MeasureContent", T::MeasureContentPerfomance, true},
    {"LM_UnderstandAudiences", T::UnderstandAudiencesThroughStatistics, true},
    {"LM_DevelopAndImproveServices", T::DevelopAndImproveServices, true},
    {"LM_EnsureSecurity", T::UseLimitedDataToSelectContent, false},
    {"LM_DeliverAds", T::Dedault, false},
    {"LM_SaveAndCommunicatePrivacyChoices", T::SaveAndCommunicatePrivacyChoices, false},
    {"LM_MatchAndCombineData", T::Dedault, false},
    {"LM_LinkDifferentDevices", T::Dedault, false},
    {"LM_IdentifyDevices", T::Dedault, false},
    {"LM_UsePreciseGeolocationData", T::Dedault, false},
    {"LM_ActivelyScanDeviceCharacteristicsForIdentification", T::Dedault, false},
};

}  // namespace

void LearnMorePageController::Describe(engine::Fields& fields) {
    fields.Optional("texts", _texts);
    fields.Optional("descriptionText", _descriptionText);
    fields.Optional("toogleController", _toogleController);
    // An empty list passes too, and SetViewFor then shows blank descriptions.
    fields.Check(_texts.empty() || _texts.size() == std::size(kLearnMoreRows),
                 "texts must hold one text for each learn-more link, in order");
}

void LearnMorePageController::SetView(const std::string& text, ToogleType type, const std::string& vendorName,
                                      bool isLegitimateInterest) {
    if (engine::Text* description = _descriptionText.TryGet())
        description->SetText(text);
    if (ToogleController* toggle = _toogleController.TryGet()) {
        // The three fields are set before the panel is switched on, because the toggle's OnEnable
        // uses them to find its state when the panel or the page around it becomes active.
        toggle->toogleType = type;
        toggle->vendorName = vendorName;
        toggle->isLegitimateInterest = isLegitimateInterest;
        // The whole panel around the toggle is shown or hidden, so a page without a legitimate
        // interest offers no switch.
        if (engine::SceneObject* panel = toggle->Owner().Parent())
            panel->SetActive(isLegitimateInterest);
    }
}

// An unknown id changes nothing and gives false, which keeps CheckTextLink from sliding to a page
// that still holds the previous text.
bool LearnMorePageController::SetViewFor(const std::string& linkId) {
    for (size_t i = 0; i < std::size(kLearnMoreRows); ++i) {
        if (linkId == kLearnMoreRows[i].id) {
            SetView(i < _texts.size() ? _texts[i] : "", kLearnMoreRows[i].type, "Parvel", kLearnMoreRows[i].legitimate);
            return true;
        }
    }
    return false;
}

// --- consent screen -----------------------------------------------------------------------------------------

std::string LinkTextOf(const std::string& richText, const std::string& id) {
    // With the id "a", "<link=a><u>Terms</u></link>" gives "Terms", the form CheckTextLink
    // compares. The id must stand bare between "=" and ">", and only the first such link is used;
    // if there is none the result is "". Without a closing tag the link runs to the end of the
    // text.
    const std::string open = "<link=" + id + ">";
    size_t start = richText.find(open);
    if (start == std::string::npos)
        return "";
    start += open.size();
    size_t end = richText.find("</link>", start);
    std::string inner = richText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The link's text as a reader sees it: without the style tags inside it.
    std::string plain;
    bool inTag = false;
    for (char c : inner) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    return plain;
}

std::string PartnerPrivacyUrl(const std::string& partner) {
    static const char* kPartners[] = {
        "Adjust",    "Firebase",   "GameAnalytics",   "AppLovin", "Google",     "Meta",       "Mintegral", "Amazon",
        "EngineAds", "IronSource", "Digital Turbine", "Liftoff",  "BidMachine", "Chartboost", "Pangle",    "Inmobi",
        "Smaato",    "AdColony",   "Verve",           "Ogury",    "Moloco",     "MobileFuse", "BigoAds"};
    // The name must match exactly, capitals included; the address then uses it in lower case
    // without spaces. An unlisted partner gives "", and the caller goes on to try the link's id.
    for (const char* name : kPartners) {
        if (partner == name) {
            std::string slug;
            for (char c : partner) {
                if (c != ' ')
                    slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return "https://example.com/partners/" + slug + "/privacy";
        }
    }
    return "";
}

void GDPRView::Describe(engine::Fields& fields) {
    fields.Required("pages", _pages);
    fields.Optional("advertisingPreferencesToogles", _advertisingPreferencesToogles);
    fields.Optional("partnersToogles", _partnersToogles);
    fields.Optional("backButton", backButton);
    fields.Optional("advertisingAndContentMeasurementSeeMoreBackButton",
                    advertisingAndContentMeasurementSeeMoreBackButton);
    fields.Optional("closeAdvertisingPreferencesButton", closeAdvertisingPreferencesButton);
    fields.Optional("closePartnersButton", closePartnersButton);
    fields.Optional("openPartnersButton", openPartnersButton);
    fields.Optional("acceptWelcomePageButton", acceptWelcomePageButton);
    fields.Optional("acceptPersonalizeYourExperiencePageButton", acceptPersonalizeYourExperiencePageButton);
    fields.Optional("acceptPartnersPageButton", acceptPartnersPageButton);
    fields.Optional("acceptPurposesPageButton", acceptPurposesPageButton);
    fields.Optional("confirmChoisesPartnersPageButton", confirmChoisesPartnersPageButton);
    fields.Optional("confirmChoisesPurposesPageButton", confirmChoisesPurposesPageButton);
    fields.Optional("learnMoreBackButton", learnMoreBackButton);
    fields.Optional("linkTexts", _linkTexts);
    fields.Optional("learnMorePage", _learnMorePage);
    fields.Optional("termsUrl", _termsUrl);
    fields.Optional("privacyUrl", _privacyUrl);
    fields.Method("OpenPage", this, &GDPRView::OpenPage);
    fields.Method("BackToPage", this, &GDPRView::BackToPage);
    // The button actions and text links below name pages by their place in this list, so its order
    // matters as much as its length: 3 holds the preferences, 4 the partners and 6 the learn-more
    // text.
    fields.Check(_pages.size() == 7, "pages must list the seven pages");
}

// A button the content leaves out is skipped, so a layout needs only the buttons it uses.
void GDPRView::Bind(engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* found = button.TryGet())
        found->OnClick().AddListener(this, std::move(action));
}

void GDPRView::OnCreate() {
    // SetStartPage does not touch this value, so closing a partners page that was opened directly
    // leads to page 2.
    previousPageIndex = 2;
    for (size_t i = 0; i < _pages.size(); ++i) {
        // If several pages are active, the last one in the list counts as the current one.
        if (engine::RectTransform* page = _pages[i].TryGet(); page && page->Owner().IsActiveSelf())
            currentPageIndex = static_cast<int>(i);
    }
    Bind(acceptWelcomePageButton, [this] { AcceptAll(); });
    Bind(acceptPersonalizeYourExperiencePageButton, [this] { AcceptAll(); });
    Bind(acceptPartnersPageButton, [this] { AcceptAll(); });
    Bind(acceptPurposesPageButton, [this] { AcceptAll(); });
    Bind(confirmChoisesPartnersPageButton, [this] { Confirm(); });
    Bind(confirmChoisesPurposesPageButton, [this] { Confirm(); });
    Bind(backButton, [this] { EnablePage(1, 0, false); });
    Bind(closeAdvertisingPreferencesButton, [this] { EnablePage(3, 2, false); });
    // The previous page is read at the tap, not when the button is bound: after EnablePage(3, 4,
    // true) it is 3, so closing the partners goes back to the preferences.
    Bind(closePartnersButton, [this] { EnablePage(4, previousPageIndex, false); });
    Bind(openPartnersButton, [this] { EnablePage(3, 4, true); });
    Bind(advertisingAndContentMeasurementSeeMoreBackButton, [this] { EnablePage(5, 3, false); });
    Bind(learnMoreBackButton, [this] { EnablePage(6, previousPageIndex, false); });
    // AcceptAll only raises the event; this listener is what switches the toggles on and fills the
    // record.
    _acceptAllSubscription = CMP::AddAcceptAllListener(this, [this] { EnableAllVendorsAndPurposes(); });
}

void GDPRView::OnEnable() {
    for (const engine::Ref<engine::Text>& text : _linkTexts) {
        if (engine::Text* found = text.TryGet()) {
            // The listener holds a reference it can test, so if the text is gone the keyword is
            // empty and the link's id alone decides.
            engine::Ref<engine::Text> source = text;
            found->OnLinkClicked().AddListener(this, [this, source](const std::string& id) {
                CheckTextLink(source ? LinkTextOf(source->GetText(), id) : std::string(), id);
            });
        }
    }
}

void GDPRView::OnDestroy() {
    // The event is process-wide and outlives the view, so the subscription has to end here.
    _acceptAllSubscription.Dispose();
}

// Switches pages without a slide. An index outside the list hides every page and shows none.
void GDPRView::SetStartPage(int pageIndex) {
    for (const auto& page : _pages) {
        if (engine::RectTransform* found = page.TryGet())
            found->Owner().SetActive(false);
    }
    if (pageIndex >= 0 && pageIndex < static_cast<int>(_pages.size())) {
        if (engine::RectTransform* page = _pages[static_cast<size_t>(pageIndex)].TryGet()) {
            // A page that slid out earlier still rests at one side, so it is brought back to the
            // middle before it is shown.
            page->SetAnchoredPosition({0, page->AnchoredPosition().y});
            page->Owner().SetActive(true);
        }
    }
    currentPageIndex = pageIndex;
}

// With isLeft both pages move left: the new one comes in from +kPageSlide while the old one goes
// out to -kPageSlide; otherwise both move right. An index outside the list makes the call do
// nothing.
void GDPRView::EnablePage(int from, int to, bool isLeft) {
    const int count = static_cast<int>(_pages.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    engine::RectTransform* leaving = _pages[static_cast<size_t>(from)].TryGet();
    engine::RectTransform* coming = _pages[static_cast<size_t>(to)].TryGet();
    const float side = isLeft ? kPageSlide : -kPageSlide;
    if (leaving)
        StartRoutine(SlidePage(leaving, 0, -side, true));
    if (coming) {
        // Moved to its starting side before it is switched on, so it does not appear for a moment
        // where it last stood.
        coming->SetAnchoredPosition({side, coming->AnchoredPosition().y});
        coming->Owner().SetActive(true);
        StartRoutine(SlidePage(coming, side, 0, false));
    }
    // Both indexes change at once, while the slide is still running, so a back button tapped early
    // already has the right target.
    currentPageIndex = to;
    previousPageIndex = from;
}

// Leaves from whatever page is current, where the bound buttons name their own page; BackToPage
// differs only in the direction of the slide.
void GDPRView::OpenPage(int pageIndex) {
    EnablePage(currentPageIndex, pageIndex, true);
}

void GDPRView::BackToPage(int pageIndex) {
    EnablePage(currentPageIndex, pageIndex, false);
}

// Writes consent for the toggles in the two lists only, whether they are visible or not, since
// SetCurrentConsent does not depend on the toggle being shown.
void GDPRView::EnableAllVendorsAndPurposes() {
    CMP::Record().consentAll = true;
    for (const auto* group : {&_advertisingPreferencesToogles, &_partnersToogles}) {
        for (const engine::Ref<ToogleController>& toggle : *group) {
            if (ToogleController* found = toggle.TryGet()) {
                found->EnableToogle(true);
                found->SetCurrentConsent();
            }
        }
    }
    // Turning a toggle on never clears the accept-all; the write of an off state does, so set it again last.
    CMP::Record().consentAll = true;
}

void GDPRView::AcceptAll() {
    if (_closing)
        return;
    // Blocks a second tap on either an accept or a confirm button, so the consent is completed
    // once for each screen.
    _closing = true;
    // Has to come before CMP_Completed, so that the toggles have put their consents into the
    // record by the time it is completed.
    CMP::acceptAllEventHandler().Invoke();
    CMP::CMP_Completed();
    Owner().Destroy();
}

void GDPRView::Confirm() {
    if (_closing)
        return;
    _closing = true;
    // Nothing is gathered from the toggles here, because each tap has already written its choice.
    CMP::CMP_Completed();
    Owner().Destroy();
}

// The visible words are tried first and the link's id second. The words are compared exactly,
// capitals included, so a changed link text in the content needs the same change here.
void GDPRView::CheckTextLink(const std::string& keyword, const std::string& linkID) {
    constexpr std::string_view kPartnerPrefix = "Privacy Policy | ";
    if (keyword == "Terms") {
        foundation::Links::Open(_termsUrl);
        return;
    }
    if (keyword == "Privacy Policy") {
        foundation::Links::Open(_privacyUrl);
        return;
    }
    if (keyword.starts_with(kPartnerPrefix)) {
        // "Privacy Policy | X" looks up partner X. If X is unknown, the id checks below still get
        // their turn.
        std::string url = PartnerPrivacyUrl(keyword.substr(kPartnerPrefix.size()));
        if (!url.empty()) {
            foundation::Links::Open(url);
            return;
        }
    }
    // These two links slide away page 2 and the learn-more links page 3, whatever page is current,
    // so the texts that hold them belong on those pages.
    if (linkID == "ourPartners") {
        EnablePage(2, 4, true);
    } else if (linkID == "customizeOptions") {
        EnablePage(2, 3, true);
    } else if (linkID.starts_with("LM_")) {
        // The learn-more page gets its text and toggle type before it slides in, and an id without
        // a row leaves the screen where it is.
        if (LearnMorePageController* page = _learnMorePage.TryGet(); page && page->SetViewFor(linkID))
            EnablePage(3, 6, true);
    }
}

// --- expanding entries --------------------------------------------------------------------------------------

void TextExpander::Describe(engine::Fields& fields) {
    fields.Optional("legitimateToogleType", legitimateToogleType);
    fields.Optional("isDescriptionFromNewLine", isDescriptionFromNewLine);
    fields.Optional("isNeedToCreateLegitimateToogle", isNeedToCreateLegitimateToogle);
    fields.Optional("toogleControllerPrefab", toogleControllerPrefab);
    fields.Optional("expandedText", expandedText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("expandButton", expandButton);
    fields.Optional("partnersInfo", partnersInfo);
    fields.Required("expandedTextPrefab", expandedTextPrefab);
    fields.Check(!isNeedToCreateLegitimateToogle || toogleControllerPrefab,
                 "an entry that makes a toggle needs toogleControllerPrefab");
}

void TextExpander::OnCreate() {
    // Kept so that collapsing can restore it. The text and the button are required fields, which
    // is why they are used here without a check.
    startText = descriptionText->GetText();
    expandButton->OnClick().AddListener(this, [this] { OnExpandButtonPressed(); });
}

// Opening creates the extra objects as children of this entry, and closing destroys them, so no
// expanded state is kept between two openings except in the consent record.
void TextExpander::OnExpandButtonPressed() {
    isExpanded = !isExpanded;
    engine::SceneObject& button = expandButton->Owner();
    if (!isExpanded) {
        button.SetLocalEulerAngles({0, 0, 0});
        descriptionText->SetText(startText);
        // The toggle and the partner panel are optional, so a reference may be empty. All three
        // are cleared so that none points to a destroyed object.
        for (auto* created : {&currentExpandedText, &currentLegitimateToogle, &currentPartnersInfo}) {
            if (engine::SceneObject* object = created->TryGet())
                object->Destroy();
            *created = {};
        }
        return;
    }
    button.SetLocalEulerAngles({0, 0, kExpandedAngle});
    engine::SceneObject& text = engine::Content::Instantiate(*expandedTextPrefab, &Owner());
    if (auto* rect = text.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    // The new text is placed at the entry's origin; the two added line breaks start it lower,
    // leaving room for the description above.
    if (auto* label = text.GetComponentInChildren<engine::Text>())
        label->SetText(isDescriptionFromNewLine ? " \r\n \r\n" + expandedText : expandedText);
    currentExpandedText = engine::Ref<engine::SceneObject>(&text);
    if (isNeedToCreateLegitimateToogle) {
        engine::SceneObject& toggle = engine::Content::Instantiate(*toogleControllerPrefab, &Owner());
        if (auto* controller = toggle.GetComponent<ToogleController>()) {
            controller->toogleType = legitimateToogleType;
            // The type is set only after the copy is made, so the state is read again here;
            // anything read earlier belonged to the template's type. The vendor name and the
            // legitimate flag stay as the template has them.
            controller->SetStartView();
        }
        currentLegitimateToogle = engine::Ref<engine::SceneObject>(&toggle);
    }
    if (engine::Template* info = partnersInfo.TryGet()) {
        engine::SceneObject& panel = engine::Content::Instantiate(*info, &Owner());
        // The panel takes the same type as the toggle, so legitimateToogleType has to be set even
        // for an entry that shows only the panel.
        if (auto* controller = panel.GetComponent<PartnersInfoController>())
            controller->partnerType = legitimateToogleType;
        currentPartnersInfo = engine::Ref<engine::SceneObject>(&panel);
    }
}

void PartnersInfoController::Describe(engine::Fields& fields) {
    fields.Optional("partnerType", partnerType);
}

// --- privacy settings ---------------------------------------------------------------------------------------

void PrivacySettingsView::Describe(engine::Fields& fields) {
    fields.Optional("accessDataHelpBox", _accessDataHelpBox);
    fields.Optional("deleteDataHelpBox", _deleteDataHelpBox);
    fields.Optional("accessToDataButton", _accessToDataButton);
    fields.Optional("deleteMyDataButton", _deleteMyDataButton);
    fields.Optional("closeButton", _closeButton);
    fields.Optional("sendEmailButton", _sendEmailButton);
    fields.Optional("removeDataButton", _removeDataButton);
    fields.Optional("preferencesButton", _preferencesButton);
    fields.Optional("vendorsButton", _vendorsButton);
    fields.Optional("emailInputField", _emailInputField);
}

void PrivacySettingsView::OnCreate() {
    auto bind = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* found = button.TryGet())
            found->OnClick().AddListener(this, std::move(action));
    };
    // The button actions copy this helper, because they run long after OnCreate has returned.
    auto show = [](engine::Ref<engine::SceneObject>& box, bool on) {
        if (engine::SceneObject* found = box.TryGet())
            found->SetActive(on);
    };
    bind(_accessToDataButton, [this, show] { show(_accessDataHelpBox, true); });
    bind(_deleteMyDataButton, [this, show] { show(_deleteDataHelpBox, true); });
    // The help box closes whether or not anyone listens. Without an input field, listeners receive
    // an empty text.
    bind(_sendEmailButton, [this, show] {
        show(_accessDataHelpBox, false);
        if (CMP::OnUserEmailReceivedEventHandler().ListenerCount() > 0)
            CMP::OnUserEmailReceivedEventHandler().Invoke(_emailInputField ? _emailInputField->GetText() : "");
    });
    bind(_removeDataButton, [this, show] { show(_deleteDataHelpBox, false); });
    // The numbers are places in GDPRView's page list: 3 for the preferences, 4 for the partners.
    bind(_preferencesButton, [] { CMP::OpenGDPRScreen(3); });
    bind(_vendorsButton, [] { CMP::OpenGDPRScreen(4); });
    bind(_closeButton, [this] { Close(); });
}

void PrivacySettingsView::Close() {
    // Listeners get the current record even if nothing was changed, and before the panel is
    // destroyed. Unlike GDPRView::Confirm, this does not call CMP_Completed.
    CMP::eventHandler().Invoke(1, CMP::Record(), true);
    Owner().Destroy();
}

}  // namespace publisher_kit
