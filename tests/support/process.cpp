/*
 * Runs a program in a child process and collects what it prints, either through pipes, which keep
 * output and errors apart, or on a pseudo-terminal, where both arrive as one stream. Each runner
 * forks, turns the child into the program, reads in the parent, and then waits for the child so
 * that no zombie is left. Two of the terminal runners stop the program themselves once they have
 * seen enough.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace {

// In a child process: becomes the program args[0] with these arguments, or exits with 127.
[[noreturn]] void ExecOrExit(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // execv finds the end of the arguments by this null pointer. The other pointers refer to the
    // strings in args, which must stay unchanged until the call.
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and stream buffers that the child copied from the test
    // process, which would otherwise run or be written twice.
    _exit(127);
}

int ExitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& args,
                         const std::filesystem::path& folder) {
    int outPipe[2], errPipe[2], inPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // The child now has its ends as 0, 1 and 2. If it kept inPipe[1], it would hold its own
        // input open and never read the end of it.
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1]}) {
            close(fd);
        }
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        ExecOrExit(args);
    }
    // The parent must drop its copies of the write ends, or the reads below would never meet the
    // end of the output. Closing inPipe[1] as well gives the program an empty standard input.
    close(outPipe[1]);
    close(errPipe[1]);
    close(inPipe[0]);
    close(inPipe[1]);

    ProcessResult result;
    std::array<pollfd, 2> fds = {{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // Both pipes are read as data comes, since a program blocks when either one is full. Waiting
    // for its exit first could therefore hang.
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
                // poll skips negative descriptors, so a finished stream is left out while the
                // other is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    result.status = ExitStatus(pid);
    return result;
}

std::string CliPath() {
    return TETHRA_CLI;
}

ProcessResult RunCli(std::vector<std::string> args, const std::filesystem::path& folder) {
    args.insert(args.begin(), CliPath());
    return RunProcess(args, folder);
}

ProcessResult RunOnTerminal(const std::vector<std::string>& args) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ExecOrExit(args);
    }
    ProcessResult result;
    char buffer[4096];
    // On Linux the read fails, rather than returning 0, once the program's side of the terminal is
    // closed; either result ends the loop.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    result.status = ExitStatus(pid);
    return result;
}

std::string RunOnTerminalUntil(const std::vector<std::string>& args, const std::string& text) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ExecOrExit(args);
    }
    std::string out;
    char buffer[4096];
    for (ssize_t n;
         out.find(text) == std::string::npos && (n = read(master, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    kill(pid, SIGTERM);
    close(master);
    ExitStatus(pid);
    return out;
}

bool AppearsOnTerminalWithin(const std::vector<std::string>& args, const std::string& text,
                             std::chrono::milliseconds time) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ExecOrExit(args);
    }
    const auto end = std::chrono::steady_clock::now() + time;
    std::string tail;  // the last bytes read, where `text` may begin
    bool found = false;
    char buffer[65536];
    while (!found) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd ready{master, POLLIN, 0};
        // The time left is worked out afresh on each round, so steady output cannot stretch the
        // limit.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        tail.append(buffer, static_cast<std::size_t>(n));
        found = tail.find(text) != std::string::npos;
        if (tail.size() > text.size()) {
            // Keeping the last text.size() bytes is enough to find a text that began in one read
            // and ends in the next, and the search stays short however much is printed.
            tail.erase(0, tail.size() - text.size());
        }
    }
    kill(pid, SIGTERM);
    close(master);
    ExitStatus(pid);
    return found;
}
