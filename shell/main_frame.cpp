#include "shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "report/text_report.h"
#include "resources/resource_ids.h"
#include "shell/about_dialog.h"
#include "shell/case_document.h"
#include "shell/charts_window.h"
#include "shell/class_menu.h"
#include "shell/file_commands.h"
#include "shell/flight_circle_view.h"
#include "shell/lock_key_indicators.h"
#include "shell/notes_banner.h"
#include "shell/qt_text.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"
#include "shell/solve_dialog.h"
#include "shell/tethra_view.h"
#include "shell/timed_laps_dialog.h"
#include "shell/user_classes.h"

namespace {

constexpr int STATUS_MESSAGE_MS = 5000;
constexpr int RECENT_FILE_CHARS = 60;  // the widest path in the File menu, in average characters

struct Command {
    int id;
    const char* text;  // with its mnemonic
    const char* icon;  // name in the icon theme, with our own picture as the fallback
    QKeySequence::StandardKey standardKeys;
    // The program's own accelerators, shown first, "; " between them; with those of the
    // desktop's conventions, which not every platform theme gives.
    const char* keys;
};

// clang-format off
constexpr Command COMMANDS[] = {
    {ID_FILE_NEW, "&New", "document-new", QKeySequence::New, "Ctrl+N"},
    {ID_FILE_OPEN, "&Open...", "document-open", QKeySequence::Open, "Ctrl+O"},
    {ID_FILE_SAVE, "&Save", "document-save", QKeySequence::Save, "Ctrl+S"},
    {ID_FILE_SAVE_AS, "Save &As...", "document-save-as", QKeySequence::SaveAs, "Ctrl+Shift+S"},
    {ID_FILE_EXPORT_PDF, "&Export to PDF...", "document-export", QKeySequence::UnknownKey, ""},
    {ID_FILE_PRINT, "&Print...", "document-print", QKeySequence::Print, "Ctrl+P"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "document-print-preview", QKeySequence::UnknownKey, ""},
    {ID_FILE_PRINT_SETUP, "P&rint Setup...", "document-page-setup", QKeySequence::UnknownKey, ""},
    {ID_APP_EXIT, "E&xit", "application-exit", QKeySequence::Quit, "Ctrl+Q"},
    {ID_EDIT_UNDO, "&Undo", "edit-undo", QKeySequence::Undo, "Ctrl+Z; Alt+Backspace"},
    {ID_EDIT_REDO, "&Redo", "edit-redo", QKeySequence::Redo, "Ctrl+Shift+Z"},
    {ID_EDIT_CUT, "Cu&t", "edit-cut", QKeySequence::Cut, "Ctrl+X; Shift+Del"},
    {ID_EDIT_COPY, "&Copy", "edit-copy", QKeySequence::Copy, "Ctrl+C; Ctrl+Ins"},
    {ID_EDIT_PASTE, "&Paste", "edit-paste", QKeySequence::Paste, "Ctrl+V; Shift+Ins"},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "", QKeySequence::UnknownKey, ""},
    {ID_VIEW_UNITS, "&Units", "tethra-units", QKeySequence::UnknownKey, ""},
    {ID_VIEW_FLIGHT_CIRCLE, "&Flight Circle", "tethra-flight-circle", QKeySequence::UnknownKey, ""},
    {ID_VIEW_CHARTS, "C&harts...", "office-chart-line", QKeySequence::UnknownKey, ""},
    {ID_INPUT_PARAMETERS, "&Input Parameters", "tethra-input-parameters", QKeySequence::UnknownKey, ""},
    {ID_TIMED_LAPS, "&Timed Laps...", "", QKeySequence::UnknownKey, ""},
    {ID_CASE_NAME, "&Case Name", "tethra-case-name", QKeySequence::UnknownKey, ""},
    {ID_SOLVE, "&Solve...", "tethra-solve", QKeySequence::UnknownKey, ""},
    {ID_APP_ABOUT, "&About Tethra...", "help-about", QKeySequence::UnknownKey, ""},
};
// clang-format on

// Commands that the report, which is not edited in place, never offers: there is nothing to
// cut, and nothing to paste into.
constexpr int ALWAYS_DISABLED[] = {ID_EDIT_CUT, ID_EDIT_PASTE};

// The commands that the charts window answers to as well, so that their keys work there.
constexpr int ALSO_IN_CHARTS[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                                  ID_APP_EXIT, ID_EDIT_UNDO, ID_EDIT_REDO};

QString Text(int id) {
    return TableText(id);
}

// The string of a command: the status-bar prompt before "\n", the tool tip after it.
void SetPrompts(QAction& action, int id) {
    const QString text = Text(id);
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    action.setStatusTip(split < 0 ? text : text.left(split));
    if (split >= 0) {
        action.setToolTip(text.mid(split + 1));
    }
}

QIcon ThemeIcon(const char* name) {
    const QString fallback = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
    return QIcon::fromTheme(QLatin1String(name),
                            QFile::exists(fallback) ? QIcon(fallback) : QIcon());
}

QList<QKeySequence> Shortcuts(const Command& command) {
    QList<QKeySequence> keys = QKeySequence::listFromString(QLatin1String(command.keys));
    for (const QKeySequence& key : QKeySequence::keyBindings(command.standardKeys)) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

// A recent file as the File menu shows it: the home folder as "~", a long path shortened in
// the middle, so that the file's name always shows.
QString ShownPath(const QString& path, const QFontMetrics& metrics) {
    QString shown = QDir::toNativeSeparators(path);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (!home.isEmpty() && shown.startsWith(home + QDir::separator())) {
        shown = QLatin1Char('~') + shown.mid(home.size());
    }
    const QString name = QFileInfo(path).fileName();
    const int room = std::max(metrics.averageCharWidth() * RECENT_FILE_CHARS,
                              metrics.horizontalAdvance(QStringLiteral(".../") + name));
    if (metrics.horizontalAdvance(shown) <= room) {
        return shown;
    }
    // Cut from the folders, never from the name.
    QString folder = shown.left(shown.size() - name.size());
    while (!folder.isEmpty() &&
           metrics.horizontalAdvance(QStringLiteral("...") + folder + name) > room) {
        folder.remove(0, 1);
    }
    return QStringLiteral("...") + folder + name;
}

// The one case file that a drop brings, or an empty text.
QString DroppedCase(const QMimeData* data) {
    const QList<QUrl> urls = data != nullptr ? data->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return {};
    }
    return urls.constFirst().toLocalFile();
}

}  // namespace

CMainFrame::CMainFrame(CaseDocument& document, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_view(new CTethraView(document, this)),
      m_notes(new CNotesBanner(document, this)),
      m_printing([&document] { return document.Report(); }),
      m_files(new CFileCommands(document, m_printing, this)) {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_notes);
    column->addWidget(m_view, 1);
    setCentralWidget(central);
    LoadEventClasses();
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateFlightCirclePane();
    RestoreSettings();
    UpdateTitle();
    UpdateRecentFiles();
    connect(&m_document, &CaseDocument::changed, this, &CMainFrame::UpdateTitle);
    connect(&m_document, &CaseDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(m_files, &CFileCommands::recentFilesChanged, this, &CMainFrame::UpdateRecentFiles);
    connect(m_files, &CFileCommands::told, this, [this](const QString& message) {
        statusBar()->showMessage(message, STATUS_MESSAGE_MS);
    });
    setAcceptDrops(true);
    m_view->setFocus();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedCase(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = DroppedCase(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        // After the drop has ended: the save question and the open are modal.
        QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
    }
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::Action(int id) const {
    const auto it = m_actions.find(id);
    return it != m_actions.end() ? it->second : nullptr;
}

void CMainFrame::CreateActions() {
    for (const Command& command : COMMANDS) {
        auto* action = new QAction(tr(command.text), this);
        if (*command.icon != '\0') {
            action->setIcon(ThemeIcon(command.icon));
        }
        action->setShortcuts(Shortcuts(command));
        SetPrompts(*action, command.id);
        m_actions[command.id] = action;
    }
    for (const int id : ALWAYS_DISABLED) {
        Action(id)->setEnabled(false);
    }
    connect(Action(ID_FILE_NEW), &QAction::triggered, this, &CMainFrame::FileNew);
    connect(Action(ID_FILE_OPEN), &QAction::triggered, this, &CMainFrame::FileOpen);
    connect(Action(ID_FILE_SAVE), &QAction::triggered, this, &CMainFrame::FileSave);
    connect(Action(ID_FILE_SAVE_AS), &QAction::triggered, this, &CMainFrame::FileSaveAs);
    connect(Action(ID_FILE_EXPORT_PDF), &QAction::triggered, this, &CMainFrame::FileExportPdf);
    connect(Action(ID_EDIT_COPY), &QAction::triggered, this, &CMainFrame::CopyReport);
    QUndoStack* undo = m_document.UndoStack();
    connect(Action(ID_EDIT_UNDO), &QAction::triggered, undo, &QUndoStack::undo);
    connect(Action(ID_EDIT_REDO), &QAction::triggered, undo, &QUndoStack::redo);
    connect(undo, &QUndoStack::indexChanged, this, &CMainFrame::FollowUndoStack);
    connect(undo, &QUndoStack::cleanChanged, this, &CMainFrame::FollowUndoStack);
    FollowUndoStack();
    connect(Action(ID_FILE_PRINT), &QAction::triggered, this, [this] {
        if (const QString failure = m_printing.Print(this, m_document.DisplayName());
            !failure.isEmpty()) {
            QMessageBox box(QMessageBox::Critical, Text(IDS_APP_TITLE), failure, QMessageBox::Ok,
                            this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
    });
    connect(Action(ID_FILE_PRINT_PREVIEW), &QAction::triggered, this,
            [this] { m_printing.Preview(this, m_document.DisplayName()); });
    connect(Action(ID_FILE_PRINT_SETUP), &QAction::triggered, this,
            [this] { m_printing.PageSetup(this); });
    connect(Action(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    connect(Action(ID_VIEW_UNITS), &QAction::triggered, m_view, &CTethraView::OnUnits);
    connect(Action(ID_INPUT_PARAMETERS), &QAction::triggered, m_view,
            &CTethraView::OnInputParameters);
    connect(Action(ID_CASE_NAME), &QAction::triggered, m_view, &CTethraView::OnCaseName);
    connect(Action(ID_VIEW_CHARTS), &QAction::triggered, this, &CMainFrame::ShowCharts);
    connect(Action(ID_SOLVE), &QAction::triggered, this, [this] {
        if (const std::optional<SolvedInput> solved = CSolveDialog::Solve(this, m_document)) {
            // As the input sheet's OK: every other input as it is, this one as found.
            CaseInputs typed = m_document.Inputs();
            InputInfoOf(solved->input).Set(typed, solved->value);
            m_document.ConfirmInputSheet(typed);
        }
    });
    connect(Action(ID_TIMED_LAPS), &QAction::triggered, this, [this] {
        if (const std::optional<TimedAirspeed> timed =
                CTimedLapsDialog::Ask(this, m_document.Computed())) {
            m_document.ConfirmTimedLaps(timed->laps, timed->seconds, timed->airspeed);
        }
    });
    connect(Action(ID_APP_ABOUT), &QAction::triggered, this, [this] {
        CAboutDialog about(this);
        about.exec();
    });
    QAction* statusBarShown = Action(ID_VIEW_STATUS_BAR);
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(true);
    connect(statusBarShown, &QAction::toggled, this,
            [this](bool shown) { statusBar()->setVisible(shown); });

    for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
        auto* action = new QAction(this);
        SetPrompts(*action, ID_FILE_MRU_FILE1 + static_cast<int>(i));
        connect(action, &QAction::triggered, this,
                [this, action] { OpenFile(action->data().toString()); });
        m_recentActions[i] = action;
        m_actions[ID_FILE_MRU_FILE1 + static_cast<int>(i)] = action;
    }
    m_recentPlaceholder = new QAction(tr("Recent File"), this);
    m_recentPlaceholder->setEnabled(false);
}

void CMainFrame::CreateMenus() {
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    for (const int id :
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_EXPORT_PDF}) {
        m_fileMenu->addAction(Action(id));
    }
    m_fileMenu->addSeparator();
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP}) {
        m_fileMenu->addAction(Action(id));
    }
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_recentPlaceholder);
    for (QAction* action : m_recentActions) {
        m_fileMenu->addAction(action);
    }
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(Action(ID_APP_EXIT));

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(Action(ID_EDIT_UNDO));
    edit->addAction(Action(ID_EDIT_REDO));
    edit->addSeparator();
    for (const int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
        edit->addAction(Action(id));
    }

    m_viewMenu = menuBar()->addMenu(tr("&View"));
    QMenu* parameters = menuBar()->addMenu(tr("&Parameters"));
    parameters->addAction(Action(ID_INPUT_PARAMETERS));
    parameters->addAction(Action(ID_TIMED_LAPS));
    parameters->addAction(Action(ID_CASE_NAME));
    m_classMenu = new CClassMenu(m_document, this);
    SetPrompts(*m_classMenu->menuAction(), ID_EVENT_CLASS);
    m_actions[ID_EVENT_CLASS] = m_classMenu->menuAction();
    parameters->addMenu(m_classMenu);
    parameters->addSeparator();
    parameters->addAction(Action(ID_SOLVE));
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(Action(ID_APP_ABOUT));
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    // clang-format off
    const int groups[][4] = {
        {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0},
        {ID_EDIT_UNDO, ID_EDIT_REDO, 0, 0},
        {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0},
        {ID_FILE_PRINT, 0, 0, 0},
        {ID_INPUT_PARAMETERS, ID_VIEW_UNITS, ID_CASE_NAME, 0},
        {ID_APP_ABOUT, 0, 0, 0},
    };
    // clang-format on
    for (const auto& group : groups) {
        if (!m_toolBar->actions().isEmpty()) {
            m_toolBar->addSeparator();
        }
        for (const int id : group) {
            if (id != 0) {
                m_toolBar->addAction(Action(id));
            }
        }
    }
    // The bar's own action follows the bar, however it is hidden or shown.
    QAction* shown = m_toolBar->toggleViewAction();
    shown->setText(tr("&Toolbar"));
    SetPrompts(*shown, ID_VIEW_TOOLBAR);
    m_actions[ID_VIEW_TOOLBAR] = shown;
    m_viewMenu->addAction(shown);
    m_viewMenu->addAction(Action(ID_VIEW_STATUS_BAR));
    m_viewMenu->addAction(Action(ID_VIEW_FLIGHT_CIRCLE));
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(Action(ID_VIEW_CHARTS));
    m_viewMenu->addAction(Action(ID_VIEW_UNITS));
}

void CMainFrame::LoadEventClasses() {
    UserClasses classes = LoadUserClasses();
    m_document.SetEventClasses(std::move(classes.table));
    if (classes.refusal.isEmpty()) {
        return;
    }
    QTimer::singleShot(0, this, [this, refusal = classes.refusal] {
        QMessageBox box(QMessageBox::Warning, Text(IDS_APP_TITLE),
                        tr("Your file of event classes is not used, and the built-in classes "
                           "are in force."),
                        QMessageBox::Ok, this);
        box.setInformativeText(refusal + tr("\n\nMend the file and start Tethra again."));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

void CMainFrame::CreateFlightCirclePane() {
    m_flightCircle = new CFlightCircleView(m_document, this);
    m_flightCirclePane = new QDockWidget(tr("Flight Circle"), this);
    // The name under which saveState keeps whether it is shown, where and how large.
    m_flightCirclePane->setObjectName(QStringLiteral("flightCirclePane"));
    m_flightCirclePane->setWidget(m_flightCircle);
    addDockWidget(Qt::RightDockWidgetArea, m_flightCirclePane);
    // Off until the user asks for it, so that the window is the report alone at first.
    m_flightCirclePane->hide();

    QAction* shown = Action(ID_VIEW_FLIGHT_CIRCLE);
    shown->setCheckable(true);
    connect(shown, &QAction::triggered, this, [this](bool on) {
        // The report's width before the pane takes its share, scroll bars and all.
        const int reportWidth = std::max(m_view->width(), m_view->sizeHint().width());
        m_flightCirclePane->setVisible(on);
        if (on) {
            MakeRoomForPane(reportWidth);
        }
    });
    // The pane's own action follows it however it is shown or closed (its close button, the
    // toolbar's context menu, a restored state).
    connect(m_flightCirclePane->toggleViewAction(), &QAction::toggled, shown, &QAction::setChecked);
}

void CMainFrame::MakeRoomForPane(int reportWidth) {
    if (isMaximized() || isFullScreen() || m_flightCirclePane->isFloating() ||
        dockWidgetArea(m_flightCirclePane) == Qt::BottomDockWidgetArea ||
        dockWidgetArea(m_flightCirclePane) == Qt::TopDockWidgetArea) {
        return;
    }
    // Wider by the picture, as far as the screen allows, and the report keeps its width: the
    // picture has what is left.
    const QScreen* shownOn = screen();
    const int room = shownOn != nullptr ? shownOn->availableGeometry().width() -
                                              (frameGeometry().width() - width())
                                        : width();
    const int wanted =
        reportWidth + m_flightCirclePane->sizeHint().width() + (width() - m_view->width());
    if (wanted > width()) {
        resize(std::min(wanted, room), height());
    }
    // Once the layout has taken in the pane and the new width, the pane gives back what the
    // report lacks.
    QTimer::singleShot(0, this, [this, reportWidth] {
        const int lacking = reportWidth - m_view->width();
        const int paneWidth = std::max(m_flightCirclePane->width() - lacking,
                                       m_flightCirclePane->minimumSizeHint().width());
        resizeDocks({m_flightCirclePane}, {paneWidth}, Qt::Horizontal);
    });
}

void CMainFrame::ShowCharts() {
    if (m_charts == nullptr) {
        m_charts = new CChartsWindow(m_document, this);
        // A window of its own, where the main window's keys would do nothing.
        for (const int id : ALSO_IN_CHARTS) {
            m_charts->addAction(Action(id));
        }
    }
    m_charts->show();
    m_charts->raise();
    m_charts->activateWindow();
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    const QString idle = Text(IDS_IDLE_MESSAGE);
    // With no prompt to show, the bar says so.
    connect(bar, &QStatusBar::messageChanged, bar, [bar, idle](const QString& message) {
        if (message.isEmpty()) {
            bar->showMessage(idle);
        }
    });
    bar->showMessage(idle);
    m_lockKeys = new CLockKeyIndicators(bar);
    bar->addPermanentWidget(m_lockKeys);
}

void CMainFrame::FollowUndoStack() {
    const QUndoStack* undo = m_document.UndoStack();
    QAction* undoAction = Action(ID_EDIT_UNDO);
    QAction* redoAction = Action(ID_EDIT_REDO);
    undoAction->setEnabled(undo->canUndo());
    redoAction->setEnabled(undo->canRedo());
    // "Undo Line Length", "Redo Units": what the command takes back or makes again.
    undoAction->setText(undo->canUndo() ? tr("&Undo %1").arg(undo->undoText()) : tr("&Undo"));
    redoAction->setText(undo->canRedo() ? tr("&Redo %1").arg(undo->redoText()) : tr("&Redo"));
}

void CMainFrame::CopyReport() {
    const ComposedReport report = m_document.Report();
    auto* copied = new QMimeData;  // the clipboard's from here on
    // Exactly what `tethra-cli report --color never` prints, and the picture of the window.
    copied->setText(QString::fromStdString(RenderReportText(report, false)));
    copied->setImageData(m_view->ReportImage(report));
    QGuiApplication::clipboard()->setMimeData(copied);
    statusBar()->showMessage(tr("The report is on the clipboard, as text and as a picture"),
                             STATUS_MESSAGE_MS);
}

void CMainFrame::RestoreSettings() {
    const CSettings settings;
    if (!restoreGeometry(settings.Bytes(settings::WINDOW_GEOMETRY))) {
        // The report's size, as far as the screen's room allows: with large fonts the report
        // is taller than many screens, and it scrolls.
        QSize size = sizeHint();
        if (const QScreen* shownOn = screen()) {
            // The frame that a window manager adds is not known before the window is shown.
            constexpr int FRAME_ALLOWANCE = 40;
            const QSize room =
                shownOn->availableGeometry().size() - QSize(FRAME_ALLOWANCE / 2, FRAME_ALLOWANCE);
            // A report cut in one direction scrolls in it, and its scroll bar takes room from
            // the other.
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            if (size.height() > room.height()) {
                size.rwidth() += bar;
            }
            if (size.width() > room.width()) {
                size.rheight() += bar;
            }
            size = size.boundedTo(room).expandedTo(minimumSizeHint());
        }
        resize(size);
    }
    restoreState(settings.Bytes(settings::WINDOW_STATE));
    const bool statusBarShown =
        settings.Flag(settings::STATUS_BAR_VISIBLE, settings::STATUS_BAR_VISIBLE_DEFAULT);
    Action(ID_VIEW_STATUS_BAR)->setChecked(statusBarShown);
    statusBar()->setVisible(statusBarShown);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    CSettings settings;
    settings.Set(settings::WINDOW_GEOMETRY, saveGeometry());
    settings.Set(settings::WINDOW_STATE, saveState());
    settings.Set(settings::STATUS_BAR_VISIBLE, Action(ID_VIEW_STATUS_BAR)->isChecked());
    event->accept();
}

void CMainFrame::UpdateTitle() {
    // "[*]" is where the toolkit shows the modified mark.
    setWindowTitle(tr("%1[*] - %2").arg(m_document.DisplayName(), Text(IDS_APP_TITLE)));
    setWindowModified(m_document.IsModified());
}

QList<QAction*> CMainFrame::RecentFileActions() const {
    QList<QAction*> shown;
    for (QAction* action : m_recentActions) {
        if (action->isVisible()) {
            shown.append(action);
        }
    }
    return shown;
}

void CMainFrame::UpdateRecentFiles() {
    const QStringList files = m_files->RecentFiles().Files();
    for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        const bool used = static_cast<qsizetype>(i) < files.size();
        action->setVisible(used);
        if (used) {
            const QString& path = files[static_cast<qsizetype>(i)];
            // "&&": a file name's ampersand is not a mnemonic.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                ShownPath(path, fontMetrics()).replace(QLatin1Char('&'), QLatin1String("&&"))));
            action->setData(path);
        }
    }
    m_recentPlaceholder->setVisible(files.isEmpty());
}

bool CMainFrame::SaveModified() {
    return m_files->SaveModified();
}

bool CMainFrame::FileNew() {
    return m_files->New();
}

bool CMainFrame::FileOpen() {
    return m_files->Open();
}

bool CMainFrame::OpenFile(const QString& path) {
    return m_files->OpenFile(path);
}

bool CMainFrame::FileSave() {
    return m_files->Save();
}

bool CMainFrame::FileSaveAs() {
    return m_files->SaveAs();
}

bool CMainFrame::FileExportPdf() {
    return m_files->ExportPdf();
}
