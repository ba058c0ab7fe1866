#include "ui/Screens/ScreenManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "frame/AppContext.h"

namespace UI::Screens {

void ScreenManager::Awake() {
    _screens.clear();
    Engine::Transform* parent = transform()->parent();
    Engine::GameObject* root = parent ? parent->gameObject() : gameObject();
    for (ScreenBehaviour* layer : root->GetComponentsInChildren<ScreenBehaviour>(true)) _screens.emplace_back(layer);
    AppContext::ScreenManager = this;
    // The marker, bottom-marker and tutorial layers open here once they exist.
}

ScreenBehaviour* ScreenManager::Get(std::type_index type) const {
    for (const auto& layer : _screens)
        if (ScreenBehaviour* s = layer.Get(); s != nullptr) {
            const ScreenBehaviour& found = *s;
            if (std::type_index(typeid(found)) == type) return s;
        }
    throw std::runtime_error(std::string("No Screen class of ") + type.name() +
                             " has ever been added to the scene or prefabs");
}

}  // namespace UI::Screens
