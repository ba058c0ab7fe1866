#pragma once
// What the catalogue's actions share: the missing-reference line and the walk over a list of
// named pieces. Internal to the catalogue's own files.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/level/LevelActionBase.h"

// A catalogue action's type name is its area and class: "Game.Level.LevelActions.<area>.<class>".
#define CATALOGUE_ACTION(AREA, TYPE, ...)                                                            \
    ENGINE_REGISTER_DERIVED_COMPONENT(AREA::TYPE, LevelActionBase, "Game.Level.LevelActions." #AREA "." #TYPE \
                                      __VA_OPT__(, ) __VA_ARGS__)

namespace Game::Level::LevelActions::Catalogue {

// A piece counts as named when it is there and, where it keeps a record, holds one.
template <class T>
bool IsPresent(const T* piece) {
    if (piece == nullptr) return false;
    if constexpr (requires { piece->Content; }) return piece->Content != nullptr;
    else return true;
}

// `text` + the action's text form, on the error channel unless `isError` is false.
inline void LogMissing(const LevelActionBase& action, const std::string& text, bool isError = true) {
    DebugLog::Log(text + action.ToString(), isError);
}

// Each present entry in list order, each handled completely before the next; a missing one
// is logged and passed over. The list is copied first: an entry's commands may run further
// actions that change it.
template <class T, class F>
void ForEachPresent(const LevelActionBase& action, const std::vector<Engine::Handle<T>>& list, const std::string& missing,
                    bool isError, F&& handle) {
    const std::vector<Engine::Handle<T>> snapshot = list;
    for (const auto& entry : snapshot) {
        T* piece = entry.Get();
        if (!IsPresent(piece)) {
            LogMissing(action, missing, isError);
            continue;
        }
        handle(*piece);
    }
}

// A state index refused because it leaves the piece's `count` states.
inline void LogStateOutOfRange(const LevelActionBase& action, const std::string& pieceText, int index, int count) {
    DebugLog::Log("DEBUG - LEVEL ACTION - " + action.ToString() + ": " + pieceText + " has no state " +
                      std::to_string(index) + " (it has " + std::to_string(count) + ")",
                  true);
}

}  // namespace Game::Level::LevelActions::Catalogue
