/*
 * Turns scene files into live scenes and takes them down again, at once or through a queue. Both
 * ways of loading read and check the document first and build the scene from it afterwards. Queued
 * operations are worked off from the front by a hook in the SceneCompletions phase, so one that
 * has to wait also holds back those behind it. The list of loaded records ties each scene made
 * from a file to its key and marks a requested unload; scenes made by code have no record.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Templates.h"

namespace Engine {

Event<Scene*> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;

namespace {

// The handle stops resolving once the scene is destroyed, which is how forgetDead recognises stale
// records.
struct LoadedRecord {
    Handle<Scene> scene;
    std::string key;
    // Set as soon as an unload is queued, so a second request for the same scene is refused.
    bool unloading = false;
};

// One queued operation. A load passes through step twice, and whether `document` is filled tells
// the reading step from the creating one.
struct Pending {
    enum class Kind { Load, Unload } kind;
    AsyncOperationPtr operation;
    // The operation may only advance in a frame later than this one. A load moves it forward after
    // reading.
    std::int64_t requestFrame = 0;
    std::string key;                     // loads
    std::optional<SceneDocument> document;  // loads, once read
    Handle<Scene> scene;                 // unloads
};

struct SceneManagerState {
    std::vector<LoadedRecord> loaded;
    std::deque<Pending> pending;
    std::optional<Runtime::HookToken> hook;
};

SceneManagerState& sceneManagerState() {
    static SceneManagerState s;
    return s;
}

void forgetDead() {
    auto& list = sceneManagerState().loaded;
    std::erase_if(list, [](const LoadedRecord& r) { return r.scene.Get() == nullptr; });
}

// The pointer goes into the vector, so it holds only until the list changes. A dead record also
// compares equal to a null scene; sweep with forgetDead before passing a scene that may be null.
LoadedRecord* recordOf(const Scene* scene) {
    for (LoadedRecord& r : sceneManagerState().loaded)
        if (r.scene.Get() == scene) return &r;
    return nullptr;
}

// "Levels/Cave" gives "Cave"; a key without a slash is the name itself.
std::string sceneName(std::string_view key) {
    auto slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

// The checked document of a scene key; throws SceneLoadError.
SceneDocument readScene(std::string_view key) {
    std::string file = "Scenes/" + std::string(key) + ".json";
    // The key is checked before it is used to look up a path. In the errors thrown here `file` is
    // only a label.
    if (!Resources::IsSafeKey(key))
        throw SceneLoadError(file, "", "", "refused scene key: it must be a relative path inside the data root");
    auto path = Resources::FindScene(key);
    if (!path) throw SceneLoadError(file, "", "", "the scene file does not exist");
    return SceneDocument::Load(*path, file);
}

Scene* createScene(const SceneDocument& doc, std::string_view key) {
    // The scene is listed but not loaded while its fields are checked; a bad file removes it again.
    Scene* scene = Scene::Create(sceneName(key));
    try {
        ObjectBatch batch;
        SceneBuilder::Build(doc, batch, *scene, nullptr);
        // The record, the loaded flag and the active scene are settled before the batch is
        // activated, so code woken by it already finds its scene loaded and can ask for its key.
        sceneManagerState().loaded.push_back({Handle<Scene>(scene), std::string(key)});
        scene->SetLoaded(true);
        Scene* active = Scene::Active();
        // The new scene also takes over from an active scene that was made by code, since that one
        // has no record.
        if (active == nullptr || recordOf(active) == nullptr || !active->isLoaded()) Scene::SetActive(scene);
        batch.Activate();
    } catch (...) {
        Scene::Destroy(scene);
        throw;
    }
    return scene;
}

std::string failureText(std::string_view key, const std::exception& e) {
    return "Cannot load scene '" + std::string(key) + "': " + e.what();
}

// The error is set on the operation in either case; the log gets it only when the requester has
// not taken over the report. Completing the operation is left to the caller.
void fail(Pending& p, const std::exception& e) {
    p.operation->SetError(failureText(p.key, e));
    if (!p.operation->errorTakenOver()) Log::Error(p.operation->error());
}

void finishUnload(Pending& p) {
    Scene* scene = p.scene.Get();
    // A scene destroyed between request and unload raises no event, but its operation still
    // completes.
    if (scene != nullptr) {
        // Objects go while the scene still counts as loaded. The flag and the record go next, and
        // the scene itself only after the listeners, who therefore receive a valid pointer.
        for (GameObject* root : scene->GetRootGameObjects()) DestroyImmediate(root);
        scene->SetLoaded(false);
        std::erase_if(sceneManagerState().loaded, [scene](const LoadedRecord& r) { return r.scene.Get() == scene; });
        SceneManager::sceneUnloaded.RaiseGuarded("sceneUnloaded listener", scene);
        Scene::Destroy(scene);
        // If no loaded scene is active any more, the first remaining one takes over.
        if (Scene* active = Scene::Active(); active == nullptr || !active->isLoaded()) {
            auto remaining = SceneManager::LoadedScenes();
            if (!remaining.empty()) Scene::SetActive(remaining.front());
        }
    }
    p.operation->Complete();
}

// One step of the oldest operations, at the end of each frame. Returns false when the
// operation waits for a later frame.
bool step(Pending& p) {
    // An operation requested in frame 10 runs in frame 11 at the earliest.
    if (Time::frameCount <= p.requestFrame) return false;
    if (p.kind == Pending::Kind::Unload) {
        finishUnload(p);
        return true;
    }
    if (!p.document) {
        try {
            p.document = readScene(p.key);
        } catch (const std::exception& e) {
            fail(p, e);
            p.operation->Complete();
            return true;
        }
        p.operation->SetProgress(0.5f);
        // Starts the wait again: a file read in frame 11 becomes a scene in frame 12 or later.
        p.requestFrame = Time::frameCount;
        return false;
    }
    Scene* scene = nullptr;
    try {
        scene = createScene(*p.document, p.key);
    } catch (const std::exception& e) {
        fail(p, e);
    }
    // Raised before Complete, so the listeners have run by the time the operation counts as done.
    // After a failure `scene` is null and only the completion happens.
    if (scene != nullptr) SceneManager::sceneLoaded.RaiseGuarded("sceneLoaded listener", scene);
    p.operation->Complete();
    return true;
}

void onSceneCompletions() {
    auto& queue = sceneManagerState().pending;
    // Operations finish in request order; a later one does not overtake a waiting one.
    while (!queue.empty()) {
        // Taken out of the queue while it runs, because listeners and woken objects may queue more
        // operations. Those carry the current frame number, so they wait and end the loop.
        Pending current = std::move(queue.front());
        queue.pop_front();
        if (!step(current)) {
            queue.push_front(std::move(current));
            break;
        }
    }
}

void enqueue(Pending p) {
    auto& s = sceneManagerState();
    if (s.pending.empty()) {
        // Installed afresh whenever the queue starts filling, so an engine reset (which drops
        // hooks) does not strand later operations.
        if (s.hook) Runtime::RemovePhaseHook(*s.hook);
        s.hook = Runtime::AddPhaseHook(FramePhase::SceneCompletions, onSceneCompletions);
    }
    s.pending.push_back(std::move(p));
}

}  // namespace

// On an exception createScene has already removed its half-built scene, so only the message is
// left to deliver.
Scene* SceneManager::LoadScene(std::string_view key, std::string* error) {
    Scene* scene = nullptr;
    try {
        SceneDocument doc = readScene(key);
        scene = createScene(doc, key);
    } catch (const std::exception& e) {
        if (error)
            *error = failureText(key, e);
        else
            Log::Error(failureText(key, e));
        return nullptr;
    }
    sceneLoaded.RaiseGuarded("sceneLoaded listener", scene);
    return scene;
}

// The key is not checked here. A refused key or missing file shows up as the operation's error
// when the queue reaches it.
AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view key) {
    auto operation = std::make_shared<AsyncOperation>();
    Pending p{Pending::Kind::Load, operation, Time::frameCount, std::string(key), std::nullopt, {}};
    enqueue(std::move(p));
    return operation;
}

// `scene` must be null or still alive, since its name is read for the message even when it has no
// record. Scenes made by code are refused.
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    forgetDead();
    LoadedRecord* record = scene ? recordOf(scene) : nullptr;
    if (record == nullptr || !scene->isLoaded()) {
        Log::Error("Cannot unload scene '" + (scene ? scene->name() : std::string("(none)")) + "': it is not loaded");
        return nullptr;
    }
    if (record->unloading) {
        Log::Error("Cannot unload scene '" + scene->name() + "': it is already unloading");
        return nullptr;
    }
    record->unloading = true;
    auto operation = std::make_shared<AsyncOperation>();
    enqueue(Pending{Pending::Kind::Unload, operation, Time::frameCount, {}, std::nullopt, Handle<Scene>(scene)});
    return operation;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error("Cannot unload scene '" + std::string(name) + "': it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

Scene* SceneManager::GetActiveScene() { return Scene::Active(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (scene == nullptr || !scene->isLoaded()) {
        Log::Error("Cannot make scene '" + (scene ? scene->name() : std::string("(none)")) +
                   "' the active scene: it is not loaded");
        return false;
    }
    Scene::SetActive(scene);
    return true;
}

// Names win over keys. With "A/Cave" and "B/Cave" loaded, "Cave" gives the first in scene order,
// while "B/Cave" matches no name and finds the second by its key.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : LoadedScenes())
        if (scene->name() == name) return scene;
    forgetDead();
    for (const LoadedRecord& r : sceneManagerState().loaded)
        if (r.key == name && r.scene.Get() && r.scene->isLoaded()) return r.scene.Get();
    return nullptr;
}

// Scenes made by code count too if they are marked loaded. A scene still being built is left out,
// as its flag is set after the build.
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    for (Scene* scene : Scene::All())
        if (scene->isLoaded()) scenes.push_back(scene);
    return scenes;
}

std::string SceneManager::KeyOf(const Scene* scene) {
    forgetDead();
    const LoadedRecord* r = recordOf(scene);
    return r ? r->key : std::string();
}

// Pending operations are dropped without being completed.
void SceneManager::Reset() {
    auto& s = sceneManagerState();
    s.pending.clear();
    s.loaded.clear();
    if (s.hook) Runtime::RemovePhaseHook(*s.hook);
    s.hook.reset();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    Templates::ClearCache();
}

}  // namespace Engine
