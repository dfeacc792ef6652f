// Acting on a modal dialog from a test: the action is scheduled before the call that opens
// the dialog and blocks, and runs once the dialog is up. A dialog that does not appear fails
// the test, and a failed check closes the dialog, so that no test hangs. The wait is long:
// under a full parallel test run a dialog that follows another may take seconds to appear, and
// one that appears after the wait has given up would never be closed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

template <class T>
void WhenModal(std::function<void(T*)> act, int ms = 60000) {
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(w);
            if (QTest::currentTestFailed()) {
                w->close();
            }
        } else if (clock->elapsed() > ms) {
            poll->stop();
            poll->deleteLater();
            QTest::qFail("the modal dialog did not appear", __FILE__, __LINE__);
            while (QWidget* m = QApplication::activeModalWidget()) {
                m->close();
            }
        }
    });
    poll->start(10);
}

// The next file dialog picks `path`, or is cancelled when it is empty; `shownIn`, when given,
// gets the folder it opened in.
inline void ChooseFile(const QString& path, QString* shownIn = nullptr) {
    WhenModal<QFileDialog>([=](QFileDialog* dialog) {
        if (shownIn != nullptr) {
            *shownIn = dialog->directory().absolutePath();
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The dialog leaves its name edit alone while that has the focus, which it may or may
        // not have been given yet.
        if (QWidget* focus = dialog->focusWidget()) {
            focus->clearFocus();
        }
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) {
            QTest::qFail("the file dialog did not take the file", __FILE__, __LINE__);
            dialog->reject();
        }
    });
}

// Clicks the button of `box` whose text, mnemonics aside, is `button`; fails the test when it
// has none.
inline void ClickAnswer(QMessageBox* box, const QString& button) {
    for (QAbstractButton* candidate : box->buttons()) {
        if (candidate->text().remove(QLatin1Char('&')) == button) {
            candidate->click();
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no button ") + button), __FILE__, __LINE__);
}

// The next message box is answered with `button`; its text and informative text go to `text`
// when given.
inline void AnswerWith(const QString& button, QString* text = nullptr) {
    WhenModal<QMessageBox>([=](QMessageBox* box) {
        if (text != nullptr) {
            *text = box->text() + QLatin1Char('\n') + box->informativeText();
        }
        ClickAnswer(box, button);
    });
}
