#pragma once
// A location's summary in the quest and daily puzzle popups: loot, dug tiles, rank stars,
// chests, permanent tiles and the three finish checkmarks.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "ui/Widgets/SharedComponents/LevelRankBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {

class LocationSumaryPanelBehaviour : public Engine::Component {
public:
    Engine::Handle<LevelRankBehaviour> LevelRank;
    Engine::Handle<Engine::Text> TileCountText;
    Engine::Handle<MaterialInfoBehaviour> ChestMaterialInfo;
    Engine::Handle<MaterialInfoBehaviour> PermanentTileMaterialInfo;
    Engine::Handle<Engine::GameObject> MaterialHolder;
    Engine::TemplateRef MaterialInfoTemplate;  // one loot row
    Engine::Handle<Engine::GameObject> ChestsFinishCheckmark;
    Engine::Handle<Engine::GameObject> TilesFinishCheckmark;
    Engine::Handle<Engine::GameObject> RewardsFinishCheckmark;

    void Init(std::int32_t locationId);
    void Deinit() {}

    static void RegisterType();
};

}  // namespace UI::SharedComponents
