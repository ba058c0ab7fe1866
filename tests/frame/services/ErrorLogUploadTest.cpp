/*
 * Follows error lines from the log to a local server that collects them. A line logged as an error
 * or an exception starts an upload without holding up the frame, and its result comes back as an
 * information line. The tests look at the request itself, at which lines are left out, and at the
 * limits: no retry, no upload caused by an upload, and a bounded queue under a burst. Checks that
 * something does not happen run the engine for a short while before they count.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Log.h"
#include "frame/DebugLog.h"
#include "frame/services/ServiceTable.h"
#include "tests/frame/services/ServicesFixture.h"

namespace ServicesTest {
namespace {

class ErrorLogUploadTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The added slash must not double the one before "applogs": the first test expects the
        // path "/applogs/kq7/".
        Set("ERROR_LOG_URL", server.Url() + "/");
        CreateAppContext();
    }
    ::Test::LocalHttpServer server;
};

TEST_F(ErrorLogUploadTest, AnErrorLineReachesTheServerAsOnePutWithTheFieldsInOrder) {
    ::Test::LogRecorder log(true);
    // The upload asks the installed IAppFlow for its custom data, which here is the fixture's
    // flow.
    flow.customData = "LevelName:demo_01; PlayerLevel:3; PlayerEnergy:12.5; ";
    DebugLog::Log("DEBUG - COMMAND - something broke", true);
    ASSERT_TRUE(StepUntil([&] { return log.Has("Error log sent, status code: 200"); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, "/applogs/kq7/");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("Authorization"), "");
    const std::string expected = nlohmann::ordered_json{
        {"device_id", Engine::Device::UniqueId()},
        {"log_string", DebugLog::Colour("DEBUG - COMMAND - something broke")},
        {"log_stacktrace", ""},
        {"log_type", "Error"},
        {"custom_data", "LevelName:demo_01; PlayerLevel:3; PlayerEnergy:12.5; "}}.dump();
    EXPECT_EQ(requests[0].body, expected);
}

TEST_F(ErrorLogUploadTest, ExceptionsCarryTheirStackAndOtherLinesAreNeverUploaded) {
    ::Test::LogRecorder log(true);
    // Four lines, of which just the exception may be sent. Without the frames after its answer, a
    // wrongly uploaded info line might arrive too late to be counted.
    Engine::Log::Info("an info line");
    Engine::Log::Warning("a warning");
    DebugLog::Log("DEBUG - plain information");
    Engine::Log::Exception("std::runtime_error: bad", "  at Foo.Update on 'X'");
    ASSERT_TRUE(StepUntil([&] { return log.Has("Error log sent, status code: 200"); }));
    StepFor(0.2);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["log_type"], "Exception");
    EXPECT_EQ(body["log_string"], "std::runtime_error: bad");
    EXPECT_EQ(body["log_stacktrace"], "  at Foo.Update on 'X'");
}

TEST_F(ErrorLogUploadTest, NothingIsUploadedWhileLogToServerIsOff) {
    Constants::LOG_TO_SERVER = false;
    DebugLog::Log("DEBUG - off", true);
    StepFor(0.2);
    // Put back before the check, because the switch is a static that later tests share.
    Constants::LOG_TO_SERVER = true;
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(ErrorLogUploadTest, AFailingServerLeavesOneInformationLineAndNoFurtherUpload) {
    struct Case {
        const char* name;
        int status;  // -1: the connection is closed without an answer
        const char* line;
    };
    const Case cases[] = {
        {"server error", 500, "Error log sent, status code: 500"},
        {"closed connection", -1, "Error log sent, status code: 0"},
    };
    for (const auto& c : cases) {
        ::Test::ClosingServer closing;
        // In the closed-connection case this server gets nothing, as the address then points to
        // the other one.
        server.Answer(c.status < 0 ? 200 : c.status);
        if (c.status < 0) Set("ERROR_LOG_URL", closing.Url());
        ::Test::LogRecorder log(true);
        // Requests of earlier cases stay in the count, so only the difference tells about this
        // one.
        const std::size_t before = server.Count();
        DebugLog::Log("DEBUG - broken", true);
        ASSERT_TRUE(StepUntil([&] { return log.Count(c.line, false) == 1; })) << c.name;
        // The line is already there once; these frames would show a retry as a second line.
        StepFor(0.2);
        EXPECT_EQ(log.Count(c.line, false), 1) << c.name;
        EXPECT_TRUE(log.Errors().size() == 1u) << c.name;  // the line itself, nothing from the failure
        EXPECT_EQ(server.Count() - before, c.status < 0 ? 0u : 1u) << c.name;
        if (c.status < 0) {
            EXPECT_EQ(closing.Accepted(), 1) << c.name;
        }
        // The closing server ends with this round, so the address must not go on pointing to it.
        Set("ERROR_LOG_URL", server.Url());
    }
}

TEST_F(ErrorLogUploadTest, AnUploadThatLogsAnErrorNeverUploadsAgain) {
    // The custom data are built inside the hook; an error logged there is not uploaded.
    struct ErrorWhileBuilding : QuietFlow {
        // Runs while an upload is being built. If its error were uploaded too, that upload would
        // call this hook again, and so on without end.
        std::string ErrorLogCustomData() override {
            DebugLog::Log("DEBUG - nested error while building the upload", true);
            return "x";
        }
    } nested;
    // Declared after the flow it installs, so it is destroyed first and puts the fixture's flow
    // back while both still exist.
    ScopedService<IAppFlow> nestedFlow(&nested);
    ::Test::LogRecorder log(true);
    DebugLog::Log("DEBUG - first", true);
    ASSERT_TRUE(StepUntil([&] { return log.Has("Error log sent, status code: 200"); }));
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 1u);
}

// A burst of errors against a server that answers nothing until released: frames run on, a
// few uploads go at once and a bounded queue waits behind them; the oldest past it are
// dropped, said in one line.
TEST_F(ErrorLogUploadTest, ABurstAgainstAHangingServerSendsAFewAtOnceAndDropsTheOldestPastTheQueue) {
    // Shared with the handler, which stays in the server after the test's local variables are
    // gone.
    auto released = std::make_shared<std::atomic<bool>>(false);
    // Opens the server on every way out. A failed ASSERT returns early, and handlers still waiting
    // for the flag would otherwise never finish.
    struct Release {
        std::shared_ptr<std::atomic<bool>> flag;
        ~Release() { *flag = true; }
    } release{released};
    server.SetHandler([released](const ::Test::RecordedRequest&) {
        while (!*released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_pair(200, std::string("ok"));
    });
    ::Test::LogRecorder log(true);
    // With 4 running and 32 waiting, 100 - 4 - 32 = 64 are dropped: errors 0 to 3 go at once, 4 to
    // 67 are lost and 68 to 99 wait.
    constexpr std::size_t burst = 100, running = AppContext::MAX_ERROR_UPLOADS_RUNNING,
                          waiting = AppContext::MAX_ERROR_UPLOADS_WAITING;
    for (std::size_t i = 0; i < burst; ++i) DebugLog::Log("DEBUG - error " + std::to_string(i), true);

    // The server answers nothing yet, so an upload that blocked the frame would hang the test
    // here.
    for (int frame = 0; frame < 30; ++frame) Engine::Runtime::Step();
    EXPECT_EQ(Engine::Http::InFlight(), running) << "the first uploads wait, and the frames ran";
    EXPECT_EQ(log.Count("Error log sent, status code: 200", false), 0);
    const std::string dropped = "Error log: " + std::to_string(burst - running - waiting) +
                                " uploads dropped, the oldest first (4 go at once, 32 wait)";
    EXPECT_EQ(log.Count(dropped, false), 1);

    *released = true;
    // 36 answers are due, the 4 running and the 32 waiting, and the longer limit gives the queue
    // time to drain.
    ASSERT_TRUE(StepUntil([&] { return log.Count("Error log sent, status code: 200", false) == int(running + waiting); }, 60));
    StepFor(0.2);
    EXPECT_EQ(Engine::Http::InFlight(), 0u);
    // A set, because uploads that run side by side have no fixed order. It would hide duplicates,
    // but the exact count of 36 answers rules them out.
    std::set<std::string> sent;
    for (const auto& r : server.Requests()) sent.insert(nlohmann::json::parse(r.body)["log_string"].get<std::string>());
    std::set<std::string> expected;
    for (std::size_t i = 0; i < burst; ++i)
        if (i < running || i >= burst - waiting) expected.insert(DebugLog::Colour("DEBUG - error " + std::to_string(i)));
    EXPECT_EQ(sent, expected) << "the first, which went at once, and the newest";
    EXPECT_EQ(log.Count(dropped, false), 1);
}

TEST_F(ErrorLogUploadTest, WithoutTheSettingOneInformationLineAtStartAndNothingSent) {
    // SetUp has already started an application object with the setting present, so that one is
    // cleared away first. The recorder is then made before the new start, to catch the line logged
    // there.
    Engine::Runtime::Reset();
    AppContext::ResetStatics();
    ::unsetenv("STRATA_ERROR_LOG_URL");
    DeploymentSettings::Reset();
    ::Test::LogRecorder log(true);
    CreateAppContext();
    DebugLog::Log("DEBUG - one", true);
    DebugLog::Log("DEBUG - two", true);
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(log.Count("DEBUG - ERRORLOG - STRATA_ERROR_LOG_URL is not set: nothing is sent", false), 1);
}

}  // namespace
}  // namespace ServicesTest
