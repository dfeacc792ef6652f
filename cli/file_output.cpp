/*
 * Carries a command's bytes to standard output, to a device or pipe, or to a stored file that is
 * replaced on completion, and compares file names so that an output does not overwrite its own
 * input. COutputTarget picks one of the three ways when it is constructed; Write then sends pieces
 * and Finish completes the output. Finish has to be called: without it a stored file is not
 * replaced. WriteOutput runs that whole sequence for bytes held in one piece.
 */
#include "cli/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/cli_error.h"
#include "document/file_io.h"

namespace fs = std::filesystem;

namespace {

// A stored file, or a name where one will be stored; a folder or a link to nothing goes the
// same way, so that the safe writer refuses it with its own words.
bool IsStoredFile(const std::string& path) {
    struct stat info {};
    // A failed stat counts as a stored file, which covers a name that does not exist yet.
    if (::stat(path.c_str(), &info) != 0) {
        return true;
    }
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

// Lowers the first letter, since the text follows a colon in the message: "No space left on
// device" becomes "no space left on device".
std::string Reason(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

// Both name one file, through links or not.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // An inode number is unique within one file system only, so the device has to match too. If
    // either name cannot be examined the answer is false.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool NameTheSameFile(const std::string& a, const std::string& b) {
    // Files yet to be made have no inode to compare: "./x.svg" and "x.svg" are still one.
    const auto where = [](const std::string& name) -> std::optional<fs::path> {
        std::error_code failed;
        // Made absolute first: of a name none of whose folders exists, weakly_canonical
        // keeps the relative text.
        const fs::path absolute = fs::absolute(name, failed);
        if (failed) {
            return std::nullopt;
        }
        // Resolves links in the part of the path that exists and tidies the rest as text, so a
        // file yet to be made still gets one comparable path.
        fs::path path = fs::weakly_canonical(absolute, failed);
        return failed ? std::nullopt : std::optional(std::move(path));
    };
    if (a == b || SameFile(a, b)) {
        return true;
    }
    const auto whereA = where(a);
    // Without the first test, two names that both fail to resolve would compare as equal empty
    // optionals.
    return whereA && whereA == where(b);
}

void CheckNotTheCaseFile(const std::optional<std::string>& output,
                         const std::optional<std::string>& caseFile, const std::string& command,
                         const std::string& option) {
    if (caseFile && !IsStandardOutput(output) && SameFile(*output, *caseFile)) {
        throw CliError{EXIT_USAGE, option + " '" + *output + "' is the case file '" + *caseFile +
                                       "' itself, which the " + command +
                                       " would replace: give another file name"};
    }
}

void CheckNotACaseFileName(const std::string& output, const std::string& what,
                           const std::string& option) {
    std::string extension = fs::path(output).extension().string();
    for (char& c : extension) {
        // tolower is undefined for negative values, which a plain char can hold for bytes beyond
        // ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == ".tqx") {
        throw CliError{EXIT_USAGE, option + " '" + output +
                                       "' is named as a case file (.tqx), which the " + what +
                                       " would replace: give a file name ending in .svg or .png"};
    }
}

bool IsStandardOutput(const std::optional<std::string>& output) {
    return !output || *output == "-";
}

void WriteOutput(std::string_view bytes, const std::optional<std::string>& output,
                 const std::string& what) {
    COutputTarget target(output, what);
    target.Write(bytes);
    target.Finish();
}

COutputTarget::COutputTarget(const std::optional<std::string>& path, std::string what)
    : m_what(std::move(what)) {
    if (IsStandardOutput(path)) {
        m_fd = STDOUT_FILENO;
        return;
    }
    m_path = *path;
    if (IsStoredFile(*path)) {
        m_file = std::make_unique<CSafeFileWriter>(*path);
        if (const FileWriteResult opened = m_file->Open(); !opened.ok()) {
            Fail(opened.error);
        }
        return;
    }
    // No O_CREAT: the path was just seen to exist and to be neither a regular file nor a folder.
    m_fd = ::open(path->c_str(), O_WRONLY | O_CLOEXEC);
    if (m_fd < 0) {
        Fail(Reason(errno));
    }
    // Set once the open has succeeded. Standard output leaves it false, so that neither Finish nor
    // the destructor closes it.
    m_ownsFd = true;
}

COutputTarget::~COutputTarget() {
    if (m_ownsFd) {
        ::close(m_fd);
    }
}

void COutputTarget::Fail(const std::string& reason) const {
    if (!m_path) {
        throw CliError{EXIT_FILE, "cannot write the " + m_what + " to standard output: " + reason};
    }
    throw CliError{EXIT_FILE, "cannot write '" + *m_path + "': " + reason};
}

void COutputTarget::Write(std::string_view bytes) {
    if (m_file) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (const FileWriteResult written = m_file->Write({data, bytes.size()}); !written.ok()) {
            Fail(written.error);
        }
        return;
    }
    // A pipe or terminal may take part of the bytes: if 4 of 10 are written, the loop goes round
    // again with the other 6.
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that returns 0 sets no errno, so it is reported as EIO; trying again could loop
        // for ever.
        if (n <= 0) {
            Fail(Reason(n < 0 ? errno : EIO));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void COutputTarget::Finish() {
    if (m_file) {
        if (const FileWriteResult committed = m_file->Commit(); !committed.ok()) {
            Fail(committed.error);
        }
    } else if (m_ownsFd) {
        // Cleared before the close, so that when a failure throws, the destructor does not close
        // the same descriptor a second time.
        m_ownsFd = false;
        if (::close(m_fd) != 0) {
            Fail(Reason(errno));
        }
    }
}

bool COutputTarget::IsTerminal() const {
    // For a stored file m_fd keeps its -1, and the answer is false without asking the system.
    return m_fd >= 0 && isatty(m_fd) == 1;
}
