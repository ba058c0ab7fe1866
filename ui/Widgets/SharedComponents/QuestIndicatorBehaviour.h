#pragma once
// The quest badge: shown while a playable quest nobody has opened yet waits.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"

class Models;
namespace Engine {
class Image;
}

namespace UI::SharedComponents {

class QuestIndicatorBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> IndicatorImage;

    // Some quest of the playable quests without progress is not visited yet.
    static bool IsBadgeVisible();
    void Refresh();

    // The four events after which the badge rule can change; Unsubscribe removes what
    // Subscribe added for that owner.
    static std::weak_ptr<::Models> Subscribe(const void* owner, const std::function<void()>& refresh);
    static void Unsubscribe(const std::weak_ptr<::Models>& models, const void* owner);

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::weak_ptr<::Models> _models;
};

}  // namespace UI::SharedComponents
