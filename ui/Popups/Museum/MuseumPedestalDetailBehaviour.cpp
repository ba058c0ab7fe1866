/*
 * Builds the artifact list for one pedestal and carries out the placing and removing. Init stores
 * the pedestal index and fills the list; the assembled entries get click listeners that call
 * PlaceArtifact, which issues a command and then reads the museum again to see whether it took
 * effect. _elements keeps the created entries in list order, and the listeners remember their
 * position in it as the selection index, so both have to come from the same fill. Hide,
 * AnimateAlpha and Close share one fade tween and kill it before going on.
 */
#include "ui/Popups/Museum/MuseumPedestalDetailBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Museum/MuseumArtifactElement.h"

namespace UI::Popups::MuseumPopup {

using Elements::MuseumArtifactElement;

namespace {

// A non-owning pointer, null when any link of the chain is missing. Callers fetch it anew each
// time instead of storing it.
const Model::Camp::CampMuseumModel* Museum() {
    return AppContext::Models && AppContext::Models->CampModel ? AppContext::Models->CampModel->Museum.get() : nullptr;
}

// The artifact on the pedestal, 0 for none (also for a slot the museum has not made yet).
std::int32_t ArtifactOnSlot(const Model::Camp::CampMuseumModel& museum, int index) {
    if (index < 0 || index >= static_cast<int>(museum.ArtifactSlots.size())) return 0;
    return museum.ArtifactSlots[static_cast<std::size_t>(index)].ArtifactDefId;
}

}  // namespace

void MuseumPedestalDetailBehaviour::Init(Elements::MuseumPedestalElementBehaviour*, int pedestalIndex) {
    // Must be set before the fill, which reads the slot by this index.
    _pedestalIndex = pedestalIndex;
    FillArtifactList();
    Utils::SceneObjectHelper::SetOnClickListener(RemoveArtifactButton.Get(), [this] { OnRemoveArtifact(); });
}

// Entries whose object is gone are left out, so a position in this result can differ from the
// selection index, which counts in _elements.
std::vector<MuseumArtifactElement*> MuseumPedestalDetailBehaviour::ListElements() const {
    std::vector<MuseumArtifactElement*> elements;
    for (const auto& element : _elements)
        if (MuseumArtifactElement* e = element.Get()) elements.push_back(e);
    return elements;
}

void MuseumPedestalDetailBehaviour::FillArtifactList() {
    Engine::Transform* root = ContentRoot.Get();
    const Model::Camp::CampMuseumModel* museum = Museum();
    // Checked before the old entries are destroyed, so a missing model leaves the list as it is. A
    // museum that is not null also proves that Models exists, which the use of PlayerModel below
    // depends on.
    if (root == nullptr || museum == nullptr || !AppContext::Definitions) return;
    Utils::SceneObjectHelper::DestroyChildren(root);
    _elements.clear();
    auto add = [&]() -> MuseumArtifactElement* {
        Engine::GameObject* object = Engine::Instantiate(ArtifactElementTemplate, root);
        MuseumArtifactElement* element = object ? object->GetComponent<MuseumArtifactElement>() : nullptr;
        if (element != nullptr) _elements.emplace_back(element);
        return element;
    };
    // Counts the entries and doubles as the next selection index. With artifact 12 placed and 5
    // and 8 in the inventory, they get 0, 1 and 2, and those still being collected follow.
    int n = 0;
    const std::int32_t placed = ArtifactOnSlot(*museum, _pedestalIndex);
    if (placed > 0) {
        if (MuseumArtifactElement* element = add())
            element->InitArtifact(true, placed, [this, placed] { PlaceArtifact(placed, 0); });
        n = 1;
    }
    if (RemoveArtifactButton) RemoveArtifactButton->gameObject()->SetActive(placed > 0);
    const auto& inventory = museum->InventoryArtifacts;
    for (std::int32_t artifactId : inventory) {
        const int selection = n;
        if (MuseumArtifactElement* element = add())
            element->InitArtifact(false, artifactId, [this, artifactId, selection] { PlaceArtifact(artifactId, selection); });
        ++n;
    }
    const auto& player = *AppContext::Models->PlayerModel;
    for (const auto* artifact : AppContext::Definitions->GetCampArtifactDefinitions()) {
        // An artifact that already lies assembled in the inventory is listed above, so its spare
        // parts do not add a second entry.
        if (std::find(inventory.begin(), inventory.end(), artifact->Id) != inventory.end()) continue;
        // Only whole parts count: 2.7 shows as 2, and 0.9 rounds down to 0 and gets no entry.
        const int held = static_cast<int>(std::floor(player.GetMaterialCountInInventory(artifact->PartMaterial.Id)));
        if (held < 1) continue;
        if (MuseumArtifactElement* element = add())
            element->InitIncompleteArtifact(artifact->Id, held, artifact->PartMaterial.Amount);
        ++n;
    }
    if (EmptyPanelText) EmptyPanelText->SetActive(n == 0);
}

// Hides at once, without a fade. The running tween goes first, or it would keep writing the alpha
// set here.
void MuseumPedestalDetailBehaviour::Hide() {
    _fade.Kill();
    if (PedestalDetailCanvasGroup) PedestalDetailCanvasGroup->alpha = 0.0f;
    gameObject()->SetActive(false);
}

void MuseumPedestalDetailBehaviour::AnimateAlpha(MuseumFadeAnimation animation) {
    // Fading out also starts from an active panel and switches it off only at the end. Until then
    // activeSelf stays true, and the popup refuses to open another pedestal.
    gameObject()->SetActive(true);
    // When a fade-in interrupts a fade-out, this also drops the old completion, which would
    // otherwise switch the panel off while it is meant to be visible.
    _fade.Kill();
    Engine::CanvasGroup* group = PedestalDetailCanvasGroup.Get();
    // Without a canvas group there is nothing to fade, so the panel jumps straight to the end
    // state: active for FadeIn, inactive for FadeOut.
    if (group == nullptr) {
        if (animation == MuseumFadeAnimation::FadeOut) gameObject()->SetActive(false);
        return;
    }
    const bool fadeIn = animation == MuseumFadeAnimation::FadeIn;
    _fade = Engine::Tweens::Fade(group, fadeIn ? 1.0f : 0.0f, AnimationTime);
    if (!fadeIn) {
        // The callback holds a handle instead of this, so it does nothing if the panel is
        // destroyed before the fade ends.
        const Engine::Handle<MuseumPedestalDetailBehaviour> self(this);
        _fade.OnComplete([self] {
            if (MuseumPedestalDetailBehaviour* panel = self.Get()) panel->gameObject()->SetActive(false);
        });
    }
}

void MuseumPedestalDetailBehaviour::PlaceArtifact(std::int32_t artifactDefinitionId, int selectionIndex) {
    Engine::Log::Info("PLACE ARTIFACT: pedestal=" + std::to_string(_pedestalIndex) + " def=" +
                      std::to_string(artifactDefinitionId) + ", sel=" + std::to_string(selectionIndex) +
                      ", childcount=" + std::to_string(_elements.size()));
    // Constructing the command is what runs it; no further call follows, and its outcome is read
    // from the slot below.
    Commands::Camp::CampMuseumArtifactPlaceCommand place(_pedestalIndex, artifactDefinitionId);
    // A refused placement leaves the pedestal as it was, and so the selection.
    const Model::Camp::CampMuseumModel* museum = Museum();
    if (museum == nullptr || ArtifactOnSlot(*museum, _pedestalIndex) != artifactDefinitionId) return;
    // Walks _elements itself, because selectionIndex was counted there: index 2 selects the third
    // entry and deselects the rest.
    for (std::size_t i = 0; i < _elements.size(); ++i)
        if (MuseumArtifactElement* element = _elements[i].Get()) element->Select(static_cast<int>(i) == selectionIndex);
    // The fill hides this button for an empty pedestal, and since placing does not refill the
    // list, it has to be shown here.
    if (RemoveArtifactButton) RemoveArtifactButton->gameObject()->SetActive(true);
}

void MuseumPedestalDetailBehaviour::OnRemoveArtifact() {
    Commands::Camp::CampMuseumArtifactRemoveCommand remove(_pedestalIndex);
    FillArtifactList();
}

// Leaves the entries in view and takes away only what could still act: the fade, the Remove
// listener and the listener of each entry.
void MuseumPedestalDetailBehaviour::Close() {
    _fade.Kill();
    Utils::SceneObjectHelper::ClearOnClickListeners(RemoveArtifactButton.Get());
    for (MuseumArtifactElement* element : ListElements()) Utils::SceneObjectHelper::ClearOnClickListeners(element->MainButton.Get());
}

void MuseumPedestalDetailBehaviour::RegisterType() {
    using Self = MuseumPedestalDetailBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.MuseumPopup.MuseumPedestalDetailBehaviour",
                              field("RemoveArtifactButton", &Self::RemoveArtifactButton),
                              field("EmptyPanelText", &Self::EmptyPanelText),
                              field("PedestalDetailCanvasGroup", &Self::PedestalDetailCanvasGroup),
                              field("AnimationTime", &Self::AnimationTime),
                              field("ArtifactElementTemplate", &Self::ArtifactElementTemplate),
                              field("ContentRoot", &Self::ContentRoot));
}

}  // namespace UI::Popups::MuseumPopup
