// Where a command's output goes: standard output, a device or a pipe named as the output
// (/dev/stdout, a process substitution), written as it is, or a stored file, replaced only
// once the output is complete so that a failure never leaves half a file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CSafeFileWriter;

class COutputTarget {
public:
    // No path, or "-", is standard output. `what` names the output in messages ("the
    // report"). Throws CliError (EXIT_FILE) when the target cannot be opened.
    COutputTarget(const std::optional<std::string>& path, std::string what);
    ~COutputTarget();
    COutputTarget(const COutputTarget&) = delete;
    COutputTarget& operator=(const COutputTarget&) = delete;

    // Throw CliError (EXIT_FILE); a file is then left as it was.
    void Write(std::string_view bytes);
    // After the last Write: the file is in place.
    void Finish();

private:
    [[noreturn]] void Fail(const std::string& reason) const;

    std::optional<std::string> m_path;  // none for standard output
    std::string m_what;
    std::unique_ptr<CSafeFileWriter> m_file;
    int m_fd = -1;  // standard output or the device
    bool m_ownsFd = false;
};
