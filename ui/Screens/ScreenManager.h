#pragma once
// The registry of the UI scene's overlay layers. When its object is created it collects the
// layers beside it and puts itself into AppContext::ScreenManager.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Popups/PopupConfig.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace UI::Screens {

class ScreenManager : public Engine::Component {
public:
    // The layer of exactly this type; throws when the scene holds none.
    ScreenBehaviour* Get(std::type_index type) const;
    template <class T>
    T* Get() const {
        return static_cast<T*>(Get(typeid(T)));
    }
    template <class T>
    T* Open(std::shared_ptr<Popups::PopupConfig> config = nullptr) {
        T* layer = Get<T>();
        layer->OnOpenScreen(config ? config : std::make_shared<Popups::PopupConfig>());
        return layer;
    }
    template <class T>
    void Close() {
        Get<T>()->OnCloseScreen();
    }

    std::size_t ScreenCount() const { return _screens.size(); }

protected:
    void Awake() override;

private:
    std::vector<Engine::Handle<ScreenBehaviour>> _screens;
};

}  // namespace UI::Screens
