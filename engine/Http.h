#pragma once
// HTTP requests over libcurl. `Send` never blocks: one worker thread runs every transfer, and
// the frame loop hands finished ones back on the main thread (`Poll`, once per frame, before
// the routines step), so a routine waiting on the operation resumes in that frame's routines.
// Certificate and host checks stay on; only http and https are spoken; redirects are not
// followed. At most kMaxRunning transfers run at once; later requests wait their turn. An
// answer longer than the body limit ends its transfer and fails its operation, with one
// warning line (the only line logged here: a request's URL, headers and body never reach the
// log); other failures are reported on the operation only, as curl's generic text or the
// status code.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"

namespace Engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
};

class HttpOperation : public AsyncOperation {
public:
    // 0 when no answer came (connection refused or cut, time-out).
    long responseCode() const { return _responseCode; }
    // The response body.
    const std::string& text() const { return _text; }
    // An answer with a 2xx status came.
    bool succeeded() const { return isDone() && error().empty(); }

private:
    friend class Http;
    long _responseCode = 0;
    std::string _text;
};

using HttpOperationPtr = std::shared_ptr<HttpOperation>;

class Http {
public:
    // Queues the request; the operation completes in a later frame's `Poll`. A request that
    // cannot be made (a URL curl refuses, an unknown method) completes there with the error.
    static HttpOperationPtr Send(HttpRequest request);
    // Completes the operations whose transfers finished; main thread, once per frame.
    static void Poll();
    // Requests sent and not yet handed back.
    static std::size_t InFlight();
    // Connection and whole-transfer time limits for later requests (defaults 10 s and 30 s).
    static void SetTimeouts(long connectSeconds, long totalSeconds);
    // The longest answer body later requests keep (default 16 MiB, far above any answer the
    // services give); a longer one is dropped.
    static void SetBodyLimit(std::size_t bytes);
    // Transfers that run at once (each holds a connection).
    static constexpr std::size_t kMaxRunning = 8;
    // Drops every request without completing it and stops the worker (tests, shutdown).
    static void Reset();
};

}  // namespace Engine
