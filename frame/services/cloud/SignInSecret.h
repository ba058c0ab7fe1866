#pragma once
// The password of the device's sign-in account: a random 128-bit value made on the first run
// and kept, as 32 hex digits, in "signin_secret" in the app data folder, readable by the owner
// only. It is never derived from anything the device shows, and never logged.
#include <optional>
#include <string>

class SignInSecret {
public:
    static constexpr const char* FILE_NAME = "signin_secret";
    // The kept secret, else a new one stored first; nothing when it cannot be read or stored
    // (logged, without the secret), and a damaged file is never replaced.
    static std::optional<std::string> GetOrCreate();
};
