#pragma once
// The first-run sequence: an intro page, the consent page, a warning page, a letter, and a
// fade-out into the first level. It closes itself with Deinit, so no close callback runs.
#include <memory>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace UI::Screens {

class IntroScreen : public Popups::PopupBase {
public:
    IntroScreen() { _isPopup = false; }

    float DelayToStateIntroWarning = 0.0f;
    float DelayToStateLetter = 0.0f;
    float DelayToFadeout = 0.0f;
    Engine::Handle<Engine::GameObject> IntroHolder__1, GDPRHolder__2, IntroWarningHolder__3, LetterHolder__4, FadeOutHolder__5;
    Engine::Handle<Engine::Image> FadeOutImage;
    Engine::Handle<Engine::Button> GdprNextButton, SkipIntroWarningButton, SkipLetterScreenButton, DEBUG_SkipButton;

    // The page shown, 1 to 5; 0 before opening.
    int Page() const;
    bool IsDestroying() const { return _isDestroying; }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::Routine IntroCountdown();
    Engine::Routine LetterCountdown();
    void ShowPage(int page);
    void OnConsent();
    void OnSkipWarning();
    void ShowLetter();
    void OnLetterDone();
    void OnDebugSkip();
    void StopWaitingForScene();

    Engine::RoutineId _countdownToShowLetter = 0;
    float DelayToFadeoutLeft = 0.0f;
    bool _isDestroying = false;
    Engine::EventToken _sceneLoadedToken = 0;
};

}  // namespace UI::Screens
