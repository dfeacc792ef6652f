// The File menu's commands on the one case: New, Open (and a recent or dropped file), Save,
// Save As and Export to PDF, with the questions they ask: "Save changes to <name>?" before the
// case is replaced, and before a save whether to overwrite a file that another program has
// changed since, or to refuse a write-protected one. Messages and dialogs are shown over
// `window`; the recent-file list and the last folder are kept in the settings.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <string>
#include <vector>

#include "shell/recent_files.h"

class CaseDocument;
class CPrintSupport;
class QWidget;

class CFileCommands : public QObject {
    Q_OBJECT

public:
    CFileCommands(CaseDocument& document, CPrintSupport& printing, QWidget* window);

    // Each returns false when the user cancelled it or it failed.
    bool New();
    bool Open();
    bool Save();
    bool SaveAs();
    bool ExportPdf();
    // Opens `path`, after the save question; a failure is shown with the reason.
    bool OpenFile(const QString& path);
    // The save question for a changed case: true when the command may go on (saved or
    // discarded), false when the user cancelled or the save failed.
    bool SaveModified();

    const CRecentFileList& RecentFiles() const { return m_recentFiles; }

signals:
    // The recent-file list has changed.
    void recentFilesChanged();
    // A line for the status bar: what a command did.
    void told(const QString& message);

private:
    // Opens `path` without asking first.
    bool Load(const QString& path);
    // Writes the case to `path`, after the checks that a save to an existing file needs.
    bool SaveTo(const QString& path);
    // The question when the case's file has changed since it was opened or saved here: true
    // to overwrite it; a Save As chosen instead is made here, with its outcome in `saved`.
    bool MayOverwriteChangedFile(const QString& path, bool& saved);
    void ShowWarnings(const std::vector<std::string>& warnings);
    void ShowSaveWarnings(const std::vector<std::string>& warnings);
    void UsedFile(const QString& path);
    QString StartFolder() const;

    CaseDocument& m_document;
    CPrintSupport& m_printing;
    QWidget* m_window;
    CRecentFileList m_recentFiles;
    // The warnings of a save already shown for a case name: each is told once per name.
    QSet<QByteArray> m_toldSaveWarnings;
};
