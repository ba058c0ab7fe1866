#pragma once
// One item of the map screen's panel: a running daily puzzle (its countdown and badges, a tap
// opens the puzzle) or an unlocked questline (its quest, giver and badges; a tap swings the
// map camera to its island, then opens the questline). Items not yet seen fade in.
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {
class TimerBehaviour;
}

namespace UI::Screens {

class MapItemBehaviour : public Engine::Component {
public:
    enum class BadgeState { None, QuestUnseen, PuzzleSeenNotReady, PuzzleSeenReady };

    static constexpr float FADE_IN_SECONDS = 3.0f;
    static constexpr float BLOCK_SECONDS = 0.5f;

    Engine::Handle<Engine::Button> Button;
    Engine::Handle<Engine::Image> IconImage, BgIconImage;
    Engine::Handle<Engine::Text> TitleText;
    Engine::Handle<SharedComponents::TimerBehaviour> Timer;
    Engine::Handle<Engine::GameObject> ChangeIndicatorVisibility, ChangeIndicatorAnimation;
    Engine::Handle<Engine::CanvasGroup> CanvasGroup;

    // The X of the map object standing for a location (none: no such object), and the camera
    // flight to an X: the map scene's, handed down by the screen.
    std::function<std::optional<float>(int locationId)> MapObjectPositionX;
    std::function<void(float x)> AnimateCameraToX;
    // The screen's full-screen tap blocker.
    std::function<void(bool block)> BlockUI;

    void InitDailyPuzzleChallange(int puzzleChallangeId);
    void InitQuestline(int questlineDefId);

    int QuestlineDefId() const { return _questlineDefId; }
    int PuzzleChallangeId() const { return _puzzleChallangeId; }
    bool FadesInAfterEnable() const { return _fadeInAfterEnable; }
    BadgeState VisibilityBadge() const { return _visibilityBadge; }
    BadgeState AnimationBadge() const { return _animationBadge; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyFade();
    void RefreshPuzzleBadges();
    void SetBadges(BadgeState visibility, BadgeState animation);
    Engine::Routine QuestlineTap();

    std::optional<float> _mapObjectX;
    int _questlineDefId = -1;
    int _puzzleChallangeId = -1;
    bool _fadeInAfterEnable = false;
    BadgeState _visibilityBadge = BadgeState::None;
    BadgeState _animationBadge = BadgeState::None;
};

}  // namespace UI::Screens
