/*
 * Runs the engine's HTTP client against small servers on loopback and checks what reaches the
 * server and what comes back. A test hands a request to Http::Send, keeps the returned operation,
 * and steps the runtime until that operation reports done; SendAndWait bundles those steps. The
 * servers do their work on threads of their own, so whatever they share with a test is atomic or
 * held under a mutex. The runtime is reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "tests/support/LocalHttpServer.h"

namespace {

// Answers every connection with a chunked body that never ends, until the client goes.
class EndlessServer {
public:
    EndlessServer() {
        // Nothing else assigns _port, so this call has to fill it, and it does so before the
        // thread starts and before Url() can be asked.
        _fd = Test::ListenOnLoopback(4, _port);
        // Started in the constructor's body, when all members are initialised. That matters
        // because _stop and _sent are declared after _thread and the lambda uses both.
        _thread = std::thread([this] {
            // Serves a single client. If none ever connects, the destructor's shutdown makes
            // accept fail and the thread returns, so the join can finish.
            int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            (void)::recv(client, buffer, sizeof buffer, 0);
            std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
            // The size line is hexadecimal: 0x4000 is 16384 bytes of data, and with 6 bytes before
            // and 2 after, each chunk adds 16392 to _sent. A zero-sized chunk would end the body,
            // and none is sent.
            std::string chunk = "4000\r\n" + std::string(0x4000, 'x') + "\r\n";
            bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
            // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of
            // SIGPIPE, so a client that hangs up ends the loop and not the test process.
            while (open && !_stop) {
                open = ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
                if (open) _sent += chunk.size();
            }
            ::close(client);
        });
    }
    ~EndlessServer() {
        // The flag comes first so the send loop sees it, then the shutdown wakes a waiting accept.
        // The join must happen before the members go, because destroying a joinable std::thread
        // terminates the process.
        _stop = true;
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::size_t Sent() const { return _sent; }

private:
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<std::size_t> _sent{0};
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }

    // Uses EXPECT because the ASSERT macros need a function returning void. After a timeout the
    // caller therefore still gets the operation, unfinished, and its own checks run on it.
    static Engine::HttpOperationPtr SendAndWait(Engine::HttpRequest request) {
        auto op = Engine::Http::Send(std::move(request));
        EXPECT_TRUE(::Test::StepUntil([&] { return op->isDone(); }));
        return op;
    }
};

TEST_F(HttpTest, SendsMethodHeadersAndBodyAndHandsBackTheAnswerInAFrame) {
    ::Test::LocalHttpServer server;
    server.Answer(201, "{\"name\":\"k1\"}");
    auto op = Engine::Http::Send({"PUT", server.Url() + "/applogs/kq7/", {{"Content-Type", "application/json"}, {"X-A", "b"}}, "{\"a\":1}"});
    EXPECT_FALSE(op->isDone());  // never completes inside Send
    ASSERT_TRUE(::Test::StepUntil([&] { return op->isDone(); }));
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(op->responseCode(), 201);
    EXPECT_EQ(op->text(), "{\"name\":\"k1\"}");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, "/applogs/kq7/");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("X-A"), "b");
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(Engine::Http::InFlight(), 0u);
}

TEST_F(HttpTest, MethodsWithAndWithoutBody) {
    ::Test::LocalHttpServer server;
    for (const char* method : {"GET", "POST", "PATCH", "DELETE"}) {
        auto op = SendAndWait({method, server.Url() + "/m", {}, std::string(method) == "GET" ? "" : "x"});
        EXPECT_TRUE(op->succeeded()) << method;
    }
    auto requests = server.Requests();
    // Each request was waited for before the next was sent, so the recorded order is the order of
    // the loop. The ASSERT guards the indexing below.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "x");
    EXPECT_EQ(requests[2].method, "PATCH");
    EXPECT_EQ(requests[3].method, "DELETE");
}

TEST_F(HttpTest, FailuresCarryTheStatusOrCurlsTextButNeverTheRequest) {
    ::Test::LocalHttpServer server;
    server.Answer(500, "boom");
    auto status = SendAndWait({"PUT", server.Url() + "/x", {{"Authorization", "Basic SECRETVALUE"}}, "body"});
    EXPECT_FALSE(status->succeeded());
    EXPECT_EQ(status->responseCode(), 500);
    EXPECT_EQ(status->error(), "HTTP status 500");
    EXPECT_EQ(status->text(), "boom");

    ::Test::ClosingServer closing;
    auto cut = SendAndWait({"PUT", closing.Url() + "/x", {{"Authorization", "Basic SECRETVALUE"}}, "body"});
    EXPECT_FALSE(cut->succeeded());
    // No status line arrived before the connection closed, so the code stays 0 and only error()
    // tells what happened; the 500 above has both a code and a body.
    EXPECT_EQ(cut->responseCode(), 0);
    EXPECT_FALSE(cut->error().empty());
    for (const auto* op : {status.get(), cut.get()}) {
        EXPECT_EQ(op->error().find("SECRETVALUE"), std::string::npos);
        EXPECT_EQ(op->error().find("127.0.0.1"), std::string::npos);
    }
}

// A refusal looks like a failed transfer to the caller: an operation that finishes, without
// success and with code 0. The line break case matters because the text after it would otherwise
// go out as a header of its own.
TEST_F(HttpTest, RefusesWhatItCannotSendSafely) {
    struct Case {
        const char* name;
        Engine::HttpRequest request;
    };
    const Case cases[] = {
        {"file scheme", {"GET", "file:///etc/passwd", {}, ""}},
        {"unknown method", {"BREW", "http://127.0.0.1:1/", {}, ""}},
        {"line break in a header value", {"GET", "http://127.0.0.1:1/", {{"X", "a\r\nInjected: 1"}}, ""}},
        {"colon in a header name", {"GET", "http://127.0.0.1:1/", {{"X:Y", "a"}}, ""}},
    };
    for (const auto& c : cases) {
        auto op = SendAndWait(c.request);
        EXPECT_FALSE(op->succeeded()) << c.name;
        EXPECT_EQ(op->responseCode(), 0) << c.name;
    }
}

TEST_F(HttpTest, ResetDropsRequestsInFlight) {
    ::Test::LocalHttpServer server;
    // Holds the answer back so that the request is still in flight when the counts are read.
    server.SetDelay(300);
    auto op = Engine::Http::Send({"GET", server.Url() + "/slow", {}, ""});
    EXPECT_EQ(Engine::Http::InFlight(), 1u);
    Engine::Http::Reset();
    EXPECT_EQ(Engine::Http::InFlight(), 0u);
    Engine::Runtime::Step();
    // The test's pointer keeps the operation alive past the reset, but the step does not complete
    // it, so code that waits on isDone() must not count on a reset to end the wait.
    EXPECT_FALSE(op->isDone());
}

// An answer past the body limit is dropped with one line, whether its length was announced
// or it never ends; one at the limit is kept.
TEST_F(HttpTest, AnAnswerPastTheBodyLimitIsDroppedWithOneLine) {
    // 1 << 20 is 1048576, the number the error and warning texts below must contain.
    constexpr std::size_t limit = 1 << 20;
    Engine::Http::SetBodyLimit(limit);
    std::vector<std::string> warnings;
    auto token = Engine::Log::AddListener([&](const std::string& m, const std::string&, Engine::LogType t) {
        if (t == Engine::LogType::Warning) warnings.push_back(m);
    });
    Engine::Log::SetStderrEnabled(false);

    ::Test::LocalHttpServer server;
    server.Answer(200, std::string(limit, 'a'));
    auto atLimit = SendAndWait({"GET", server.Url() + "/full", {}, ""});
    EXPECT_TRUE(atLimit->succeeded());
    EXPECT_EQ(atLimit->text().size(), limit);
    EXPECT_TRUE(warnings.empty());

    server.Answer(200, std::string(limit + 1, 'a'));
    auto announced = SendAndWait({"GET", server.Url() + "/over", {}, ""});
    EndlessServer endless;
    auto streamed = SendAndWait({"GET", endless.Url() + "/endless", {}, ""});
    for (const auto* op : {announced.get(), streamed.get()}) {
        EXPECT_FALSE(op->succeeded());
        EXPECT_TRUE(op->text().empty());
        EXPECT_NE(op->error().find("passed 1048576 bytes"), std::string::npos) << op->error();
    }
    // The server counts what its socket accepted, which runs ahead of what the client read, hence
    // a bound of 8 * 1048576 = 8388608 bytes and not the limit itself.
    EXPECT_LT(endless.Sent(), 8 * limit) << "the transfer ended soon after the limit";
    Engine::Log::SetStderrEnabled(true);
    // The listener writes to a local vector, so it has to go before the test returns. The checks
    // above are EXPECTs, which cannot leave the function early and skip this.
    Engine::Log::RemoveListener(token);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "An HTTP answer passed 1048576 bytes: the request was dropped");
}

// A burst of requests against a server that holds them opens no more than kMaxRunning
// connections; the rest go out as those end.
TEST_F(HttpTest, ABurstRunsAFewTransfersAtOnceAndTheRestInTurn) {
    ::Test::LocalHttpServer server;
    std::mutex mutex;
    std::condition_variable released;
    bool hold = true;
    int inside = 0, most = 0;
    server.SetHandler([&](const ::Test::RecordedRequest&) {
        std::unique_lock lock(mutex);
        // Counts this request in before taking the maximum, so most ends as the highest number of
        // handlers that were ever inside together.
        most = std::max(most, ++inside);
        released.wait(lock, [&] { return !hold; });
        --inside;
        return std::make_pair(200, std::string("ok"));
    });
    // Has to stay above kMaxRunning, or no request would be left waiting and the cap would go
    // untested.
    constexpr int burst = 20;
    std::vector<Engine::HttpOperationPtr> operations;
    for (int i = 0; i < burst; ++i) operations.push_back(Engine::Http::Send({"PUT", server.Url() + "/log", {}, "x"}));
    auto count = [&] {
        std::lock_guard lock(mutex);
        return inside;
    };
    ASSERT_TRUE(::Test::StepUntil([&] { return count() >= int(Engine::Http::kMaxRunning); }));
    // Given the time the whole burst would take to arrive, no more came in.
    EXPECT_FALSE(::Test::StepUntil([&] { return count() > int(Engine::Http::kMaxRunning); }, 0.5));
    {
        std::lock_guard lock(mutex);
        // Changed under the mutex so that a handler between testing hold and going to sleep cannot
        // miss the wake-up that follows.
        hold = false;
    }
    released.notify_all();
    ASSERT_TRUE(::Test::StepUntil([&] {
        return std::all_of(operations.begin(), operations.end(), [](const auto& op) { return op->isDone(); });
    }));
    for (const auto& op : operations) EXPECT_TRUE(op->succeeded()) << op->error();
    EXPECT_EQ(server.Count(), std::size_t(burst));
    EXPECT_EQ(most, int(Engine::Http::kMaxRunning));
}

}  // namespace
