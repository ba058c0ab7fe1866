#pragma once
// The reclaim code that switches developer mode on is a deployment setting, so that no
// shipped game data can carry it: the environment variable STRATA_DEV_MODE_CODE, else the
// first line of the file "dev_mode_code" in the app data folder. Absent by default.
#include <optional>
#include <string>

namespace Definition {

class DeveloperReclaimCode {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "STRATA_DEV_MODE_CODE";
    static constexpr const char* FILE_NAME = "dev_mode_code";

    // The code with surrounding white space removed; nullopt when unset or empty.
    static std::optional<std::string> Read();
};

}  // namespace Definition
