/*
 * Runs one root search at a time from a dialog. The controls are read into a request, a worker
 * thread runs the solver on it, and the outcome returns to the dialog's thread as a queued call
 * that writes a sentence and, for a root, enables OK. A change of the controls or the case goes
 * through Forget, which raises a run counter, so a call queued by an earlier run is recognised as
 * stale and dropped. The worker holds copies and touches no widget. OK needs a stored result,
 * which lasts only while the controls stay as they were when it was found.
 */
#include "shell/solve_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "base/number_text.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"
#include "document/typed_number.h"
#include "shell/case_document.h"
#include "shell/qt_text.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"

namespace {

// A run that takes longer than this shows its progress; a quicker one shows only its outcome.
constexpr int SLOW_RUN_MS = 200;

// "45.2 m/s", or the number alone for a pure number.
QString Shown(const std::string& number, std::string_view unit) {
    return QString::fromStdString(WithUnit(number, unit));
}
QString Shown(double value, std::string_view unit) {
    return Shown(SignificantText(value), unit);
}
QString Number(double value) {
    return QString::fromStdString(SignificantText(value));
}

// Text the parser finds fault with gives nothing rather than zero, so the caller can tell a
// missing number from a typed 0.
std::optional<double> Typed(const QLineEdit* edit) {
    const TypedNumber typed = ParseTypedNumber(edit->text().trimmed().toStdString(), false);
    return typed.problem == TypedNumber::Problem::None ? std::optional(typed.value) : std::nullopt;
}

}  // namespace

// FillChoices comes first because the Show methods read the current items, and before Connect so
// that selecting the remembered items sets off no handler. The range, unit and target are
// therefore filled by hand afterwards. Forget last brings buttons and sentence to their starting
// state; on the still empty worker its stop request does nothing.
CSolveDialog::CSolveDialog(CaseDocument& document, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_input(new QComboBox(this)),
      m_from(new QLineEdit(this)),
      m_to(new QLineEdit(this)),
      m_rangeUnit(new QLabel(this)),
      m_field(new QComboBox(this)),
      m_target(new QLineEdit(this)),
      m_targetUnit(new QLabel(this)),
      m_solve(new QPushButton(tr("&Solve"), this)),
      m_outcome(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_slow(new QTimer(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(tr("Solve"));
    FillChoices();
    LayOut();
    Connect();
    ShowRange();
    ShowFieldUnit();
    OfferCaseValue();
    Forget();
    m_target->setFocus();
    m_target->selectAll();
}

void CSolveDialog::FillChoices() {
    const CTethraDoc& doc = m_document.Computed();
    // Only the inputs the solver can search: the number of lines is a count.
    for (const InputInfo& info : CASE_INPUTS) {
        if (SearchRange(doc, info.id)) {
            m_input->addItem(Label(info.noun), static_cast<int>(info.id));
        }
    }
    for (const ResultField& field : RESULT_FIELDS) {
        m_field->addItem(Label(field.noun), QString::fromLatin1(field.name));
    }
    // The input and the result of the last solve confirmed.
    const CSettings settings;
    const QString input = settings.Text(settings::SOLVE_INPUT, settings::SOLVE_INPUT_DEFAULT);
    // A stored key that matches no input leaves the first row, which the box selected when it was
    // filled. A known input that is not offered makes findData return -1, raised here to row 0.
    for (const InputInfo& info : CASE_INPUTS) {
        if (input == Utf8(info.key)) {
            m_input->setCurrentIndex(std::max(0, m_input->findData(static_cast<int>(info.id))));
        }
    }
    m_field->setCurrentIndex(std::max(
        0, m_field->findData(settings.Text(settings::SOLVE_FIELD, settings::SOLVE_FIELD_DEFAULT))));
}

void CSolveDialog::LayOut() {
    const int wide = fontMetrics().averageCharWidth() * 14;
    for (QLineEdit* edit : {m_from, m_to, m_target}) {
        edit->setMinimumWidth(wide);
    }
    const int unitWidth = fontMetrics().horizontalAdvance(QStringLiteral("lbf/ft^2__"));
    m_rangeUnit->setMinimumWidth(unitWidth);
    m_targetUnit->setMinimumWidth(unitWidth);

    // Labels with their own buddies: a row of several widgets has none of its own.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* shown = new QLabel(text, this);
        shown->setBuddy(buddy);
        return shown;
    };
    auto* range = new QHBoxLayout;
    range->addWidget(m_from, 1);
    auto* toLabel = new QLabel(tr("&to"), this);
    toLabel->setBuddy(m_to);
    range->addWidget(toLabel);
    range->addWidget(m_to, 1);
    range->addWidget(m_rangeUnit);
    auto* target = new QHBoxLayout;
    target->addWidget(m_target, 1);
    target->addWidget(m_targetUnit);

    auto* form = new QFormLayout;
    form->addRow(label(tr("Find the &input:"), m_input), m_input);
    form->addRow(label(tr("Search &from:"), m_from), range);
    form->addRow(label(tr("So that the &result:"), m_field), m_field);
    form->addRow(label(tr("Takes the &value:"), m_target), target);

    m_outcome->setWordWrap(true);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outcome->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    m_outcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_outcome->setObjectName(QStringLiteral("outcome"));
    auto* solveRow = new QHBoxLayout;
    solveRow->addStretch();
    solveRow->addWidget(m_solve);
    m_solve->setIcon(QIcon::fromTheme(QStringLiteral("system-run")));
    m_solve->setAutoDefault(true);
    m_solve->setDefault(true);

    m_progress->setRange(0, 100);
    m_progress->setFormat(tr("Solving: %p%"));
    m_progress->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(solveRow);
    layout->addWidget(m_outcome, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_buttons);
}

void CSolveDialog::Connect() {
    m_slow->setSingleShot(true);
    m_slow->setInterval(SLOW_RUN_MS);
    // Reached only if neither Finish nor Forget stopped the timer within the 200 ms.
    connect(m_slow, &QTimer::timeout, this, [this] {
        if (m_running) {
            Tell(tr("Solving..."), true);
            m_progress->show();
        }
    });
    connect(m_solve, &QPushButton::clicked, this, &CSolveDialog::StartSolve);
    // Alt+O sets the value found, where Alt and a letter would otherwise type into a field.
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CSolveDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_input, &QComboBox::currentIndexChanged, this, [this] {
        ShowRange();
        Forget();
    });
    connect(m_field, &QComboBox::currentIndexChanged, this, [this] {
        ShowFieldUnit();
        OfferCaseValue();
        Forget();
    });
    // textEdited reports typing alone, not setText, so the filling done by ShowRange and
    // OfferCaseValue does not come back here.
    for (QLineEdit* edit : {m_from, m_to, m_target}) {
        connect(edit, &QLineEdit::textEdited, this, &CSolveDialog::Forget);
    }
    // Another case brings its own ranges (the windspeed's follows the airspeed) and units; the
    // target stays as typed.
    connect(&m_document, &CaseDocument::changed, this, [this] {
        ShowRange();
        ShowFieldUnit();
        Forget();
    });
}

// The worker is stopped and joined (by m_worker's own destructor, before any widget goes);
// what it posted is dropped with the dialog.
CSolveDialog::~CSolveDialog() = default;

QPushButton* CSolveDialog::OkButton() const {
    return m_buttons->button(QDialogButtonBox::Ok);
}

QString CSolveDialog::Outcome() const {
    return m_outcome->text();
}

// Fills in the input's whole search range, over typed ends too, and keeps the exact values beside
// the rounded texts for RangeEnd. If the case has no range for the input, the edits keep their
// contents and only the unit is renewed.
void CSolveDialog::ShowRange() {
    const CTethraDoc& doc = m_document.Computed();
    const InputInfo& input = InputInfoOf(static_cast<InputId>(m_input->currentData().toInt()));
    if (const std::optional<SolveRange> range = SearchRange(doc, input.id)) {
        // Shown rounded (3.28084 ft/s for 1 m/s), which would lie outside the range itself.
        m_fromShown.Show(*m_from, QString::fromStdString(FormatTypedNumber(range->from)),
                         range->from);
        m_toShown.Show(*m_to, QString::fromStdString(FormatTypedNumber(range->to)), range->to);
    }
    m_rangeUnit->setText(Utf8(input.Unit(doc.Units())));
}

void CSolveDialog::ShowFieldUnit() {
    const CTethraDoc& doc = m_document.Computed();
    const ResultField* field = FindResultField(m_field->currentData().toString().toStdString());
    m_targetUnit->setText(Utf8(field->Unit(doc.Units())));
}

void CSolveDialog::OfferCaseValue() {
    const CTethraDoc& doc = m_document.Computed();
    const ResultField* field = FindResultField(m_field->currentData().toString().toStdString());
    // The case's own value, as the report rounds it, to start from: the target is typed over it.
    // A case without a meaningful value offers none ("nan" is no number to type over).
    const double value = doc.Results().*field->member;
    m_target->setText(std::isfinite(value) ? QString::fromStdString(SignificantText(value))
                                           : QString());
}

// If 1 m/s is filled in as 3.28084 ft/s, the untouched edit gives the unrounded value, while
// typing the same digits gives 3.28084, which lies just above it.
std::optional<double> CSolveDialog::RangeEnd(const QLineEdit* edit, const ShownNumber& shown) {
    return shown.Untouched(*edit) ? std::optional(shown.value) : Typed(edit);
}

// Puts the dialog back to asking without changing the edits or boxes. It does not wait for the
// worker, so typing is not held up; joining is left to the next assignment or the destructor.
void CSolveDialog::Forget() {
    // The run under way, if any, stops at its next evaluation; its outcome is not shown.
    m_worker.request_stop();
    // A stop cannot recall calls already queued. They carry their own run number: if run 5 has
    // posted its outcome and this makes the counter 6, Finish sees 5 and returns.
    ++m_run;
    m_running = false;
    m_slow->stop();
    m_progress->hide();
    m_result.reset();
    OkButton()->setEnabled(false);
    // Enter solves again, as before the last solve made OK the default.
    m_solve->setDefault(true);
    Tell(tr("Choose what to find, type the value the result should take and press Solve."), true);
}

// A failure is written in dark red. The good colour comes from the dialog's palette, not the
// label's, which may still hold the red of the sentence before.
void CSolveDialog::Tell(const QString& text, bool good) {
    m_outcome->setText(text);
    QPalette palette = m_outcome->palette();
    palette.setColor(QPalette::WindowText,
                     good ? this->palette().color(QPalette::WindowText) : QColor(0xa4, 0, 0));
    m_outcome->setPalette(palette);
}

// Checks the target, then the range, then the solver's own conditions; the first that fails
// explains itself, moves the focus to an edit to correct and starts nothing. Forget runs before
// them, so a refused request also clears the former result and disables OK.
bool CSolveDialog::StartSolve() {
    Forget();
    const CTethraDoc& doc = m_document.Computed();
    SolveRequest request;
    request.input = static_cast<InputId>(m_input->currentData().toInt());
    request.field = FindResultField(m_field->currentData().toString().toStdString());
    const std::optional<double> target = Typed(m_target);
    if (!target) {
        Tell(tr("Type the value that the result should take as a number."), false);
        m_target->setFocus();
        return false;
    }
    request.target = *target;
    const std::optional<double> from = RangeEnd(m_from, m_fromShown);
    const std::optional<double> to = RangeEnd(m_to, m_toShown);
    if (!from || !to) {
        Tell(tr("Type the range to search as two numbers."), false);
        (from ? m_to : m_from)->setFocus();
        return false;
    }
    request.within = SolveRange{*from, *to};
    if (const std::optional<SolveRefusal> refusal = CheckSolveRequest(doc, request)) {
        Tell(Label(refusal->text) + QLatin1Char('.'), false);
        const bool range = refusal->kind == SolveRefusal::Kind::RangeNotOrdered ||
                           refusal->kind == SolveRefusal::Kind::RangeOutside;
        (range ? m_from : m_target)->setFocus();
        return false;
    }

    // The solver copies what it needs of the case here, on this thread; the worker never
    // reads the document. Assigning the new worker stops and joins the last one, which a
    // stop ends within one evaluation.
    const std::uint64_t run = m_run;
    m_running = true;
    // The lambda owns copies of the run number, the request and the solver, since m_run moves on
    // in the dialog's thread while the worker may still be busy.
    m_worker = std::jthread([this, run, request,
                             solver = CSolver(doc, request)](std::stop_token stop) mutable {
        // Starts at -1 so that 0 percent counts as a change. A call is queued only when the whole
        // percent moves: 0.431 and 0.438 in a row both give 43 and post once, which spares the
        // event queue.
        int shown = -1;
        const SolveProgress progress = [&](double done) {
            const int percent = static_cast<int>(done * 100.0);
            if (percent != shown) {
                shown = percent;
                QMetaObject::invokeMethod(
                    this, [this, run, percent] { ShowProgress(run, percent); },
                    Qt::QueuedConnection);
            }
            // False asks the solver to give up. This is how a stop requested by Forget, or by the
            // worker being replaced or destroyed, reaches the search.
            return !stop.stop_requested();
        };
        if (std::optional<SolveResult> result = solver.Run(progress)) {
            QMetaObject::invokeMethod(
                this,
                [this, run, request, result = std::move(*result)] { Finish(run, result, request); },
                Qt::QueuedConnection);
        }
    });
    // Finish is queued to this thread and cannot run before StartSolve returns, so even a run that
    // is already over finds the timer started and stops it.
    m_slow->start();
    return true;
}

// The bar takes the value while still hidden, so a slow run shows its true share as soon as the
// bar appears.
void CSolveDialog::ShowProgress(std::uint64_t run, int percent) {
    if (run == m_run) {
        m_progress->setValue(percent);
    }
}

// Ends the waiting, on the dialog's thread. Without a root, OK stays disabled as Forget left it.
// solveFinished is emitted either way, but not for a stale run.
void CSolveDialog::Finish(std::uint64_t run, const SolveResult& result,
                          const SolveRequest& request) {
    if (run != m_run) {
        return;  // asked before the last change
    }
    m_running = false;
    m_slow->stop();
    m_progress->hide();
    if (result.status != SolveStatus::Found) {
        Tell(WhyNot(result, request), false);
    } else {
        Tell(Found(result, request), true);
        m_result = result;
        OkButton()->setEnabled(true);
        // With the root shown, Enter now confirms it instead of solving again.
        OkButton()->setDefault(true);
    }
    emit solveFinished();
}

// The root and the result it achieves are rounded for the sentence alone; OK hands back the
// unrounded root kept in m_result.
QString CSolveDialog::Found(const SolveResult& result, const SolveRequest& request) const {
    const UnitSystem units = m_document.UnitsInForce();
    const InputInfo& input = InputInfoOf(request.input);
    const std::string_view fieldUnit = request.field->Unit(units);
    return tr("%1 %2 gives %3 %4 (target %5). OK sets it in the case.")
        .arg(Label(input.noun), Shown(result.input, input.Unit(units)), Utf8(request.field->noun),
             Shown(result.achieved, fieldUnit),
             Shown(FormatTypedNumber(request.target), fieldUnit));
}

// Units and case are read now, not when the run began. They agree, because a change signalled by
// the document raises the run number and Finish then drops the outcome.
QString CSolveDialog::WhyNot(const SolveResult& result, const SolveRequest& request) const {
    const UnitSystem units = m_document.UnitsInForce();
    const InputInfo& input = InputInfoOf(request.input);
    const std::string_view inputUnit = input.Unit(units);
    const QString noun = Utf8(input.noun);
    const QString field = Utf8(request.field->noun);
    const std::string_view fieldUnit = request.field->Unit(units);
    const QString target = Shown(FormatTypedNumber(request.target), fieldUnit);
    // The range as typed or filled, with its unit.
    const QString range =
        tr("%1 from %2 to %3")
            .arg(noun, QString::fromStdString(FormatTypedNumber(result.range.from)),
                 Shown(FormatTypedNumber(result.range.to), inputUnit));
    switch (result.reason) {
        case SolveReason::NoValue:
            return tr("No root: the %1 has no meaningful value anywhere over the %2.")
                .arg(field, range);
        case SolveReason::OneValue:
            return tr("No root: the %1 is %2 all over the %3, so it never takes %4.")
                .arg(field, Shown(result.lowest, fieldUnit), range, target);
        case SolveReason::OutOfReach: {
            // Widening is advised only if the search left out part of the input's range. With a
            // whole range of 10 to 50, a search from 20 to 50 counts as narrowed; one from 10 to
            // 50 does not.
            const std::optional<SolveRange> whole =
                SearchRange(m_document.Computed(), request.input);
            const bool narrowed =
                whole && (result.range.from > whole->from || result.range.to < whole->to);
            return tr("No root: over the %1 the %2 stays between %3 and %4, so it never takes "
                      "%5. %6")
                .arg(range, field, Shown(result.lowest, fieldUnit),
                     Shown(result.highest, fieldUnit), target,
                     narrowed ? tr("Choose a target in between, or search a wider range.")
                              : tr("Choose a target in between."));
        }
        case SolveReason::WholeStretch: {
            const SolveBracket& b = result.brackets.front();
            return tr("The %1 is %2 all along the %3 from %4 to %5, so no one value gives it.")
                .arg(field, target, noun, Number(b.from), Shown(b.to, inputUnit));
        }
        case SolveReason::Places: {
            QStringList places;
            // Single roots and whole stretches share one list, and the unit is added once after
            // the joined text, as in "at 12; from 20 to 25 m/s".
            for (const SolveBracket& b : result.brackets) {
                places.append(b.wholeStretch ? tr("from %1 to %2").arg(Number(b.from), Number(b.to))
                                             : tr("at %1").arg(Number(b.root)));
            }
            return tr("Several roots: the %1 takes %2 in %3 places of the %4: %5. Narrow the "
                      "range to search around one of them.")
                .arg(field, target)
                .arg(result.brackets.size())
                .arg(range, Shown(places.join(QStringLiteral("; ")).toStdString(), inputUnit));
        }
        case SolveReason::NotANumberInside:
            return tr("The %1 has no meaningful value at the %2 %3, where it crosses %4. Narrow "
                      "the range to search to keep clear of it.")
                .arg(field, noun, Shown(result.at, inputUnit), target);
        case SolveReason::JumpsAcross:
            return tr("The %1 jumps across %2 at the %3 %4 without taking it (a pole or a step). "
                      "Narrow the range to search to keep clear of it.")
                .arg(field, target, noun, Shown(result.at, inputUnit));
        case SolveReason::Found:
            break;
    }
    return {};
}

// The result is tested here too, since accept can be called without the OK button. The choices are
// saved on acceptance alone, so Cancel leaves the remembered ones. The boxes still name the input
// solved for, because changing one would have cleared m_result.
void CSolveDialog::accept() {
    if (!m_result) {
        return;
    }
    CSettings settings;
    settings.Set(settings::SOLVE_INPUT,
                 Utf8(InputInfoOf(static_cast<InputId>(m_input->currentData().toInt())).key));
    settings.Set(settings::SOLVE_FIELD, m_field->currentData());
    m_chosen = SolvedInput{static_cast<InputId>(m_input->currentData().toInt()), m_result->input};
    QDialog::accept();
}

// Blocks until the dialog closes. The dialog is a local, so returning stops and joins a run still
// under way, also after Cancel. Applying the value is up to the caller.
std::optional<SolvedInput> CSolveDialog::Solve(QWidget* parent, CaseDocument& document) {
    CSolveDialog dialog(document, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Chosen();
}
