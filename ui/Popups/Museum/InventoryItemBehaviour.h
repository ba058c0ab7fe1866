#pragma once
// One inventory entry: a material, an artifact with its part count or a spirit with its
// energy capacity. A tap shows the entry's name, text and sprite in a warning popup, or, for
// a spirit given a callback, hands the spirit id to it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {

class ArtifactImageBehaviour;
class GameNotificationBehaviour;
class MaterialInfoBehaviour;

class InventoryItemBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> ItemImage;
    Engine::Handle<ArtifactImageBehaviour> ArtifactImage;
    Engine::Handle<Engine::Text> CountText, NameText;
    Engine::Handle<MaterialInfoBehaviour> MaterialInfo;
    Engine::Handle<GameNotificationBehaviour> GameNotification;
    Engine::Handle<Engine::Button> Button;

    std::string InfoText;
    Engine::SpritePtr InfoSprite;

    void InitMaterial(std::int32_t materialId);
    void InitArtifact(std::int32_t artifactId, int amount, int totalAmount);
    // An empty callback: the tap shows the warning popup.
    void InitSpirit(std::int32_t spiritId, std::function<void(std::int32_t)> clickedCallback);
    std::int32_t SpiritId() const { return _spiritId; }
    void OnButtonClicked();
    void Deinit();

    static void RegisterType();

protected:
    void OnDestroy() override { Deinit(); }

private:
    std::int32_t _spiritId = 0;
    void ShowParts(bool itemImage, bool artifactImage, bool count, bool materialInfo);
};

}  // namespace UI::SharedComponents
