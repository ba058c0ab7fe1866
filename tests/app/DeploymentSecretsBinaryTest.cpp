// A full tour of the executable with every deployment setting set to a marker: the services
// reach the local server with them, and none of them (nor the e-mail, the sign-in secret or
// the token) shows in the log.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/LocalHttpServer.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so callers have to check that
// they got something.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(DeploymentSecretsBinaryTest, ATourRunLogsNoneOfTheSettingsAndNoSignInSecret) {
    // The process id keeps runs at the same time apart; the removal below clears what an earlier
    // process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("strata-secrets-tour-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "appdata");
    const std::string token = "MARKER-TOKEN-7f3a9c";
    ::Test::LocalHttpServer server;
    // Sign-in is refused as an unknown e-mail, which leads the client on to sign-up, and only that
    // answer carries the marker token. Other requests get an empty JSON object, so they succeed
    // without adding text to look for.
    server.SetHandler([&](const ::Test::RecordedRequest& r) -> std::pair<int, std::string> {
        if (r.path.find("/accounts/signIn") != std::string::npos) return {400, R"({"error":"EMAIL_NOT_FOUND"})"};
        if (r.path.find("/accounts/signUp") != std::string::npos)
            return {200, nlohmann::json{{"userId", "u1"}, {"token", token}}.dump()};
        return {200, "{}"};
    });
    const std::map<std::string, std::string> settings = {
        {"ERROR_LOG_URL", server.Url() + "/marker-errorlog-4d1e"},
        {"ANALYTICS_URL", server.Url() + "/marker-analytics-prod-91ab"},
        {"ANALYTICS_DEV_URL", server.Url() + "/marker-analytics-dev-5c2f"},
        {"ANALYTICS_CREDENTIAL", "TWFke2QqCIAlOZWcMRB1CDKoi6NfNFLsPIWtd8L5e2ThIYNgIDO8Vsn0GYOz"},
        {"ANALYTICS_DEV_CREDENTIAL", "TWFue0BdFKZ9BGRcmrmILXBxPCWNTZJMPEQpu64eQFDySqP6Ddp6NUPzDcC3"},
        {"ATTRIBUTION_KEY", "MarkerAttrKey12345678x"},
        {"SIGNIN_URL", server.Url() + "/marker-signin-77e0"},
        {"SIGNIN_DOMAIN", "marker-domain-0b9d.example"},
        {"DATABASE_URL", server.Url() + "/marker-database-3a6c"},
    };
    std::string command;
    // Each setting goes in front of the command as a shell variable for this one process, for
    // example STRATA_SIGNIN_DOMAIN='marker-domain-0b9d.example'. The single quotes hold only while
    // no value contains one.
    for (const auto& [name, value] : settings) command += "STRATA_" + name + "='" + value + "' ";
    const fs::path logFile = root / "run.log";
    command += std::string(STRATA_BINARY) + " --headless --fast --input '" + STRATA_DATA_DIR + "/Input/tour.txt' --data-dir '" +
               (root / "appdata").string() + "' --log-file '" + logFile.string() + "'";
    const auto run = ::Test::RunCommand(command);
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;

    // The settings were used: the analytics carried the credential, the sign-in the domain.
    bool sawCredential = false, sawDomain = false;
    for (const auto& r : server.Requests()) {
        // Both conditions must hold for the same request: the production credential has to arrive
        // at the production path, not at the development one.
        sawCredential |= r.Header("Authorization") == "Basic " + settings.at("ANALYTICS_CREDENTIAL") &&
                         r.path == "/marker-analytics-prod-91ab/kq7_prod.payment";
        sawDomain |= r.body.find(settings.at("SIGNIN_DOMAIN")) != std::string::npos;
    }
    EXPECT_TRUE(sawCredential);
    EXPECT_TRUE(sawDomain);
    // Only the first 32 characters are searched for later. The size check stops the test when the
    // file is missing or short, since the search would then prove nothing.
    const std::string secret = Read(root / "appdata" / "signin_secret").substr(0, 32);
    ASSERT_EQ(secret.size(), 32u);

    const std::string log = Read(logFile) + output;
    // The sign-in has to have reached the log first; a log without it would pass the searches
    // below merely because nothing had happened.
    ASSERT_NE(log.find("Firebase signed in"), std::string::npos) << log;
    for (const auto& [name, value] : settings) {
        EXPECT_EQ(log.find(value), std::string::npos) << name << " is in the log";
        // Markers of the URLs without the server part, too.
        const auto marker = value.find("marker-");
        // The server part changes with each run, so a line that logs just the path must be caught
        // as well: the sign-in URL is also searched for as "marker-signin-77e0". Values without
        // "marker-" get the whole-value search alone.
        if (marker != std::string::npos) {
            EXPECT_EQ(log.find(value.substr(marker)), std::string::npos) << name;
        }
    }
    EXPECT_EQ(log.find(secret), std::string::npos) << "the sign-in secret is in the log";
    EXPECT_EQ(log.find(token), std::string::npos) << "the token is in the log";
    fs::remove_all(root);
}

}  // namespace
