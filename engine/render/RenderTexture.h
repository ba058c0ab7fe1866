#pragma once
// Render textures as handles with sizes, and packaged textures looked up by key. A scene file
// names either as {"asset": key}; every reference to one key shares one handle. An asset's
// size comes from its description "Resources/<key>.json" ({"width": w, "height": h}) where
// there is one; otherwise a texture reads 0 x 0 and a render texture 256 x 256.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/scene/Fields.h"

namespace Engine {

struct RenderTexture : Texture {
    int depth = 24;  // depth-buffer bits
    // The packaged asset this handle stands for; empty for one made in code.
    std::string assetKey;

    RenderTexture() = default;
    RenderTexture(int width_, int height_, int depth_ = 24, std::string name_ = {}) : depth(depth_) {
        name = std::move(name_);
        width = width_;
        height = height_;
    }
};

class TextureAssets {
public:
    // The shared handle of a packaged texture or render texture; null for an unsafe key.
    static std::shared_ptr<Texture> GetTexture(std::string_view key);
    static std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view key);
    // The key a packaged texture's handle was made for; "" for one made in code.
    static std::string KeyOf(const Texture* texture);
    static void Reset();
};

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static const char* Kind() { return "texture"; }
    static void Read(const Json& j, std::shared_ptr<Texture>& out, FieldReadContext& ctx);
    // A texture made in code has no key and writes as null.
    static Json Write(const std::shared_ptr<Texture>& v, FieldWriteContext& ctx);
    static void Copy(const std::shared_ptr<Texture>& s, std::shared_ptr<Texture>& t, FieldCopyContext&) { t = s; }
};

template <>
struct FieldCodec<std::shared_ptr<RenderTexture>> {
    static const char* Kind() { return "render texture"; }
    static void Read(const Json& j, std::shared_ptr<RenderTexture>& out, FieldReadContext& ctx);
    static Json Write(const std::shared_ptr<RenderTexture>& v, FieldWriteContext& ctx);
    static void Copy(const std::shared_ptr<RenderTexture>& s, std::shared_ptr<RenderTexture>& t, FieldCopyContext&) {
        t = s;
    }
};

}  // namespace Engine
