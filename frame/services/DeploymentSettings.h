#pragma once
// Hosts, credentials, keys and the sign-in domain of a deployment: never in the repository,
// the game data or the log. Each is read from the environment variable "STRATA_<NAME>", else
// from the key <NAME> of "deployment.json" in the app data folder. That file is refused, with
// one error line, when its mode lets anyone but the owner read or write it.
#include <optional>
#include <string>
#include <string_view>

class DeploymentSettings {
public:
    static inline const std::string ERROR_LOG_URL = "ERROR_LOG_URL";
    static inline const std::string ANALYTICS_URL = "ANALYTICS_URL";
    static inline const std::string ANALYTICS_DEV_URL = "ANALYTICS_DEV_URL";
    static inline const std::string ANALYTICS_CREDENTIAL = "ANALYTICS_CREDENTIAL";
    static inline const std::string ANALYTICS_DEV_CREDENTIAL = "ANALYTICS_DEV_CREDENTIAL";
    static inline const std::string ATTRIBUTION_KEY = "ATTRIBUTION_KEY";
    static inline const std::string SIGNIN_URL = "SIGNIN_URL";
    static inline const std::string SIGNIN_DOMAIN = "SIGNIN_DOMAIN";
    static inline const std::string DATABASE_URL = "DATABASE_URL";

    static constexpr const char* FILE_NAME = "deployment.json";

    // The value, or nothing when it is set nowhere (an empty value counts as not set).
    static std::optional<std::string> Get(std::string_view name);
    // A base URL without its trailing slashes, so a path can follow.
    static std::optional<std::string> GetUrl(std::string_view name);

    // Logs "<service>: <what> is not set (STRATA_<NAME>), nothing is sent" once per run and
    // service, and answers false, when the setting is missing.
    static bool Require(std::string_view service, std::string_view name);

    // Reads the file again on the next Get (tests).
    static void Reset();
};
