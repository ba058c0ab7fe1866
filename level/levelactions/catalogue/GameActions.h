#pragma once
// The one-shot level actions that reach past the level: analytics, the level camera, the
// camp, the rate box, the special offer and the tutorials.
#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/records/RecordEnums.h"

namespace Game::Level::LevelActions {

namespace Analytics {
class LevelActionAnalyticsCustomEvent : public LevelActionBase {
public:
    static void RegisterType();

    std::string CustomEventName;
    std::string CustomEventValue;
    void Execute() override;
};

// One analytics step per run of the action; the final step also tells the attribution
// service, once per run of the program.
class LevelActionAnalyticsTutorialStep : public LevelActionBase {
public:
    static void RegisterType();

    std::string TutorialActionName;
    bool IsFinalTutorialStep = false;
    // Never saved: a new run of the program may send it again.
    static inline bool TUTORIAL_COMPLETE_SENT = false;
    void Execute() override;
};
}  // namespace Analytics

namespace Camera {
// The camera's pivot travels to the object at the camera's own speed.
class LevelActionCameraFocus : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Engine::Transform> FocusOnTransform;
    void Execute() override;
};

// Restarts the camera shake; the one action that writes no line of its own.
class LevelActionCameraShake : public LevelActionBase {
public:
    static void RegisterType();

    void Execute() override;
};
}  // namespace Camera

namespace Npc {
// Gives the NPC to the first camp trailer that names it.
class LevelActionSpawnNpcToCamp : public LevelActionBase {
public:
    static void RegisterType();

    std::int32_t NpcId = 0;
    void Execute() override;
};
}  // namespace Npc

namespace Quests {
// Saves at once and leaves the level for the camp.
class LevelActionSwitchToCamp : public LevelActionBase {
public:
    static void RegisterType();

    void Execute() override;
};
}  // namespace Quests

namespace RateBox {
// Opens the rate box whether or not a rating is due.
class LevelActionOpenRateBox : public LevelActionBase {
public:
    static void RegisterType();

    void Execute() override;
};
}  // namespace RateBox

namespace SpecialOffer {
// Records that the special offer may now show; a second run changes nothing.
class LevelActionUnlockSpecialOfferPopup : public LevelActionBase {
public:
    static void RegisterType();

    void Execute() override;
};
}  // namespace SpecialOffer

namespace Tutorial {
// Starts the tutorial unless the player has finished it.
class LevelActionStartTutorial : public LevelActionBase {
public:
    static void RegisterType();

    ::TutorialId TutorialId = ::TutorialId::NONE;
    void Execute() override;
};
}  // namespace Tutorial

}  // namespace Game::Level::LevelActions
