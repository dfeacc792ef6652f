// The status bar's CAP, NUM and SCRL: each lit (enabled) while its lock key is on, dimmed while
// it is off, and dimmed with a tool tip that says so where the state cannot be known. Read
// again when a lock key is released in the program and when its window becomes active.
#pragma once

#include <QWidget>
#include <array>

#include "shell/lock_keys.h"

class QLabel;

class CLockKeyIndicators : public QWidget {
    Q_OBJECT

public:
    explicit CLockKeyIndicators(QWidget* parent = nullptr);

    // Shows `keys`; the next refresh reads them again.
    void Show(const LockKeys& keys);
    void Refresh();

    // CAP, NUM and SCRL, in this order.
    QLabel* Indicator(int index) const { return m_labels[static_cast<std::size_t>(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 3> m_labels{};
};
