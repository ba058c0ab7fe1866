/*
 * Plays a list of delayed actions against the engine's frame time. Execute takes the locks, notes
 * the start time and re-arms the entries; Update runs those that are due and calls Finish once the
 * largest delay has passed. The flag _holdsLocks pairs each taking of the locks with one release,
 * whether the run ends normally, is restarted or is destroyed midway. The run counter tells Update
 * that an action it has just executed restarted the sequence.
 */
#include "level/levelactions/LevelActionSequence.h"

#include <algorithm>

#include "actors/camera/LevelCamera.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "gamestate/models/SaveLoadManager.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "ui/Screens/IngameScreen.h"

namespace Game::Level::LevelActions::Camera {

namespace {

Components::LevelPlayerBehaviour* Player() {
    auto* hub = AppContext::LevelManager.Get();
    return hub ? hub->GetPlayer() : nullptr;
}

void FocusCameraOn(Engine::Vector3 position) { LevelCamera::FocusOn(position, LevelCamera::GetFocusTime(position)); }

}  // namespace

void LevelActionSequence::Execute() {
    // A restart of a run in progress keeps the one covering and lock that run took: a second
    // pair would outlive the single end.
    const bool takeLocks = !_holdsLocks;
    if (takeLocks) UI::Screens::IngameScreen::SequenceCoveringOpen(ShowCinematicStripes);
    if (ResetCameraSkewMode) LevelCamera::SetCameraSkewMode(false, true);
    if (takeLocks) SaveLoadManager::LockSaving();
    _holdsLocks = true;
    LevelActionBase::Execute();

    // Delays count from here. A run started at 10 and restarted at 12 has an entry with delay 1.5
    // due at 13.5, not at 11.5.
    _timeStarted = Engine::Time::time;
    ++_runs;
    _isStarted = true;
    _isFinished = false;
    if (StopPlayerActions)
        if (auto* player = Player()) player->GetActionQueue().ClearQueue(false);
    for (auto& entry : ActionData) entry.isStarted = false;
    LevelCamera::SetCameraLock(true);
    if (auto* focus = FocusOn.Get()) FocusCameraOn(focus->position());
}

void LevelActionSequence::Update() {
    if (!_isStarted || _isFinished) return;
    const double now = Engine::Time::time;
    const double elapsed = now - _timeStarted;
    const std::uint64_t run = _runs;
    double longest = 0.0;
    // By index: an entry's action may execute this sequence again, which re-arms the list.
    for (std::size_t i = 0; i < ActionData.size(); ++i) {
        const float delay = ActionData[i].Delay;
        // Taken before the skip below, so entries that have already run still count towards the
        // end time. A negative delay counts as 0: delays of 0, 1.5 and -1 give 1.5.
        longest = std::max(longest, static_cast<double>(std::max(0.0f, delay)));
        if (ActionData[i].isStarted || static_cast<double>(delay) > elapsed) continue;
        // Marked before the action runs. If that action restarts the sequence, the flag is cleared
        // again, and marking it afterwards would make the new run skip this entry.
        ActionData[i].isStarted = true;
        if (auto* action = ActionData[i].Action.Get()) action->Execute();
        else DebugLog::Log("You have empty Action in " + ToString(), false);
        // The action restarted this sequence: the new run takes its first step next frame.
        if (_runs != run) return;
    }
    // The comparison is strict: started at 10 with a longest delay of 1.5, the last entry may run
    // at 11.5 but the end needs a later frame. An empty list ends at the first update after the
    // start time.
    if (_timeStarted + longest < now) Finish();
}

void LevelActionSequence::Finish() {
    _isFinished = true;
    LevelCamera::SetCameraLock(false);
    if (_holdsLocks) SaveLoadManager::UnlockSaving(false);
    // The camera lock is already released at this point, so the move back to the player happens
    // with the camera unlocked.
    if (FocusBackToPlayer)
        if (auto* player = Player()) FocusCameraOn(player->transform()->position());
    if (_holdsLocks) UI::Screens::IngameScreen::SequenceCoveringClose();
    // Reset so that a later OnDestroy does not unlock saving a second time, and so that the next
    // Execute takes the locks afresh.
    _holdsLocks = false;
}

void LevelActionSequence::OnDestroy() {
    // Only the lock this sequence holds: a talk or another sequence may hold their own.
    if (_holdsLocks) SaveLoadManager::UnlockSaving(false);
    _holdsLocks = false;
}

void LevelActionSequenceData::RegisterType() {
    // isStarted is registered with the other fields, but a value set in advance has no effect,
    // because Execute clears it at every start.
    ENGINE_REGISTER_RECORD(Camera::LevelActionSequenceData, "Game.Level.LevelActions.Camera.LevelActionSequenceData",
                           field("Action", &Camera::LevelActionSequenceData::Action),
                           field("Delay", &Camera::LevelActionSequenceData::Delay),
                           field("isStarted", &Camera::LevelActionSequenceData::isStarted));
}

void LevelActionSequence::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(Camera::LevelActionSequence, LevelActionBase,
                                      "Game.Level.LevelActions.Camera.LevelActionSequence",
                                      field("ActionData", &Camera::LevelActionSequence::ActionData),
                                      field("ShowCinematicStripes", &Camera::LevelActionSequence::ShowCinematicStripes),
                                      field("FocusOn", &Camera::LevelActionSequence::FocusOn),
                                      field("FocusBackToPlayer", &Camera::LevelActionSequence::FocusBackToPlayer),
                                      field("StopPlayerActions", &Camera::LevelActionSequence::StopPlayerActions),
                                      field("ResetCameraSkewMode", &Camera::LevelActionSequence::ResetCameraSkewMode));
}

}  // namespace Game::Level::LevelActions::Camera
