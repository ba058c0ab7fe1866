/*
 * A sprite is found by key in the cache or built from a packaged file, of which just the first 24
 * bytes are read to get the size. Failed loads are not cached, so a later call searches again.
 * Scene fields use the same loading path, but there a missing sprite becomes a FieldError instead
 * of a null pointer.
 */
#include "engine/ui/Sprite.h"

#include <array>
#include <fstream>
#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, SpritePtr, std::less<>>& spriteCache() {
    static std::map<std::string, SpritePtr, std::less<>> c;
    return c;
}

std::uint32_t BigEndian(const unsigned char* p) {
    // Each byte is widened before its shift; 00 00 01 00 gives 256.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// Width and height from the signature and the IHDR chunk that must follow it.
std::optional<std::array<int, 2>> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // 24 bytes hold the signature (8), chunk length (4), chunk type (4), width (4) and height (4).
    // A shorter file fails the read and counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != signature[i]) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    std::uint32_t w = BigEndian(&head[16]), h = BigEndian(&head[20]);
    // The bound of 1048576 per side also keeps the casts to int in range.
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return std::nullopt;
    return std::array<int, 2>{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

SpritePtr Sprite::Load(std::string_view key) {
    // A hit skips the key check because an entry gets here only after passing it.
    if (auto it = spriteCache().find(key); it != spriteCache().end()) return it->second;
    if (!Resources::IsSafeKey(key)) {
        Log::Error("Refused sprite key \"" + std::string(key) + "\"");
        return nullptr;
    }
    // The key with ".png" added is tried first, then the key as given, so "a/b" and "a/b.png" can
    // both find a/b.png.
    std::optional<std::filesystem::path> path = Resources::FindResource(std::string(key) + ".png");
    if (!path) path = Resources::FindResource(key);
    if (!path) return nullptr;
    auto size = PngSize(*path);
    if (!size) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->key = std::string(key);
    auto slash = sprite->key.rfind('/');
    sprite->name = slash == std::string::npos ? sprite->key : sprite->key.substr(slash + 1);
    sprite->width = (*size)[0];
    sprite->height = (*size)[1];
    spriteCache().emplace(sprite->key, sprite);
    return sprite;
}

SpritePtr Sprite::Load(std::string_view folder, std::string_view name) {
    // Without this an empty folder would produce a key with a leading slash.
    if (folder.empty()) return Load(name);
    return Load(std::string(folder) + "/" + std::string(name));
}

SpritePtr Sprite::Fallback() { return Load("error"); }

SpritePtr Sprite::LoadOrFallback(std::string_view folder, std::string_view name) {
    if (SpritePtr sprite = Load(folder, name)) return sprite;
    return Fallback();
}

// Sprites still held elsewhere stay alive through their shared pointers; the next Load of the same
// key builds a separate object.
void Sprite::ClearCache() { spriteCache().clear(); }

void FieldCodec<SpritePtr>::Read(const Json& j, SpritePtr& out, FieldReadContext&) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
        FieldDetail::Mismatch("a sprite reference {\"asset\": key} or null", j);
    std::string key = j["asset"].get<std::string>();
    FieldDetail::CheckKey(key, "sprite");
    out = Sprite::Load(key);
    if (!out) throw FieldError("sprite \"" + key + "\" is not packaged");
}

Json FieldCodec<SpritePtr>::Write(const SpritePtr& v, FieldWriteContext&) {
    return v ? Json{{"asset", v->key}} : Json(nullptr);
}

}  // namespace Engine
