#include "document/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Closes on scope exit unless released.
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
    // Closes now and returns the error of the close, or 0.
    int Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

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
    const std::string target = ResolveLink(path);
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }

    // A name of our own beside the target: the rename then stays within one file system.
    static unsigned counter = 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return WriteReason(errno, folder);
        }
    }
    if (fd < 0) {
        return WriteReason(EEXIST, folder);
    }
    FileDescriptor file(fd);
    const auto fail = [&](int error) {
        if (file.Get() >= 0) {
            file.Close();
        }
        ::unlink(temporary.c_str());
        return WriteReason(error, folder);
    };

    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(file.Get(), old.st_mode & 07777);
    }
    if (const int error = WriteAll(file.Get(), bytes)) {
        return fail(error);
    }
    if (::fsync(file.Get()) != 0) {
        return fail(errno);
    }
    if (const int error = file.Close()) {
        return fail(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    // Makes the rename itself durable; the file is in place whether or not this succeeds.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
    return {};
}
