// The game's headless start on a fresh data folder, to its first frame, against a bare process
// start (a program that only exits), each run as a child process in the same iteration so that
// a busy machine slows both alike. "start_ms" is judged against 15 ms ("ratio", at most 1
// meets it); "vs_bare" is the start over the bare one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Milliseconds from spawning `argv` to its exit; -1 when it cannot run or fails. Its output
// goes nowhere.
double RunMs(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_HeadlessStartVsBareProcess(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("strata-start-bench-" + std::to_string(getpid()));
    double start = 0.0, bare = 0.0;
    int run = 0;
    for (auto _ : state) {
        const fs::path data = scratch / std::to_string(run++);
        const double b = RunMs({"/bin/true"});
        const double s = RunMs({STRATA_EXE, "--headless", "--fast", "--frames", "1", "--data-dir", data.string()});
        if (b < 0.0 || s < 0.0) {
            state.SkipWithError("a child process failed");
            break;
        }
        bare += b;
        start += s;
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    const double n = static_cast<double>(state.iterations());
    if (n == 0.0 || bare == 0.0) return;
    state.counters["start_ms"] = start / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["vs_bare"] = start / bare;
    state.counters["ratio"] = start / n / 15.0;
}
BENCHMARK(BM_HeadlessStartVsBareProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
