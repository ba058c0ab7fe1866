#pragma once
// The tutorial layer of the UI scene. Only its static entry points are built: which tutorial
// runs, starting one (saving locked, blocked popups closed through TutorialInitializedEvent)
// and ending it. The steps, their frames and actions come with the tutorial itself.
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "gamestate/records/RecordEnums.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace UI::Tutorial {

class TutorialScreen : public Screens::ScreenBehaviour {
public:
    // Raised once per started tutorial, before its first step shows.
    static inline Engine::Event<> TutorialInitializedEvent;

    // Starts a tutorial; refused with an error line while another one runs or without the layer.
    static void Init(TutorialId tutorialId);
    static bool IsAnyTutorialActive();
    static TutorialId CurrentTutorialId();
    // The camp scene reports a visit; steps that wait for it come with the tutorial.
    static void OnCampVisited() {}
    static TutorialScreen* Instance() { return _instance.Get(); }

    // Ends the running tutorial and unlocks saving; nothing while none runs.
    void DeinitTutorial();

    static std::string TutorialIdName(TutorialId id);

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool KeepsSiblingPlace() const override { return true; }

private:
    static inline Engine::Handle<TutorialScreen> _instance;
    TutorialId _tutorialId = TutorialId::NONE;
};

}  // namespace UI::Tutorial
