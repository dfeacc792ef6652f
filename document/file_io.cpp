#include "document/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "document/file_size.h"
#include "document/temporary_name.h"

namespace {

std::string SystemReason(int error) {
    std::string text = std::generic_category().message(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

// What a path that is not a regular file names; empty for a regular file.
std::string NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a named pipe (FIFO), not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

std::string ReadReason(int error) {
    switch (error) {
        case ENOENT:
            return "there is no such file";
        case EACCES:
        case EPERM:
            return "permission denied: the file may not be read";
        case EISDIR:
            return NotARegularFile(S_IFDIR);
        case ENOTDIR:
            return "a part of its path is not a folder";
        default:
            return SystemReason(error);
    }
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WriteReason(int error, const std::string& folder) {
    switch (error) {
        case ENOENT:
            if (IsFolder(folder)) {
                // A file system of the system's own, such as /proc.
                return "no file can be made in the folder '" + folder + "': choose another folder";
            }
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
            return NotARegularFile(S_IFDIR);
        case ENAMETOOLONG:
            return "the name is longer than the file system allows: choose a shorter one";
        case EBUSY:
            return "the system holds it in place (a mount point): choose another name";
        default:
            return SystemReason(error);
    }
}

constexpr std::uintmax_t kFirstRead = 4096;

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
    // Looked at before the open too: opening some devices has effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        out.error = ReadReason(errno);
        return out;
    }
    if (std::string kind = NotARegularFile(info.st_mode); !kind.empty()) {
        out.error = std::move(kind);
        return out;
    }
    // Non-blocking, in case it has become a pipe since.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        out.error = ReadReason(errno);
        return out;
    }
    if (::fstat(fd.Get(), &info) != 0) {
        out.error = ReadReason(errno);
        return out;
    }
    if (std::string kind = NotARegularFile(info.st_mode); !kind.empty()) {
        out.error = std::move(kind);
        return out;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        out.error = TooLargeReason(maxBytes, static_cast<std::uintmax_t>(info.st_size));
        return out;
    }
    // Reads up to one byte past the limit: a file may grow, and some files (in /proc) do not
    // know their size beforehand.
    const std::size_t limit = maxBytes + 1;
    const auto known = static_cast<std::uintmax_t>(info.st_size);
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
        out.error = TooLargeReason(maxBytes);
        return out;
    }
    bytes.resize(total);
    out.bytes = std::move(bytes);
    return out;
}

WriteTarget InspectWriteTarget(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (std::string kind = NotARegularFile(info.st_mode); !kind.empty()) {
            return {WriteTarget::Kind::Refused, std::move(kind)};
        }
        return {WriteTarget::Kind::RegularFile, {}};
    }
    const int error = errno;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        // Nothing there, or a folder on the way that is missing: the write says which.
        return {};
    }
    // A new file at the far end of a link would land wherever the link was pointed.
    std::error_code ignored;
    const std::string to = std::filesystem::read_symlink(path, ignored).string();
    if (error == ENOENT) {
        return {WriteTarget::Kind::Refused,
                "it is a symbolic link to '" + to + "', which does not exist"};
    }
    return {WriteTarget::Kind::Refused, "it is a symbolic link to '" + to +
                                            "', which cannot be followed: " + SystemReason(error)};
}

namespace {

const std::string kExists = "it exists already";

// The kernel or the file system has no nameless files.
bool NamelessUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Makes the new name itself durable; the file is in place whether or not this succeeds.
void SyncFolder(const std::string& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(std::string path, FileWriteOptions options)
    : m_path(std::move(path)), m_options(options) {}

CSafeFileWriter::~CSafeFileWriter() {
    Drop();
}

void CSafeFileWriter::Drop() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // Removes the named temporary, if any; a nameless one went with its descriptor.
    m_name.reset();
}

FileWriteResult CSafeFileWriter::Fail(int error) {
    Drop();
    if (error == EEXIST && !m_replace) {
        return {kExists, true};
    }
    return {WriteReason(error, m_folder), false};
}

FileWriteResult CSafeFileWriter::Open() {
    const WriteTarget existing = InspectWriteTarget(m_path);
    if (existing.kind == WriteTarget::Kind::Refused) {
        return {existing.refusal, false};
    }
    if (existing.kind == WriteTarget::Kind::RegularFile && !m_options.replaceExisting) {
        return {kExists, true};
    }
    m_replace = m_options.replaceExisting;
    m_target = m_replace ? ResolveLink(m_path) : m_path;
    m_folder = std::filesystem::path(m_target).parent_path().string();
    if (m_folder.empty()) {
        m_folder = ".";
    }

    // A nameless file gets its name through /proc.
    if (m_options.namelessTemporary && ::access("/proc/self/fd", X_OK) == 0) {
        m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd < 0 && !NamelessUnsupported(errno)) {
            return Fail(errno);
        }
        m_nameless = m_fd >= 0;
    }
    if (m_fd < 0) {
        m_name = std::make_unique<CTemporaryName>();
        m_fd = m_name->Create(m_folder);
        if (m_fd < 0) {
            return Fail(errno);
        }
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(m_fd, old.st_mode & 07777);
    }
    return {};
}

FileWriteResult CSafeFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (m_fd < 0) {
        return Fail(EBADF);
    }
    if (const int error = WriteAll(m_fd, bytes)) {
        return Fail(error);
    }
    return {};
}

FileWriteResult CSafeFileWriter::Commit() {
    if (m_fd < 0) {
        return Fail(EBADF);
    }
    if (::fsync(m_fd) != 0) {
        return Fail(errno);
    }
    if (m_nameless && !m_replace) {
        // The file is complete before it has a name.
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            return Fail(errno);
        }
    } else {
        if (m_nameless) {
            // It replaces a file: a name of its own only for the moment before the rename.
            m_name = std::make_unique<CTemporaryName>();
            if (const int error = m_name->Link(m_folder, m_fd)) {
                return Fail(error);
            }
        }
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) {
            return Fail(errno);
        }
        if (const int error = m_name->MoveTo(m_target, m_replace)) {
            return Fail(error);
        }
    }
    Drop();
    SyncFolder(m_folder);
    return {};
}

FileWriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                const FileWriteOptions& options) {
    CSafeFileWriter file(path, options);
    FileWriteResult result = file.Open();
    if (result.ok()) {
        result = file.Write(bytes);
    }
    if (result.ok()) {
        result = file.Commit();
    }
    return result;
}

std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteFileSafely(path, bytes).error;
}
