#pragma once
// The holder of the popup and screen templates of the UI scene. GetPopup<T> hands out a
// fresh copy of the template whose popup type is exactly T, ready for Init.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Popups {

class PopupManager : public Engine::Component {
public:
    // One template per popup or screen type, designer-set.
    std::vector<Engine::TemplateRef> Popups;

    static inline Engine::Handle<PopupManager> Instance;

    // Null, with the error line "Popup <name> is not in PopupManager!", when no template of
    // exactly that type is held (or no UI scene is loaded).
    template <class T>
    static T* GetPopup() {
        return static_cast<T*>(GetPopup(typeid(T), TypeDisplayName<T>()));
    }

    // The name a popup type goes by in log lines: its registered name's last segment.
    template <class T>
    static std::string TypeDisplayName() {
        return DisplayName(typeid(T));
    }

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static PopupBase* GetPopup(std::type_index type, const std::string& name);
    static std::string DisplayName(std::type_index type);
};

}  // namespace UI::Popups

template <class T>
T* UI::Popups::PopupBase::GetPopup() {
    return PopupManager::GetPopup<T>();
}
