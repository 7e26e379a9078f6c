/*
 * Exercises the country lookup from its text parsing up to real HTTPS requests against a loopback
 * server. The fixtures load settings as JSON text, start a lookup and run frames until its
 * callback fires, because an answer arrives on a later frame and not inside the call. The endpoint
 * tests build on the same helper and add a server whose routes give good, bad, missing or no
 * answers. The last test handles owners, frames and shutdown by hand, since it checks answers that
 * must not arrive.
 */
#include "platform/country_lookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/endpoint_country_lookup.h"
#include "platform/loopback_https_server.h"
#include "platform/service_fixture.h"
#include "platform/service_journal.h"
#include "platform/service_settings.h"
#include "platform/service_workers.h"

namespace platform {
namespace {

// Far above a loopback answer or a 1 s time-out, far below the time a hung lookup would take.
constexpr double kAnswerLimitSeconds = 10;

class CountryLookupTest : public testing::ServiceTest {
protected:
    // The answer stays empty when the time limit passes first, so tests assert that it is set
    // before they read through it.
    struct Outcome {
        std::optional<CountryAnswer> answer;
        double seconds = 0;
        bool onGameThread = false;
    };

    /// Runs one lookup with these settings and frames until it answers.
    Outcome LookUp(const std::string& settings) {
        ServiceSettings::LoadText(settings);
        Outcome outcome;
        // The test body runs on the thread that runs the frames, so its id stands for the game
        // thread when the callback compares its own.
        const std::thread::id game = std::this_thread::get_id();
        auto start = std::chrono::steady_clock::now();
        _lookup.Lookup(nullptr, [&](const CountryAnswer& answer) {
            outcome.answer = answer;
            outcome.onGameThread = std::this_thread::get_id() == game;
        });
        RunFramesUntil([&] { return outcome.answer.has_value(); }, kAnswerLimitSeconds);
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return outcome;
    }

    // Both values are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
    // The text has to start with the opening brace, because the time-out test inserts another key
    // right behind it.
    static std::string EndpointSettings(const std::string& endpoint, const std::string& caFile) {
        return R"({"countryEndpoint": ")" + endpoint + R"(", "countryCaFile": ")" + caFile + R"("})";
    }

    EndpointCountryLookup _lookup;
};

TEST(CountryCode, OnlyTwoUpperCaseLettersCount) {
    // White space around the code is dropped, but none is tolerated inside it: " FR\r\n" gives FR
    // while "D E" gives nothing. Lower case is refused, not converted.
    struct Case {
        const char* body;
        std::optional<std::string> code;
    } cases[] = {{"DE", "DE"},
                 {" FR\r\n", "FR"},
                 {"\tGB\n", "GB"},
                 {"de", std::nullopt},
                 {"DEU", std::nullopt},
                 {"D", std::nullopt},
                 {"", std::nullopt},
                 {"D E", std::nullopt},
                 {"Germany", std::nullopt},
                 {"{\"country\":\"DE\"}", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseCountryCode(c.body), c.code) << "'" << c.body << "'";
}

TEST_F(CountryLookupTest, TheCountrySettingAnswersOnALaterFrameWithoutTheNetwork) {
    std::vector<ServiceCall> calls;
    engine::Subscription journal =
        ServiceJournal::Subscribe(nullptr, [&](const ServiceCall& call) { calls.push_back(call); });
    ServiceSettings::LoadText(R"({"country": "FR"})");
    std::optional<CountryAnswer> answer;
    _lookup.Lookup(nullptr, [&](const CountryAnswer& reply) { answer = reply; });
    // Even an answer known from the settings must not be delivered from within Lookup; the
    // callback gets it during the next frame. The zero worker count shows that no background
    // request was started for it.
    EXPECT_FALSE(answer);
    EXPECT_EQ(ServiceWorkers::RunningCount(), 0u);
    RunFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->country, "FR");

    // The journal holds one entry for the call and one for its answer, in that order. The data is
    // compared as text, so the order of its keys counts too.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "country");
    EXPECT_EQ(calls[0].name, "Lookup");
    EXPECT_EQ(calls[1].name, "Lookup.answer");
    EXPECT_EQ(calls[1].data, R"({"country":"FR","ok":true})");
    journal.Dispose();
}

TEST_F(CountryLookupTest, FailsWithoutAnAnswerToGive) {
    // Three ways to have nothing to give: no source configured, a valid country while offline, and
    // a setting that is not a two-letter code. Each must still call back, with an error text,
    // instead of staying silent.
    for (const char* settings : {"{}", R"({"country": "FR", "online": false})", R"({"country": "France"})"}) {
        Outcome outcome = LookUp(settings);
        ASSERT_TRUE(outcome.answer) << settings;
        EXPECT_FALSE(outcome.answer->ok) << settings;
        EXPECT_FALSE(outcome.answer->error.empty()) << settings;
    }
}

class CountryEndpointTest : public CountryLookupTest {
protected:
    void SetUp() override {
        CountryLookupTest::SetUp();
        // The lookup must reach the loopback server directly, whatever proxy the machine uses.
        setenv("no_proxy", "127.0.0.1", 1);
        // A fatal failure in SetUp makes gtest skip the test body, so a server that could not
        // start shows its own reason and not a row of failed lookups.
        ASSERT_EQ(_server.Failure(), "");
    }
    // Started by its constructor, before SetUp runs. gtest builds a new fixture for each test, so
    // each has its own server process and ports.
    testing::LoopbackHttpsServer _server;
};

TEST_F(CountryEndpointTest, AnswersTheEndpointsCountryOnTheGameThread) {
    // The server answers only below "/de/country/", while the setting ends in "/de", so success
    // also proves that the lookup adds the rest of the path. The body is "DE\n", which must come
    // out as "DE".
    Outcome outcome = LookUp(EndpointSettings(_server.Endpoint("de"), _server.TrustedCa()));
    ASSERT_TRUE(outcome.answer);
    EXPECT_TRUE(outcome.answer->ok) << outcome.answer->error;
    EXPECT_EQ(outcome.answer->country, "DE");
    EXPECT_TRUE(outcome.onGameThread);
}

TEST_F(CountryEndpointTest, RefusesCertificatesItCannotTrust) {
    struct Case {
        const char* what;
        // Each case breaks one thing only. The first has the right host name but an authority that
        // did not sign it; the second has the right authority but a certificate for another host.
        // Both routes would answer DE, so an empty country shows that the body was not used.
        std::string settings;
    } cases[] = {
        {"untrusted authority", EndpointSettings(_server.Endpoint("de"), _server.UntrustedCa())},
        {"another host's certificate", EndpointSettings(_server.MisnamedEndpoint("de"), _server.TrustedCa())},
    };
    for (const Case& c : cases) {
        Outcome outcome = LookUp(c.settings);
        ASSERT_TRUE(outcome.answer) << c.what;
        EXPECT_FALSE(outcome.answer->ok) << c.what;
        EXPECT_EQ(outcome.answer->country, "") << c.what;
    }
}

TEST_F(CountryEndpointTest, FailsOnAnswersThatAreNotACountryCode) {
    // The "missing" route sends status 404 with the valid body "DE", so it fails only if the
    // status is checked. The other two send status 200 with "Germany" and "de", which the parser
    // has to refuse.
    for (const char* route : {"name", "lower", "missing"}) {
        Outcome outcome = LookUp(EndpointSettings(_server.Endpoint(route), _server.TrustedCa()));
        ASSERT_TRUE(outcome.answer) << route;
        EXPECT_FALSE(outcome.answer->ok) << route;
        EXPECT_FALSE(outcome.answer->error.empty()) << route;
    }
}

TEST_F(CountryEndpointTest, GivesUpOnAnEndpointThatNeverAnswers) {
    std::string settings = EndpointSettings(_server.Endpoint("silent"), _server.TrustedCa());
    // Position 1 is just behind the opening brace, giving {"countryTimeoutSeconds": 1,
    // "countryEndpoint": ...}.
    settings.insert(1, R"("countryTimeoutSeconds": 1, )");
    Outcome outcome = LookUp(settings);
    ASSERT_TRUE(outcome.answer) << "no answer after " << kAnswerLimitSeconds << " s";
    EXPECT_FALSE(outcome.answer->ok);
    // The lower bound tells a real time-out from a request that failed at once, with a little
    // slack below 1 s. The upper bound shows that the configured second was used.
    EXPECT_GE(outcome.seconds, 0.9);
    EXPECT_LT(outcome.seconds, 3.0);
}

TEST_F(CountryEndpointTest, DropsTheAnswerOfADestroyedOwnerAndStopsAtShutDown) {
    ServiceSettings::LoadText(EndpointSettings(_server.Endpoint("silent"), _server.TrustedCa()));
    auto owner = std::make_unique<engine::Object>();
    int answers = 0;
    // This request stays open in the background after its owner is gone; the second one, to a
    // route that does answer, covers an answer that arrives for a dead owner.
    _lookup.Lookup(owner.get(), [&](const CountryAnswer&) { ++answers; });
    owner.reset();
    ServiceSettings::LoadText(EndpointSettings(_server.Endpoint("de"), _server.TrustedCa()));
    auto orphan = std::make_unique<engine::Object>();
    _lookup.Lookup(orphan.get(), [&](const CountryAnswer&) { ++answers; });
    orphan.reset();
    // One worker may remain, the one held by the silent route; the "de" request has ended by then.
    // The two extra frames give its answer the chance to be delivered, so a count of zero means
    // dropped and not merely late.
    RunFramesUntil([] { return ServiceWorkers::RunningCount() <= 1; }, kAnswerLimitSeconds);
    RunFrames(2);
    EXPECT_EQ(answers, 0);

    // The silent request is still waiting; shutting down must not wait for its time-out.
    auto start = std::chrono::steady_clock::now();
    engine::Process::ResetAll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(ServiceWorkers::RunningCount(), 0u);
}

}  // namespace
}  // namespace platform
