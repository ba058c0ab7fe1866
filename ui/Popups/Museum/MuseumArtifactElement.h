#pragma once
// One entry of a pedestal's artifact list: an assembled artifact (tap places it) with its
// charge reward, or one still being collected with its part count (no tap).
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace UI::SharedComponents {
class ArtifactImageBehaviour;
class MaterialInfoBehaviour;
}  // namespace UI::SharedComponents

namespace UI::Popups::MuseumPopup::Elements {

class MuseumArtifactElement : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> Selection;
    Engine::Handle<Engine::Button> MainButton;
    Engine::Handle<SharedComponents::ArtifactImageBehaviour> ArtifactImage;
    Engine::Handle<SharedComponents::MaterialInfoBehaviour> MaterialInfo;
    Engine::Handle<Engine::Text> ShardsCountText;

    void InitArtifact(bool isSelected, std::int32_t artifactId, std::function<void()> onClick);
    void InitIncompleteArtifact(std::int32_t artifactId, int ownedPartsCount, int totalPartsCount);
    void Select(bool isSelected);
    bool IsSelected() const { return Selection && Selection->activeSelf(); }

    static void RegisterType();
};

}  // namespace UI::Popups::MuseumPopup::Elements
