#include "document/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

std::string SystemReason(int error) {
    std::string text = std::generic_category().message(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

std::string ReadReason(int error) {
    switch (error) {
        case ENOENT:
            return "there is no such file";
        case EACCES:
        case EPERM:
            return "permission denied: the file may not be read";
        case EISDIR:
            return "it is a folder, not a file";
        case ENOTDIR:
            return "a part of its path is not a folder";
        default:
            return SystemReason(error);
    }
}

std::string WriteReason(int error, const std::string& folder) {
    switch (error) {
        case ENOENT:
            return "the folder '" + folder + "' does not exist";
        case ENOTDIR:
            return "'" + folder + "' is not a folder";
        case EACCES:
        case EPERM:
            return "permission denied: the folder '" + folder + "' may not be written";
        case EROFS:
            return "the folder '" + folder + "' is on a read-only file system";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EFBIG:
            return "the file would be larger than this process may write";
        case EISDIR:
            return "it is a folder";
        default:
            return SystemReason(error);
    }
}

constexpr std::uintmax_t kFirstRead = 4096;

std::string MiB(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

// Closes on scope exit.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Writes everything; returns the error, or 0.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return 0;
}

// Saving through a link replaces the file it points to and keeps the link.
std::string ResolveLink(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) {
        return path;
    }
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileBytes out;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        out.error = ReadReason(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        out.error = ReadReason(errno);
        return out;
    }
    if (S_ISDIR(info.st_mode)) {
        out.error = ReadReason(EISDIR);
        return out;
    }
    const std::string tooLarge = "it is larger than " + MiB(maxBytes);
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        out.error = tooLarge + " (" + std::to_string(info.st_size) + " bytes)";
        return out;
    }
    // Reads up to one byte past the limit: a file may grow, and some files do not know their
    // size beforehand.
    const std::size_t limit = maxBytes + 1;
    const auto known = static_cast<std::uintmax_t>(S_ISREG(info.st_mode) ? info.st_size : 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(
        std::min<std::uintmax_t>(std::max<std::uintmax_t>(known + 1, kFirstRead), limit)));
    std::size_t total = 0;
    while (total < limit) {
        if (total == bytes.size()) {
            bytes.resize(std::min(2 * bytes.size(), limit));
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + total, bytes.size() - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            out.error = ReadReason(errno);
            return out;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    if (total > maxBytes) {
        out.error = tooLarge;
        return out;
    }
    bytes.resize(total);
    out.bytes = std::move(bytes);
    return out;
}

std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    CFileReplacement file(path);
    std::string reason = file.Open();
    if (reason.empty()) {
        reason = file.Write(bytes);
    }
    if (reason.empty()) {
        reason = file.Commit();
    }
    return reason;
}

CFileReplacement::CFileReplacement(std::string path) : m_target(ResolveLink(path)) {
    m_folder = std::filesystem::path(m_target).parent_path().string();
    if (m_folder.empty()) {
        m_folder = ".";
    }
}

CFileReplacement::~CFileReplacement() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.c_str());
    }
}

std::string CFileReplacement::Fail(int error) {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_temporary.c_str());
    }
    return WriteReason(error, m_folder);
}

std::string CFileReplacement::Open() {
    // A name of our own beside the target: the rename then stays within one file system.
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary =
            m_target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) {
            return WriteReason(errno, m_folder);
        }
    }
    if (m_fd < 0) {
        return WriteReason(EEXIST, m_folder);
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(m_fd, old.st_mode & 07777);
    }
    return {};
}

std::string CFileReplacement::Write(std::span<const std::uint8_t> bytes) {
    if (m_fd < 0) {
        return WriteReason(EBADF, m_folder);
    }
    if (const int error = WriteAll(m_fd, bytes)) {
        return Fail(error);
    }
    return {};
}

std::string CFileReplacement::Commit() {
    if (m_fd < 0) {
        return WriteReason(EBADF, m_folder);
    }
    if (::fsync(m_fd) != 0) {
        return Fail(errno);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(m_temporary.c_str());
        return WriteReason(error, m_folder);
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        ::unlink(m_temporary.c_str());
        return WriteReason(error, m_folder);
    }
    // Makes the rename itself durable; the file is in place whether or not this succeeds.
    FileDescriptor directory(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
    return {};
}
