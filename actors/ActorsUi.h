#pragma once
// What the actors and their controllers show through the user interface: the out-of-energy
// and chest-found popups, the in-level notification text and the required-material marker.
// The game installs its answers in the service table at boot (app/adapters/GameActorsUi: the
// chest-found popup, the texts and markers on the marker layer); the out-of-energy popup only
// logs until it is built.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Definition::Camp {
class CampChestDefinition;
}

namespace Game::Level::Actors {

class IActorsUi {
public:
    virtual ~IActorsUi() = default;
    // The popups logged, no texts or markers.
    static IActorsUi& NullService();
    virtual void OpenOutOfEnergyPopup() = 0;
    virtual void OpenChestFoundPopup(const Definition::Camp::CampChestDefinition& chest, bool randomlyGenerated) = 0;
    // One such text at a time: a new one replaces the one on show.
    virtual void ShowNotificationText(const Engine::Vector3& worldPosition, const std::string& text) = 0;
    virtual void ShowSpecialMaterialRequiredMarker(const Engine::Vector3& worldPosition, std::int32_t materialId) = 0;
    // A screen marker that follows the piece until its object is destroyed; none without the
    // marker layer (and in fakes that do not show it).
    virtual Engine::GameObject* CreateLaserRotateMarker(Engine::Transform* piece) {
        (void)piece;
        return nullptr;
    }
};

}  // namespace Game::Level::Actors
