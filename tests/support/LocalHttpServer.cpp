// The server half of LocalHttpServer.h, apart so that the HTTP library's headers (and the
// TLS library's global names) meet no game header.
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

namespace Test {

// Shared between the test's thread and the server's workers: the mutex guards requests, handler
// and delayMs. The port is written before the listening thread starts and does not change after
// that.
struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<RecordedRequest> requests;
    Handler handler;
    int delayMs = 0;
};

LocalHttpServer::LocalHttpServer() : _impl(std::make_unique<Impl>()) {
    Impl& m = *_impl;
    // With 32 workers, requests held up by a delay can overlap instead of queuing. The library
    // takes ownership of the pool.
    m.server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection, so stopping never waits out a kept-alive one.
    m.server.set_keep_alive_max_count(1);
    auto handle = [&m](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r{req.method, req.path, {}, req.body};
        for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
        Handler handler;
        int delayMs;
        {
            // Records the request and copies the settings under the lock, then lets go. The wait
            // and the handler run without it, so a handler may itself call Requests(), and a
            // delayed request is already counted.
            std::lock_guard lock(m.mutex);
            m.requests.push_back(r);
            handler = m.handler;
            delayMs = m.delayMs;
        }
        if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        auto [status, body] = handler ? handler(r) : std::make_pair(200, std::string("ok"));
        res.status = status;
        res.set_content(body, "application/json");
    };
    m.server.Get(".*", handle);
    m.server.Put(".*", handle);
    m.server.Post(".*", handle);
    m.server.Patch(".*", handle);
    m.server.Delete(".*", handle);
    // Binding before the thread starts makes the port known at once.
    m.port = m.server.bind_to_any_port("127.0.0.1");
    m.thread = std::thread([&m] { m.server.listen_after_bind(); });
    while (!m.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    // Stopping ends the listen call; without it the join would wait forever.
    _impl->server.stop();
    _impl->thread.join();
}

std::string LocalHttpServer::Url() const { return "http://127.0.0.1:" + std::to_string(_impl->port); }

void LocalHttpServer::SetHandler(Handler handler) {
    std::lock_guard lock(_impl->mutex);
    _impl->handler = std::move(handler);
}

void LocalHttpServer::SetDelay(int milliseconds) {
    std::lock_guard lock(_impl->mutex);
    _impl->delayMs = milliseconds;
}

// Returns a copy, since workers may still be adding requests.
std::vector<RecordedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests;
}

std::size_t LocalHttpServer::Count() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests.size();
}

}  // namespace Test
