// Runs a program with exact arguments and collects its exit status and output.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

// Both runners fork, let the child become the program through ExecOrExit, read until the output
// ends and only then wait for the exit status. RunProcess connects the standard streams to pipes
// and keeps output and error apart, while RunOnTerminal gives the child a pseudo-terminal. A
// result left at its defaults, with status -1 and no text, is also what a failed pipe call
// returns.
struct ProcessResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// In a child process: becomes the program args[0] with these arguments, or exits with 127.
[[noreturn]] inline void ExecOrExit(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    // No PATH search takes place, so args[0] must be a path. execv returns only on failure; _exit
    // then ends the child without running the exit handlers or flushing the buffers it copied from
    // the parent.
    execv(argv[0], argv.data());
    _exit(127);
}

inline ProcessResult RunProcess(const std::vector<std::string>& args,
                                const std::string& input = {}) {
    int outPipe[2], errPipe[2], inPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // A copy of inPipe[1] left open here would keep the program from ever seeing the end of
        // its input.
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1]}) {
            close(fd);
        }
        ExecOrExit(args);
    }
    // The parent drops its write ends, or the reads below would never reach end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    close(inPipe[0]);
    if (!input.empty()) {
        [[maybe_unused]] const auto written = write(inPipe[1], input.data(), input.size());
    }
    close(inPipe[1]);

    ProcessResult result;
    std::array<pollfd, 2> fds = {{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // Both pipes are drained together, so a program that fills one cannot stall while the other is
    // awaited. poll skips an entry whose descriptor is -1.
    while (open > 0 && poll(fds.data(), fds.size(), -1) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// What the program writes when its standard output and error are a terminal, both in `out`.
inline ProcessResult RunOnTerminal(const std::vector<std::string>& args) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ExecOrExit(args);
    }
    ProcessResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
