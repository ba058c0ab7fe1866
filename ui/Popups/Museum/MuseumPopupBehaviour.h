#pragma once
// The camp museum: a row of pedestals, one per slot the museum can ever have, paged by the
// snap scroll. A tap on an unlocked pedestal opens its detail panel (scrolling locked, the
// back button instead of the close buttons); the back button returns to browsing.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "ui/Popups/ScrollableScreenPopupBehaviour.h"

namespace Engine {
class Button;
}

namespace UI::Popups::MuseumPopup {

class MuseumPedestalDetailBehaviour;
namespace Elements {
class MuseumPedestalElementBehaviour;
}

class MuseumPopupBehaviour : public ScrollableScreenPopupBehaviour {
public:
    Engine::Handle<Engine::GameObject> PlayerInfoPanel;
    Engine::Handle<Engine::Button> BackToMuseumButton;
    Engine::TemplateRef PedestalElementTemplate;
    Engine::Handle<MuseumPedestalDetailBehaviour> PedestalDetail;

    void RebuildElements();
    void OpenPedestalDetailScreen(int index);
    void SetBackButton(bool enable);
    void ClosePedestalDetailWindow();

    const std::vector<Engine::Handle<Elements::MuseumPedestalElementBehaviour>>& Pedestals() const {
        return _pedestalElements;
    }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;
    void ElementSelected(int previousIndex, int newIndex) override;
    int GetElementsCount() override { return static_cast<int>(_pedestalElements.size()); }

private:
    std::vector<Engine::Handle<Elements::MuseumPedestalElementBehaviour>> _pedestalElements;
};

}  // namespace UI::Popups::MuseumPopup
