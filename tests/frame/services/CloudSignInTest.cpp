/*
 * Runs the game's sign-in and its database against one in-memory server that plays both services.
 * A sign-in gives a user id and a token, and the server then accepts database requests only with
 * the token it gave last. The account's password is a secret stored in the app data folder, so
 * tests imitate a later run by resetting the engine and the statics while folder and server stay.
 * Other tests feed in refused or unreadable answers, missing settings and a damaged secret, and
 * check that neither a session nor a private text in the log results.
 */
#include <sys/stat.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Files.h"
#include "frame/services/cloud/QuillFirebaseAuth.h"
#include "frame/services/cloud/QuillFirebaseBackupStorage.h"
#include "frame/services/cloud/QuillFirebaseRealtimeDB.h"
#include "frame/services/cloud/SignInSecret.h"
#include "tests/frame/services/ServicesFixture.h"

namespace ServicesTest {
namespace {

using Quillstone::External::FirebaseAuthState;

// The sign-in service and the database in one: accounts by e-mail, values by path.
class CloudServer {
public:
    CloudServer() {
        server.SetHandler([this](const ::Test::RecordedRequest& r) -> std::pair<int, std::string> {
            // Held for the whole request, so requests are answered one at a time. Account runs
            // under this lock and must not take it again, as std::mutex is not recursive.
            std::lock_guard lock(mutex);
            if (r.path.rfind("/accounts/", 0) == 0) return Account(r);
            // Only the user who signed in last has a valid token, so a request with no token or an
            // older user's token gets 401 before its path is looked at.
            if (r.Header("Authorization") != "Bearer token-of-" + lastUid) return {401, R"({"error":"UNAUTHORIZED"})"};
            std::string path = r.path.substr(0, r.path.size() - 5);  // without ".json"
            if (r.method == "PUT") {
                values[path] = nlohmann::json::parse(r.body);
                return {200, r.body};
            }
            if (r.method == "GET") {
                nlohmann::ordered_json children = nlohmann::ordered_json::object();
                // Everything stored below the path becomes one flat object keyed by the rest of
                // its path: with a value at ".../English/7", a GET of ".../English" answers
                // {"7":"Hello"}. The added slash keeps out siblings whose names merely begin the
                // same way.
                for (const auto& [p, v] : values)
                    if (p.rfind(path + "/", 0) == 0) children[p.substr(path.size() + 1)] = v;
                // A value stored at the path itself goes before its children; with neither, the
                // answer is null.
                if (values.count(path)) return {200, values[path].dump()};
                return {200, children.empty() ? "null" : children.dump()};
            }
            return {405, "{}"};
        });
    }
    // Creates or finds an account and makes its user the current one. A refused request returns
    // early and leaves lastUid as it was, and so does an account path other than the two handled
    // here.
    std::pair<int, std::string> Account(const ::Test::RecordedRequest& r) {
        auto body = nlohmann::json::parse(r.body);
        if (r.path == "/accounts/signUp") {
            if (accounts.count(body["email"])) return {400, R"({"error":"EMAIL_EXISTS"})"};
            // The right side of an assignment is evaluated first, so size() does not yet count the
            // new entry and the first account gets "uid1".
            accounts[body["email"]] = {body["password"], "uid" + std::to_string(accounts.size() + 1)};
            ++created;
        } else if (r.path == "/accounts/signIn") {
            auto it = accounts.find(body["email"]);
            if (it == accounts.end()) return {400, R"({"error":"EMAIL_NOT_FOUND"})"};
            if (it->second.first != body["password"]) return {400, R"({"error":"INVALID_PASSWORD"})"};
        } else {
            return {200, "{}"};
        }
        lastUid = accounts[body["email"]].second;
        return {200, nlohmann::json{{"userId", lastUid}, {"token", "token-of-" + lastUid}}.dump()};
    }
    ::Test::LocalHttpServer server;
    std::mutex mutex;
    std::map<std::string, std::pair<std::string, std::string>> accounts;  // e-mail: password, user id
    std::map<std::string, nlohmann::json> values;
    std::string lastUid;
    // Counts new accounts only, which lets a test tell a sign-in to an existing account from a
    // second creation.
    int created = 0;
};

// Points sign-in and database at the same server. The "/db" prefix keeps database paths apart from
// "/accounts/", which the handler tests first.
class CloudSignInTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Set("SIGNIN_URL", cloud.server.Url());
        Set("SIGNIN_DOMAIN", "players.example");
        Set("DATABASE_URL", cloud.server.Url() + "/db");
    }
    // A run of the game up to its sign-in's end.
    bool SignIn() {
        AppContext::InitFirebaseAuth();
        // False at once if no sign-in object was made, for example when a setting is missing.
        // Otherwise true as soon as the sign-in is over, whether it worked or not, so callers
        // still check State.
        return AppContext::_quillFirebaseAuth &&
               StepUntil([] { return AppContext::_quillFirebaseAuth->State != FirebaseAuthState::SignInProcess; });
    }
    // Forgets what the running game holds in memory but keeps the app data folder and the server's
    // accounts, as a restart on the same device would.
    void NewRun() {
        Engine::Runtime::Reset();
        AppContext::ResetStatics();
    }
    std::string Email() const { return Engine::Device::UniqueId() + "@players.example"; }
    CloudServer cloud;
};

// In the first run the server does not know the e-mail yet, so the refused sign-in is followed by
// a creation. The second run must get in with the secret from the file, or the server would answer
// INVALID_PASSWORD.
TEST_F(CloudSignInTest, AFirstRunCreatesTheAccountAndALaterOneSignsInWithTheStoredSecret) {
    ::Test::LogRecorder log(true);
    ASSERT_TRUE(SignIn());
    auto& auth = *AppContext::_quillFirebaseAuth;
    EXPECT_EQ(auth.State, FirebaseAuthState::Signed);
    EXPECT_EQ(auth.FirestoreUID, "uid1");
    EXPECT_EQ(cloud.created, 1);
    EXPECT_EQ(log.Count("Firebase signed in", false), 1);
    ASSERT_TRUE(AppContext::_quillFirebaseRealtimeDb && AppContext::_quillFirebaseRealtimeDb->Initialized);
    ASSERT_TRUE(AppContext::QuillFirebaseBackupStorage());

    // The secret: 128 random bits as 32 hex digits, owner-only, and not the device id.
    const auto path = folder / SignInSecret::FILE_NAME;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask leaves only the permission bits; st_mode holds the file type as well.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Only the 32 digits are taken, without whatever follows them in the file.
    const std::string secret = Engine::Files::ReadText(path)->substr(0, 32);
    EXPECT_EQ(cloud.accounts[Email()].first, secret);
    EXPECT_EQ(secret.find(Engine::Device::UniqueId()), std::string::npos);

    NewRun();
    log.Clear();
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(AppContext::_quillFirebaseAuth->State, FirebaseAuthState::Signed);
    EXPECT_EQ(cloud.created, 1) << "the account of the first run is found again";
    // The log was cleared after the first run, so these are the lines of the second one.
    for (const auto& line : log.Texts()) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find("players.example"), std::string::npos) << line;
        EXPECT_EQ(line.find("token-of-"), std::string::npos) << line;
    }
}

TEST_F(CloudSignInTest, AWrongAnswerLogsOnlyAnErrorCodeAndLeavesTheDatabaseClosed) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string code;
        const char* step;  // whose error it is
    };
    const std::string email = Email();
    // A plain code is logged as it came. An error text holding the e-mail is replaced by the HTTP
    // status, so the address stays out of the log. The user id "../x" is refused because the id
    // becomes part of the database path.
    const Case cases[] = {
        {"service error code", 400, R"({"error":"TOO_MANY_ATTEMPTS"})", "TOO_MANY_ATTEMPTS", "CreateUser"},
        {"an error that is not a code", 400, R"({"error":"no such user )" + email + R"("})", "HTTP status 400", "CreateUser"},
        {"server failure", 500, "oops " + email, "HTTP status 500", "CreateUser"},
        {"garbage with success", 200, "not json", "MALFORMED_ANSWER", "SignIn"},
        {"a user id that could climb a path", 200, R"({"userId":"../x","token":"t"})", "MALFORMED_ANSWER", "SignIn"},
    };
    for (const auto& c : cases) {
        NewRun();
        // One fixed answer now serves every request, so the account creation that follows a
        // refused sign-in meets the same failure.
        cloud.server.Answer(c.status, c.body);
        ::Test::LogRecorder log(true);
        ASSERT_TRUE(SignIn()) << c.what;
        EXPECT_EQ(AppContext::_quillFirebaseAuth->State, FirebaseAuthState::Unsigned) << c.what;
        EXPECT_FALSE(AppContext::_quillFirebaseRealtimeDb) << c.what;
        // A refused sign-in tries the account creation once, which fails the same way; an
        // answer that cannot be read ends the sign-in itself.
        const std::string step = std::string(c.step) == "SignIn" ? "SignInWithEmailAndPasswordAsync"
                                                                 : "CreateUserWithEmailAndPasswordAsync";
        // The comparison of the whole list also proves that a failed case logs a single error, not
        // one for each request.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"FirebaseAuth " + step + " encountered an error: " + c.code})
            << c.what;
        for (const auto& line : log.Texts()) EXPECT_EQ(line.find("players.example"), std::string::npos) << line;
    }
}

TEST_F(CloudSignInTest, TheDatabaseRoundTripsAValueUnderThePlayersPath) {
    ASSERT_TRUE(SignIn());
    auto& storage = *AppContext::QuillFirebaseBackupStorage();
    // Reference paths start below DATABASE_URL and so lack the "/db" under which the server stores
    // the values.
    EXPECT_EQ(storage.PlayersReference().Path(), "/prod/players");
    auto item = storage.CreateNewDataItem();
    EXPECT_EQ(item.Path().rfind("/prod/players/uid1/data/", 0), 0u);
    bool written = false;
    // The flag takes the result of the write, so a refused write leaves it false and the wait
    // below fails at its time limit.
    item.SetValue(nlohmann::json{{"level", 3}, {"name", "demo_01"}}, [&](bool ok) { written = ok; });
    ASSERT_TRUE(StepUntil([&] { return written; }));
    nlohmann::ordered_json read;
    bool done = false;
    item.GetValueOnce([&](const nlohmann::ordered_json& v) {
        read = v;
        done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(read, (nlohmann::ordered_json{{"level", 3}, {"name", "demo_01"}}));

    storage.WriteData("backup text");
    // Two values are the item written above and the backup just sent.
    ASSERT_TRUE(StepUntil([&] { return cloud.values.size() == 2; }));

    // Put straight into the server's map, with the "/db" prefix, as the test has no way of writing
    // overrides through the game.
    cloud.values["/db/prod/dynamic/localization/English/7"] = "Hello";
    ::Test::LogRecorder log(true);
    std::vector<std::pair<std::string, std::string>> overrides;
    AppContext::_quillFirebaseRealtimeDb->DownloadLocalisationOverrides(
        "English", [&](const std::string& id, const std::string& text) { overrides.emplace_back(id, text); });
    ASSERT_TRUE(StepUntil([&] { return !overrides.empty(); }));
    EXPECT_EQ(overrides, (std::vector<std::pair<std::string, std::string>>{{"7", "Hello"}}));
    EXPECT_TRUE(log.Has("7 : Hello"));
    // A path with ".." gives an invalid reference instead of one that leads out of the players'
    // branch.
    EXPECT_FALSE(AppContext::_quillFirebaseRealtimeDb->GetChild("players/../secrets").Valid());
}

TEST_F(CloudSignInTest, WithoutSettingsOrWithADamagedSecretNoSignInIsTried) {
    NewRun();
    ::unsetenv("STRATA_SIGNIN_DOMAIN");
    DeploymentSettings::Reset();
    ::Test::LogRecorder log(true);
    AppContext::InitFirebaseAuth();
    EXPECT_FALSE(AppContext::_quillFirebaseAuth);
    EXPECT_TRUE(log.Has("DEBUG - FIREBASE - STRATA_SIGNIN_DOMAIN is not set: nothing is sent"));

    Set("SIGNIN_DOMAIN", "players.example");
    std::filesystem::create_directories(folder);
    // Too short for the 32 digits of a secret. The file must stay as it is: a newly made secret
    // would no longer match the password of an account created with the old one.
    Engine::Files::WriteAll(folder / SignInSecret::FILE_NAME, "short\n");
    AppContext::InitFirebaseAuth();
    EXPECT_FALSE(AppContext::_quillFirebaseAuth);
    EXPECT_TRUE(log.ErrorMentions("signin_secret is damaged; it is kept"));
    EXPECT_EQ(*Engine::Files::ReadText(folder / SignInSecret::FILE_NAME), "short\n");
    EXPECT_EQ(cloud.server.Count(), 0u);
}

TEST_F(CloudSignInTest, SignInRequestsAreDroppedWhileOneRunsAndAnEmptyTokenDoesNothing) {
    auto auth = std::make_shared<Quillstone::External::QuillFirebaseAuth>();
    auth->SignInWithToken("");
    EXPECT_EQ(auth->State, FirebaseAuthState::Unsigned);
    // The first call puts the object into SignInProcess, so the two after it are dropped. The
    // server knows no such account and refuses, and a count of 1 shows that no creation followed.
    auth->SignInWithEmailAndPassword("a@players.example", "p", false, {});
    auth->SignInWithEmailAndPassword("a@players.example", "p", false, {});
    auth->CreateUserWithEmailAndPassword("a@players.example", "p", {});
    ASSERT_TRUE(StepUntil([&] { return auth->State != FirebaseAuthState::SignInProcess; }));
    EXPECT_EQ(cloud.server.Count(), 1u);
}

}  // namespace
}  // namespace ServicesTest
