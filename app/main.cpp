#include <cstdio>

#include "engine/Log.h"

int main() {
    Engine::Log::Info("strata: engine boot is not built yet");
    return 0;
}
