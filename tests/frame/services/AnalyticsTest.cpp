/*
 * Sends analytics events through AnalyticsManager and AppContext and checks what a local HTTP
 * server receives and what the log shows. A test logs its events, steps the engine until the
 * server count or a recorded log line proves that the answer has come, then compares bodies and
 * lines. The server, its settings and the fixed server time are set up anew for each test. Where
 * several events are under way, the comparison does not depend on the order in which they arrive.
 */
#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "tests/frame/services/ServicesFixture.h"

namespace ServicesTest {
namespace {

// Goes into the Authorization header unchanged after "Basic ". It is also the text the tests
// search for in the log lines, where it must not appear.
const std::string CREDENTIAL = "QW1whHe2iZMsUHJsugfQomYvyJGxU7LXNRBqq12mGS==";

class AnalyticsTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Set("ANALYTICS_URL", server.Url());
        Set("ANALYTICS_CREDENTIAL", CREDENTIAL);
        // The application object starts before a test makes its LogRecorder, so lines logged
        // during the start do not disturb the exact line counts below.
        CreateAppContext();
        // Fixed so that the whole envelope can be compared as text. The expected timestamp ends at
        // the seconds, 2026-12-18T07:05:09+00:00, so the 1234 below the second leaves no trace in
        // it.
        AppContext::ServerTime = *DateTime::FromParts(2026, 12, 18, 7, 5, 9, 1234, DateTimeKind::Utc);
    }
    // The event types in the order the server got them. Callers sort or count them, since that
    // order need not be the order of sending.
    std::vector<std::string> EventTypes() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) out.push_back(nlohmann::json::parse(r.body)["event_type"]);
        return out;
    }
    ::Test::LocalHttpServer server;
};

TEST_F(AnalyticsTest, AnEventCarriesTheBasicHeaderAndTheEnvelope) {
    ::Test::LogRecorder log(true);
    server.Answer(200, "accepted");
    AnalyticsManager::Log_GameQuestFinishTilesCount(12, 345);
    // Waits for the answer in the log rather than for the request at the server, so the exchange
    // is complete before anything is compared.
    ASSERT_TRUE(StepUntil([&] { return log.Has("accepted"); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, "/kq7_prod.payment");
    EXPECT_EQ(requests[0].Header("Authorization"), "Basic " + CREDENTIAL);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // Compared as text, not as parsed JSON, so a changed key order or a number turned into a
    // string fails the test too.
    const std::string body =
        "{\"event_type\":\"quest_finish_tiles_count\",\"game_session\":{\"session_token\":\"\",\"device_token\":\"" +
        Engine::Device::UniqueId() +
        "\",\"player_id\":\"1\",\"app_version\":\"1.0\",\"client_app_version\":\"SPOOKY\"},"
        "\"event_data\":{\"quest_id\":12,\"tile_count\":345},\"event_timestamp\":\"2026-12-18T07:05:09+00:00\"}";
    EXPECT_EQ(requests[0].body, body);
    EXPECT_TRUE(log.Has("DEBUG - Analytics Send Data - quest_finish_tiles_count - Data: " + body));
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(CREDENTIAL), std::string::npos) << line;
}

TEST_F(AnalyticsTest, EveryEventRecordHasItsFieldsInOrder) {
    AnalyticsManager::Log_GameCustomEvent("loading_time_0", "1.5");
    AnalyticsManager::Log_GameVisitMap(7);
    AnalyticsManager::Log_AppsflyerIdObtained("af-1");
    AnalyticsManager::Log_AppsflyerConversionData("af-1", "{\"x\":1}");
    AnalyticsManager::Log_TutorialStep("dig");
    AnalyticsManager::Log_TutorialStep("walk");
    AnalyticsManager::Log_Login();
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 7; }));
    // Grouped by event type because the seven requests may arrive in another order than they were
    // sent. ordered_json keeps the keys as received, so each dump still shows the field order.
    std::map<std::string, std::vector<std::string>> data;
    for (const auto& r : server.Requests()) {
        auto envelope = nlohmann::ordered_json::parse(r.body);
        data[envelope["event_type"]].push_back(envelope["event_data"].dump());
    }
    EXPECT_EQ(data["custom_event"], std::vector<std::string>{R"({"name":"loading_time_0","value":"1.5"})"});
    EXPECT_EQ(data["visit_map"], std::vector<std::string>{R"({"location_id":7})"});
    EXPECT_EQ(data["appsflyer_id_obtained"], std::vector<std::string>{R"({"appsflyer_id":"af-1"})"});
    EXPECT_EQ(data["appsflyer"], std::vector<std::string>{R"({"appsflyer_id":"af-1","conversion_data":"{\"x\":1}"})"});
    ASSERT_EQ(data["tutorial_step"].size(), 2u);
    // The two records first differ at "step":0 against "step":1, so sorting the texts puts them in
    // step order whichever arrived first. The step numbers come from the counter in QuietFlow,
    // which also gives the level 4.
    std::sort(data["tutorial_step"].begin(), data["tutorial_step"].end());
    EXPECT_EQ(data["tutorial_step"][0], R"({"tutorial_version":"0.1","step":0,"level":4,"action":"dig"})");
    EXPECT_EQ(data["tutorial_step"][1], R"({"tutorial_version":"0.1","step":1,"level":4,"action":"walk"})");
    EXPECT_EQ(data["login"], std::vector<std::string>{R"({"app_version_client":"1.0","app_version_server":"","device":"mobile","login_ip":"","login_type":"","platform":"google_play","url":""})"});
}

TEST_F(AnalyticsTest, RegistrationOncePerInstallationSignOnOncePerRun) {
    ::Test::LogRecorder log(true);
    AppContext::LogAnalytics();
    AppContext::LogAnalytics();
    // The first call accounts for all three requests; the second adds none because the run's flag
    // is already set.
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 3; }));
    auto types = EventTypes();
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"capabilities", "login", "registration"}));
    EXPECT_EQ(log.Count("Platform not support advertising identifier!", false), 1);
    EXPECT_EQ(Engine::Preferences::GetInt("register"), 1);
    for (const auto& r : server.Requests()) {
        auto envelope = nlohmann::ordered_json::parse(r.body);
        if (envelope["event_type"] == "registration") {
            EXPECT_EQ(envelope["event_data"]["user_type"], "user");
            EXPECT_EQ(envelope["event_data"]["app_version_client"], "SPOOKY-1.0");
            EXPECT_EQ(envelope["event_data"]["device"], "mobile");
            // The field count catches an added or lost field that the single comparisons above
            // would not notice.
            EXPECT_EQ(envelope["event_data"].size(), 16u);
        }
        if (envelope["event_type"] == "capabilities") {
            EXPECT_EQ(envelope["event_data"]["dpi"], 160);
            EXPECT_EQ(envelope["event_data"]["resolution_x"], 1920);
            EXPECT_EQ(envelope["event_data"].size(), 9u);
        }
    }
    // A later run: sign-on again, registration not.
    AppContext::IS_ANALYTICS_FIST_LOG_SENT = false;
    // Clearing the flag alone stands for a new run. The "register" preference outlives the reload,
    // and that is what holds the registration back: the count goes from 3 to 5, with login now at
    // 2 and registration still at 1.
    Engine::Preferences::Reload();
    AppContext::LogAnalytics();
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 5; }));
    types = EventTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), "registration"), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), "login"), 2);
}

// Covers two kinds of failure, an HTTP status of 500 and a connection closed without an answer.
// Both may leave information lines only, since an error line would set off an error upload of its
// own.
TEST_F(AnalyticsTest, AFailedSendLogsTheErrorTextOnly) {
    server.Answer(500, "server says no");
    ::Test::LogRecorder log(true);
    AnalyticsManager::Log_GameVisitMap(3);
    ASSERT_TRUE(StepUntil([&] { return log.Has("HTTP status 500"); }));
    EXPECT_TRUE(log.Errors().empty());
    ::Test::ClosingServer closing;
    Set("ANALYTICS_URL", closing.Url());
    // Drops the lines of the first failure, so that the two information lines awaited below belong
    // to the second send.
    log.Clear();
    AnalyticsManager::Log_GameVisitMap(3);
    ASSERT_TRUE(StepUntil([&] { return log.Infos().size() == 2; }));
    EXPECT_TRUE(log.Errors().empty());
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(CREDENTIAL), std::string::npos) << line;
}

// The answer is logged, but of a long one only its start and its length.
TEST_F(AnalyticsTest, TheLogShowsTheAnswerOrTheFirstKilobyteOfALongOne) {
    struct Case {
        std::string answer, logged;
    };
    // The longest answer that is logged whole, 1024 bytes as the lengths in the cases show.
    const std::string kilobyte(AppContext::ANALYTICS_ANSWER_LOGGED, 'k');
    // At exactly the limit nothing is cut. With 200,000 bytes more, 1024 are kept and the full
    // length, 201024, is named. In the last case the limit falls between the two bytes of one
    // character, so only 1023 are kept, and the length is 1023 + 2 + 4 = 1029.
    const Case cases[] = {
        {"{\"code\":200}", "{\"code\":200}"},
        {kilobyte, kilobyte},
        {kilobyte + std::string(200'000, 'z'), kilobyte + "... (201024 bytes)"},
        // Not cut inside a character: the two bytes of the last one go together.
        {std::string(AppContext::ANALYTICS_ANSWER_LOGGED - 1, 'k') + "\xc3\xa9tail", std::string(AppContext::ANALYTICS_ANSWER_LOGGED - 1, 'k') + "... (1029 bytes)"},
    };
    for (const Case& c : cases) {
        server.Answer(200, c.answer);
        ::Test::LogRecorder log(true);
        // The server counts on through all cases, so each case waits for one request more than it
        // found.
        const std::size_t before = server.Count();
        AnalyticsManager::Log_GameVisitMap(3);
        ASSERT_TRUE(StepUntil([&] { return server.Count() == before + 1 && log.Has(c.logged); }));
        // A few more frames, so that a line logged late is still measured below.
        StepFor(0.05);
        // The extra 100 bytes leave room for the text around the answer and for the length note.
        for (const auto& line : log.Texts()) EXPECT_LE(line.size(), AppContext::ANALYTICS_ANSWER_LOGGED + 100);
    }
}

TEST_F(AnalyticsTest, WithoutEndpointOrCredentialNothingIsSent) {
    // Each round sets both values and then takes one away, so the line must name exactly the
    // missing one. Two events share that single line.
    for (const char* missing : {"ANALYTICS_URL", "ANALYTICS_CREDENTIAL"}) {
        Set("ANALYTICS_URL", server.Url());
        Set("ANALYTICS_CREDENTIAL", CREDENTIAL);
        ::unsetenv(("STRATA_" + std::string(missing)).c_str());
        // unsetenv goes past Set, so the settings have to be reset by hand here.
        DeploymentSettings::Reset();
        ::Test::LogRecorder log(true);
        AnalyticsManager::Log_GameVisitMap(1);
        AnalyticsManager::Log_GameVisitMap(2);
        StepFor(0.1);
        EXPECT_EQ(log.Infos(), std::vector<std::string>{"DEBUG - ANALYTICS - STRATA_" + std::string(missing) +
                                                        " is not set: nothing is sent"});
    }
    EXPECT_EQ(server.Count(), 0u);
}

}  // namespace
}  // namespace ServicesTest
