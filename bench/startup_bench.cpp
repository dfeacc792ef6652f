// The desktop program's start: from the process's start to the first painted report, offscreen,
// and the peak memory of that run. The program is started as a user starts it, with a home and
// settings of its own, and ends right after its first paint.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;  // to the first paint
    long peakKiB = 0;
};

Run StartToFirstPaint(const std::string& home) {
    std::vector<std::string> variables = {
        "QT_QPA_PLATFORM=offscreen", "TETHRA_EXIT_AFTER_FIRST_PAINT=1", "HOME=" + home,
        "XDG_CONFIG_HOME=" + home + "/.config", "XDG_RUNTIME_DIR=" + home + "/runtime"};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "HOME" && name != "XDG_CONFIG_HOME" &&
            name != "XDG_RUNTIME_DIR" && name != "DISPLAY" && name != "WAYLAND_DISPLAY") {
            variables.push_back(entry);
        }
    }
    std::vector<char*> env;
    for (std::string& v : variables) {
        env.push_back(v.data());
    }
    env.push_back(nullptr);
    std::string program = TETHRA_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The offscreen platform's notes would only clutter the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Run run;
    if (spawned == 0) {
        std::string said;
        char buffer[64];
        ssize_t n = 0;
        while (said.find('\n') == std::string::npos &&
               (n = read(out[0], buffer, sizeof buffer)) > 0) {
            said.append(buffer, static_cast<std::size_t>(n));
        }
        const auto painted = std::chrono::steady_clock::now();
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.ok = said == "painted\n" && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.seconds = std::chrono::duration<double>(painted - start).count();
        run.peakKiB = usage.ru_maxrss;
    }
    close(out[0]);
    return run;
}

void BM_StartToFirstPaint(benchmark::State& state) {
    // The runs' home, with their runtime folder in it, goes at the end.
    const CTempFolder home;
    const std::filesystem::path runtime = home.Path() / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    long peakKiB = 0;
    for (auto _ : state) {
        const Run run = StartToFirstPaint(home.Path().string());
        if (!run.ok) {
            state.SkipWithError("tethra did not start and paint");
            break;
        }
        state.SetIterationTime(run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
// The machine is shared: the median of repeated runs says more than one.
BENCHMARK(BM_StartToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
