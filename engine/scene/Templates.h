#pragma once
// Object templates ("Resources/<key>.json", one root object) and copies of them or of live
// object trees. A copy is created whole and woken (parents before children) before any of
// its objects starts; references inside the copied tree point to the copy, others stay.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Math.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/SceneDocument.h"

namespace Engine {

class GameObject;
class Transform;

class Templates {
public:
    // The parsed template, read once and kept; throws SceneLoadError (bad or refused key,
    // missing file, bad content, not exactly one root object).
    static std::shared_ptr<const SceneDocument> Load(std::string_view key);
    static void ClearCache();
};

// Copies under `parent` (in its scene), else at the root of the active scene; `position` and
// `rotation` are world values for the copy's root. Failures are logged and give nullptr.
GameObject* Instantiate(const TemplateRef& objectTemplate, Transform* parent = nullptr,
                        std::optional<Vector3> position = std::nullopt,
                        std::optional<Quaternion> rotation = std::nullopt);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        std::optional<Vector3> position = std::nullopt,
                        std::optional<Quaternion> rotation = std::nullopt);

}  // namespace Engine
