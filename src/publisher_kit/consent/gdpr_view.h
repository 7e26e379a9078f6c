// The consent screens: the paged consent screen with its toggles, the learn-more page, and the privacy settings
// screen that the settings panel opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "publisher_kit/consent/consent_ids.h"

namespace publisher_kit {

class GDPRView;

/// A sliding switch for one kind of consent: shows the stored state when it appears, writes it when flipped.
class ToogleController final : public engine::Component {
public:
    static constexpr float kKnobX = 94;
    static constexpr float kSlideSeconds = 0.15f;

    void Describe(engine::Fields& fields) override;
    void SetStartView();
    void EnableToogle(bool isToEnable);
    void SetCurrentConsent();
    void CheckToogleResult();
    /// The player's tap.
    void OnTap();

    bool IsOn() const { return isEnabled; }
    ToogleType toogleType = ToogleType::Dedault;
    std::string vendorName = "Parvel";
    bool isLegitimateInterest = false;

    /// What the type shows when it appears (nothing for the partners master toggle).
    static std::optional<bool> ReadState(ToogleType type, const std::string& vendorName, bool isLegitimateInterest);
    /// Writes a state for the type into the record (each write stores it).
    static void WriteState(ToogleType type, const std::string& vendorName, bool isLegitimateInterest, bool on);

protected:
    void OnEnable() override;

private:
    void MoveToPosition(float positionX, bool colourOn);

    engine::Ref<engine::Graphic> _toogleBG;
    engine::Ref<engine::RectTransform> _toogleToMove;
    engine::Color _enabledColor{0.3f, 0.8f, 0.35f, 1};
    engine::Color _disabledColor{0.6f, 0.6f, 0.65f, 1};
    engine::Ref<GDPRView> _gdprView;
    bool isEnabled = false;
};

/// Fills the learn-more page with one purpose's text and its toggle.
class LearnMorePageController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetView(const std::string& text, ToogleType type, const std::string& vendorName, bool isLegitimateInterest);
    /// The text for a learn-more link id, with its toggle type and flag; false for an unknown id.
    bool SetViewFor(const std::string& linkId);

private:
    struct Entry {
        std::string text;
    };
    std::vector<std::string> _texts;  // in the order of the learn-more ids
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<ToogleController> _toogleController;
};

/// The consent screen: seven pages that slide sideways.
class GDPRView final : public engine::Component {
public:
    static constexpr float kPageSlide = 1500;
    static constexpr float kSlideSeconds = 0.25f;

    void Describe(engine::Fields& fields) override;
    void SetStartPage(int pageIndex);
    void EnablePage(int pageToDisableIndex, int pageToEnableIndex, bool isLeft);
    void EnableAllVendorsAndPurposes();
    void CheckTextLink(const std::string& keyword, const std::string& linkID);
    void AcceptAll();
    void Confirm();
    /// Page moves that the template binds for the first pages.
    void OpenPage(int pageIndex);
    void BackToPage(int pageIndex);

    int CurrentPage() const { return currentPageIndex; }
    int PreviousPage() const { return previousPageIndex; }
    const std::vector<engine::Ref<ToogleController>>& PurposeToggles() const { return _advertisingPreferencesToogles; }
    const std::vector<engine::Ref<ToogleController>>& PartnerToggles() const { return _partnersToogles; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Bind(engine::Ref<engine::Button>& button, std::function<void()> action);

    std::vector<engine::Ref<engine::RectTransform>> _pages;
    std::vector<engine::Ref<ToogleController>> _advertisingPreferencesToogles;
    std::vector<engine::Ref<ToogleController>> _partnersToogles;
    engine::Ref<engine::Button> backButton, advertisingAndContentMeasurementSeeMoreBackButton,
        closeAdvertisingPreferencesButton, closePartnersButton, openPartnersButton, acceptWelcomePageButton,
        acceptPersonalizeYourExperiencePageButton, acceptPartnersPageButton, acceptPurposesPageButton,
        confirmChoisesPartnersPageButton, confirmChoisesPurposesPageButton, learnMoreBackButton;
    std::vector<engine::Ref<engine::Text>> _linkTexts;
    engine::Ref<LearnMorePageController> _learnMorePage;
    std::string _termsUrl = "https://example.com/terms";
    std::string _privacyUrl = "https://example.com/privacy";
    int currentPageIndex = 0;
    int previousPageIndex = 2;
    engine::Subscription _acceptAllSubscription;
    bool _closing = false;
};

/// One entry that opens to show a longer text, and with it a legitimate-interest toggle or a partner's panel.
class TextExpander final : public engine::Component {
public:
    static constexpr float kExpandedAngle = -90;

    void Describe(engine::Fields& fields) override;
    void OnExpandButtonPressed();
    bool IsExpanded() const { return isExpanded; }

protected:
    void OnCreate() override;

private:
    ToogleType legitimateToogleType = ToogleType::Dedault;
    bool isDescriptionFromNewLine = false;
    bool isNeedToCreateLegitimateToogle = false;
    engine::Ref<engine::Template> toogleControllerPrefab;
    std::string expandedText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> expandButton;
    engine::Ref<engine::Template> partnersInfo;
    engine::Ref<engine::Template> expandedTextPrefab;
    engine::Ref<engine::SceneObject> currentExpandedText, currentLegitimateToogle, currentPartnersInfo;
    std::string startText;
    bool isExpanded = false;
};

/// The partner a partner panel made by an expanding entry stands for.
class PartnersInfoController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    ToogleType partnerType = ToogleType::Dedault;
};

/// The privacy settings screen: help boxes about the player's data, and the way back into the consent pages.
class PrivacySettingsView final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Close();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _accessDataHelpBox, _deleteDataHelpBox;
    engine::Ref<engine::Button> _accessToDataButton, _deleteMyDataButton, _closeButton, _sendEmailButton,
        _removeDataButton, _preferencesButton, _vendorsButton;
    engine::Ref<engine::TextField> _emailInputField;
};

/// The visible text of the link `id` in a rich text, or empty.
std::string LinkTextOf(const std::string& richText, const std::string& id);
/// The privacy address of a partner named in a "Privacy Policy | " link, or empty.
std::string PartnerPrivacyUrl(const std::string& partner);

}  // namespace publisher_kit
