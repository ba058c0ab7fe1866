#pragma once
// A small level for the tap rules and the dig and use actions: the actors fixture's game, a
// hub that loads no scene, the player character and level components made in code, a
// recording user interface, and stand-ins for the puzzle pieces the rules read through
// their records and the actors' tap interfaces (lever, NPC, sign, laser piece, block).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "actors/ActorsUi.h"
#include "actors/TapInterfaces.h"
#include "app/GameBoot.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/definitions/Definitions.h"
#include "engine/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "level/components/IInteractByCharacter.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/core/LevelManager.h"
#include "tests/actors/ActorsTestSupport.h"

namespace ActorsTest {

// Records each call instead of showing anything. Nothing is cleared here, so a test that taps more
// than once has to empty the lists itself.
class RecordingUi : public Game::Level::Actors::IActorsUi {
public:
    std::vector<std::string> Texts;
    // Runs parallel to the texts: entry i is where text i was shown. Clearing one list without the
    // other breaks that pairing.
    std::vector<Engine::Vector3> TextsAt;
    std::vector<int> Markers;
    std::vector<std::pair<int, bool>> Chests;  // chest id, randomly generated
    int OutOfEnergy = 0;
    // Not owned, and may be null, in which case only the counters and lists are kept. It puts
    // energy and chest popups into one sequence, which the separate records cannot show; texts and
    // markers do not enter it.
    std::vector<std::string>* Journal = nullptr;

    void OpenOutOfEnergyPopup() override {
        ++OutOfEnergy;
        if (Journal) Journal->push_back("out of energy popup");
    }
    void OpenChestFoundPopup(const Definition::Camp::CampChestDefinition& chest, bool random) override {
        Chests.emplace_back(chest.Id, random);
        if (Journal) Journal->push_back("chest popup " + std::to_string(chest.Id));
    }
    void ShowNotificationText(const Engine::Vector3& at, const std::string& text) override {
        Texts.push_back(text);
        TextsAt.push_back(at);
    }
    // Keeps the material only; where the marker was shown is dropped.
    void ShowSpecialMaterialRequiredMarker(const Engine::Vector3&, std::int32_t materialId) override {
        Markers.push_back(materialId);
    }
};

// A piece used by the character, counting its uses.
template <class TContent>
class UsedPiece : public Game::Level::Components::LevelBaseComponentBehaviour,
                  public Game::Level::Components::IInteractByCharacter {
public:
    // Made with the piece, so tests can set fields on it right after placing, without loading any
    // content first.
    std::shared_ptr<TContent> Content = std::make_shared<TContent>(std::nullopt);
    int Uses = 0;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    void InteractUse() override { ++Uses; }
    float GetInteractionAnimationTime() override { return 1.0f; }
};

class FakeLever : public UsedPiece<ContentTriggerLever>, public Game::Level::Actors::ILeverTapInfo {
public:
    // Free for a test to change, so that one lever class can stand for each kind of trigger
    // animation.
    Game::Level::Actors::PlayerTriggerAnimationType Type = Game::Level::Actors::PlayerTriggerAnimationType::DEFAULT;
    Game::Level::Actors::PlayerTriggerAnimationType GetPlayerAnimationType() const override { return Type; }
    bool IsWalkable() override { return false; }
};

class FakeNpc : public UsedPiece<ContentNPC>, public Game::Level::Actors::INpcTapInfo {
public:
    std::vector<bool> StatesRemote;  // the designer's States, by whether each is remote
    // An index outside the list, negative ones and an empty list included, counts as not remote
    // instead of reading past the end. With the states {false, true}, index 1 is remote; with
    // {true}, index 3 is not.
    bool IsCurrentStateRemote() const override {
        const int i = Content->StatesIndex;
        return i >= 0 && i < static_cast<int>(StatesRemote.size()) && StatesRemote[static_cast<std::size_t>(i)];
    }
    bool IsWalkable() override { return false; }
};

class FakeSign : public UsedPiece<ContentSign> {
public:
    bool IsWalkable() override { return false; }
};

// Derives from the real laser actor and not from the used piece, so the actor's own code runs; the
// test of the hub's register depends on that. Only content and walkability are supplied here.
class FakeLaser : public Game::Level::Actors::ActorLaser {
public:
    std::shared_ptr<ContentLaserMirror> Content = std::make_shared<ContentLaserMirror>(std::nullopt);
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    bool IsWalkable() override { return false; }
};

// Keeps the real draggable actor's behaviour in the same way, and has no use counter because it is
// not a piece that is used.
class FakeBlock : public Game::Level::Actors::ActorDraggable {
public:
    std::shared_ptr<ContentDraggable> Content = std::make_shared<ContentDraggable>(std::nullopt);
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    bool IsWalkable() override { return false; }
};

// Blocks its tile, nothing else.
class Blocker : public Game::Level::Components::LevelBaseComponentBehaviour {
public:
    bool IsWalkable() override { return false; }
};

class LevelActorsFixture : public ActorsFixture {
protected:
    RecordingUi ui;
    // Optional, so that the service is installed only once the base fixture is up and is withdrawn
    // before that fixture goes down.
    std::optional<ScopedService<Game::Level::Actors::IActorsUi>> installedUi;
    // Belongs to its game object, not to the fixture. It is null until a level has been started
    // with a hub, and is replaced by each later start.
    Game::Level::LevelManager* hub = nullptr;

    void SetUp() override {
        ActorsFixture::SetUp();
        Game::RegisterComponentTypes();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        installedUi.emplace(&ui);
        // The journal comes from the base fixture, so popups are written into the same list that a
        // test reads there.
        ui.Journal = &journal;
    }
    void TearDown() override {
        installedUi.reset();
        // This pointer is global and would otherwise go on pointing at this test's hub after its
        // object is gone.
        AppContext::LevelManager = nullptr;
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        ActorsFixture::TearDown();
    }
    // The level, then its hub (disabled: it loads no scene) serving the game's level model.
    void StartLevelWithHub(int width, int height, const std::vector<float>& heights = {}) {
        // The level has to come first, because the hub is handed to its model at the end.
        StartLevel(width, height, heights);
        hub = Engine::GameObject::Create("LevelManager")->AddComponent<Game::Level::LevelManager>();
        // Done before any frame runs, so that the hub never gets to start as an enabled component.
        hub->SetEnabled(false);
        AppContext::LevelManager = hub;
        Level().SetLevelHub(hub);
    }
public:
    // Makes an object with a single component of the given type and returns it. The component
    // starts only with the next frame, which leaves time to set its fields. The name also serves
    // as the identifier of a level component, so two pieces in one level need different names to
    // be told apart.
    template <class T>
    T* Place(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject* o = Engine::GameObject::Create(name);
        o->transform()->SetPosition(position);
        auto* c = o->AddComponent<T>();
        // Decided at compile time, so types that are not level components, and may have no such
        // field, can be placed as well.
        if constexpr (std::is_base_of_v<Game::Level::Components::LevelBaseComponentBehaviour, T>) c->UID = name;
        return c;
    }
};

}  // namespace ActorsTest
