#include "actors/actions/ActionBase.h"

namespace Game::Level::Actors::Actions {

void ActionBase::Complete() {
    // A copy: the queue may drop this action (and with it the callback) during the call.
    if (auto callback = _onCompleteCallback) callback();
}

void ActionBase::ClearQueue() {
    if (auto callback = _onClearQueueCallback) callback();
}

}  // namespace Game::Level::Actors::Actions
