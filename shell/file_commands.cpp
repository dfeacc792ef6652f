/*
 * Runs the file commands from the question about unsaved changes to the message at the end.
 * Commands that replace the case pass SaveModified first, and opening then ends in Load. Save and
 * SaveAs both end in SaveTo, which may lead back to SaveAs when the chosen file cannot be written.
 * A successful load or save goes through UsedFile, which updates the recent files and the last
 * folder. The bool results chain these steps, so a cancelled or failed save also stops the command
 * that asked for it.
 */
#include "shell/file_commands.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "resources/resource_ids.h"
#include "shell/case_document.h"
#include "shell/file_places.h"
#include "shell/print_support.h"
#include "shell/qt_text.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"

namespace {

constexpr const char* CASE_FILTER = "Kordix Files (*.tqx)";
constexpr const char* CASE_SUFFIX = "tqx";

QString Title() {
    return TableText(IDS_APP_TITLE);
}

// A message that shows its text as it stands: a path or a case name may hold "<".
void Tell(QWidget* window, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, Title(), text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString Lines(const std::vector<std::string>& texts) {
    QStringList lines;
    for (const std::string& text : texts) {
        lines.append(QString::fromStdString(text));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The window is also the QObject parent and so deletes this object; the document and the printing
// are held by reference and must outlive its use.
CFileCommands::CFileCommands(CaseDocument& document, CPrintSupport& printing, QWidget* window)
    : QObject(window), m_document(document), m_printing(printing), m_window(window) {}

QString CFileCommands::StartFolder() const {
    // The leading :: reaches the free function, which this member's name would otherwise hide.
    return ::StartFolder(m_document.PathName());
}

// Called only after a load or save has succeeded, so a path that failed neither joins the list nor
// moves the folder where the next dialog starts.
void CFileCommands::UsedFile(const QString& path) {
    m_recentFiles.Add(path);
    CSettings().Set(settings::LAST_FOLDER, QFileInfo(path).absolutePath());
    emit recentFilesChanged();
}

// An unmodified case passes without a question. Choosing Save gives back the outcome of Save, so a
// cancelled Save As or a failed write keeps the case open; closing the box counts as Cancel.
bool CFileCommands::SaveModified() {
    if (!m_document.IsModified()) {
        return true;
    }
    QMessageBox question(QMessageBox::Warning, Title(),
                         tr("Save changes to %1?").arg(m_document.DisplayName()),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    question.setTextFormat(Qt::PlainText);
    question.setInformativeText(
        tr("Your changes to the case will be lost if you don't save them."));
    // Alt and a letter answer as a click does.
    question.button(QMessageBox::Save)->setText(tr("&Save"));
    question.button(QMessageBox::Discard)->setText(tr("&Discard"));
    question.button(QMessageBox::Cancel)->setText(tr("&Cancel"));
    question.setDefaultButton(QMessageBox::Save);
    switch (question.exec()) {
        case QMessageBox::Save:
            return Save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

bool CFileCommands::New() {
    if (!SaveModified()) {
        return false;
    }
    m_document.NewCase();
    // File New keeps the air of the case before, as the older program did; it says so when
    // that air is not the standard sea-level air that a new window starts with.
    if (!m_document.HasStandardAir()) {
        emit told(tr("New case in the air of the last case"));
    }
    return true;
}

bool CFileCommands::Open() {
    if (!SaveModified()) {
        return false;
    }
    QFileDialog dialog(m_window, tr("Open"), StartFolder(),
                       tr(CASE_FILTER) + QStringLiteral(";;") + tr("All Files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    return Load(dialog.selectedFiles().constFirst());
}

bool CFileCommands::OpenFile(const QString& path) {
    // The order matters: Load replaces the case, so it runs only once the question has let it.
    return SaveModified() && Load(path);
}

bool CFileCommands::Load(const QString& path) {
    const CaseFileStatus status = m_document.Open(path);
    if (!status.ok) {
        Tell(m_window, QMessageBox::Critical, QString::fromStdString(status.message));
        // A recent entry is dropped only when its file is gone. One that exists but fails to load
        // keeps its place, so that it can be tried again.
        if (!QFileInfo::exists(path)) {
            m_recentFiles.Remove(path);
            emit recentFilesChanged();
        }
        return false;
    }
    UsedFile(path);
    ShowWarnings(status.warnings);
    return true;
}

// A case without a path has nowhere to be written yet and goes to SaveAs, whose result becomes
// this one's.
bool CFileCommands::Save() {
    const QString path = m_document.PathName();
    if (path.isEmpty()) {
        return SaveAs();
    }
    bool saved = false;
    // False from the question means that this path is not to be written, either because the user
    // cancelled or because a Save As has already run; `saved` tells the two apart.
    if (m_document.FileChangedSinceOpenedOrSaved() && !MayOverwriteChangedFile(path, saved)) {
        return saved;
    }
    return SaveTo(path);
}

bool CFileCommands::MayOverwriteChangedFile(const QString& path, bool& saved) {
    QMessageBox question(QMessageBox::Warning, Title(),
                         tr("%1 has been changed on the disk since this case was opened or "
                            "saved here.")
                             .arg(QFileInfo(path).fileName()),
                         QMessageBox::NoButton, m_window);
    question.setTextFormat(Qt::PlainText);
    question.setInformativeText(
        tr("Another program, or Tethra in another window, has saved it meanwhile. Overwrite "
           "it with this case, and lose what was saved there, or save this case under another "
           "name?"));
    QPushButton* overwrite = question.addButton(tr("&Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = question.addButton(tr("Save &As..."), QMessageBox::AcceptRole);
    question.addButton(QMessageBox::Cancel)->setText(tr("&Cancel"));
    // Enter takes Save As, so overwriting the other program's work needs a deliberate choice.
    question.setDefaultButton(saveAs);
    question.exec();
    if (question.clickedButton() == overwrite) {
        return true;
    }
    // SaveAs runs only when its button was clicked; after Cancel `saved` becomes false.
    saved = question.clickedButton() == saveAs && SaveAs();
    return false;
}

bool CFileCommands::SaveAs() {
    const QString path = m_document.PathName();
    // A case not yet saved, shown as "Glider" with "/cases" as start folder, is proposed as
    // "/cases/Glider.tqx"; one with a file is proposed under its present path.
    const QString proposed = path.isEmpty()
                                 ? StartFolder() + QLatin1Char('/') + m_document.DisplayName() +
                                       QLatin1Char('.') + QLatin1String(CASE_SUFFIX)
                                 : path;
    QFileDialog dialog(m_window, tr("Save As"), proposed, tr(CASE_FILTER));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QLatin1String(CASE_SUFFIX));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    return SaveTo(dialog.selectedFiles().constFirst());
}

// Save As from the refusal calls this again with the new path, so another protected file is
// refused in the same way until a save is tried or the user cancels. Nothing is written before
// this check has passed.
bool CFileCommands::SaveTo(const QString& path) {
    // A save puts a new file in the old one's place, which the folder allows whatever the
    // file's own permissions: a file that its owner has protected would be replaced unasked.
    if (IsWriteProtected(path)) {
        QMessageBox refusal(QMessageBox::Critical, Title(),
                            tr("cannot save '%1': the file is write-protected").arg(path),
                            QMessageBox::NoButton, m_window);
        refusal.setTextFormat(Qt::PlainText);
        refusal.setInformativeText(
            tr("Save the case under another name, or allow writing to the file and save "
               "again."));
        QPushButton* saveAs = refusal.addButton(tr("Save &As..."), QMessageBox::AcceptRole);
        refusal.addButton(QMessageBox::Cancel)->setText(tr("&Cancel"));
        refusal.setDefaultButton(saveAs);
        refusal.exec();
        return refusal.clickedButton() == saveAs && SaveAs();
    }
    const CaseFileStatus status = m_document.Save(path);
    if (!status.ok) {
        Tell(m_window, QMessageBox::Critical, QString::fromStdString(status.message));
        return false;
    }
    // Only a written file reaches this point. The status line is sent before the warnings, whose
    // box waits for the user.
    UsedFile(path);
    emit told(tr("Saved %1").arg(path));
    ShowSaveWarnings(status.warnings);
    return true;
}

bool CFileCommands::ExportPdf() {
    // The PDF is proposed beside the case's file under the same name. Only the last suffix is
    // replaced: "/cases/glider.v2.tqx" gives "/cases/glider.v2.pdf". A case without a file takes
    // the start folder and its display name.
    const QString path = m_document.PathName();
    const QString base = path.isEmpty()
                             ? StartFolder() + QLatin1Char('/') + m_document.DisplayName()
                             : QFileInfo(path).absolutePath() + QLatin1Char('/') +
                                   QFileInfo(path).completeBaseName();
    const QString proposed = base + QStringLiteral(".pdf");
    QFileDialog dialog(m_window, tr("Export to PDF"), proposed, tr("PDF Files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString target = dialog.selectedFiles().constFirst();
    const QString reason = m_printing.ExportPdf(target, m_document.CaseName());
    // The reason doubles as the result: an empty one means that the PDF was written. The export
    // leaves the recent files and the last folder alone, as those follow the case's own file.
    if (!reason.isEmpty()) {
        Tell(m_window, QMessageBox::Critical, tr("cannot write '%1': %2").arg(target, reason));
        return false;
    }
    emit told(tr("Exported %1").arg(target));
    return true;
}

void CFileCommands::ShowWarnings(const std::vector<std::string>& warnings) {
    if (!warnings.empty()) {
        Tell(m_window, QMessageBox::Warning, Lines(warnings));
    }
}

void CFileCommands::ShowSaveWarnings(const std::vector<std::string>& warnings) {
    // What a save warns of depends on the case name alone (the code page it needs): told at
    // the first save of that name, not at every one.
    std::vector<std::string> fresh;
    for (const std::string& warning : warnings) {
        // A digest, since a name may hold megabytes.
        const QByteArray key = QCryptographicHash::hash(
            (m_document.CaseName() + QLatin1Char('\n') + QString::fromStdString(warning)).toUtf8(),
            QCryptographicHash::Sha256);
        if (!m_toldSaveWarnings.contains(key)) {
            m_toldSaveWarnings.insert(key);
            fresh.push_back(warning);
        }
    }
    // When every warning was told before, the list is empty and no box appears.
    ShowWarnings(fresh);
}
