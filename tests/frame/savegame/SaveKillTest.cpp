// Kills a process in the middle of saving, over and over, and checks that every start after a
// kill finds one complete generation: never a mixture, never "no save" once a save existed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>

#include "tests/frame/savegame/SaveTestSupport.h"

namespace {

using namespace SaveTest;

// The child: saves generation after generation, alternating asynchronous and instant saves,
// and reports every instant save that returned (so it is stored) through the pipe.
[[noreturn]] void saveForever(int firstGeneration, int reportFd) {
    Engine::Log::SetStderrEnabled(false);
    for (int g = firstGeneration;; ++g) {
        Sessions records = MakeGeneration(g, 20 + g % 7);
        SessionsSaveSource game(records);  // shares the records' parts
        if (g % 2) {
            SaveLoadManager::SaveModelDataAsyncInThread(game, SaveGameConfig(), false);
            // The snapshot is taken; the records may change while the worker writes.
            records.PlayerSession->StatisticsDigTileCounter = -1;
        } else {
            SaveLoadManager::SaveModelDataInstant(game, SaveGameConfig());
            if (::write(reportFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) ::_exit(3);
        }
        Engine::Log::DeliverQueued();
    }
}

// Highest generation reported as stored; waits up to `timeoutMs` for the first report.
int readReports(int fd, int timeoutMs, int best) {
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0) {
        int g = 0;
        ssize_t n = ::read(fd, &g, sizeof g);
        if (n != static_cast<ssize_t>(sizeof g)) break;
        if (g > best) best = g;
        timeoutMs = 0;
    }
    return best;
}

TEST(SaveKill, EveryKillLeavesOneCompleteGeneration) {
    ScratchFolder folder;
    LogRecorder log;
    std::mt19937 random(20240601);
    const int kills = 300;
    int torn = 0, lost = 0, stale = 0;
    int lastLoaded = 0, stored = 0, midSwap = 0;
    std::vector<int> loadedGenerations;

    for (int round = 0; round < kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int first = lastLoaded + 1;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForever(first, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Wait for one stored save of this child, then kill it at a random moment of the
        // saves that follow.
        stored = readReports(pipeFds[0], 10'000, stored);
        ::usleep(std::uniform_int_distribution<int>(0, 15'000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own, status " << status;
        stored = readReports(pipeFds[0], 0, stored);
        ::close(pipeFds[0]);

        // Kills that landed inside a save leave a folder being written or waiting to be swapped in.
        midSwap += fs::exists(folder.root / "savegame.writing") || fs::exists(folder.root / "savegame.complete") ||
                   !fs::exists(folder.save());

        log.Clear();
        std::string tear;
        int loaded = LoadGeneration(tear);
        if (!tear.empty()) {
            ++torn;
            ADD_FAILURE() << "round " << round << ": " << tear;
        }
        if (log.Has("DEBUG - SAVEGAME - No saved game found, new session data !!!")) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": the save was lost";
        }
        if (loaded < stored) {
            ++stale;
            ADD_FAILURE() << "round " << round << ": loaded " << loaded << " after " << stored << " was stored";
        }
        EXPECT_TRUE(log.Errors().empty()) << "round " << round << ": " << log.Errors().front();
        loadedGenerations.push_back(loaded);
        lastLoaded = std::max(lastLoaded, loaded);
    }
    int interruptedAsync = 0;
    for (int g : loadedGenerations) interruptedAsync += g % 2;
    std::cout << "[ save kill ] " << kills << " kills, " << torn << " torn, " << lost << " lost, " << stale
              << " older than a stored save; " << midSwap << " kills landed inside a save, " << interruptedAsync
              << " loads found an asynchronous save\n";
    RecordProperty("kills", kills);
    RecordProperty("torn", torn);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(midSwap, kills / 10) << "too few kills hit a save to prove anything";
}

}  // namespace
