/*
 * Signs a player in over REST and keeps the token, and for password accounts the user id, that the
 * database code needs. Each sign-in call moves State from Unsigned to SignInProcess and posts JSON
 * through Request; the callback puts State back to Unsigned and sets Signed only once the answer
 * is accepted. A sign-in call made in another state is ignored, and its success callback does not
 * run. TakeAccount checks the answers of the two password routes and stores the account.
 */
#include "frame/services/cloud/QuillFirebaseAuth.h"

#include <nlohmann/json.hpp>

#include "engine/JsonLimits.h"
#include "engine/JsonText.h"
#include "frame/DebugLog.h"
#include "frame/services/DeploymentSettings.h"

namespace Quillstone::External {

namespace {

// Text the log may carry from the service: a short code of letters, digits and '_'.
bool isPlainCode(const std::string& text) {
    // The length cap and the ban on spaces and punctuation keep free text sent by the service out
    // of the log.
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Nesting is checked on the raw text first, so an answer that is too deep is never parsed. The
// caller gets the same empty result as for invalid JSON.
std::optional<nlohmann::json> parse(const std::string& text) {
    if (!Engine::JsonNestingWithinLimit(text)) return std::nullopt;
    auto json = Engine::JsonText::ParseOrDiscard(text);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

}  // namespace

QuillFirebaseAuth::QuillFirebaseAuth() = default;
QuillFirebaseAuth::~QuillFirebaseAuth() = default;

// Takes the code from the answer body when it can: {"error":"USER_DISABLED"} gives USER_DISABLED.
// If "error" is an object or a sentence with spaces, the operation's own error text is used, and
// MALFORMED_ANSWER when that is empty too.
std::string QuillFirebaseAuth::FailureCode(const Engine::HttpOperation& operation) {
    if (auto json = parse(operation.text()); json && json->is_object() && json->contains("error")) {
        const auto& error = (*json)["error"];
        if (error.is_string() && isPlainCode(error.get<std::string>())) return error.get<std::string>();
    }
    return operation.error().empty() ? std::string("MALFORMED_ANSWER") : operation.error();
}

void QuillFirebaseAuth::Request(const std::string& path, const std::string& body, Done done) {
    auto url = DeploymentSettings::GetUrl(DeploymentSettings::SIGNIN_URL);
    // Without an address `done` runs here, before Request returns, so callers must have set their
    // state before calling.
    if (!url) {
        done(Outcome::Failed, "NO_SIGNIN_URL");
        return;
    }
    Engine::HttpRequest request{"POST", *url + path, {{"Content-Type", "application/json"}}, body};
    if (!_token.empty()) request.headers.push_back({"Authorization", "Bearer " + _token});
    auto operation = Engine::Http::Send(std::move(request));
    // The weak pointer keeps a pending request from prolonging this object's life. The sign-in
    // callbacks capture a bare `this`, which holds because an answer reaches them only while
    // `keep` owns the object. An object not owned by a shared_ptr gives an empty weak pointer, and
    // its answers are dropped.
    std::weak_ptr<QuillFirebaseAuth> self = weak_from_this();
    operation->completed.Add([self, done = std::move(done)](Engine::AsyncOperation& finished) {
        // The wrapper went away (a new run in tests): its answer has no one to go to.
        auto keep = self.lock();
        if (!keep) return;
        auto& op = static_cast<Engine::HttpOperation&>(finished);
        if (op.succeeded())
            done(Outcome::Succeeded, op.text());
        else
            done(Outcome::Failed, FailureCode(op));
    });
}

// Stores user id and token together, or changes neither and returns false. The object test must
// come before the lookups: on an object, [] adds a null for a missing key, which then fails
// is_string, but on an array or a number it would throw.
bool QuillFirebaseAuth::TakeAccount(const std::string& answer) {
    auto json = parse(answer);
    if (!json || !json->is_object() || !(*json)["userId"].is_string() || !(*json)["token"].is_string()) return false;
    std::string uid = (*json)["userId"].get<std::string>();
    // The user id becomes a database path segment.
    if (uid.empty() || uid.size() > 128 ||
        uid.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
        return false;
    FirestoreUID = std::move(uid);
    _token = (*json)["token"].get<std::string>();
    return true;
}

static std::string credentials(const std::string& email, const std::string& password) {
    return Engine::JsonText::Dump(nlohmann::json{{"email", email}, {"password", password}}, -1,
                                  Engine::JsonText::ErrorHandler::replace);
}

void QuillFirebaseAuth::SignInWithEmailAndPassword(const std::string& email, const std::string& password, bool autoCreate,
                                                   std::function<void()> onSuccess) {
    if (State != FirebaseAuthState::Unsigned) return;
    // Set before Request, whose callback may run at once when no address is configured. Set
    // afterwards, it would overwrite the callback's Unsigned and block every later sign-in.
    State = FirebaseAuthState::SignInProcess;
    Request("/accounts/signIn", credentials(email, password),
            [this, email, password, autoCreate, onSuccess](Outcome outcome, const std::string& result) {
                // Back to Unsigned before anything else, because CreateUserWithEmailAndPassword
                // below returns at once in any other state.
                State = FirebaseAuthState::Unsigned;
                if (outcome == Outcome::Cancelled) {
                    DebugLog::Log("FirebaseAuth SignInWithEmailAndPasswordAsync was canceled.");
                    return;
                }
                // An answer that arrived but cannot be used ends the attempt here; it does not
                // lead to account creation, even with autoCreate.
                if (outcome == Outcome::Succeeded && !TakeAccount(result)) {
                    DebugLog::Log("FirebaseAuth SignInWithEmailAndPasswordAsync encountered an error: MALFORMED_ANSWER", true);
                    return;
                }
                if (outcome == Outcome::Failed) {
                    // Any failed request counts here, whatever its code. The new call takes over
                    // onSuccess, so the callback still runs at most once.
                    if (autoCreate) {
                        CreateUserWithEmailAndPassword(email, password, onSuccess);
                        return;
                    }
                    DebugLog::Log("FirebaseAuth SignInWithEmailAndPasswordAsync encountered an error: " + result, true);
                    return;
                }
                State = FirebaseAuthState::Signed;
                DebugLog::Log("Firebase signed in");
                if (onSuccess) onSuccess();
            });
}

void QuillFirebaseAuth::CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                                       std::function<void()> onSuccess) {
    if (State != FirebaseAuthState::Unsigned) return;
    State = FirebaseAuthState::SignInProcess;
    Request("/accounts/signUp", credentials(email, password), [this, onSuccess](Outcome outcome, const std::string& result) {
        State = FirebaseAuthState::Unsigned;
        if (outcome == Outcome::Cancelled) {
            DebugLog::Log("FirebaseAuth CreateUserWithEmailAndPasswordAsync was canceled.");
            return;
        }
        // TakeAccount runs only for an answer that did not fail, and it stores the account as a
        // side effect. An empty `failure` therefore means that the user id and token are already
        // in place.
        const std::string failure = outcome == Outcome::Failed ? result : TakeAccount(result) ? "" : "MALFORMED_ANSWER";
        if (!failure.empty()) {
            DebugLog::Log("FirebaseAuth CreateUserWithEmailAndPasswordAsync encountered an error: " + failure, true);
            return;
        }
        State = FirebaseAuthState::Signed;
        DebugLog::Log("Firebase signed in");
        if (onSuccess) onSuccess();
    });
}

// Takes no callback, so a caller has to read State and AccessToken to learn the outcome.
void QuillFirebaseAuth::SignInWithToken(const std::string& token) {
    if (token.empty() || State != FirebaseAuthState::Unsigned) return;
    State = FirebaseAuthState::SignInProcess;
    const std::string body =
        Engine::JsonText::Dump(nlohmann::json{{"token", token}}, -1, Engine::JsonText::ErrorHandler::replace);
    Request("/accounts/signInWithToken", body, [this](Outcome outcome, const std::string& result) {
        State = FirebaseAuthState::Unsigned;
        if (outcome == Outcome::Cancelled) {
            DebugLog::Log("FirebaseAuth SignInWithCustomTokenAsync was canceled.");
            return;
        }
        if (outcome == Outcome::Failed) {
            DebugLog::Log("FirebaseAuth SignInWithCustomTokenAsync encountered an error: " + result, true);
            return;
        }
        // This path sets no user id; the token of the answer serves the database.
        if (auto json = parse(result); json && json->is_object() && (*json)["token"].is_string())
            _token = (*json)["token"].get<std::string>();
        State = FirebaseAuthState::Signed;
        DebugLog::Log("Firebase signed in");
    });
}

void QuillFirebaseAuth::Dispose() {
    // Sent before the token is cleared, since Request copies the token into the header as it
    // builds the request. The answer is ignored, and State changes without waiting for it.
    if (State == FirebaseAuthState::Signed) Request("/accounts/signOut", "{}", [](Outcome, const std::string&) {});
    _token.clear();
    State = FirebaseAuthState::Unsigned;
}

}  // namespace Quillstone::External
