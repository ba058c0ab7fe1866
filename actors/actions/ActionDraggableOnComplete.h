#pragma once
// A callback on a block's queue: a scripted drag puts it behind its move so the script goes
// on when the move has ended.
#include <functional>

#include "actors/actions/ActionBase.h"

namespace Game::Level::Actors::Actions {

class ActionDraggableOnComplete : public ActionBaseDraggable {
public:
    explicit ActionDraggableOnComplete(std::function<void()> onCompleteCallback)
        : _onCompleteCallback(std::move(onCompleteCallback)) {}

    void Execute() override;

private:
    // Not the queue's completion callback (the base's), the caller's own.
    std::function<void()> _onCompleteCallback;
};

}  // namespace Game::Level::Actors::Actions
