// The main window: menus, toolbar and status bar with the program's commands, the banner of
// notes above the report view, Edit's Copy, Undo and Redo, and the file commands (which
// CFileCommands makes). It reaches the case only through CaseDocument and remembers its
// geometry, bars and recent files in the settings.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <map>
#include <memory>

#include "shell/print_support.h"
#include "shell/recent_files.h"
#include "shell/settings_keys.h"

class CaseDocument;
class CChartsWindow;
class CClassMenu;
class CFileCommands;
class CFlightCircleView;
class CLockKeyIndicators;
class CNotesBanner;
class CTethraView;
class QAction;
class QDockWidget;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(CaseDocument& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of a command, by its number (ID_FILE_NEW, ...); null for a number without one.
    QAction* Action(int id) const;
    CTethraView* View() const { return m_view; }
    CNotesBanner* NotesBanner() const { return m_notes; }
    CLockKeyIndicators* LockKeyIndicators() const { return m_lockKeys; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QMenu* FileMenu() const { return m_fileMenu; }
    CClassMenu* ClassMenu() const { return m_classMenu; }
    // The pane beside the report with the picture of the flight circle, and its picture.
    QDockWidget* FlightCirclePane() const { return m_flightCirclePane; }
    CFlightCircleView* FlightCircle() const { return m_flightCircle; }
    // View Charts: the charts window on the case, made at its first use; null before.
    void ShowCharts();
    CChartsWindow* Charts() const { return m_charts; }
    // The entries of the recent-file list in the File menu, most recent first.
    QList<QAction*> RecentFileActions() const;

    // The file commands (CFileCommands); each returns false when the user cancelled it or it
    // failed.
    bool FileNew();
    bool FileOpen();
    bool FileSave();
    bool FileSaveAs();
    bool FileExportPdf();
    // Opens `path`, after the save question; a failure is shown with the reason.
    bool OpenFile(const QString& path);
    // The save question for a changed case: true when the command may go on (saved or
    // discarded), false when the user cancelled or the save failed.
    bool SaveModified();

    // Edit Copy: the report on the clipboard as the terminal's text and as the picture the
    // window shows.
    void CopyReport();

    CPrintSupport& Printing() { return m_printing; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A case file dropped on the window is opened, as File Open does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateFlightCirclePane();
    // The user's own classes, from the settings folder; a file that is refused is told once
    // the window is shown, and the built-in classes stay.
    void LoadEventClasses();
    void FollowUndoStack();
    void MakeRoomForPane(int reportWidth);
    void RestoreSettings();
    void UpdateTitle();
    void UpdateRecentFiles();

    CaseDocument& m_document;
    CTethraView* m_view;
    CNotesBanner* m_notes;
    CPrintSupport m_printing;
    CFileCommands* m_files;
    std::map<int, QAction*> m_actions;
    std::array<QAction*, settings::RECENT_FILES_MAX> m_recentActions{};
    QAction* m_recentPlaceholder = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    CClassMenu* m_classMenu = nullptr;
    QToolBar* m_toolBar = nullptr;
    QDockWidget* m_flightCirclePane = nullptr;
    CFlightCircleView* m_flightCircle = nullptr;
    CChartsWindow* m_charts = nullptr;
    CLockKeyIndicators* m_lockKeys = nullptr;
};
