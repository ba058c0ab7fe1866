#pragma once
// Compatibility include: the date type moved to frame/Utils/DateTime.h, since the application
// object's clock holds one. Include that header in new code.
#include "frame/Utils/DateTime.h"
