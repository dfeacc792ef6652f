#include "document/temporary_name.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
// Short, so that a target name as long as the folder allows still leaves room for it.
constexpr std::string_view kPrefix = ".tethra-";
constexpr std::size_t kRandomChars = 8;
constexpr int kAttempts = 100;

// What the handler reads. Only one CTemporaryName at a time writes it (g_holder).
std::mutex g_holder;
std::array<char, PATH_MAX> g_name{};
std::atomic<bool> g_armed{false};
std::array<struct sigaction, kSignals.size()> g_previous{};
std::array<bool, kSignals.size()> g_installed{};

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads g_armed");

void RemoveAndResignal(int signal) {
    const int savedErrno = errno;
    if (g_armed.load()) {
        ::unlink(g_name.data());
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal) {
            ::sigaction(signal, &g_previous[i], nullptr);
        }
    }
    errno = savedErrno;
    // Delivered again when the handler returns, now to what was there before.
    ::raise(signal);
}

// Keeps the three signals from this thread while a name comes or goes, so that the handler
// never sees a name half made.
class CSignalsHeld {
public:
    CSignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kSignals) {
            sigaddset(&set, signal);
        }
        pthread_sigmask(SIG_BLOCK, &set, &m_previous);
    }
    ~CSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    CSignalsHeld(const CSignalsHeld&) = delete;
    CSignalsHeld& operator=(const CSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

std::string RandomName(const std::string& folder) {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, kRandomChars> random{};
    if (::getrandom(random.data(), random.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(random.size())) {
        // No entropy yet, early at boot: the clock and the process will do, since a name that
        // is taken is only tried again.
        auto seed = static_cast<std::uint64_t>(
                        std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (static_cast<std::uint64_t>(::getpid()) << 32);
        for (unsigned char& byte : random) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name = folder + "/" + std::string(kPrefix);
    for (const unsigned char byte : random) {
        name += kChars[byte % kChars.size()];
    }
    return name;
}

// Renames `from` to `to` unless something is at `to` (then -1 with EEXIST), in one step
// wherever the file system can.
int PlaceWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    // The file system cannot rename without replacing; a second name fails as surely when the
    // target exists.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) {
        return -1;
    }
    // Nor has it links (FAT): only a look before the rename is left.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return errno == ENOENT ? ::rename(from.c_str(), to.c_str()) : -1;
}

}  // namespace

CTemporaryName::CTemporaryName() {
    g_holder.lock();
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction previous {};
        ::sigaction(kSignals[i], nullptr, &previous);
        // A signal that the process ignores (nohup) stays ignored.
        g_installed[i] = previous.sa_handler != SIG_IGN;
        if (!g_installed[i]) {
            continue;
        }
        g_previous[i] = previous;
        struct sigaction remove {};
        remove.sa_handler = RemoveAndResignal;
        sigemptyset(&remove.sa_mask);
        for (const int signal : kSignals) {
            sigaddset(&remove.sa_mask, signal);
        }
        remove.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &remove, nullptr);
    }
}

CTemporaryName::~CTemporaryName() {
    Remove();
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (g_installed[i]) {
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        }
    }
    g_holder.unlock();
}

template <class Make>
int CTemporaryName::Hold(const std::string& folder, Make make) {
    int result = -1;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = RandomName(folder);
        if (name.size() >= g_name.size()) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const CSignalsHeld held;
        result = make(name);
        if (result >= 0) {
            std::memcpy(g_name.data(), name.c_str(), name.size() + 1);
            g_armed.store(true);
            m_name = name;
            return result;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return result;
}

int CTemporaryName::Create(const std::string& folder) {
    return Hold(folder, [](const std::string& name) {
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
}

int CTemporaryName::Link(const std::string& folder, int fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int result = Hold(folder, [&self](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    });
    return result == 0 ? 0 : errno;
}

int CTemporaryName::MoveTo(const std::string& target, bool replace) {
    const CSignalsHeld held;
    const int result =
        replace ? ::rename(m_name.c_str(), target.c_str()) : PlaceWithoutReplacing(m_name, target);
    if (result != 0) {
        return errno;
    }
    g_armed.store(false);
    m_name.clear();
    return 0;
}

void CTemporaryName::Remove() {
    if (m_name.empty()) {
        return;
    }
    const CSignalsHeld held;
    ::unlink(m_name.c_str());
    g_armed.store(false);
    m_name.clear();
}
