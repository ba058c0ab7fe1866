// Loading and unloading scenes over frames, the active scene and finding components.
#include <gmock/gmock.h>

#include "engine/GameObject.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace SceneTests {
namespace {

using Engine::Runtime;
using Engine::Scene;
using Engine::SceneManager;

// An async load takes two frames here. The request itself changes nothing, the first frame brings
// the progress to one half with no scene to be found, and the second makes the scene, raises
// sceneLoaded and then completes the operation.
TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameWithProgressAndEvent) {
    std::vector<std::string> loaded;
    // The listener refers to a local of this test, so it must not be called once the test has
    // returned.
    SceneManager::sceneLoaded.Add([&](Scene* s) { loaded.push_back(s->name()); });
    bool completed = false;

    auto op = SceneManager::LoadSceneAsync("Alpha");
    ASSERT_NE(op, nullptr);
    op->completed.Add([&](Engine::AsyncOperation&) {
        completed = true;
        // The scene is there, and the event already ran, when the operation completes.
        EXPECT_NE(SceneManager::GetSceneByName("Alpha"), nullptr);
        EXPECT_EQ(loaded.size(), 1u);
    });
    // Checked before any frame has run: the request must not load at once, or callers could not
    // attach to completed in time.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);

    Runtime::Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.5f);
    EXPECT_EQ(SceneManager::GetSceneByName("Alpha"), nullptr);
    EXPECT_TRUE(Journal().empty());

    Runtime::Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(loaded, std::vector<std::string>{"Alpha"});
    EXPECT_NE(SceneManager::GetSceneByName("Alpha"), nullptr);
    EXPECT_EQ(Journal().front(), "Awake:A-Root");

    // One more frame shows that a finished load is not taken up again and its event is not raised
    // twice.
    Runtime::Step();
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

TEST_F(SceneTest, AFailingSceneListenerDoesNotStopTheOthers) {
    int reached = 0;
    // The throwing listener is added first, so the counting one is reached only if the exception
    // is caught for each listener and not around the whole round.
    SceneManager::sceneLoaded.Add([](Scene*) { throw std::runtime_error("listener broke"); });
    SceneManager::sceneLoaded.Add([&](Scene*) { ++reached; });
    SceneManager::sceneUnloaded.Add([](Scene*) { throw std::runtime_error("listener broke"); });
    SceneManager::sceneUnloaded.Add([&](Scene*) { ++reached; });
    Scene* beta = SceneManager::LoadScene("Beta");
    ASSERT_NE(beta, nullptr);
    auto op = SceneManager::UnloadSceneAsync(beta);
    Runtime::Step();
    EXPECT_TRUE(op->isDone());
    // One count from the load and one from the unload. The two exceptions end up as two logged
    // errors, and the operation still completes.
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(errors.size(), 2u) << AllErrors();
    EXPECT_TRUE(SceneManager::LoadedScenes().empty());
}

TEST_F(SceneTest, AsyncLoadsFinishInRequestOrderAndFailuresCompleteWithoutScene) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded.Add([&](Scene* s) { loaded.push_back(s->name()); });
    auto beta = SceneManager::LoadSceneAsync("Beta");
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    auto alpha = SceneManager::LoadSceneAsync("Alpha");
    // The bound makes a load that never finishes fail the checks below instead of hanging the
    // test. Waiting for the last request is enough, as the earlier ones must be done by then.
    for (int i = 0; i < 8 && !alpha->isDone(); ++i) Runtime::Step();
    EXPECT_TRUE(beta->isDone());
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(alpha->isDone());
    // The failed request sits between the two good ones and raises no event, and it does not hold
    // up the one behind it.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Beta", "Alpha"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Scenes/Nowhere.json"), std::string::npos) << errors[0];
    // The operation carries the same text that was logged, so a caller can show the reason without
    // reading the log.
    EXPECT_EQ(missing->error(), errors[0]);
    EXPECT_EQ(beta->error(), "");
    // The first scene loaded is the active one.
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneByName("Beta"));
}

TEST_F(SceneTest, ARequesterThatReportsAFailureItselfGetsItInsteadOfTheLog) {
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    // Called before any frame runs, so the operation already knows who reports when the load
    // fails.
    missing->TakeOverErrorReport();
    for (int i = 0; i < 4 && !missing->isDone(); ++i) Runtime::Step();
    ASSERT_TRUE(missing->isDone());
    EXPECT_THAT(missing->error(), ::testing::HasSubstr("Scenes/Nowhere.json: the scene file does not exist"));
    std::string error;
    // Passing a string to the direct load has the same effect: the message goes there and not to
    // the log. Both ways must give the same words.
    EXPECT_EQ(SceneManager::LoadScene("Nowhere", &error), nullptr);
    EXPECT_EQ(error, missing->error());
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

TEST_F(SceneTest, UnloadDisablesAndDestroysObjectsOnALaterFrameAndRaisesTheEvent) {
    Scene* alpha = SceneManager::LoadScene("Alpha");
    ASSERT_NE(alpha, nullptr);
    // Lets the pending Start calls run, so that after the clear the journal holds only what the
    // unload causes.
    Runtime::Step();
    Journal().clear();
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded.Add([&](Scene* s) { unloaded.push_back(s->name()); });

    auto op = SceneManager::UnloadSceneAsync(alpha);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Alpha"), nullptr);  // already on its way out
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(Journal().empty());

    Runtime::Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(unloaded, std::vector<std::string>{"Alpha"});
    // Looks for each line on its own, so the order in which the objects are taken down is left
    // open.
    for (const char* line : {"OnDisable:A-Root", "OnDestroy:A-Root", "OnDisable:A-Child", "OnDestroy:A-Child"})
        EXPECT_NE(std::find(Journal().begin(), Journal().end(), line), Journal().end()) << line;
    EXPECT_EQ(SceneManager::GetSceneByName("Alpha"), nullptr);
    EXPECT_TRUE(SceneManager::LoadedScenes().empty());
    EXPECT_EQ(Engine::GameObject::LiveCount(), 0);

    // Cleared so that the count covers only the request below, which names a scene that is no
    // longer loaded.
    errors.clear();
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Alpha"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SceneTest, ActiveSceneRules) {
    Scene* alpha = SceneManager::LoadScene("Alpha");
    Scene* beta = SceneManager::LoadScene("Beta");
    // Both pointers are needed below, so the test stops here if either load failed.
    ASSERT_TRUE(alpha && beta);
    EXPECT_EQ(SceneManager::GetActiveScene(), alpha);  // the first loaded stays active

    EXPECT_TRUE(SceneManager::SetActiveScene(beta));
    EXPECT_EQ(SceneManager::GetActiveScene(), beta);
    // Objects made by code go to the active scene.
    Engine::GameObject* made = Engine::GameObject::Create("Made");
    EXPECT_EQ(made->scene(), beta);

    // Null is refused and leaves the active scene as it was, so there is no way here to end up
    // without one.
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
    EXPECT_EQ(SceneManager::GetActiveScene(), beta);

    // Unloading the active scene hands the role to a remaining loaded scene.
    SceneManager::UnloadSceneAsync(beta);
    // The unload runs in this frame, so the new active scene is looked at only after it.
    Runtime::Step();
    EXPECT_EQ(SceneManager::GetActiveScene(), alpha);
}

TEST_F(SceneTest, FindObjectsOfTypeSearchesEveryLoadedScene) {
    ASSERT_NE(SceneManager::LoadScene("Alpha"), nullptr);
    ASSERT_NE(SceneManager::LoadScene("Beta"), nullptr);
    // Takes lists of Marker or of its subclasses, since their pointers convert to Marker. The ids
    // keep the order of the list, so the comparisons below fix the order of the results too.
    auto uids = [](const auto& list) {
        std::vector<int> out;
        for (const Marker* m : list) out.push_back(m->UID);
        return out;
    };
    // Base type finds subclasses; inactive objects only when asked for.
    EXPECT_EQ(uids(SceneManager::FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(uids(SceneManager::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(uids(SceneManager::FindObjectsOfType<DoorMarker>()), (std::vector<int>{2, 5}));
    // The only LeverMarker is the one with UID 3, on an inactive object. The plain search gives
    // null for it, and the search with true finds it.
    EXPECT_EQ(SceneManager::FindObjectOfType<LeverMarker>(), nullptr);
    ASSERT_NE(SceneManager::FindObjectOfType<LeverMarker>(true), nullptr);
    EXPECT_EQ(SceneManager::FindObjectOfType<LeverMarker>(true)->UID, 3);
    EXPECT_TRUE(SceneManager::FindObjectsOfType<Probe>().empty());
}

TEST_F(SceneTest, SceneKeysStayInsideTheDataRoot) {
    // Keys are judged by their form, not by where they would lead. After the Scenes folder,
    // "../Scenes/Alpha" would come back to the existing Alpha, and "Levels//Cave" would open the
    // same file as "Levels/Cave", yet both are refused.
    for (const char* key : {"../Scenes/Alpha", "/etc/passwd", "Levels/../../Alpha", "Levels\\Cave", "", "Levels//Cave"}) {
        errors.clear();
        EXPECT_EQ(SceneManager::LoadScene(key), nullptr) << key;
        ASSERT_FALSE(errors.empty()) << key;
        EXPECT_NE(AllErrors().find("refused"), std::string::npos) << key << ": " << AllErrors();
    }
    // A refused key still gives an operation, which completes in the next frame without a scene,
    // so callers can wait on it as on any other.
    auto op = SceneManager::LoadSceneAsync("../Alpha");
    Runtime::Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(SceneManager::LoadedScenes().empty());

    // Level content scenes are named after their last segment and found by key too.
    Scene* cave = SceneManager::LoadScene("Levels/Cave");
    ASSERT_NE(cave, nullptr) << AllErrors();
    EXPECT_EQ(cave->name(), "Cave");
    EXPECT_EQ(SceneManager::GetSceneByName("Cave"), cave);
    EXPECT_EQ(SceneManager::GetSceneByName("Levels/Cave"), cave);
    // The full key has to be kept beside the name, because "Cave" alone no longer tells the
    // folder.
    EXPECT_EQ(SceneManager::KeyOf(cave), "Levels/Cave");
}

}  // namespace
}  // namespace SceneTests
