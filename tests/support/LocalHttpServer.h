#pragma once
// A real HTTP server on 127.0.0.1 for the tests of what the game sends: it records every
// request and answers with the status, body and delay the test sets. `ClosingServer`
// accepts connections and closes them without a word.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Runtime.h"

namespace Test {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;
    std::string body;
    std::string Header(const std::string& name) const {
        for (const auto& [k, v] : headers)
            if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
        return {};
    }
};

class LocalHttpServer {
public:
    // Answers a request: status, body. The default answers 200 "ok".
    using Handler = std::function<std::pair<int, std::string>(const RecordedRequest&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url() const;
    void SetHandler(Handler handler);
    void Answer(int status, std::string body = "ok") {
        SetHandler([status, body](const RecordedRequest&) { return std::make_pair(status, body); });
    }
    void SetDelay(int milliseconds);
    std::vector<RecordedRequest> Requests() const;
    std::size_t Count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A socket listening on a free loopback port; `port` gets the port.
inline int ListenOnLoopback(int backlog, int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    ::listen(fd, backlog);
    return fd;
}

class ClosingServer {
public:
    ClosingServer() {
        _fd = ListenOnLoopback(16, _port);
        _thread = std::thread([this] {
            for (;;) {
                int client = ::accept(_fd, nullptr, nullptr);
                if (client < 0 || _stop) {
                    if (client >= 0) ::close(client);
                    return;
                }
                char buffer[4096];
                (void)::recv(client, buffer, sizeof buffer, 0);
                ++_accepted;
                ::close(client);
            }
        });
    }
    ~ClosingServer() {
        _stop = true;
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Accepted() const { return _accepted; }

private:
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _accepted{0};
};

// Steps frames until the condition holds or `seconds` of real time passed.
inline bool StepUntil(const std::function<bool()>& condition, double seconds = 10.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Engine::Runtime::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace Test
