#pragma once
// Keeps a HUD element hidden until the player has reached it (its happened events), and
// shows it in levels, or on the map and in the camp, as set.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "gamestate/records/RecordEnums.h"

class Models;

namespace UI::SharedComponents {

class HideUIBehaviour : public Engine::Component {
public:
    std::vector<HappenedEventId> Conditions;
    bool VisibleInLevel = true;
    bool VisibleInCamp = true;

    void Refresh();
    // The answer Refresh applies.
    bool ShouldBeVisible() const;

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::weak_ptr<::Models> _models;
};

}  // namespace UI::SharedComponents
