/*
 * Hands out one shared handle per texture key and converts handles to and from their {"asset":
 * key} form in scene files. Reading checks the key's form, then looks it up in a process-wide
 * cache, which makes the handle and reads its size on first use. Writing goes the other way: a
 * plain texture is found by its address in the cache, while a render texture carries its own key.
 */
#include "engine/render/RenderTexture.h"

#include <map>
#include <type_traits>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

// The cache owns its handles, so an address it lists cannot be reused by another texture. The two
// tables are separate: one key can have a handle in each. std::less<> allows lookup by string_view
// without building a string.
struct TextureCache {
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> renderTextures;
};

TextureCache& textureCache() {
    static TextureCache c;
    return c;
}

// Reads the size from the asset's description, when it has one.
void ReadSize(std::string_view key, Texture& texture) {
    auto text = Resources::LoadText(std::string(key) + ".json");
    if (!text) return;
    Json j = JsonText::ParseOrDiscard(*text);
    // A dimension that is left out passes and keeps its default, so {"width": 512} makes a render
    // texture 512 x 256. Negative values, values above 65536 and non-integers fail.
    auto dimension = [&](const char* name, int& out) {
        if (!j.is_object() || !j.contains(name)) return true;
        const Json& v = j[name];
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 65536) return false;
        out = v.get<int>();
        return true;
    };
    if (j.is_discarded() || !j.is_object() || !dimension("width", texture.width) || !dimension("height", texture.height))
        Log::Error("Texture description \"" + std::string(key) +
                   ".json\" is not {\"width\": pixels, \"height\": pixels}; its size is ignored");
}

template <class T>
std::shared_ptr<T> Get(std::map<std::string, std::shared_ptr<T>, std::less<>>& table, std::string_view key,
                       int defaultSize) {
    // Checked before the key is used in the cache or in a file path.
    if (!Resources::IsSafeKey(key)) {
        Log::Error("Refused texture key \"" + std::string(key) + "\": it must be a relative path inside the data root");
        return nullptr;
    }
    // A hit returns before ReadSize, so a description is read once per key until Reset.
    if (auto it = table.find(key); it != table.end()) return it->second;
    auto texture = std::make_shared<T>();
    if constexpr (std::is_same_v<T, RenderTexture>) texture->assetKey = std::string(key);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole key:
    // "ui/star" and "star" both give "star".
    texture->name = std::string(key.substr(key.rfind('/') + 1));
    // Set before ReadSize, which overwrites only the dimensions it finds.
    texture->width = texture->height = defaultSize;
    ReadSize(key, *texture);
    table.emplace(std::string(key), texture);
    return texture;
}

// Callers handle null first; an object with any member besides "asset" is a mismatch.
std::string ReadKey(const Json& j) {
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
        FieldDetail::Mismatch("an asset reference {\"asset\": key} or null", j);
    std::string key = j["asset"].get<std::string>();
    FieldDetail::CheckKey(key, "asset");
    return key;
}

Json WriteKey(const std::string& key) { return key.empty() ? Json(nullptr) : Json{{"asset", key}}; }

}  // namespace

std::shared_ptr<Texture> TextureAssets::GetTexture(std::string_view key) { return Get(textureCache().textures, key, 0); }

std::shared_ptr<RenderTexture> TextureAssets::GetRenderTexture(std::string_view key) {
    return Get(textureCache().renderTextures, key, 256);
}

// Searches both tables by address, so the cost grows with the number of cached textures.
std::string TextureAssets::KeyOf(const Texture* texture) {
    if (texture == nullptr) return {};
    for (const auto& [key, t] : textureCache().textures)
        if (t.get() == texture) return key;
    for (const auto& [key, t] : textureCache().renderTextures)
        if (t.get() == texture) return key;
    return {};
}

// Handles held elsewhere stay valid, but KeyOf no longer knows them, and the next lookup of a key
// makes a new handle.
void TextureAssets::Reset() {
    textureCache().textures.clear();
    textureCache().renderTextures.clear();
}

void FieldCodec<std::shared_ptr<Texture>>::Read(const Json& j, std::shared_ptr<Texture>& out, FieldReadContext&) {
    out = j.is_null() ? nullptr : TextureAssets::GetTexture(ReadKey(j));
}

Json FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& v, FieldWriteContext&) {
    return WriteKey(TextureAssets::KeyOf(v.get()));
}

void FieldCodec<std::shared_ptr<RenderTexture>>::Read(const Json& j, std::shared_ptr<RenderTexture>& out,
                                                        FieldReadContext&) {
    out = j.is_null() ? nullptr : TextureAssets::GetRenderTexture(ReadKey(j));
}

// Uses the key stored in the handle, so it still writes correctly after Reset.
Json FieldCodec<std::shared_ptr<RenderTexture>>::Write(const std::shared_ptr<RenderTexture>& v, FieldWriteContext&) {
    return WriteKey(v ? v->assetKey : std::string());
}

}  // namespace Engine
