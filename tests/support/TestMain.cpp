/*
 * Runs the tests with the log bound to this thread.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::BindMainThread();
    return RUN_ALL_TESTS();
}
