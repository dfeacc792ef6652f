// A progress bar on standard error for long work: shown only when standard error is a
// terminal that the work's own output does not go to, and the work has taken longer than
// about a second; cleared at the end.
#pragma once

#include <chrono>
#include <cstdint>

class CProgressBar {
public:
    // `outputOnTerminal`: the work writes to a terminal, where the bar would break its lines.
    CProgressBar(std::int64_t total, bool outputOnTerminal);
    ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    void Update(std::int64_t done);
    // Clears the bar, so that messages can follow; it is not drawn again.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;

    std::int64_t m_total;
    bool m_terminal;
    bool m_shown = false;
    Clock::time_point m_start;
    Clock::time_point m_lastDrawn;
};
