#pragma once
// File helpers of the platform layer: whole-file reads and crash-safe replacement.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Files {

// The whole file; nothing when it cannot be opened or read, with the reason in `why` if given.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why = nullptr);
// Creates or truncates `path` and writes all of `content` (no sync); false on any failure.
bool WriteAll(const std::filesystem::path& path, std::string_view content);
// Writes to a sibling temporary file, syncs it, renames it over `path` and syncs the folder,
// so a crash leaves either the old or the new content. Returns false (nothing replaced) on failure.
bool WriteAtomic(const std::filesystem::path& path, std::string_view content);
// fsync of a file or folder; false on failure.
bool Sync(const std::filesystem::path& path);
// Renames a damaged file out of the way, so that nothing overwrites it: to "<name>.damaged",
// or the first free "<name>.damaged-N" (N up to 1000). The new path, or none with `error`
// saying what failed.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& error);

}  // namespace Engine::Files
