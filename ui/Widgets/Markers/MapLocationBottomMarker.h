#pragma once
// Below a map location: its name (shown once its quest is open; in developer mode prefixed
// with "[id]"), the chests still to find or a tick when all are found, over a background in
// its questline's colour. The button swings the map camera to the location, then opens the
// quest popup of an open location or warns that a locked one is locked.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Definition::Level {
class LocationDefinition;
}
namespace UI::SharedComponents {
class MaterialInfoBehaviour;
}

namespace UI::Widgets::Markers {

class MapLocationBottomMarker : public Engine::Component {
public:
    static constexpr float BLOCK_SECONDS = 0.5f;

    Engine::Handle<Engine::Text> LocationText;
    Engine::Handle<SharedComponents::MaterialInfoBehaviour> ChestMaterialInfo;
    Engine::Handle<Engine::Image> BackgroundImage;
    float BackgroundTransparency = 1.0f;
    Engine::Handle<Engine::Button> Button;
    Engine::Handle<Engine::GameObject> DoneTickMark;

    // `mapObject`: the location's object on the map, whose X the camera flies to through
    // `animateCameraToX` (the map camera sits above this layer).
    void Init(int locationId, Engine::Transform* mapObject, std::function<void(float x)> animateCameraToX);
    void OnClick();

    int LocationId() const { return _locationId; }

    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    Engine::Routine Click();
    void OpenLocationPopup() const;

    int _locationId = -1;
    Engine::Handle<Engine::Transform> _mapObject;
    const Definition::Level::LocationDefinition* _locationDefinition = nullptr;
    std::function<void(float x)> _animateCameraToX;
};

}  // namespace UI::Widgets::Markers
