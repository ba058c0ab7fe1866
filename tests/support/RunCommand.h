#pragma once
// Runs a shell command for the tests of the built programs and keeps what it printed
// (standard output and error together) and its exit status (-1 when it did not exit).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace Test {

struct CommandRun {
    std::string output;
    int exitCode = -1;
};

inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace Test
