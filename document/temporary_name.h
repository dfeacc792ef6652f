// The name of a temporary file beside a file being written, which SIGINT, SIGTERM and SIGHUP
// remove before they end the process: an interrupted save leaves nothing behind.
#pragma once

#include <string>

class CTemporaryName {
public:
    // Holds the process's one temporary name at a time: a signal handler can remove only a
    // name it finds without a lock. Other threads that write wait here.
    CTemporaryName();
    // Removes the name if it is still held, then puts the signal handlers back.
    ~CTemporaryName();
    CTemporaryName(const CTemporaryName&) = delete;
    CTemporaryName& operator=(const CTemporaryName&) = delete;

    // Makes a new empty file of a short unused name in `folder`, for writing (the mode is that
    // of a new file, 0666 less the umask); returns its descriptor, or -1 with errno set.
    int Create(const std::string& folder);
    // Gives the open nameless file `fd` a short unused name in `folder`; returns 0 or the error.
    int Link(const std::string& folder, int fd);
    // Moves the file to `target`: over it when `replace`, else only if nothing is there
    // (EEXIST when something is). Returns 0 or the error; the name is no longer held after a
    // success.
    int MoveTo(const std::string& target, bool replace);
    // Removes the name now.
    void Remove();

private:
    // Holds `name` once `make` has made it; returns make's result (-1 or an error keeps nothing).
    template <class Make>
    int Hold(const std::string& folder, Make make);

    std::string m_name;
};
