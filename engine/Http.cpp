/*
 * Runs HTTP requests on one background thread with libcurl's multi interface and hands the results
 * to whichever thread calls Poll. Send queues a job and wakes the thread; the thread begins it,
 * collects the body and puts a Finished record in a second queue; Poll drains that queue and
 * completes the operations. One mutex guards the two queues, the in-flight count and the stop
 * flag, while the running transfers belong to the thread alone. No operation is completed here
 * before Poll is called, not even one that failed at once.
 */
#include "engine/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"

namespace Engine {

namespace {

// libcurl and the libraries it needs are loaded by the first request, not by every start of
// the program: most runs (the tests, a headless run) make none.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// decltype only reads the types from curl's header, so the program needs no link to the library;
// loadCurl fills in the addresses.
struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

template <typename F>
bool bindCurl(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Null when the library or one of its functions is missing (the error says which); loaded once,
// never unloaded.
const CurlApi* loadCurl(std::string& error) {
    // The first caller loads while others wait. A failure is kept, so later calls return null with
    // the same text and do not try again.
    static std::once_flag once;
    static CurlApi api;
    static const CurlApi* loaded = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = std::string("the network library ") + kCurlLibrary + " cannot be loaded";
            return;
        }
        bool ok = bindCurl(library, "curl_global_init", api.global_init) &&
                  bindCurl(library, "curl_multi_init", api.multi_init) &&
                  bindCurl(library, "curl_multi_cleanup", api.multi_cleanup) &&
                  bindCurl(library, "curl_multi_add_handle", api.multi_add_handle) &&
                  bindCurl(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                  bindCurl(library, "curl_multi_perform", api.multi_perform) &&
                  bindCurl(library, "curl_multi_poll", api.multi_poll) &&
                  bindCurl(library, "curl_multi_wakeup", api.multi_wakeup) &&
                  bindCurl(library, "curl_multi_info_read", api.multi_info_read) &&
                  bindCurl(library, "curl_easy_init", api.easy_init) &&
                  bindCurl(library, "curl_easy_cleanup", api.easy_cleanup) &&
                  bindCurl(library, "curl_easy_setopt", api.easy_setopt) &&
                  bindCurl(library, "curl_easy_getinfo", api.easy_getinfo) &&
                  bindCurl(library, "curl_easy_strerror", api.easy_strerror) &&
                  bindCurl(library, "curl_slist_append", api.slist_append) &&
                  bindCurl(library, "curl_slist_free_all", api.slist_free_all);
        if (!ok) {
            failure = std::string("the network library ") + kCurlLibrary + " lacks a function this program calls";
            return;
        }
        // Global set-up has to come before the other curl calls; loaded is set last, so it stays
        // null on both failure paths.
        api.global_init(CURL_GLOBAL_DEFAULT);
        loaded = &api;
    });
    if (!loaded) error = failure;
    return loaded;
}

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

// Curl's write callback, run on the worker thread. The held text never exceeds the limit, so the
// subtraction cannot wrap, where adding the sizes could: with a limit of 100 and 90 held, 10 more
// bytes are kept but 11 end the transfer.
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
        // Counted even when loading fails, because that failure also goes through _finished and
        // TakeFinished subtracts it.
        ++_inFlight;
        if (!_thread.joinable()) {
            std::string error;
            if (!_curl) _curl = loadCurl(error);
            if (!_curl) {
                _finished.push_back({job.operation, 0, {}, std::move(error)});
                return;
            }
            Start();
        }
        _queued.push_back(std::move(job));
        // Done under the lock, since Run clears _multi under it too. A wakeup sent before the
        // thread polls makes that poll return at once, so the job is not left waiting.
        if (_multi) _curl->multi_wakeup(_multi);
    }

    std::deque<Finished> TakeFinished() {
        std::lock_guard lock(_mutex);
        std::deque<Finished> out;
        out.swap(_finished);
        _inFlight -= out.size();
        return out;
    }

    // Includes requests that have ended but were not yet taken by TakeFinished.
    std::size_t InFlight() const {
        std::lock_guard lock(_mutex);
        return _inFlight;
    }

    void Stop() {
        {
            std::lock_guard lock(_mutex);
            if (!_thread.joinable()) return;
            _stop = true;
            if (_multi) _curl->multi_wakeup(_multi);
        }
        // The lock must be free here: Run takes it to see _stop and again to clear _multi, so
        // joining with it held would deadlock.
        _thread.join();
        std::lock_guard lock(_mutex);
        // Jobs and results still queued are dropped without completing their operations; the state
        // is reset so that Queue can start a new thread.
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
        _multi = _curl->multi_init();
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
            _curl->multi_perform(_multi, &active);
            while (CURLMsg* message = _curl->multi_info_read(_multi, &active)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                auto it = running.find(easy);
                if (it == running.end()) continue;
                Finished done{it->second.operation, 0, std::move(it->second.text), {}};
                _curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &done.responseCode);
                // A refusal by collect reaches curl as a write error, an announced length over the
                // limit as CURLE_FILESIZE_EXCEEDED. Testing both first gives them the same
                // message.
                if (it->second.tooLarge || message->data.result == CURLE_FILESIZE_EXCEEDED) {
                    done.tooLargeFor = it->second.bodyLimit;
                    done.text.clear();
                    done.error = "the answer passed " + std::to_string(it->second.bodyLimit) + " bytes: dropped";
                } else if (message->data.result != CURLE_OK) {
                    // curl's generic text: it names neither the URL nor a header.
                    done.error = _curl->easy_strerror(message->data.result);
                } else if (done.responseCode < 200 || done.responseCode >= 300) {
                    // The body stays in text beside the error, so a 404 page is still passed on.
                    // Redirects are not followed, so a 302 ends here too.
                    done.error = "HTTP status " + std::to_string(done.responseCode);
                }
                // The message does not survive this removal, so its result is read above. The easy
                // handle must leave the multi handle before it is freed.
                _curl->multi_remove_handle(_multi, easy);
                _curl->slist_free_all(it->second.headers);
                _curl->easy_cleanup(easy);
                running.erase(it);
                std::lock_guard lock(_mutex);
                _finished.push_back(std::move(done));
            }
            // A slot came free: begin the next at once.
            if (running.size() < Http::kMaxRunning && !waiting.empty()) continue;
            // Sleeps until a socket is ready, a wakeup arrives or at most 1000 ms have passed.
            _curl->multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        // On stop, open transfers are released without a result, each one removed before the multi
        // handle itself is cleaned up.
        for (auto& [easy, transfer] : running) {
            _curl->multi_remove_handle(_multi, easy);
            _curl->slist_free_all(transfer.headers);
            _curl->easy_cleanup(easy);
        }
        std::lock_guard lock(_mutex);
        _curl->multi_cleanup(_multi);
        // Cleared under the lock that Queue and Stop hold when they wake it, so neither can reach
        // a freed handle.
        _multi = nullptr;
    }

    // Ends either by adding the transfer to the multi handle or by reporting through Fail, which
    // keeps the in-flight count right.
    void Begin(Job& job, std::unordered_map<CURL*, Transfer>& running) {
        CURL* easy = _curl->easy_init();
        if (!easy) {
            Fail(job.operation, "cannot create a transfer");
            return;
        }
        // References into an unordered_map survive rehashing, so the address given as
        // CURLOPT_WRITEDATA stays good while other transfers are added.
        Transfer& transfer = running[easy];
        transfer.operation = job.operation;
        transfer.bodyLimit = job.bodyLimit;
        const HttpRequest& r = job.request;
        bool ok = _curl->easy_setopt(easy, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
        ok = ok && _curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        // easy_setopt is variadic and converts nothing: flags need the L suffix and sizes the cast
        // to curl_off_t, or curl would read the wrong width.
        _curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        _curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        _curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        _curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        _curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, job.connectSeconds);
        _curl->easy_setopt(easy, CURLOPT_TIMEOUT, job.totalSeconds);
        // An announced length past the limit is refused before the body comes.
        _curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.bodyLimit));
        _curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        _curl->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        if (r.method == "GET") {
            _curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (r.method == "POST" || r.method == "PUT" || r.method == "PATCH" || r.method == "DELETE") {
            if (r.method != "DELETE" || !r.body.empty()) {
                // The size goes first: curl copies that many bytes at COPYPOSTFIELDS, and without
                // it would stop at a zero byte in the body.
                _curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                _curl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
            // Post fields turn the request into a POST, so PUT, PATCH and DELETE must replace the
            // verb.
            if (r.method != "POST") _curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        } else {
            ok = false;
        }
        // No "Expect: 100-continue" round trip before a body.
        transfer.headers = _curl->slist_append(transfer.headers, "Expect:");
        for (const auto& h : r.headers) {
            // A line break in a header would start another one.
            if (h.name.find_first_of("\r\n:") != std::string::npos || h.value.find_first_of("\r\n") != std::string::npos) {
                ok = false;
                break;
            }
            transfer.headers = _curl->slist_append(transfer.headers, (h.name + ": " + h.value).c_str());
        }
        // Curl keeps this pointer and does not copy the list, so the list lives in the transfer
        // until it ends.
        _curl->easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        if (!ok) {
            // This handle was never added to the multi handle, so nothing is removed from it.
            // After the erase, transfer is a dangling reference.
            _curl->slist_free_all(transfer.headers);
            running.erase(easy);
            _curl->easy_cleanup(easy);
            Fail(job.operation, "the request was refused before sending (URL, method or header)");
            return;
        }
        _curl->multi_add_handle(_multi, easy);
    }

    // Takes the lock itself, so the caller must not hold it; Queue, which does, pushes its failure
    // directly.
    void Fail(const HttpOperationPtr& operation, std::string error) {
        std::lock_guard lock(_mutex);
        _finished.push_back({operation, 0, {}, std::move(error)});
    }

    mutable std::mutex _mutex;
    std::thread _thread;
    const CurlApi* _curl = nullptr;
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
    // Timeouts and limit are copied into the job, so changing them later affects only later
    // requests.
    w.Queue({operation, std::move(request), w.connectSeconds.load(), w.totalSeconds.load(), w.bodyLimit.load()});
    return operation;
}

// Completes operations on the calling thread. TakeFinished has released the lock by then, so a
// Send made during Complete cannot deadlock. Code, text and error are set before Complete.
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

// Joins the thread and drops open requests before restoring the defaults; the next Send starts a
// new thread.
void Http::Reset() {
    worker().Stop();
    SetTimeouts(10, 30);
    SetBodyLimit(kDefaultBodyLimit);
}

}  // namespace Engine
