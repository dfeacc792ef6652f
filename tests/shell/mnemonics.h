// The Alt keys that a window offers as it stands: the mnemonics of its tabs, and of the labels
// with a buddy and the buttons that are shown (on the current page of a tab widget) and
// enabled. Two of one key make Alt and that key reach only one of them; a label whose buddy
// takes no focus (a bare container) leads nowhere. The same for the keys of a window's
// commands, and for the buttons of a message box, each of which should have its Alt key.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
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

// The buttons shown and enabled in `window` whose text offers no Alt key (a message box's
// answers, say); buttons that show only an icon aside.
inline QStringList MissingMnemonics(const QWidget& window) {
    QStringList missing;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&window) && button->isEnabled() && !button->text().isEmpty() &&
            qobject_cast<const QToolButton*>(button) == nullptr &&
            QKeySequence::mnemonic(button->text()).isEmpty()) {
            missing.append(button->text() + QStringLiteral(" has no Alt key"));
        }
    }
    return missing;
}

// The keys of the commands that `window` answers to (its own actions, those of its widgets and
// of its menus, recursively): a key given to two commands, and an Alt key that a command and a
// mnemonic of the window both take (the command would win).
inline QStringList ShortcutProblems(const QWidget& window) {
    QMap<QString, QStringList> owners;
    QList<const QAction*> seen;
    const auto add = [&](const QAction* action) {
        if (seen.contains(action) || action->isSeparator()) {
            return;
        }
        seen.append(action);
        for (const QKeySequence& key : action->shortcuts()) {
            if (!key.isEmpty()) {
                owners[key.toString()].append(action->text());
            }
        }
    };
    QList<const QWidget*> widgets = {&window};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Another window's actions answer in that window only.
        if (child->window() == &window || qobject_cast<const QMenu*>(child) != nullptr) {
            widgets.append(child);
        }
    }
    for (const QWidget* widget : widgets) {
        for (const QAction* action : widget->actions()) {
            add(action);
        }
    }
    QStringList problems;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it.value().size() > 1) {
            problems.append(it.key() + QStringLiteral(": ") +
                            it.value().join(QStringLiteral(", ")));
        }
    }
    const auto mnemonicTaken = [&](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty() && owners.contains(key.toString())) {
            problems.append(key.toString() + QStringLiteral(": ") + text + QStringLiteral(" and ") +
                            owners[key.toString()].join(QStringLiteral(", ")));
        }
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr && label->isVisibleTo(&window)) {
            mnemonicTaken(label->text());
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&window)) {
            mnemonicTaken(button->text());
        }
    }
    if (const auto* main = qobject_cast<const QMainWindow*>(&window); main && main->menuBar()) {
        for (const QAction* menu : main->menuBar()->actions()) {
            mnemonicTaken(menu->text());
        }
    }
    return problems;
}
