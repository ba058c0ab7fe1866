#pragma once
// Sprites: PNG image files among the packaged resources ("Resources/<folder>/<name>.png").
// Only the size is read (from the PNG header); pixels are the drawing backend's business.
// Loaded sprites are shared and cached by key.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/scene/Fields.h"

namespace Engine {

class Sprite {
public:
    // The key it was loaded by ("Materials/wood") and its last segment ("wood").
    std::string key;
    std::string name;
    int width = 0;
    int height = 0;

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    // The sprite under this key; null when there is none, the file is no PNG, or the key is
    // refused (logged as an error).
    static std::shared_ptr<const Sprite> Load(std::string_view key);
    static std::shared_ptr<const Sprite> Load(std::string_view folder, std::string_view name);
    // The packaged sprite "error" shown in place of a missing one; null only when the data
    // itself lacks it.
    static std::shared_ptr<const Sprite> Fallback();
    // Load, or the fallback.
    static std::shared_ptr<const Sprite> LoadOrFallback(std::string_view folder, std::string_view name);
    static void ClearCache();
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Scene files name a sprite as {"asset": key}; a sprite that is not packaged fails the load.
template <>
struct FieldCodec<SpritePtr> {
    static const char* Kind() { return "sprite"; }
    static void Read(const Json& j, SpritePtr& out, FieldReadContext&);
    static Json Write(const SpritePtr& v, FieldWriteContext&);
    static void Copy(const SpritePtr& s, SpritePtr& t, FieldCopyContext&) { t = s; }
};

}  // namespace Engine
