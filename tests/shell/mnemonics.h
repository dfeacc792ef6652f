// The Alt keys that a window offers as it stands: the mnemonics of its tabs, and of the labels
// with a buddy and the buttons that are shown (on the current page of a tab widget) and
// enabled. Two of one key make Alt and that key reach only one of them; a label whose buddy
// takes no focus (a bare container) leads nowhere.
#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// The keys offered by more than one control, each with the texts that offer it, and the labels
// that lead nowhere; empty when every key reaches one control.
inline QStringList MnemonicProblems(const QWidget& window) {
    QStringList problems;
    QMap<QString, QStringList> owners;
    const auto add = [&](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) {
            owners[key.toString()].append(text);
        }
    };
    const auto offered = [&](const QWidget* w) {
        return w->isVisibleTo(&window) && w->isEnabled();
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr && offered(label)) {
            add(label->text());
            // A label gives the focus only to a buddy that takes it itself, proxy or not.
            if (label->buddy()->focusPolicy() == Qt::NoFocus) {
                problems.append(label->text() + QStringLiteral(" leads to no control"));
            }
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (offered(button)) {
            add(button->text());
        }
    }
    for (const QTabBar* tabs : window.findChildren<QTabBar*>()) {
        for (int i = 0; offered(tabs) && i < tabs->count(); ++i) {
            if (tabs->isTabEnabled(i)) {
                add(tabs->tabText(i));
            }
        }
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it.value().size() > 1) {
            problems.append(it.key() + QStringLiteral(": ") +
                            it.value().join(QStringLiteral(", ")));
        }
    }
    return problems;
}
