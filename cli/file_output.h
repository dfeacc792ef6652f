// Where a command's output goes: standard output, a device or a pipe named as the output, or a
// file that is replaced only once the new one is complete.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CSafeFileWriter;

// The same for output written piece by piece, too large to be held whole: a sweep's table. A
// device or a pipe named as the output (/dev/stdout, a process substitution) is written as it
// is; a stored file is replaced only once Finish has put the new one in place, and is left as
// it was when the target goes before that.
class COutputTarget {
public:
    // Throws CliError (EXIT_FILE) when the target cannot be opened.
    COutputTarget(const std::optional<std::string>& output, std::string what);
    ~COutputTarget();
    COutputTarget(const COutputTarget&) = delete;
    COutputTarget& operator=(const COutputTarget&) = delete;

    // Throw CliError (EXIT_FILE).
    void Write(std::string_view bytes);
    void Finish();

    // True when the bytes go to a terminal.
    bool IsTerminal() const;

private:
    [[noreturn]] void Fail(const std::string& reason) const;

    std::optional<std::string> m_path;  // none for standard output
    std::string m_what;
    std::unique_ptr<CSafeFileWriter> m_file;
    int m_fd = -1;  // standard output or the device
    bool m_ownsFd = false;
};

// Writes to standard output when `output` is absent or "-", else to that file. Throws CliError
// (EXIT_FILE) naming what could not be written, `what` on standard output; a file is then
// left as it was.
void WriteOutput(std::string_view bytes, const std::optional<std::string>& output,
                 const std::string& what);

// True when `output` means standard output.
bool IsStandardOutput(const std::optional<std::string>& output);

// Refuses (CliError, EXIT_USAGE) an output file that is the case file it is made from, by its
// name, a link or another name for it: writing it would replace the case. `command` names
// what would do so, `option` the option that names the output.
void CheckNotTheCaseFile(const std::optional<std::string>& output,
                         const std::optional<std::string>& caseFile, const std::string& command,
                         const std::string& option = "--output");

// Refuses (CliError, EXIT_USAGE) a picture's output whose name ends in .tqx, in any case: it
// is a case file's name, and the picture would replace a case. `what` names the picture,
// `option` the option that names the output.
void CheckNotACaseFileName(const std::string& output, const std::string& what,
                           const std::string& option);

// True when both names are the same text, name one existing file through links or not, or
// would name one file once it is made ("x.svg" and "./x.svg").
bool NameTheSameFile(const std::string& a, const std::string& b);
