/*
 * Turns a popup type into a fresh scene copy: the designer's templates are walked in order, each
 * one's root components are compared with the wanted type, and the first match is instantiated
 * under the manager. Requests go through a static handle that is set when a manager awakes, so
 * with no manager they end in the error line and null. The copy comes back unopened; the caller
 * still has to run Init on it.
 */
#include "ui/Popups/PopupManager.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"

namespace UI::Popups {
namespace {

// Whether the template's root object carries a component of exactly `type`. A template that
// cannot be read is logged and never matches.
bool RootHasExactly(const Engine::TemplateRef& ref, std::type_index type) {
    if (ref.Empty()) return false;
    try {
        auto document = Engine::Templates::Load(ref.key);
        if (document->creationOrder.empty()) return false;
        const auto& root = document->objects[document->creationOrder.front()];
        // The types must be equal: a root that carries a class derived from the wanted one does
        // not match.
        for (const auto& component : root.components)
            if (component.type != nullptr && component.type->type == type) return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("Popup template '" + ref.key + "' cannot be read: " + e.what());
    }
    return false;
}

}  // namespace

void PopupManager::Awake() { Instance = this; }

void PopupManager::OnDestroy() {
    // Another manager may have taken the handle since; its registration is left alone.
    if (Instance.Get() == this) Instance.Reset();
}

std::string PopupManager::DisplayName(std::type_index type) {
    const Engine::ComponentType* registered = Engine::ComponentRegistry::Find(type);
    if (registered == nullptr) return type.name();
    const std::string& full = registered->name;
    auto dot = full.rfind('.');
    // "UI.Popups.QuestPopup" gives "QuestPopup"; a name without a dot is kept whole.
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

PopupBase* PopupManager::GetPopup(std::type_index type, const std::string& name) {
    PopupManager* manager = Instance.Get();
    if (manager != nullptr) {
        for (const auto& ref : manager->Popups) {
            if (!RootHasExactly(ref, type)) continue;
            Engine::GameObject* copy = Engine::Instantiate(ref, manager->transform());
            if (copy == nullptr) break;  // the copy failed and was logged
            for (Engine::Component* c : copy->Components())
                if (const Engine::Component& found = *c; std::type_index(typeid(found)) == type) return static_cast<PopupBase*>(c);
            // The first matching template decides: if its copy fails or lacks the component, later
            // ones are not tried and the error below is logged.
            break;
        }
    }
    Engine::Log::Error("Popup " + name + " is not in PopupManager!");
    return nullptr;
}

void PopupManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PopupManager, "UI.Popups.PopupManager", field("Popups", &PopupManager::Popups));
}

}  // namespace UI::Popups
