#include <gtest/gtest.h>

#include <chrono>

#include "engine/Http.h"
#include "engine/Runtime.h"
#include "tests/support/LocalHttpServer.h"

namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }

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
    EXPECT_EQ(cut->responseCode(), 0);
    EXPECT_FALSE(cut->error().empty());
    for (const auto* op : {status.get(), cut.get()}) {
        EXPECT_EQ(op->error().find("SECRETVALUE"), std::string::npos);
        EXPECT_EQ(op->error().find("127.0.0.1"), std::string::npos);
    }
}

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
    server.SetDelay(300);
    auto op = Engine::Http::Send({"GET", server.Url() + "/slow", {}, ""});
    EXPECT_EQ(Engine::Http::InFlight(), 1u);
    Engine::Http::Reset();
    EXPECT_EQ(Engine::Http::InFlight(), 0u);
    Engine::Runtime::Step();
    EXPECT_FALSE(op->isDone());
}

}  // namespace
