#pragma once
// Designer-set references to packaged resources, held by key: an asset of a kind (shader,
// audio clip, animation controller, sprite, render texture, font) or an object template. The key is resolved by
// whoever uses it; an empty key is "no reference".
#include <string>

namespace Engine {

namespace AssetKind {
struct Shader {};
struct AudioClip {};
struct AnimatorController {};
struct Sprite {};
struct RenderTexture {};
struct Font {};
}  // namespace AssetKind

template <class Kind>
struct AssetRef {
    std::string key;

    bool Empty() const { return key.empty(); }
    explicit operator bool() const { return !key.empty(); }
    bool operator==(const AssetRef&) const = default;
};

using ShaderRef = AssetRef<AssetKind::Shader>;
using AudioClipRef = AssetRef<AssetKind::AudioClip>;
using AnimatorControllerRef = AssetRef<AssetKind::AnimatorController>;
using SpriteRef = AssetRef<AssetKind::Sprite>;
using RenderTextureRef = AssetRef<AssetKind::RenderTexture>;
using FontRef = AssetRef<AssetKind::Font>;

// An object template under "Resources/<key>.json", e.g. "DynamicPrefabs/Others/X".
struct TemplateRef {
    std::string key;

    bool Empty() const { return key.empty(); }
    explicit operator bool() const { return !key.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace Engine
