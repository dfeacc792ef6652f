#include "cli/offscreen_toolkit.h"

#include <QApplication>

#include "cli/cli_error.h"

namespace {

int g_argc = 1;
char g_name[] = "tethra-cli";
char* g_argv[] = {g_name, nullptr};

// The toolkit's notes on a session without a runtime folder and the like are not the user's
// business; its errors are.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        PrintError(message.toStdString());
    }
}

}  // namespace

COffscreenToolkit::COffscreenToolkit(Kind kind)
    : m_previousHandler(qInstallMessageHandler(QuietHandler)) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (kind == Kind::Widgets) {
        m_app = std::make_unique<QApplication>(g_argc, g_argv);
    } else {
        m_app = std::make_unique<QGuiApplication>(g_argc, g_argv);
    }
}

COffscreenToolkit::~COffscreenToolkit() {
    m_app.reset();
    qInstallMessageHandler(m_previousHandler);
}
