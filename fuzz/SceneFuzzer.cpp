// Feeds arbitrary bytes to the scene and template loader with the game's component types.
// A file either fails with SceneLoadError (and leaves nothing behind) or builds objects whose
// dump loads again into the same dump. Objects are built dormant and dropped, so no game
// code runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneDump.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

// The dump of a built document, or nothing when the document is refused.
std::optional<std::string> buildAndDump(const std::string& text, const std::string& file) {
    Engine::SceneDocument document;
    try {
        document = Engine::SceneDocument::Parse(text, file);
    } catch (const Engine::SceneLoadError&) {
        return std::nullopt;
    }
    Engine::Scene* scene = Engine::Scene::Create("Fuzz");
    std::optional<std::string> dump;
    {
        Engine::ObjectBatch batch;
        try {
            Engine::SceneBuilder::Build(document, batch, *scene);
            dump = Engine::SceneDump::Text(Engine::SceneDump::Write(*scene));
        } catch (const Engine::SceneLoadError&) {
        }
        batch.Discard();
    }
    Engine::Scene::Destroy(scene);
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::BindMainThread();
    Engine::Log::SetStderrEnabled(false);
    Game::RegisterComponentTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto dump = buildAndDump(text, "Scenes/Fuzz.json");
    check(Engine::GameObject::LiveCount() == 0, "a dropped build leaves no object behind");
    if (!dump) return 0;
    auto again = buildAndDump(*dump, "Scenes/FuzzDump.json");
    check(again.has_value(), "a dump loads again");
    check(*again == *dump, "a dump loads into the same dump");
    Engine::Runtime::Reset();
    return 0;
}
