#pragma once
// The cloud sign-in: e-mail and password accounts on the sign-in service of the deployment
// (SIGNIN_URL), over a small REST protocol (see docs/architecture.md). Answers arrive on the
// main thread, in the frame's HTTP poll. Neither the e-mail, the password nor the token is
// ever logged; a failure logs the service's error code (or the HTTP status) only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Http.h"

namespace Quillstone::External {

enum class FirebaseAuthState { Unsigned = 0, SignInProcess = 1, Signed = 2 };

class QuillFirebaseAuth : public std::enable_shared_from_this<QuillFirebaseAuth> {
public:
    FirebaseAuthState State = FirebaseAuthState::Unsigned;
    std::string FirestoreUID;

    QuillFirebaseAuth();
    ~QuillFirebaseAuth();

    void SignInWithEmailAndPassword(const std::string& email, const std::string& password, bool autoCreate,
                                    std::function<void()> onSuccess);
    void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                        std::function<void()> onSuccess);
    void SignInWithToken(const std::string& token);
    void Dispose();

    // The signed-in account's access token for the database (empty while unsigned).
    const std::string& AccessToken() const { return _token; }

    // What a failed answer is logged as: the service's error code when it sent a plain one,
    // else the HTTP status or the transport's generic text.
    static std::string FailureCode(const Engine::HttpOperation& operation);

private:
    enum class Outcome { Succeeded, Failed, Cancelled };
    using Done = std::function<void(Outcome, const std::string& failure)>;
    void Request(const std::string& path, const std::string& body, Done done);
    bool TakeAccount(const std::string& answer);

    std::string _token;
};

}  // namespace Quillstone::External
