#pragma once
// The character digs the tile next to it: the energy check (the out-of-energy popup when
// short), the dig and loot commands at the start, the tile's digging progress over the dig
// time (after the hammer's delay), and a chest-found popup for every chest of the tile at the
// end. It cannot be dropped while running: a clear only marks it cancelled.
#include <string>

#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/Handle.h"

namespace Game::Level::Components {
class LevelTileBehaviour;
}

namespace Game::Level::Actors::Actions {

class ActionCharacterDig : public ActionBaseCharacter {
public:
    ActionCharacterDig(int x, int y, float timeToDig, IActionable* actionableObject,
                       Components::LevelTileBehaviour* levelTile);

    void Execute() override;
    void Update() override;
    void Complete() override;

    bool ExecutionSuccessful() const { return _executionSuccessful; }
    const std::string& DigAnimation() const { return _digAnimation; }

private:
    void CheckAndOpenChestFoundPopup();

    int _x;
    int _y;
    float _timeToDigOrigin;
    float _timeToDig = 0.0f;
    float _timeBeforeDig = 0.0f;
    IActionable* _actionableObject;
    Engine::Handle<Components::LevelTileBehaviour> _levelTile;
    std::string _digAnimation;
    int _energy = 0;
    bool _executionSuccessful = false;
};

}  // namespace Game::Level::Actors::Actions
