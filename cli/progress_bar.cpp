/*
 * Draws a one-line progress bar on standard error, redrawing it in place by returning to the start
 * of the line. Update decides by the clock whether to draw at all, and Finish, also run by the
 * destructor, wipes what was drawn and turns later updates into no-ops.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRedrawTime = std::chrono::milliseconds(100);
constexpr int kWidth = 30;

}  // namespace

CProgressBar::CProgressBar(std::int64_t total, bool outputOnTerminal)
    : m_total(total),
      m_terminal(!outputOnTerminal && isatty(STDERR_FILENO) == 1),
      m_start(Clock::now()) {}

CProgressBar::~CProgressBar() {
    Finish();
}

void CProgressBar::Finish() {
    if (m_shown) {
        // Back to the start of the line, cleared, for whatever comes next.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    m_shown = false;
    // Update returns at once from here on, so a late call cannot draw over messages.
    m_terminal = false;
}

void CProgressBar::Update(std::int64_t done) {
    if (!m_terminal || m_total <= 0) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - m_start < kQuietTime || (m_shown && now - m_lastDrawn < kRedrawTime)) {
        return;
    }
    m_shown = true;
    m_lastDrawn = now;
    const double fraction = static_cast<double>(done) / static_cast<double>(m_total);
    // With 45 of 120 done the fraction is 0.375: 11 of the 30 cells are filled, 19 are dots and
    // the figure is 37%. `done` must stay within 0 and the total, or one of the two lengths turns
    // negative.
    const int filled = static_cast<int>(fraction * kWidth);
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %3d%%  %lld of %lld points", bar.c_str(),
                 static_cast<int>(fraction * 100.0), static_cast<long long>(done),
                 static_cast<long long>(m_total));
    std::fflush(stderr);
}
