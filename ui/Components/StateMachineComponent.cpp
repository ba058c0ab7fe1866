/*
 * Applies a named state to the objects that state lists. SetState records the name, searches
 * MainStates and hands a match to Apply, which switches objects first, then controls, then
 * colours. ConvertOldStates runs from Awake and rewrites states that have only the older
 * single-colour list, so Apply finds colorizers there. Empty handles are logged and skipped, so
 * one lost object does not stop the rest of a state.
 */
#include "ui/Components/StateMachineComponent.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace UI::Components {

// Returns the first match, or null. The pointer goes into MainStates itself, so adding or removing
// states can leave it dangling.
StateMachineComponent::HierarchyState* StateMachineComponent::FindState(const std::string& stateName) {
    for (auto& state : MainStates)
        if (state.Name == stateName) return &state;
    return nullptr;
}

void StateMachineComponent::SetState(const std::string& stateName) {
    // The name is kept before the search, so GetState returns it even when no state matches.
    // States that share a name are each applied in list order, and the later one has the last
    // word.
    _state = stateName;
    bool found = false;
    for (const auto& state : MainStates) {
        if (state.Name != stateName) continue;
        found = true;
        Apply(state, stateName);
    }
    if (!found) Engine::Log::Error("State not found in StateMachineComponent. stateName=" + stateName);
}

void StateMachineComponent::Apply(const HierarchyState& state, const std::string& stateName) {
    const std::string holder = gameObject()->name();
    auto missing = [&] { Engine::Log::Error("State object not found! state=" + stateName + " go=" + holder); };
    for (const auto& o : state.ObjectsToDisable)
        if (o) o->SetActive(false); else missing();
    // Enabling follows disabling, so an object in both lists ends up active. For controls the
    // order is reversed: one in both lists ends up not interactable.
    for (const auto& o : state.ObjectsToEnable)
        if (o) o->SetActive(true); else missing();
    for (const auto& s : state.SelectablesToEnable)
        if (s) s->interactable = true; else missing();
    for (const auto& s : state.SelectablesToDisable)
        if (s) s->interactable = false; else missing();

    // A filled old list wins: its graphics take StateColor and the colorizers are left out. After
    // ConvertOldStates this concerns states that were given both forms.
    if (!state.ObjectsToColorize.empty()) {
        for (const auto& g : state.ObjectsToColorize)
            if (g) g->color = state.StateColor;
            else Engine::Log::Error("State object to colorize not found! state=" + state.Name + " go=" + holder);
        return;
    }
    for (const auto& colorizer : state.GraphicsToColorize)
        for (const auto& g : colorizer.GraphicsToColorize)
            if (g) g->color = colorizer.Color;
            else Engine::Log::Error("State graphics to colorize not found! state=" + state.Name + " go=" + holder);
}

void StateMachineComponent::ConvertOldStates() {
    for (auto& state : MainStates) {
        if (state.ObjectsToColorize.empty() || !state.GraphicsToColorize.empty()) continue;
        Engine::Log::Info("Converting StateMachineComponent '" + state.Name + "' fields to new version ... ");
        GraphicsColorizer colorizer;
        colorizer.Color = state.StateColor;
        colorizer.GraphicsToColorize = state.ObjectsToColorize;
        state.GraphicsToColorize.push_back(std::move(colorizer));
        // Clearing the list is what makes Apply use the new colorizer, and a second run skip this
        // state.
        state.ObjectsToColorize.clear();
    }
}

void StateMachineComponent::RegisterType() {
    using State = StateMachineComponent::HierarchyState;
    using Colorizer = StateMachineComponent::GraphicsColorizer;
    ENGINE_REGISTER_RECORD(Colorizer, "UI.Components.StateMachineComponent.GraphicsColorizer",
                           field("Color", &Colorizer::Color), field("GraphicsToColorize", &Colorizer::GraphicsToColorize));
    ENGINE_REGISTER_RECORD(State, "UI.Components.StateMachineComponent.HierarchyState", field("Name", &State::Name),
                           field("GraphicsToColorize", &State::GraphicsToColorize),
                           field("ObjectsToEnable", &State::ObjectsToEnable), field("ObjectsToDisable", &State::ObjectsToDisable),
                           field("SelectablesToEnable", &State::SelectablesToEnable),
                           field("SelectablesToDisable", &State::SelectablesToDisable), field("StateColor", &State::StateColor),
                           field("ObjectsToColorize", &State::ObjectsToColorize));
    ENGINE_REGISTER_COMPONENT(StateMachineComponent, "UI.Components.StateMachineComponent",
                              field("MainStates", &StateMachineComponent::MainStates));
}

}  // namespace UI::Components
