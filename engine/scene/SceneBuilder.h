#pragma once
// Turns a parsed document into dormant objects of a batch, and copies live object trees.
// Every field is read and checked before the first object exists, so a bad file throws
// SceneLoadError and leaves nothing behind; the caller activates the batch.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/scene/SceneDocument.h"

namespace Engine {

class GameObject;
class Transform;

class SceneBuilder {
public:
    struct Result {
        std::vector<GameObject*> objects;  // creation order: parents before children
        std::vector<GameObject*> roots;    // the document's roots, in file order
    };

    // Document roots go under `parent` when given, else to the root of `scene`.
    static Result Build(const SceneDocument& document, ObjectBatch& batch, Scene& scene, Transform* parent = nullptr);

    // Copies `original` and its subtree into `batch` (under `parent`, else at the root of `scene`).
    // References into the copied tree point to the copies; others stay.
    static GameObject* Copy(const GameObject& original, ObjectBatch& batch, Scene& scene, Transform* parent = nullptr);
};

}  // namespace Engine
