#pragma once
// What the character's tap rules and use action read of puzzle pieces whose components are
// built elsewhere: the NPC answers whether its present state speaks from afar, the lever
// which use animation the character plays. A piece is told apart by its content record
// (ContentTriggerLever, ContentNPC, ContentSign, ...); these add what the record lacks.
namespace Game::Level::Actors {

class INpcTapInfo {
public:
    virtual ~INpcTapInfo() = default;
    // The state at the record's StatesIndex is remote; an index outside the list is not.
    virtual bool IsCurrentStateRemote() const = 0;
};

// The lever's PlayerAnimationType: DEFAULT 1, BUTTON 2 (the character plays "UseButton").
enum class PlayerTriggerAnimationType { DEFAULT = 1, BUTTON = 2 };

class ILeverTapInfo {
public:
    virtual ~ILeverTapInfo() = default;
    virtual PlayerTriggerAnimationType GetPlayerAnimationType() const = 0;
};

}  // namespace Game::Level::Actors
