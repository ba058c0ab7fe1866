#pragma once
// What the quest panels ask of one objective line; the objective line widget implements it.
// A row component without it is simply shown or hidden.
#include <cstdint>

namespace UI::SharedComponents {

class IObjectiveInfoRow {
public:
    virtual ~IObjectiveInfoRow() = default;
    // Pins the line to that objective.
    virtual void SetObjectiveId(std::int32_t objectiveId) = 0;
    virtual void Hide(bool instant) = 0;
};

}  // namespace UI::SharedComponents
