// The desktop program as a Qt application: its names for the settings and the desktop, its
// command line `tethra [CASE.tqx]`, the one case and its main window.
#pragma once

#include <QApplication>
#include <memory>

class CaseDocument;
class CMainFrame;

class CTethraApp : public QApplication {
    Q_OBJECT

public:
    CTethraApp(int& argc, char** argv);
    ~CTethraApp() override;

    // Reads the command line, opens the case named on it and shows the main window. Returns
    // the exit status when the program must end at once (after --help or --version, 2 after
    // arguments it does not take, 1 for a case that cannot be opened; what went wrong is told
    // on the standard error), else -1.
    int InitInstance();
    // InitInstance, then the event loop; the exit status.
    int Run();

    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    std::unique_ptr<CaseDocument> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};
