/*
 * Gathers the overlay layers into a list of handles when it wakes, then finds them by their exact
 * class. Open and Close both go through Get, so asking for a layer the scene lacks throws in
 * either case. Awake relies on its order: the list must be filled before the first Get.
 */
#include "ui/Screens/ScreenManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "frame/AppContext.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace UI::Screens {

void ScreenManager::Awake() {
    _screens.clear();
    Engine::Transform* parent = transform()->parent();
    // The search starts at the parent so that layers beside this object are found; without a
    // parent it covers only this object and those below it.
    Engine::GameObject* root = parent ? parent->gameObject() : gameObject();
    for (ScreenBehaviour* layer : root->GetComponentsInChildren<ScreenBehaviour>(true)) _screens.emplace_back(layer);
    AppContext::ScreenManager = this;
    Engine::Handle<ScreenManager> self(this);
    // Installed before the marker layer opens, since that is when the area is handed over. The
    // handle makes a call after the manager's end do nothing.
    Get<Widgets::Markers::MarkerScreen>()->HandOverSpecialLootArea = [self](const Engine::Handle<Engine::RectTransform>& area) {
        if (ScreenManager* manager = self.Get()) manager->SpecialLootRectangleRect = area;
    };
    Open<Widgets::Markers::MarkerScreen>();
    Open<MarkerBottomScreen>();
    Open<Tutorial::TutorialScreen>();
}

ScreenBehaviour* ScreenManager::Get(std::type_index type) const {
    for (const auto& layer : _screens)
        if (ScreenBehaviour* s = layer.Get(); s != nullptr) {
            const ScreenBehaviour& found = *s;
            // Only the exact dynamic type matches, so asking for a base class does not find a
            // derived layer.
            if (std::type_index(typeid(found)) == type) return s;
        }
    const Engine::ComponentType* registered = Engine::ComponentRegistry::Find(type);
    throw std::logic_error("No Screen class of " + (registered ? registered->name : std::string(type.name())) +
                           " has ever been added to the scene or prefabs");
}

ScreenBehaviour* ScreenManager::Open(std::type_index type, std::shared_ptr<Popups::PopupConfig> config) {
    ScreenBehaviour* layer = Get(type);
    // Layers get an empty config in place of null, so OnOpenScreen need not test for it.
    layer->OnOpenScreen(config ? config : std::make_shared<Popups::PopupConfig>());
    return layer;
}

Engine::Vector3 ScreenManager::GetSpecialLootPos() const {
    const Engine::RectTransform* rect = SpecialLootRectangleRect.Get();
    return rect ? rect->transform()->position() : Engine::Vector3{};
}

void ScreenManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ScreenManager, "UI.Screens.ScreenManager");
}

}  // namespace UI::Screens
