#include "shell/tethra_app.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>
#include <cstdio>

#include "base/version.h"
#include "shell/case_document.h"
#include "shell/main_frame.h"
#include "shell/tethra_view.h"

namespace {

// Set for the start-up benchmark: the program says when the report is first painted, then
// ends.
constexpr const char* EXIT_AFTER_FIRST_PAINT = "TETHRA_EXIT_AFTER_FIRST_PAINT";

}  // namespace

// The pictures live in this library: the linker keeps them only when they are named. (The
// macro declares its function where it stands, so this is outside any namespace.)
static void InitIcons() {
    Q_INIT_RESOURCE(icons);
}

CTethraApp::CTethraApp(int& argc, char** argv) : QApplication(argc, argv) {
    InitIcons();
    setOrganizationName(QStringLiteral("Vemora_Kordax"));
    setApplicationName(QStringLiteral("Tethra"));
    setApplicationVersion(QStringLiteral(TETHRA_VERSION));
    setDesktopFileName(QStringLiteral(TETHRA_APP_ID));
    setWindowIcon(QIcon::fromTheme(QStringLiteral(TETHRA_APP_ID),
                                   QIcon(QStringLiteral(":/icons/" TETHRA_APP_ID ".svg"))));
}

CTethraApp::~CTethraApp() {
    // The window refers to the case: it goes first.
    m_frame.reset();
    m_document.reset();
}

int CTethraApp::InitInstance() {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("The control lines of a control-line model aircraft: line tension, lap time, line "
           "drag and line angles of one flying case."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("CASE.tqx"), tr("The case file to open."),
                                 QStringLiteral("[CASE.tqx]"));
    // Bad arguments end the program with status 2, as a second case file does and as
    // tethra-cli's do; QCommandLineParser::process would end it with 1.
    if (!parser.parse(arguments())) {
        std::fprintf(stderr, "tethra: %s (tethra --help lists the options)\n",
                     qPrintable(parser.errorText()));
        return 2;
    }
    parser.process(*this);  // --help and --version end the program here
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "tethra: give one case file at most, not %lld\n",
                     static_cast<long long>(files.size()));
        return 2;
    }

    m_document = std::make_unique<CaseDocument>();
    if (!files.isEmpty()) {
        const CaseFileStatus status = m_document->Open(files.constFirst());
        if (!status.ok) {
            std::fprintf(stderr, "tethra: %s\n", status.message.c_str());
            return 1;
        }
        for (const std::string& warning : status.warnings) {
            std::fprintf(stderr, "tethra: %s\n", warning.c_str());
        }
    }
    m_frame = std::make_unique<CMainFrame>(*m_document);
    if (qEnvironmentVariableIsSet(EXIT_AFTER_FIRST_PAINT)) {
        connect(m_frame->View(), &CTethraView::painted, this, [] {
            std::printf("painted\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        });
    }
    m_frame->show();
    return -1;
}

int CTethraApp::Run() {
    if (const int status = InitInstance(); status >= 0) {
        return status;
    }
    return exec();
}
