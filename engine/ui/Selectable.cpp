#include "engine/ui/Selectable.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    _isOn = value;
    onValueChanged.Raise(value);
}

}  // namespace Engine
