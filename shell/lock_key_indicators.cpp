/*
 * Builds three framed labels and keeps them in step with the lock keys. An event filter on the
 * whole application notices a lock key's release or the activation of this widget's window, and
 * both lead to Refresh, which reads the keys afresh and hands them to Show.
 */
#include "shell/lock_key_indicators.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "resources/resource_ids.h"
#include "shell/qt_text.h"

namespace {

// The lights follow the key a moment after it is released.
constexpr int AFTER_KEY_MS = 50;

}  // namespace

CLockKeyIndicators::CLockKeyIndicators(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const int ids[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        auto* label = new QLabel(TableText(ids[i]), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // At least as wide as "SCRL" plus 12 pixels, so the shorter texts do not get narrower
        // boxes.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        layout->addWidget(label);
        m_labels[i] = label;
    }
    // Key events go to whatever has the focus, not to this widget, so the filter has to sit on the
    // application.
    qApp->installEventFilter(this);
    Refresh();
}

void CLockKeyIndicators::Show(const LockKeys& keys) {
    const std::optional<bool> states[] = {keys.caps, keys.num, keys.scroll};
    const QString names[] = {tr("Caps Lock"), tr("Num Lock"), tr("Scroll Lock")};
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        // Unknown dims the label just as off does; only the tool tip tells them apart.
        m_labels[i]->setEnabled(states[i].value_or(false));
        m_labels[i]->setToolTip(
            !states[i]   ? tr("Whether %1 is on cannot be read on this display").arg(names[i])
            : *states[i] ? tr("%1 is on").arg(names[i])
                         : tr("%1 is off").arg(names[i]));
    }
}

void CLockKeyIndicators::Refresh() {
    Show(ReadLockKeys());
}

bool CLockKeyIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) {
            QTimer::singleShot(AFTER_KEY_MS, this, &CLockKeyIndicators::Refresh);
        }
    } else if (event->type() == QEvent::WindowActivate && watched == window()) {
        Refresh();
    }
    // The base filter returns false, so watched events still reach their receivers.
    return QWidget::eventFilter(watched, event);
}
