#pragma once
// A trailer's look: per decoration slot (type − 1) the tier shown (0 none, 1 basic, 2 coin,
// 3 gem), the arrival animation the first time the body gets its basic look, and the slot's
// particles when its tier changes. Slot changes during the arrival are stored and shown
// when it ends.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/definitions/camp/CampTypes.h"

namespace Game::Camp {

class CampTrailerParticlesComponent;

class CampTrailerUpgradeHandler : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> TrailerBasicRoot, TrailerCoinRoot, TrailerGemRoot;
    Engine::Handle<Engine::GameObject> ShadowUnderTrailer;
    std::vector<int> UpgradeSet;
    std::vector<Engine::Handle<Engine::GameObject>> BasicUpgradeList, CoinUpgradeList, GemUpgradeList;
    // An object whose animation has a clip named "Spawn".
    Engine::TemplateRef SpawnAnimationTemplate;
    Engine::Handle<CampTrailerParticlesComponent> ParticlesComponent;
    bool UpdateInEditor = false;
    bool EditorShuffle = false;
    float ShuffleAfter = 0.5f;
    float ShuffleTimer = 0;

    // Throws std::out_of_range naming "type" for a type outside BODY … WINDOW.
    void SetUpgradeToLevel(Definition::Camp::CampTrailerDecorationType type, int level);
    void HideAllVisualUpgrades();
    void UpdateUpgradeState();
    void PlaySpawnAnimation();
    bool IsPlayingSpawnAnimation() const;
    void StopSpawnAnimation();

    // Design-time fill of the tier lists from the three roots.
    void FillLists();
    static void FillGoList(std::vector<Engine::Handle<Engine::GameObject>>& list, Engine::GameObject* root);

    static void RegisterType();

private:
    Engine::Routine WaitForSpawnAnimation();

    Engine::Handle<Engine::GameObject> _animatedCaravanSpawnInstance;
};

}  // namespace Game::Camp
