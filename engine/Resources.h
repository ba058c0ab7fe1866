#pragma once
// Packaged data under one data root: "Scenes/<key>.json" for scenes and
// "Resources/<key>.<ext>" for other resources (text documents, templates, sprites, clips).
// A key is a relative '/'-separated path; keys that could leave the root are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // True when `key` is non-empty, relative, uses only '/' as separator and has no
    // empty, "." or ".." segment, backslash or NUL.
    static bool IsSafeKey(std::string_view key);

    // The file of a packaged resource whose name (without extension) is the key's last
    // segment; nullopt when refused (logged as an error) or absent.
    static std::optional<std::filesystem::path> FindResource(std::string_view key);
    static std::optional<std::string> LoadText(std::string_view key);
    // The file of a scene or level content scene ("MainScene", "Levels/<name>").
    static std::optional<std::filesystem::path> FindScene(std::string_view key);
};

}  // namespace Engine
