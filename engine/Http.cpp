#include "engine/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"

namespace Engine {

namespace {

constexpr std::size_t kDefaultBodyLimit = std::size_t(16) << 20;

struct Job {
    HttpOperationPtr operation;
    HttpRequest request;
    long connectSeconds = 10;
    long totalSeconds = 30;
    std::size_t bodyLimit = kDefaultBodyLimit;
};

struct Finished {
    HttpOperationPtr operation;
    long responseCode = 0;
    std::string text;
    std::string error;
    std::size_t tooLargeFor = 0;  // the limit the answer passed; 0: it did not
};

struct Transfer {
    HttpOperationPtr operation;
    curl_slist* headers = nullptr;
    std::string text;
    std::size_t bodyLimit = kDefaultBodyLimit;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > transfer->bodyLimit - transfer->text.size()) {
        // A short count ends the transfer; nothing more is kept.
        transfer->tooLarge = true;
        transfer->text.clear();
        transfer->text.shrink_to_fit();
        return 0;
    }
    transfer->text.append(data, bytes);
    return bytes;
}

class Worker {
public:
    ~Worker() { Stop(); }

    void Queue(Job job) {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) Start();
        _queued.push_back(std::move(job));
        ++_inFlight;
        if (_multi) curl_multi_wakeup(_multi);
    }

    std::deque<Finished> TakeFinished() {
        std::lock_guard lock(_mutex);
        std::deque<Finished> out;
        out.swap(_finished);
        _inFlight -= out.size();
        return out;
    }

    std::size_t InFlight() const {
        std::lock_guard lock(_mutex);
        return _inFlight;
    }

    void Stop() {
        {
            std::lock_guard lock(_mutex);
            if (!_thread.joinable()) return;
            _stop = true;
            if (_multi) curl_multi_wakeup(_multi);
        }
        _thread.join();
        std::lock_guard lock(_mutex);
        _thread = std::thread();
        _queued.clear();
        _finished.clear();
        _inFlight = 0;
        _stop = false;
    }

    std::atomic<long> connectSeconds{10};
    std::atomic<long> totalSeconds{30};
    std::atomic<std::size_t> bodyLimit{kDefaultBodyLimit};

private:
    // Under the lock.
    void Start() {
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
    }

    void Run() {
        std::unordered_map<CURL*, Transfer> running;
        // Begun in order, at most kMaxRunning at once: a burst of requests waits here rather
        // than opening a socket each.
        std::deque<Job> waiting;
        for (;;) {
            {
                std::lock_guard lock(_mutex);
                if (_stop) break;
                for (auto& job : _queued) waiting.push_back(std::move(job));
                _queued.clear();
            }
            while (running.size() < Http::kMaxRunning && !waiting.empty()) {
                Job job = std::move(waiting.front());
                waiting.pop_front();
                Begin(job, running);
            }
            int active = 0;
            curl_multi_perform(_multi, &active);
            while (CURLMsg* message = curl_multi_info_read(_multi, &active)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                auto it = running.find(easy);
                if (it == running.end()) continue;
                Finished done{it->second.operation, 0, std::move(it->second.text), {}};
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &done.responseCode);
                if (it->second.tooLarge || message->data.result == CURLE_FILESIZE_EXCEEDED) {
                    done.tooLargeFor = it->second.bodyLimit;
                    done.text.clear();
                    done.error = "the answer passed " + std::to_string(it->second.bodyLimit) + " bytes: dropped";
                } else if (message->data.result != CURLE_OK) {
                    // curl's generic text: it names neither the URL nor a header.
                    done.error = curl_easy_strerror(message->data.result);
                } else if (done.responseCode < 200 || done.responseCode >= 300) {
                    done.error = "HTTP status " + std::to_string(done.responseCode);
                }
                curl_multi_remove_handle(_multi, easy);
                curl_slist_free_all(it->second.headers);
                curl_easy_cleanup(easy);
                running.erase(it);
                std::lock_guard lock(_mutex);
                _finished.push_back(std::move(done));
            }
            // A slot came free: begin the next at once.
            if (running.size() < Http::kMaxRunning && !waiting.empty()) continue;
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : running) {
            curl_multi_remove_handle(_multi, easy);
            curl_slist_free_all(transfer.headers);
            curl_easy_cleanup(easy);
        }
        std::lock_guard lock(_mutex);
        curl_multi_cleanup(_multi);
        _multi = nullptr;
    }

    void Begin(Job& job, std::unordered_map<CURL*, Transfer>& running) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            Fail(job.operation, "cannot create a transfer");
            return;
        }
        Transfer& transfer = running[easy];
        transfer.operation = job.operation;
        transfer.bodyLimit = job.bodyLimit;
        const HttpRequest& r = job.request;
        bool ok = curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, job.connectSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, job.totalSeconds);
        // An announced length past the limit is refused before the body comes.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.bodyLimit));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        if (r.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (r.method == "POST" || r.method == "PUT" || r.method == "PATCH" || r.method == "DELETE") {
            if (r.method != "DELETE" || !r.body.empty()) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
            if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        } else {
            ok = false;
        }
        // No "Expect: 100-continue" round trip before a body.
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        for (const auto& h : r.headers) {
            // A line break in a header would start another one.
            if (h.name.find_first_of("\r\n:") != std::string::npos || h.value.find_first_of("\r\n") != std::string::npos) {
                ok = false;
                break;
            }
            transfer.headers = curl_slist_append(transfer.headers, (h.name + ": " + h.value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        if (!ok) {
            curl_slist_free_all(transfer.headers);
            running.erase(easy);
            curl_easy_cleanup(easy);
            Fail(job.operation, "the request was refused before sending (URL, method or header)");
            return;
        }
        curl_multi_add_handle(_multi, easy);
    }

    void Fail(const HttpOperationPtr& operation, std::string error) {
        std::lock_guard lock(_mutex);
        _finished.push_back({operation, 0, {}, std::move(error)});
    }

    mutable std::mutex _mutex;
    std::thread _thread;
    CURLM* _multi = nullptr;
    bool _stop = false;
    std::deque<Job> _queued;
    std::deque<Finished> _finished;
    std::size_t _inFlight = 0;
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

HttpOperationPtr Http::Send(HttpRequest request) {
    auto operation = std::make_shared<HttpOperation>();
    Worker& w = worker();
    w.Queue({operation, std::move(request), w.connectSeconds.load(), w.totalSeconds.load(), w.bodyLimit.load()});
    return operation;
}

void Http::Poll() {
    for (auto& done : worker().TakeFinished()) {
        if (done.tooLargeFor > 0)
            Log::Warning("An HTTP answer passed " + std::to_string(done.tooLargeFor) + " bytes: the request was dropped");
        done.operation->_responseCode = done.responseCode;
        done.operation->_text = std::move(done.text);
        if (!done.error.empty()) done.operation->SetError(std::move(done.error));
        done.operation->Complete();
    }
}

std::size_t Http::InFlight() { return worker().InFlight(); }

void Http::SetTimeouts(long connectSeconds, long totalSeconds) {
    worker().connectSeconds = connectSeconds;
    worker().totalSeconds = totalSeconds;
}

void Http::SetBodyLimit(std::size_t bytes) { worker().bodyLimit = bytes; }

void Http::Reset() {
    worker().Stop();
    SetTimeouts(10, 30);
    SetBodyLimit(kDefaultBodyLimit);
}

}  // namespace Engine
