/*
 * Starts a program with posix_spawn under an environment merged from the caller's and this
 * process's, then times it with a steady clock and reaps it for its exit status and peak memory. A
 * pipe carries the child's standard output back only when the clock is to stop at its first line.
 * If the pipe or the spawn fails, the result keeps its defaults, with ok false.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace {

// "HOME=/tmp" gives "HOME"; an entry without '=' comes back whole.
std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const std::vector<std::string>& dropped, bool untilFirstLine) {
    std::vector<std::string> variables = environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = NameOf(entry);
        // Only the leading environment.size() entries are the caller's; those after them are
        // inherited ones added by this loop.
        const bool replaced = std::any_of(variables.begin(), variables.begin() + environment.size(),
                                          [&](const std::string& v) { return NameOf(v) == name; });
        if (!replaced && std::find(dropped.begin(), dropped.end(), name) == dropped.end()) {
            variables.push_back(entry);
        }
    }
    // These pointers reach into the strings of variables, which must not grow or change from here
    // until the spawn.
    std::vector<char*> env;
    for (std::string& v : variables) {
        env.push_back(v.data());
    }
    env.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> arguments;
    for (std::string& a : args) {
        arguments.push_back(a.data());
    }
    arguments.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (untilFirstLine) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Notes on standard error (the offscreen platform's, say) would only clutter the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading: while it is open, read would
    // never report the end of a child that prints no newline.
    close(out[1]);
    ChildRun run;
    if (spawned == 0) {
        if (untilFirstLine) {
            char buffer[64];
            ssize_t n = 0;
            while (run.firstLine.find('\n') == std::string::npos &&
                   (n = read(out[0], buffer, sizeof buffer)) > 0) {
                // A chunk is kept whole, so text after the newline can follow it here.
                run.firstLine.append(buffer, static_cast<std::size_t>(n));
            }
        }
        auto stopped = std::chrono::steady_clock::now();
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this one child, where getrusage would merge all children waited
        // for.
        wait4(pid, &status, 0, &usage);
        if (!untilFirstLine) {
            stopped = std::chrono::steady_clock::now();
        }
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.seconds = std::chrono::duration<double>(stopped - start).count();
        run.peakKiB = usage.ru_maxrss;
    }
    close(out[0]);
    return run;
}
