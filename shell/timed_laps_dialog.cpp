/*
 * Asks for a number of laps and their time, and turns them into an airspeed by solving against the
 * computed case. Ask runs the dialog modally; OK leads to accept, which reads the page, insists on
 * both figures and solves, and closes the dialog only when a solution is found. The result goes
 * back to the caller, and nothing here writes it to the case.
 */
#include "shell/timed_laps_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/solve_text.h"
#include "analysis/timed_laps.h"
#include "document/tethra_doc.h"
#include "resources/resource_ids.h"
#include "shell/input_page.h"
#include "shell/qt_text.h"

CTimedLapsDialog::CTimedLapsDialog(const CTethraDoc& computed, QWidget* parent)
    : QDialog(parent),
      m_case(computed),
      m_page(new CInputPage(SheetPageOf(SheetPageId::TimedLaps), computed.Units(), this)) {
    setWindowTitle(tr("Timed Laps"));
    auto* about = new QLabel(tr("The laps timed at the field and their time. The airspeed "
                                "becomes the one at which the laps take that time in the "
                                "case's wind."),
                             this);
    about->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to this class's accept, not straight to QDialog's, so a failed check can keep the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CTimedLapsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(m_page);
    layout->addWidget(buttons);
    // Wide enough that the explanation reads in a few lines.
    about->setMinimumWidth(
        std::max(m_page->sizeHint().width(), about->fontMetrics().averageCharWidth() * 44));
    m_page->Fill(computed.Inputs());
    m_page->FocusFirstField();
}

// Empty after Cancel. Timed() is read only after an accepted exec, since accept fills m_timed just
// before it closes the dialog.
std::optional<TimedAirspeed> CTimedLapsDialog::Ask(QWidget* parent, const CTethraDoc& computed) {
    CTimedLapsDialog dialog(computed, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Timed();
}

void CTimedLapsDialog::accept() {
    // A copy, so entries that are refused or cannot be solved leave the case's own inputs as they
    // were.
    CaseInputs read = m_case.Inputs();
    if (const std::optional<CInputPage::Refusal> refusal = m_page->Read(read)) {
        m_page->Refuse(*refusal);
        return;
    }
    // Both are needed here, though the case may have neither.
    for (const auto& [id, prompt] : {std::pair{InputId::TimedLaps, AFX_IDP_PARSE_UINT},
                                     {InputId::TimedTime, AFX_IDP_PARSE_REAL}}) {
        // Laps are checked before time: with both missing, only the laps are refused, and the
        // time's turn comes at the next OK.
        if (InputInfoOf(id).NotGiven(read)) {
            m_page->Refuse({m_page->Edit(id), TableText(prompt)});
            return;
        }
    }
    const TimedLapsSolve solve = SolveTimedLaps(m_case, read.m_dTimedLaps, read.m_dTimedTime);
    if (solve.result.status != SolveStatus::Found) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        Utf8(Capitalised(SolveWhyText(solve.result, solve.request, m_case.Units(),
                                                      TIMED_LAPS_NARROWING)) +
                             "."),
                        QMessageBox::Ok, this);
        // Otherwise Qt guesses the format, and a message with something like a tag in it could be
        // shown as rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        QLineEdit* time = m_page->Edit(InputId::TimedTime);
        time->setFocus(Qt::OtherFocusReason);
        time->selectAll();
        return;
    }
    // The airspeed is kept with the laps and time it was solved from.
    m_timed = TimedAirspeed{read.m_dTimedLaps, read.m_dTimedTime, solve.result.input};
    QDialog::accept();
}
