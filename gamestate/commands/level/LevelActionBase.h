#pragma once
// The base of the scripted level actions a designer places in a level. Owners hold ordered
// lists of them and run a list by calling Execute on each entry, in order, at once.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Game::Level::LevelActions {

class LevelActionBase : public Engine::Component {
public:
    static void RegisterType();

    // Designer's note; only the editor drawing shows it.
    std::string Description;

    // "'<object name>' [<dotted type name>]".
    virtual std::string ToString() const;
    // Writes "DEBUG - LEVEL ACTION - <ToString()> executed." to the engine log; every action
    // calls it as part of its own work.
    virtual void Execute();

    // The type name with "." between namespaces, as the level log lines show it.
    static std::string DottedTypeName(const std::string& typeName);
};

// A list of actions as the scene holds it: entries may be empty or point at destroyed objects.
using LevelActionList = std::vector<Engine::Handle<LevelActionBase>>;

// Runs the list in order; each empty entry is skipped after the error line
// `emptyEntryLog` (the owner says what it is, e.g. "You have empty Action in <owner>").
void ExecuteLevelActions(const LevelActionList& actions, const std::string& emptyEntryLog);
// The same, passing over empty entries without a word (conditions, NPCs and signs).
void ExecuteLevelActionsSilently(const LevelActionList& actions);

}  // namespace Game::Level::LevelActions
