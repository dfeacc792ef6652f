// Acting on a modal dialog from a test: the action is scheduled before the call that opens
// the dialog and blocks, and runs once the dialog is up. A dialog that does not appear fails
// the test, and a failed check closes the dialog, so that no test hangs. The wait is long:
// under a full parallel test run a dialog that follows another may take seconds to appear, and
// one that appears after the wait has given up would never be closed.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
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
