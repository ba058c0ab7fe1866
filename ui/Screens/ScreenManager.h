#pragma once
// The registry of the UI scene's overlay layers. When its object is loaded it collects the
// layers beside it, puts itself into AppContext::ScreenManager and opens the marker,
// bottom-marker and tutorial layers.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/Popups/PopupConfig.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace Engine {
class RectTransform;
}

namespace UI::Screens {

class ScreenManager : public Engine::Component {
public:
    // Where special loot gathers; the marker layer hands it over when it opens, through the
    // callback this gives it at load.
    Engine::Handle<Engine::RectTransform> SpecialLootRectangleRect;

    // The layer of exactly this type; throws std::logic_error when the scene holds none.
    ScreenBehaviour* Get(std::type_index type) const;
    template <class T>
    T* Get() const {
        return static_cast<T*>(Get(typeid(T)));
    }
    ScreenBehaviour* Open(std::type_index type, std::shared_ptr<Popups::PopupConfig> config = nullptr);
    template <class T>
    T* Open(std::shared_ptr<Popups::PopupConfig> config = nullptr) {
        return static_cast<T*>(Open(typeid(T), std::move(config)));
    }
    void Close(std::type_index type) { Get(type)->OnCloseScreen(); }
    template <class T>
    void Close() {
        Close(typeid(T));
    }

    // The world position of the special-loot area; zero while none was handed over.
    Engine::Vector3 GetSpecialLootPos() const;

    std::size_t ScreenCount() const { return _screens.size(); }

    static void RegisterType();

protected:
    void Awake() override;

private:
    std::vector<Engine::Handle<ScreenBehaviour>> _screens;
};

}  // namespace UI::Screens
