#pragma once
// The key-value preference store (integer, float, text), kept in "preferences.json" in the
// app data folder and saved atomically after every change.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Drops the in-memory copy so the next access reads the file of the current app data
    // folder (after the folder changes, and in tests to simulate a restart).
    static void Reload();
};

}  // namespace Engine
