#pragma once
// What a loaded object was in its file: its id and the Euler angles it was given. A dump
// writes them back, so a file loads and dumps to the same document.
#include <cstdint>
#include <optional>

#include "engine/Math.h"

namespace Engine {

class GameObject;

class SceneIdentity {
public:
    struct Entry {
        std::int64_t id = 0;
        Vector3 euler;  // as written in the file
        Quaternion rotation;  // what those angles gave; a changed rotation is written fresh
    };

    static void Remember(GameObject& object, std::int64_t id, Vector3 euler);
    // Nullopt for objects not loaded from a file (or gone).
    static std::optional<Entry> Find(const GameObject& object);
    static void Clear();
};

}  // namespace Engine
