/*
 * Runs lists of level actions and supplies the base behaviour of a single action, which is to log
 * itself. Both runners work on a copy of the list and differ in whether an empty entry is
 * reported.
 */
#include "gamestate/commands/level/LevelActionBase.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/DebugLog.h"

namespace Game::Level::LevelActions {

// Turns "Game::Level::Door" into "Game.Level.Door". A single colon is kept, and the bounds test
// comes before the look at the next character, so a trailing colon is copied too.
std::string LevelActionBase::DottedTypeName(const std::string& typeName) {
    std::string dotted;
    dotted.reserve(typeName.size());
    for (std::size_t i = 0; i < typeName.size(); ++i) {
        if (typeName[i] == ':' && i + 1 < typeName.size() && typeName[i + 1] == ':') {
            dotted += '.';
            // Steps over the second colon of the pair, which would otherwise be copied after the
            // dot.
            ++i;
        } else {
            dotted += typeName[i];
        }
    }
    return dotted;
}

// An action without a game object shows an empty name between the quotes.
std::string LevelActionBase::ToString() const {
    const std::string objectName = gameObject() ? name() : std::string();
    return "'" + objectName + "' [" + DottedTypeName(TypeName()) + "]";
}

void LevelActionBase::Execute() {
    // Straight to the engine log: this line's "DEBUG " is not coloured.
    Engine::Log::Info("DEBUG - LEVEL ACTION - " + ToString() + " executed.");
}

void ExecuteLevelActions(const LevelActionList& actions, const std::string& emptyEntryLog) {
    // A copy: an action may change the list it was started from.
    const LevelActionList snapshot = actions;
    // Entries added during the run wait for the next one, and entries removed from the original
    // still run.
    for (const auto& action : snapshot) {
        // Tested when the entry's turn comes, because an earlier action may have destroyed this
        // one. The remaining actions still run.
        if (!action) {
            DebugLog::Log(emptyEntryLog, true);
            continue;
        }
        action->Execute();
    }
}

void ExecuteLevelActionsSilently(const LevelActionList& actions) {
    const LevelActionList snapshot = actions;
    for (const auto& action : snapshot)
        if (auto* a = action.Get()) a->Execute();
}

// The registered names are string literals, so renaming the class or field in C++ does not change
// them.
void LevelActionBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelActionBase, "Game.Level.LevelActions.LevelActionBase",
                              field("Description", &LevelActionBase::Description));
}

}  // namespace Game::Level::LevelActions
