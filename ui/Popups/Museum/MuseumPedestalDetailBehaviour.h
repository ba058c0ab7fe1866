#pragma once
// The panel over one chosen pedestal: the artifact standing there (selected), the assembled
// artifacts of the museum's inventory, and the artifacts still being collected. A tap on an
// assembled one places it without rebuilding the list; Remove takes the artifact off and
// rebuilds it.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "engine/tween/Tween.h"
#include "ui/Popups/Museum/MuseumFadeAnimation.h"

namespace Engine {
class Button;
class CanvasGroup;
class Transform;
}  // namespace Engine

namespace UI::Popups::MuseumPopup {

namespace Elements {
class MuseumArtifactElement;
class MuseumPedestalElementBehaviour;
}  // namespace Elements

class MuseumPedestalDetailBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Button> RemoveArtifactButton;
    Engine::Handle<Engine::GameObject> EmptyPanelText;
    Engine::Handle<Engine::CanvasGroup> PedestalDetailCanvasGroup;
    float AnimationTime = 0.5f;
    Engine::TemplateRef ArtifactElementTemplate;
    Engine::Handle<Engine::Transform> ContentRoot;

    // The pedestal argument is not needed: the slot is read from the museum by index.
    void Init(Elements::MuseumPedestalElementBehaviour* currentPedestal, int pedestalIndex);
    void FillArtifactList();
    void Hide();
    void AnimateAlpha(MuseumFadeAnimation animation);
    void PlaceArtifact(std::int32_t artifactDefinitionId, int selectionIndex);
    void OnRemoveArtifact();
    // The popup closed: no fade finishes and no tap changes the museum any more.
    void Close();

    int PedestalIndex() const { return _pedestalIndex; }
    // The list's elements, in list order.
    std::vector<Elements::MuseumArtifactElement*> ListElements() const;

    static void RegisterType();

private:
    int _pedestalIndex = 0;
    std::vector<Engine::Handle<Elements::MuseumArtifactElement>> _elements;
    Engine::Tween _fade;
};

}  // namespace UI::Popups::MuseumPopup
