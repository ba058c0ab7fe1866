#pragma once
// The combination lock of a level's socket puzzle: digit reels, a confirm button that checks
// the digits against the puzzle's combinations not yet unlocked, a red blink and a shake for a
// wrong one, and for a right one locked reels, the success state and a close after 2 seconds
// that hands the success back to the puzzle (which reads the digits while the popup closes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/records/ContentRecords.h"
#include "ui/Popups/CombinationLock/SocketPuzzlePopup.h"

namespace Engine {
class Button;
}
namespace Game::Look {
class AnimationShakeAutodestroy;
}

namespace UI::Popups {

class CombinationLockBehaviour;

class CombinationLockPopupConfig : public PopupConfig {
public:
    std::int32_t CombinationLocksCount = 3;
    std::shared_ptr<::ContentSocketPuzzle> ContentSocketPuzzle;
    // Runs while the popup closes after a valid combination.
    std::function<void()> UnlockFromPopupAction;
    bool IsFinished = false;
};

class CombinationLockPopup : public SocketPuzzlePopup {
public:
    Engine::Handle<Engine::GameObject> CombinationLocksHolder;
    Engine::TemplateRef CombinationLockTemplate;
    Engine::Handle<Engine::GameObject> PopupHolderGO;
    Engine::Handle<Engine::Button> ConfirmButton;
    Engine::Handle<Engine::GameObject> CheckFinishImage;
    Engine::Handle<Engine::GameObject> GlowRedImage;
    Engine::Handle<Engine::GameObject> GlowGreenImage;

    // The open popup's digits left to right; empty when none is open.
    static std::string GetCombination();
    static CombinationLockPopup* Instance() { return _instance.Get(); }

    void OnConfirmationClicked();
    const std::vector<Engine::Handle<CombinationLockBehaviour>>& Reels() const { return _combinationLocks; }
    bool IsWaitingForClose() const { return _isCombinationValidWaitingForClose; }
    Game::Look::AnimationShakeAutodestroy* Shake() const { return _autodestroyShake.Get(); }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;
    void OnDestroy() override;

private:
    void RefreshConfirmButtonState();
    void SetUnlockState();
    void SetLockState();
    bool IsValid(const std::string& combination) const;
    void StopShake();
    Engine::Routine AccessDeniedAnimation();
    Engine::Routine AutoClosePopup();

    std::vector<Engine::Handle<CombinationLockBehaviour>> _combinationLocks;
    std::function<void()> _unlockFromPopupAction;
    Engine::Handle<Game::Look::AnimationShakeAutodestroy> _autodestroyShake;
    std::shared_ptr<::ContentSocketPuzzle> _contentSocketPuzzle;
    bool _isCombinationValidWaitingForClose = false;
    static inline Engine::Handle<CombinationLockPopup> _instance;
    Engine::RoutineId _accessDeniedAnimation = 0;
    std::shared_ptr<CombinationLockPopupConfig> _config;
};

}  // namespace UI::Popups
