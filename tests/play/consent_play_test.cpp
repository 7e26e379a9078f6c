// The kit's first scene under the playtest driver: in a consent country a new player answers the consent screen
// before the game scene comes in and is not asked again; elsewhere there is no screen; and offline, or with any
// service failing, the lobby still comes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "engine/ui/text_field.h"
#include "game_fixture.h"
#include "platform/local/local_kit_services.h"
#include "publisher_kit/consent/cmp.h"
#include "publisher_kit/consent/gdpr_view.h"
#include "publisher_kit/kit_components.h"

namespace play::testing {
namespace {

// The intro and the permission request take four seconds before the game scene is let in.
constexpr double kKitSeconds = 4;
// Upper bound in seconds passed to RunUntil, far above the four seconds of intro, so a game scene
// that does not come in ends in a failed assertion rather than an endless wait.
constexpr double kGameSceneLimitSeconds = 30;

// Fixture that gives each test its own folder on disk. Launch may be called several times in a
// test: the data subfolder stays between calls, so a second Launch plays the part of the same
// player coming back.
class ConsentPlayTest : public GameTest {
protected:
    void SetUp() override {
        // Process id and test name keep test processes that run side by side apart. The name of a
        // parameterised test holds a slash, as in "SomeTest/DE", so the path can be two levels
        // deep, and that is why create_directories is used below.
        _folder =
            std::filesystem::temp_directory_path() / ("scrapstorm_consent_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, since a leftover record
        // would make the new player a returning one. It does nothing when the folder does not
        // exist.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }

    /// Starts the game on the player's data folder with these service settings, in its first scene.
    void Launch(const Json& services) {
        const std::filesystem::path file = _folder / "services.json";
        // The stream is a temporary, destroyed at the end of this statement, so the settings are
        // flushed and the file closed before the game is started with its path.
        std::ofstream(file) << services.dump();
        StartInFirstScene(_folder / "data", file.string());
    }

    // Static and without parameters, so that it can be handed to RunUntil directly as the
    // condition to wait for.
    static bool GameSceneIn() { return engine::Scenes::Find("game") != nullptr; }

    // Gives a null Json when no record file exists. Tests rely on that: is_null() is how they
    // state that nothing has been stored yet.
    Json StoredRecord() const {
        auto text = engine::files::Read((_folder / "data" / "Parvel.CMP.TCData").string());
        return text ? Json::parse(*text) : Json();
    }

    /// The shared preferences file: key to stored value.
    Json SharedPreferences() const {
        auto text = engine::files::Read((_folder / "data/shared_prefs/games.scrapstorm_preferences.json").string());
        Json values = Json::object();
        if (text) {
            const Json stored = Json::parse(*text);
            // Each stored entry wraps its value in an object, so {"a": {"value": 1}} is flattened
            // to {"a": 1}. Without a file the result is an empty object, not null.
            for (const auto& [key, entry] : stored.items())
                values[key] = entry["value"];
        }
        return values;
    }

    /// Journal entries of one kind since the last call (the call empties the journal).
    std::vector<Json> Entries(const std::string& kind) {
        std::vector<Json> found;
        // This empties the whole journal, not just the entries of the wanted kind. A test that
        // needs two kinds from the same stretch of play must read the journal once and sort the
        // entries itself.
        const Json all = Run("journal");
        for (const Json& entry : all["entries"]) {
            if (entry["kind"] == kind)
                found.push_back(entry);
        }
        return found;
    }

    // Searches the root objects of the active scene and returns null when no consent view is open.
    // Roots already being destroyed are passed over, so a screen on its way out is not taken for
    // an open one.
    publisher_kit::GDPRView* OpenView() {
        for (engine::SceneObject* root : engine::Scenes::Active()->Roots()) {
            if (auto* view = root->GetComponent<publisher_kit::GDPRView>(); view && !root->IsDestroying())
                return view;
        }
        return nullptr;
    }
};

TEST_F(ConsentPlayTest, ANewPlayerInGermanyAcceptsBeforeTheGameAndIsNotAskedAgain) {
    Launch({{"country", "DE"}});
    // Ten seconds is well past the four-second intro, so if the game scene is still out, it is the
    // unanswered screen that holds it back.
    Run("wait 10");
    EXPECT_FALSE(GameSceneIn()) << "the game came in before the player answered";
    EXPECT_TRUE(TextVisible("Before you play"));
    EXPECT_TRUE(StoredRecord().is_null()) << "nothing is stored before the answer";

    Run("tap ACCEPT ALL");
    ASSERT_TRUE(RunUntil(GameSceneIn, kGameSceneLimitSeconds));
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    const Json record = StoredRecord();
    EXPECT_EQ(record["IsAlreadyAsked"], true);
    EXPECT_EQ(record["consentAll"], true);
    EXPECT_EQ(record["eventStatus"], "useractioncomplete");
    // Accepting all leaves purposes 1 and 11 without consent and grants 2 to 10. The preference
    // string checked further down says the same, one character per purpose: a 0, nine 1s, a 0.
    for (int purpose = 1; purpose <= 11; ++purpose)
        EXPECT_EQ(record["purposes"]["consents"][std::to_string(purpose)], purpose != 1 && purpose != 11) << purpose;
    // Only the purposes master writes the special purposes, the features and the first special feature.
    for (const char* group : {"specialPurposes", "features"}) {
        for (const char* id : {"1", "2", "3"})
            EXPECT_EQ(record[group]["consents"][id], true) << group << " " << id;
    }
    for (const char* id : {"1", "2"})
        EXPECT_EQ(record["specialFeatures"]["consents"][id], true) << "special feature " << id;
    EXPECT_EQ(record["vendors"]["consents"]["16831"], true);
    // Vendor ids in ascending order, joined by dots after the "1~" prefix; with no consent only
    // the prefix remains. The same text must turn up in the record, the shared preferences, the
    // attribution event and the record after the second launch.
    const std::string expectedAc =
        "1~2.3.4.5.6.7.8.9.10.31.82.89.262.333.512.597.628.667.736.755.793.807.867.909.986.1216.1301.2878.2898.3234."
        "16831";
    EXPECT_EQ(record["acString"], expectedAc);
    // Only the start of the string is pinned here. The whole of it is checked by comparing the
    // record with its copies in the preferences and in the attribution event.
    EXPECT_EQ(record["tcString"].get<std::string>().substr(0, 4), "EGlB");

    const Json preferences = SharedPreferences();
    EXPECT_EQ(preferences["IABTCF_PurposeConsents"], "01111111110");
    EXPECT_EQ(preferences["IABTCF_AddtlConsent"], expectedAc);
    EXPECT_EQ(preferences["IABTCF_TCString"], record["tcString"]);
    // One character per vendor id, with id n at index n - 1: vendor 458 is at index 457 and vendor
    // 16831 is the last character. The size is asserted first, so that the index used below is
    // within the string.
    const std::string vendors = preferences["IABTCF_VendorConsents"];
    ASSERT_EQ(vendors.size(), 16831u);
    EXPECT_EQ(std::count(vendors.begin(), vendors.end(), '1'), 22);
    EXPECT_EQ(vendors[458 - 1], '0') << "Adcolony has no entry to consent to";
    EXPECT_EQ(preferences["IABTCF_gdprApplies"], 1);
    EXPECT_EQ(preferences["IABTCF_UseNonStandardStacks"], 0);
    EXPECT_EQ(preferences["IABTCF_CmpSdkID"], 421);

    // Six seconds after the answer the consent goes to attribution, with the strings of the completed record.
    Run("wait 7");
    std::vector<Json> consentEvents;
    // Nothing earlier in this test reads the journal, so the entries since the launch are still in
    // it, and a size of exactly one shows that the consent was sent once.
    for (const Json& entry : Entries("attribution")) {
        if (entry["name"] == "TrackEvent" && entry["data"]["token"] == "TOKEN_CONSENT")
            consentEvents.push_back(entry);
    }
    ASSERT_EQ(consentEvents.size(), 1u);
    // The callback parameters are an ordered list of name and value pairs, so their positions are
    // part of what is checked.
    const Json parameters = consentEvents[0]["data"]["callback"];
    EXPECT_EQ(parameters[0], Json::array({"TC_String", record["tcString"]}));
    EXPECT_EQ(parameters[1], Json::array({"AC_String", expectedAc}));
    EXPECT_EQ(parameters[2], Json::array({"Last_Updated_Time", record["LastUpdatedDate"]}));

    // The next launch goes straight on: no screen, the game after the intro.
    Launch({{"country", "DE"}});
    ASSERT_TRUE(RunUntil(GameSceneIn, kGameSceneLimitSeconds));
    EXPECT_FALSE(TextVisible("Before you play"));
    EXPECT_EQ(StoredRecord()["acString"], expectedAc);
    EXPECT_EQ(SharedPreferences()["IABTCF_gdprApplies"], 1);
}

// Confirming without touching a toggle is still an answer: the record is marked as asked and the
// game comes in, but no purpose or vendor has consent.
TEST_F(ConsentPlayTest, ConfirmingUntouchedChoicesStoresNothingConsented) {
    Launch({{"country", "FR"}});
    Run("wait 1");
    // The waits let each page open before the next tap looks for a button on it.
    for (const char* step : {"tap ManageChoices", "wait 1", "tap MoreOptions", "wait 1", "tap Purposes", "wait 1"})
        Run(step);
    EXPECT_TRUE(TextVisible("All purposes"));
    Run("tap CONFIRM");
    ASSERT_TRUE(RunUntil(GameSceneIn, kGameSceneLimitSeconds));
    const Json record = StoredRecord();
    EXPECT_EQ(record["IsAlreadyAsked"], true);
    EXPECT_EQ(record["consentAll"], false);
    EXPECT_EQ(record["acString"], "1~");
    EXPECT_EQ(SharedPreferences()["IABTCF_PurposeConsents"], "00000000000");
    // A refusal is written at full length, as 16831 zeros, and not as an empty or missing string.
    EXPECT_EQ(SharedPreferences()["IABTCF_VendorConsents"], std::string(16831, '0'));
}

// One run of the mediation test. The country also becomes the name of the test instance, so it
// must be unique among the cases and hold only characters that a test name allows.
struct MediationConsentCase {
    const char* country;
    std::vector<const char*> answer;  ///< the player's steps on the consent screen
    bool consent;                     ///< what every advertisement tier tells the mediation service
};

// Adds the parameter to the consent fixture, so the cases share its folder handling and helpers.
class MediationConsentTest : public ConsentPlayTest, public ::testing::WithParamInterface<MediationConsentCase> {};

TEST_P(MediationConsentTest, TheMediationServiceHearsThePlayersChoiceForItOnceTheDialogueIsDone) {
    const MediationConsentCase& c = GetParam();
    Launch({{"country", c.country}});
    Run("wait 1");
    // For a country without the screen the list of steps is empty, the loop does nothing, and the
    // game scene has to come in unaided.
    for (const char* step : c.answer) {
        Run(step);
        Run("wait 1");
    }
    ASSERT_TRUE(RunUntil(GameSceneIn, kGameSceneLimitSeconds));
    // The upper tiers start 5 and 10 s after the first.
    Run("wait 11");
    std::vector<bool> told;
    for (const Json& entry : Entries("ads")) {
        if (entry["name"] == "SetHasUserConsent")
            told.push_back(entry["data"]["consent"].get<bool>());
    }
    // Comparing whole vectors checks number and value together: for FR it must be exactly three
    // times false, so a tier that says nothing, or says it twice, fails as well.
    EXPECT_EQ(told, std::vector<bool>(3, c.consent)) << c.country;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MediationConsentTest,
    ::testing::Values(MediationConsentCase{"US", {}, true}, MediationConsentCase{"DE", {"tap ACCEPT ALL"}, true},
                      MediationConsentCase{
                          "FR", {"tap ManageChoices", "tap MoreOptions", "tap Purposes", "tap CONFIRM"}, false}),
    [](const auto& info) { return std::string(info.param.country); });

TEST_F(ConsentPlayTest, EveryPageOpensWithItsTogglesAndTheLearnMoreLinkFillsItsPage) {
    Launch({{"country", "DE"}});
    Run("wait 1");
    // A page to visit: the button that leads to it and a text that shows it is open. The order
    // matters, since each button is on the page opened by the step before; the first entry has no
    // button because that page is open from the start.
    struct Step {
        const char* tap;
        const char* seen;
    } steps[] = {
        {nullptr, "Before you play"},     {"ManageChoices", "Your experience"}, {"MoreOptions", "Your choices"},
        {"Purposes", "All purposes"},     {"SeeMoreButton", "Measuring ads"},   {"Back", "All purposes"},
        {"OpenPartners", "All partners"},
    };
    for (const Step& step : steps) {
        if (step.tap)
            Run(std::string("tap ") + step.tap);
        Run("wait 0.5");
        EXPECT_TRUE(TextVisible(step.seen)) << step.seen;
        const Json shot = Shot(step.seen);
        // A page that came up with next to nothing drawn would fall below this triangle count.
        EXPECT_GT(shot["triangles"].get<int>(), 100);
    }
    // The partners master toggle turns every partner on; the purposes master shows purpose 2 once written.
    Run("tap ToogleAll");
    Run("wait 0.5");
    publisher_kit::GDPRView* view = OpenView();
    ASSERT_NE(view, nullptr);
    for (const auto& toggle : view->PartnerToggles())
        EXPECT_TRUE(toggle->IsOn()) << toggle->ObjectName();
    // Page 3 is the purposes page, from which the partners page was opened. Close uses this to
    // decide where to go, as the next check shows.
    EXPECT_EQ(view->PreviousPage(), 3);
    Run("tap Close");
    Run("wait 0.5");
    EXPECT_TRUE(TextVisible("All purposes")) << "a partners page reached from the purposes returns to them";

    // Calls the link handler directly with the link's text and id, in place of a tap on the words.
    // A known id opens page 6; the unknown id further down must leave the current page as it is.
    view->CheckTextLink("Learn more", "LM_StoreAccess");
    Run("wait 0.5");
    EXPECT_EQ(view->CurrentPage(), 6);
    EXPECT_TRUE(TextVisible("Legitimate interest"));
    view->CheckTextLink("Nothing", "unknown");
    EXPECT_EQ(view->CurrentPage(), 6);
    Run("tap Back");
    Run("wait 0.5");
    EXPECT_TRUE(TextVisible("All purposes"));

    // An expanding entry opens its text, and with it its legitimate-interest toggle, and closes them again.
    const std::string counted =
        "How often an ad is shown, whether it was watched to the end and whether it led to a "
        "reward; how long levels take and where players stop.";
    Run("tap SeeMoreButton");
    Run("wait 0.5");
    // Fixes the starting state, so that the text seen after the first tap on the arrow is known to
    // come from that tap.
    EXPECT_FALSE(TextVisible(counted));
    Run("tap Arrow");
    Run("wait 0.2");
    EXPECT_TRUE(TextVisible(counted));
    Run("tap Arrow");
    Run("wait 0.2");
    EXPECT_FALSE(TextVisible(counted));
    // All this browsing gave no answer, so the game scene must still be held back.
    EXPECT_FALSE(GameSceneIn());
}

TEST_F(ConsentPlayTest, AThrowingConsentListenerNeitherSkipsTheOthersNorStopsTheRecord) {
    Launch({{"country", "DE"}});
    Run("wait 1");
    int laterConsentEvents = 0;
    int laterAcceptAlls = 0;
    // For both events the throwing listener is added before the counting one. An exception that
    // escaped the first would keep the second from being called, and its counter would stay at
    // zero.
    engine::Subscription throwing = publisher_kit::CMP::AddEventListener(
        nullptr, [](int, const publisher_kit::TCData&, bool) { throw std::runtime_error("panel gone"); });
    engine::Subscription counting = publisher_kit::CMP::AddEventListener(
        nullptr, [&](int, const publisher_kit::TCData&, bool) { ++laterConsentEvents; });
    engine::Subscription throwingAcceptAll =
        publisher_kit::CMP::AddAcceptAllListener(nullptr, [] { throw std::runtime_error("panel gone"); });
    engine::Subscription countingAcceptAll =
        publisher_kit::CMP::AddAcceptAllListener(nullptr, [&] { ++laterAcceptAlls; });

    Run("tap ACCEPT ALL");
    ASSERT_TRUE(RunUntil(GameSceneIn, kGameSceneLimitSeconds)) << "the screen stayed after a listener failed";
    // The consent event may be raised more than once for one answer, so any positive count will
    // do; accept-all must be heard exactly once.
    EXPECT_GT(laterConsentEvents, 0);
    EXPECT_EQ(laterAcceptAlls, 1);
    const Json record = StoredRecord();
    EXPECT_EQ(record["IsAlreadyAsked"], true);
    EXPECT_EQ(record["consentAll"], true);
    EXPECT_EQ(SharedPreferences()["IABTCF_PurposeConsents"], "01111111110");
    const std::vector<std::string> errors = Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("panel gone") != std::string::npos;
    })) << "each failure is logged";
    // The counting listeners refer to local variables of this test, so they are removed while
    // those still exist.
    for (engine::Subscription* subscription : {&throwing, &counting, &throwingAcceptAll, &countingAcceptAll})
        subscription->Dispose();
}

TEST_F(ConsentPlayTest, AnABTestIsReportedOnceOverTwoLaunchesAndMessagesAreLoggedOnlyWhenTheyCome) {
    // The baseline flag and the value are deliberately not in the form that is reported: "yes" has
    // to arrive as "True" and "1.50" as "1.5".
    Json services = {{"remoteConfig",
                      {{"values",
                        {{"test_name", "speed"},
                         {"test_id", "42"},
                         {"test_parameter", "value"},
                         {"is_baseline", "yes"},
                         {"test_value", "1.50"}}}}},
                     {"attribution", {{"campaign", "spring"}}},
                     {"messaging", {{"token", "token-of-this-phone"}, {"message", "Your hands miss you"}}}};
    struct Heard {
        std::vector<Json> abTests;
        std::vector<std::string> lines, analyticsEvents;
    };
    // Reads the journal a single time and sorts it into three lists, because a second read would
    // find it empty.
    auto hear = [&] {
        Heard heard;
        const Json journal = Run("journal");
        for (const Json& entry : journal["entries"]) {
            if (entry["kind"] == "attribution" && entry["name"] == "TrackEvent" &&
                entry["data"]["token"] == "TOKEN_AB_TEST")
                heard.abTests.push_back(entry["data"]);
            if (entry["kind"] == "log")
                heard.lines.push_back(entry["name"]);
            if (entry["kind"] == "analytics" && entry["name"] == "LogEvent")
                heard.analyticsEvents.push_back(entry["data"]["name"]);
        }
        return heard;
    };
    // Counts the items that contain the given part. "test_not_tested" does not contain
    // "test_tested", so the two analytics events checked below are not mixed up.
    auto count = [](const std::vector<std::string>& list, const std::string& part) {
        return std::count_if(list.begin(), list.end(),
                             [&](const std::string& item) { return item.find(part) != std::string::npos; });
    };

    Launch(services);
    Run("wait 15");
    Heard first = hear();
    ASSERT_EQ(first.abTests.size(), 1u);
    // Names, values and order must all match, since the list is compared as a whole.
    const Json expected = Json::array({Json::array({"firebase_test", "firebase_test"}),
                                       Json::array({"test_name", "speed"}), Json::array({"test_id", "42"}),
                                       Json::array({"test_parameter", "value"}), Json::array({"is_baseline", "True"}),
                                       Json::array({"fetch_status", "success"}), Json::array({"test_value", "1.5"})});
    EXPECT_EQ(first.abTests[0]["callback"], expected);
    EXPECT_EQ(count(first.analyticsEvents, "test_tested"), 1);
    EXPECT_EQ(count(first.analyticsEvents, "attribution_spring"), 1);
    EXPECT_EQ(count(first.lines, "Messaging token received"), 1);
    EXPECT_EQ(count(first.lines, "token-of-this-phone"), 0) << "the token stays out of the log";
    EXPECT_EQ(count(first.lines, "Notification received: Your hands miss you"), 1);

    // Only the messaging settings go. The remote values and the player's data stay, so the second
    // launch meets the same test again and must know it as already reported.
    services.erase("messaging");
    Launch(services);
    Run("wait 15");
    Heard second = hear();
    EXPECT_EQ(second.abTests.size(), 0u) << "the same test is reported once";
    EXPECT_EQ(count(second.analyticsEvents, "test_not_tested"), 1);
    EXPECT_EQ(count(second.lines, "Messaging token received"), 0) << "no token came";
    EXPECT_EQ(count(second.lines, "Notification received"), 0);
}

TEST_F(ConsentPlayTest, SessionsCountLaunchesAndReturnsFromLongAdvertisementsAndTheSocialPlatformCanHideTheGame) {
    using publisher_kit::PlaytimeCalculator;
    Launch(Json::object());
    Run("wait 6");
    EXPECT_EQ(PlaytimeCalculator::sessionNumber, 1);
    // Takes focus from the game, moves the clock on and gives focus back. The short wait lets the
    // game run on before the counters are read.
    auto awayFor = [&](double seconds) {
        engine::Frame::BroadcastFocus(false);
        Run("clock " + std::to_string(seconds));
        engine::Frame::BroadcastFocus(true);
        Run("wait 0.1");
    };
    // A value other than zero, so it can be seen whether a return keeps the session time (it stays
    // 5) or starts it afresh (it becomes 0).
    PlaytimeCalculator::currentTotalSessionTime = 5;
    awayFor(1860);
    EXPECT_EQ(PlaytimeCalculator::sessionNumber, 1) << "a return from anything but an advertisement";
    EXPECT_EQ(PlaytimeCalculator::currentTotalAdsTime, 0);
    EXPECT_EQ(PlaytimeCalculator::currentTotalSessionTime, 5);

    // Marks the coming absence as an advertisement. The return clears the flag, so it has to be
    // set again before the next absence.
    PlaytimeCalculator::isOnFocusFromAds = true;
    awayFor(1860);
    // The clock command runs a frame of its own, so the gap is a frame longer.
    EXPECT_NEAR(PlaytimeCalculator::currentTotalAdsTime, 1860, 0.1);
    EXPECT_EQ(PlaytimeCalculator::currentTotalSessionTime, 0);
    EXPECT_EQ(PlaytimeCalculator::sessionNumber, 2);
    EXPECT_FALSE(PlaytimeCalculator::isOnFocusFromAds);

    PlaytimeCalculator::isOnFocusFromAds = true;
    awayFor(600);
    // Advertisement time adds up across sessions: 1860 + 600 = 2460. The 1860 seconds away began a
    // new session, the 600 do not.
    EXPECT_NEAR(PlaytimeCalculator::currentTotalAdsTime, 2460, 0.1);
    EXPECT_EQ(PlaytimeCalculator::sessionNumber, 2) << "a short advertisement keeps the session";

    // The cast is not checked at run time and relies on the local social platform being the one
    // installed. A missing service stays null through the cast and is caught by the assertion.
    auto* social = static_cast<platform::LocalSocialPlatform*>(platform::KitServices::Installed().social);
    ASSERT_NE(social, nullptr);
    social->SetGameShown(false);
    Run("wait 0.1");
    // Hiding the game stops game time altogether, and showing it again brings back normal speed.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    social->SetGameShown(true);
    Run("wait 0.1");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    Launch(Json::object());
    Run("wait 6");
    // The first launch stored 1 and this one makes it 2. Had the session begun by the long
    // advertisement been stored too, the number would now be 3.
    EXPECT_EQ(PlaytimeCalculator::sessionNumber, 2) << "only launches are stored";
}

TEST_F(ConsentPlayTest, ThePrivacySettingsReopenThePartnersPageAndClosingThemAnnouncesIt) {
    Launch({{"country", "DE"}});
    Run("wait 1");
    Run("tap ACCEPT ALL");
    Run("lobby");
    std::vector<int> events;
    // Listening starts only after ACCEPT ALL, so the list compared at the end holds just the
    // events raised from the settings.
    engine::Subscription listening = publisher_kit::CMP::eventHandler().AddListener(
        nullptr, [&](int id, const publisher_kit::TCData&, bool) { events.push_back(id); });

    publisher_kit::CMP::OpenSettingsScreen();
    Run("wait 0.5");
    EXPECT_TRUE(TextVisible("Privacy settings"));
    EXPECT_EQ(publisher_kit::CMP::Record().eventStatus, std::optional<std::string>("cmpuishown"));
    Shot("privacy_settings");
    Run("tap AccessToData");
    Run("wait 0.5");
    Shot("privacy_access");
    // Takes the first text field found under any root of the scene; once one is found, the
    // remaining roots are not searched.
    engine::TextField* email = nullptr;
    for (engine::SceneObject* root : engine::Scenes::Active()->Roots()) {
        if (!email)
            email = root->GetComponentInChildren<engine::TextField>();
    }
    ASSERT_NE(email, nullptr) << "the access box asks for the address";
    email->SetText("me@example.com");
    std::vector<std::string> addresses;
    // Must be subscribed before OK is tapped, since that tap is what announces the address.
    engine::Subscription emails = publisher_kit::CMP::OnUserEmailReceivedEventHandler().AddListener(
        nullptr, [&](const std::string& address) { addresses.push_back(address); });
    Run("tap OK");
    EXPECT_EQ(addresses, std::vector<std::string>{"me@example.com"});
    emails.Dispose();
    Run("tap PARTNERS");
    Run("wait 0.5");
    publisher_kit::GDPRView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentPage(), 4);
    for (const auto& toggle : view->PartnerToggles()) {
        // The Adcolony toggle is left out because that partner has no entry to consent to: its
        // vendor character stays 0 even after everything is accepted.
        if (toggle->toogleType != publisher_kit::ToogleType::Adcolony) {
            EXPECT_TRUE(toggle->IsOn()) << toggle->ObjectName() << " shows the consent given";
        }
    }
    Run("tap Close");
    Run("wait 0.5");
    // Close depends on how the page was reached: opened from the purposes it returns there, but
    // opened from the settings there is no such page to return to.
    EXPECT_EQ(view->CurrentPage(), 2) << "opened on the partners page, closing it goes to page 2";
    Run("tap PURPOSES");
    Run("wait 0.5");
    Run("tap CONFIRM");
    Run("wait 0.5");
    EXPECT_TRUE(engine::Scenes::Find("game")) << "a completion from the settings touches no starter";
    Run("tap X");
    Run("wait 0.5");
    EXPECT_FALSE(TextVisible("Privacy settings"));
    EXPECT_EQ(events, (std::vector<int>{2, 2, 1}));
    listening.Dispose();
}

TEST_F(ConsentPlayTest, OutsideTheConsentCountriesThereIsNoScreenAndNothingIsStored) {
    Launch({{"country", "US"}});
    Run("wait 1");
    EXPECT_FALSE(TextVisible("Before you play"));
    // One second has already passed, and only five more are allowed instead of the usual thirty,
    // so a start that waited for an answer nobody gives would fail here.
    ASSERT_TRUE(RunUntil(GameSceneIn, kKitSeconds + 1));
    Run("lobby");
    EXPECT_TRUE(StoredRecord().is_null());
}

TEST_F(ConsentPlayTest, OfflineOrWithAnyServiceFailingTheLobbyStillComesUp) {
    // A service set-up and the fetch problems it must report, in order. Only the beginning of each
    // report is given, so the throttled case fixes the text up to the date and leaves the rest
    // open. An empty list means no report is expected.
    struct Case {
        const char* name;
        Json services;
        std::vector<std::string> reports;  // how each fetch problem reported to attribution begins
    } cases[] = {
        {"offline",
         {{"country", "DE"}, {"online", false}},
         {"fetch_faulted: the network is unreachable", "general_error"}},
        {"a lookup that never answers", {{"country", "DE"}, {"countryDelaySeconds", 600}}, {}},
        {"cancelled", {{"remoteConfig", {{"outcome", "cancelled"}}}}, {"fetch_canceled"}},
        {"faulted", {{"remoteConfig", {{"outcome", "faulted"}}}}, {"fetch_faulted: unknown", "general_error"}},
        {"pending", {{"remoteConfig", {{"outcome", "pending"}}}}, {"Latest Fetch call still pending."}},
        {"throttled", {{"remoteConfig", {{"outcome", "throttled"}}}}, {"throttled_until_2026-03-02 "}},
        {"error", {{"remoteConfig", {{"outcome", "error"}}}}, {"general_error"}},
        {"no analytics", {{"analytics", {{"available", false}}}}, {}},
        {"no social platform", {{"social", {{"available", false}}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes every case begin as a new player, so that nothing stored by the case before can
        // help the lobby to come up.
        std::filesystem::remove_all(_folder / "data");
        Launch(c.services);
        Run("lobby");
        EXPECT_TRUE(GameSceneIn());
        std::vector<std::string> reported;
        // Reading the journal at the end of each case also empties it, so the reports of one case
        // are not counted in the next.
        for (const Json& entry : Entries("attribution")) {
            if (entry["name"] != "TrackEvent" || entry["data"]["token"] != "TOKEN_SEGMENTATION")
                continue;
            // Parameters are name and value pairs. An event without a fetch_status pair adds
            // nothing to the list.
            for (const Json& parameter : entry["data"]["callback"]) {
                if (parameter[0] == "fetch_status")
                    reported.push_back(parameter[1]);
            }
        }
        // Stops the test when the numbers differ, as the loop below uses one index for both lists.
        ASSERT_EQ(reported.size(), c.reports.size());
        for (size_t i = 0; i < reported.size(); ++i)
            EXPECT_EQ(reported[i].substr(0, c.reports[i].size()), c.reports[i]);
    }
}

}  // namespace
}  // namespace play::testing
