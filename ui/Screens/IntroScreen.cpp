/*
 * Runs a chain of five pages in which each step shows its page and then arms whatever leads to the
 * next. A countdown leads from page 1 to 2, the consent button from 2 to 3, and a second countdown
 * or a tap from 3 to 4. Leaving the letter starts the first level, and page 5 waits for the
 * scene-loaded event before Update fades it out and closes the screen. The page is not stored: the
 * active holder is the state.
 */
#include "ui/Screens/IntroScreen.h"

#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"

namespace UI::Screens {

using Utils::SceneObjectHelper;

// Switches one holder on and the others off in one pass. Index i stands for page i + 1, so page 4
// activates pages[3], LetterHolder__4. Holders that are not set are skipped.
void IntroScreen::ShowPage(int page) {
    const Engine::Handle<Engine::GameObject>* pages[] = {&IntroHolder__1, &GDPRHolder__2, &IntroWarningHolder__3,
                                                         &LetterHolder__4, &FadeOutHolder__5};
    for (int i = 0; i < 5; ++i)
        if (Engine::GameObject* holder = pages[i]->Get()) holder->SetActive(i + 1 == page);
}

// Reads the page back from the holders, so its array must keep the same order as the one in
// ShowPage. The first active holder wins.
int IntroScreen::Page() const {
    const Engine::Handle<Engine::GameObject>* pages[] = {&IntroHolder__1, &GDPRHolder__2, &IntroWarningHolder__3,
                                                         &LetterHolder__4, &FadeOutHolder__5};
    for (int i = 0; i < 5; ++i)
        if (Engine::GameObject* holder = pages[i]->Get(); holder && holder->activeSelf()) return i + 1;
    return 0;
}

void IntroScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>&) {
    ShowPage(1);
    if (DEBUG_SkipButton) DEBUG_SkipButton->gameObject()->SetActive(Constants::DEVELOPER_MODE);
    SceneObjectHelper::SetOnClickListener(DEBUG_SkipButton.Get(), [this] { OnDebugSkip(); });
    // Update counts this copy down, because DelayToFadeout has to keep its full value as the
    // divisor for the alpha.
    DelayToFadeoutLeft = DelayToFadeout;
    StartRoutine(IntroCountdown());
}

Engine::Routine IntroScreen::IntroCountdown() {
    while (DelayToStateIntroWarning > 0.0f) {
        co_await Engine::Wait::EndOfFrame();
        DelayToStateIntroWarning -= Engine::Time::deltaTime;
    }
    ShowPage(2);
    SceneObjectHelper::SetOnClickListener(GdprNextButton.Get(), [this] { OnConsent(); });
}

void IntroScreen::OnConsent() {
    AppContext::LogAnalytics();
    ShowPage(3);
    SceneObjectHelper::SetOnClickListener(SkipIntroWarningButton.Get(), [this] { OnSkipWarning(); });
    _countdownToShowLetter = StartRoutine(LetterCountdown());
}

Engine::Routine IntroScreen::LetterCountdown() {
    while (DelayToStateLetter > 0.0f) {
        co_await Engine::Wait::EndOfFrame();
        DelayToStateLetter -= Engine::Time::deltaTime;
    }
    _countdownToShowLetter = 0;
    ShowLetter();
}

// The countdown is stopped first, or it would call ShowLetter a second time and could bring page 4
// back after the player had moved on.
void IntroScreen::OnSkipWarning() {
    if (_countdownToShowLetter != 0) StopRoutine(_countdownToShowLetter);
    _countdownToShowLetter = 0;
    ShowLetter();
}

void IntroScreen::ShowLetter() {
    SceneObjectHelper::ClearOnClickListeners(SkipIntroWarningButton.Get());
    ShowPage(4);
    SceneObjectHelper::SetOnClickListener(SkipLetterScreenButton.Get(), [this] { OnLetterDone(); });
}

void IntroScreen::OnLetterDone() {
    SceneObjectHelper::ClearOnClickListeners(SkipLetterScreenButton.Get());
    AppContext::StartGameLevel(Constants::GetFirstLevel(), false, -1);
    StopWaitingForScene();
    // Works once: the handler unsubscribes itself, so later scene loads do not bring page 5 back.
    _sceneLoadedToken = Engine::SceneManager::sceneLoaded.Add(this, [this](Engine::Scene*) {
        StopWaitingForScene();
        ShowPage(5);
    });
}

void IntroScreen::OnDebugSkip() {
    AppContext::StartGameLevel(Constants::GetFirstLevel(), false, -1);
    if (DEBUG_SkipButton) DEBUG_SkipButton->gameObject()->SetActive(false);
    ShowPage(5);
    // Set before Deinit so that Update, which would find page 5 active, neither fades nor closes
    // the screen again.
    _isDestroying = true;
    Deinit();
}

void IntroScreen::Update() {
    if (!IsOpen() || _isDestroying || !FadeOutHolder__5 || !FadeOutHolder__5->activeSelf()) return;
    if (DelayToFadeoutLeft <= 0.0f) {
        _isDestroying = true;
        Deinit();
        return;
    }
    // Alpha is the share of time left: with DelayToFadeout at 2 and 0.5 left it is 0.25. The test
    // on DelayToFadeout avoids a division by zero.
    if (FadeOutImage && DelayToFadeout > 0.0f) FadeOutImage->color.a = DelayToFadeoutLeft / DelayToFadeout;
    DelayToFadeoutLeft -= Engine::Time::deltaTime;
}

void IntroScreen::StopWaitingForScene() {
    if (_sceneLoadedToken != 0) Engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
    _sceneLoadedToken = 0;
}

void IntroScreen::OnDeinitialized() {
    StopWaitingForScene();
    SceneObjectHelper::ClearOnClickListeners(DEBUG_SkipButton.Get());
    SceneObjectHelper::ClearOnClickListeners(SkipLetterScreenButton.Get());
    SceneObjectHelper::ClearOnClickListeners(GdprNextButton.Get());
    SceneObjectHelper::ClearOnClickListeners(SkipIntroWarningButton.Get());
}

// Unsubscribes here too, since the handler captures this and must not outlive the object. With the
// token already at 0 nothing is removed.
void IntroScreen::OnDestroy() {
    StopWaitingForScene();
    PopupBase::OnDestroy();
}

void IntroScreen::RegisterType() {
    using Popups::PopupBase;
    ENGINE_REGISTER_DERIVED_COMPONENT(
        IntroScreen, PopupBase, "UI.Screens.IntroScreen",
        field("DelayToStateIntroWarning", &IntroScreen::DelayToStateIntroWarning),
        field("DelayToStateLetter", &IntroScreen::DelayToStateLetter), field("DelayToFadeout", &IntroScreen::DelayToFadeout),
        field("IntroHolder__1", &IntroScreen::IntroHolder__1), field("GDPRHolder__2", &IntroScreen::GDPRHolder__2),
        field("IntroWarningHolder__3", &IntroScreen::IntroWarningHolder__3),
        field("LetterHolder__4", &IntroScreen::LetterHolder__4), field("FadeOutHolder__5", &IntroScreen::FadeOutHolder__5),
        field("FadeOutImage", &IntroScreen::FadeOutImage), field("GdprNextButton", &IntroScreen::GdprNextButton),
        field("SkipIntroWarningButton", &IntroScreen::SkipIntroWarningButton),
        field("SkipLetterScreenButton", &IntroScreen::SkipLetterScreenButton),
        field("DEBUG_SkipButton", &IntroScreen::DEBUG_SkipButton));
}

}  // namespace UI::Screens
