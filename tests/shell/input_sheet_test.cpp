// The input sheet: each page's checks at the edges of its ranges, the first refused field in
// the page's order, a refusal that keeps the page with the focus on the edit, a page never
// opened left as it came, untouched fields that give back their exact values while a retyped
// one is read as typed, the labels and units beside the edits, and a layout that gives every
// text its room.
#include "shell/input_sheet.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/units.h"
#include "document/sheet_pages.h"
#include "document/tethra_doc.h"
#include "document/typed_number.h"
#include "shell/input_page.h"
#include "shell/qt_text.h"
#include "tests/shell/modal.h"

// Drives CInputSheet with case inputs from a document and checks what comes back. Some tests call
// a page's Read on a copy of the sheet's values, which shows the refusal or the value read without
// any message box. Others change the tab or accept the sheet, so that a refusal raises its box;
// the answer to that box is arranged with WhenModal before the action that raises it. A page is
// brought to the front before its fields are edited, because pages behind the first stay empty
// until they are shown. The two metatypes let page inputs and unit systems travel as columns of
// the data tables.
Q_DECLARE_METATYPE(InputId)
Q_DECLARE_METATYPE(UnitSystem)

namespace {

// The default case in the unit system given, unmodified: in US units every length and speed
// is a conversion, with the noise of one in its last digits.
void MakeDefaultCase(CTethraDoc& doc, UnitSystem units) {
    // For UNITS_SI this is all that happens, so the document is then just as a new one is.
    doc.OnNewDocument();
    if (units == UNITS_US) {
        doc.ConfirmUnits(UNITS_US);
        doc.UpdateForDrawing();
        // Cleared last, after the conversion and the update, so that a later IsModified() tells of
        // what the test did and not of this preparation.
        doc.SetModifiedFlag(false);
    }
}

// The document lives only for this call and the inputs are returned by value. A test that needs
// the document afterwards, as untouchedFieldsKeepTheirValues does, makes its own.
CaseInputs DefaultInputs(UnitSystem units = UNITS_SI) {
    CTethraDoc doc;
    MakeDefaultCase(doc, units);
    return doc.Inputs();
}

// Equal as doubles is not enough: 0 and -0 compare equal.
bool BitIdentical(const CaseInputs& a, const CaseInputs& b) {
    // Going by the bits also lets a NaN match itself, which == would deny; the line strength is
    // NaN when it is not given. Only inputs listed in CASE_INPUTS are compared.
    for (const InputInfo& input : CASE_INPUTS) {
        if (std::bit_cast<std::uint64_t>(input.Get(a)) !=
            std::bit_cast<std::uint64_t>(input.Get(b))) {
            return false;
        }
    }
    return true;
}

// How many columns of `image` lie between the first and the last that hold ink, that is
// anything else than the colour of its corner.
int InkWidth(const QImage& image) {
    // The corner must be background and the image must not be empty. In an image 10 wide with ink
    // in columns 3 to 7, first ends as 3 and last as 7, which gives 5. A blank image leaves first
    // at 10 and last at -1, which gives 0.
    const QRgb background = image.pixel(0, 0);
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                // x only grows, so the latest inked column is the last one and needs no max. One
                // inked pixel settles a column, hence the break.
                last = x;
                break;
            }
        }
    }
    return last < first ? 0 : last - first + 1;
}

// The same for the label's text drawn with all the room it could want: a clipped label has
// less ink than that.
int FreeInkWidth(const QLabel& label) {
    // A label with no parent, so no layout can squeeze it. Text, font, format and buddy are copied
    // because each of them can change what is drawn.
    QLabel free(label.text());
    free.setFont(label.font());
    free.setTextFormat(label.textFormat());
    free.setBuddy(label.buddy());  // else the mnemonic's "&" would be drawn
    // Twice the wanted width plus the height: a hint of 60 with a height of 20 gives 140. The
    // added height keeps the picture from having no width when the text is empty. The height is
    // that of the real label, so both are drawn in the same vertical room.
    free.resize(label.sizeHint().width() * 2 + label.height(), label.height());
    return InkWidth(free.grab().toImage());
}

// The application's font for the life of a test, whatever the test's outcome.
class AppFont {
public:
    // m_before is initialised before the body runs, so it holds the font from before the change.
    explicit AppFont(const QFont& font) : m_before(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~AppFont() { QApplication::setFont(m_before); }
    // A copy would set the old font back a second time, at the end of its own life.
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont m_before;
};

// The page's id doubles as its tab index: callers hand the result to both setCurrentIndex and
// Page. It is -1 when no page shows the input, and the callers pass that on unchecked, so an input
// named in a data row must be on one of the pages.
int PageOf(InputId id) {
    for (const SheetPage& page : SHEET_PAGES) {
        if (std::find(page.shown.begin(), page.shown.end(), id) != page.shown.end()) {
            return static_cast<int>(page.id);
        }
    }
    return -1;
}

}  // namespace

// Qt Test runs the private slots as tests, and before a test it calls the slot of the same name
// with _data at its end to get the rows. The names must match exactly, or the test runs without
// its rows and QFETCH finds nothing.
class InputSheetTest : public QObject {
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void firstFailingField_data();
    void firstFailingField();
    void refusalKeepsThePage_data();
    void refusalKeepsThePage();
    void refusalOnCtrlTabFocusesTheField_data();
    void refusalOnCtrlTabFocusesTheField();
    void pageNeverOpened_data();
    void pageNeverOpened();
    void fieldsFilledWhenFirstShown();
    void pageShownReadyToTypeOver();
    void labelsAndUnits_data();
    void labelsAndUnits();
    void numbersInCNotationInAnyLocale();
    void untouchedFieldsKeepTheirValues_data();
    void untouchedFieldsKeepTheirValues();
    void untouchedValueBeyondItsRange_data();
    void untouchedValueBeyondItsRange();
    void retypedFieldIsReadAsTyped_data();
    void retypedFieldIsReadAsTyped();
    void everyTextHasItsRoom_data();
    void everyTextHasItsRoom();
    void theLineStrengthMayBeLeftEmpty_data();
    void theLineStrengthMayBeLeftEmpty();
};

// `value` counts only in accepted rows and `prompt` only in refused ones; the 0.0 or empty string
// in the other column is a filler that checks() does not look at.
void InputSheetTest::checks_data() {
    QTest::addColumn<InputId>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("prompt");
    const QString number = QStringLiteral("Please enter a number.");
    const QString integer = QStringLiteral("Please enter a positive integer.");
    // The bounds are passed as text, so a row also fixes how the prompt writes them: "0.05" and
    // "125", with no padding zeros.
    const auto range = [](const char* min, const char* max) {
        return QStringLiteral("Please enter a number between %1 and %2.").arg(min, max);
    };
    const QString lines = QStringLiteral("Please enter an integer between 1 and 5.");
    // clang-format off
    QTest::newRow("lines 1") << InputId::Lines << "1" << true << 1.0 << "";
    QTest::newRow("lines 5") << InputId::Lines << "5" << true << 5.0 << "";
    // 0 and 6 get as far as the range check and are told the range. 2.5, -1 and the empty text
    // below fail earlier, as not being a positive integer, and get the other prompt.
    QTest::newRow("lines 0") << InputId::Lines << "0" << false << 0.0 << lines;
    QTest::newRow("lines 6") << InputId::Lines << "6" << false << 0.0 << lines;
    QTest::newRow("lines 2.5") << InputId::Lines << "2.5" << false << 0.0 << integer;
    QTest::newRow("lines -1") << InputId::Lines << "-1" << false << 0.0 << integer;
    QTest::newRow("lines empty") << InputId::Lines << "" << false << 0.0 << integer;
    QTest::newRow("diameter 0.05") << InputId::LineDiameter << "0.05" << true << 0.05 << "";
    QTest::newRow("diameter 125") << InputId::LineDiameter << "125" << true << 125.0 << "";
    QTest::newRow("diameter 0.04") << InputId::LineDiameter << "0.04" << false << 0.0 << range("0.05", "125");
    // The whole text must be a number: reading as far as the comma would give 0 and a range prompt
    // instead.
    QTest::newRow("diameter decimal comma") << InputId::LineDiameter << "0,3" << false << 0.0 << number;
    QTest::newRow("length 0.5") << InputId::LineLength << "0.5" << true << 0.5 << "";
    QTest::newRow("length 300.01") << InputId::LineLength << "300.01" << false << 0.0 << range("0.5", "300");
    QTest::newRow("length letters") << InputId::LineLength << "abc" << false << 0.0 << number;
    // Blanks around a number are ignored, not refused.
    QTest::newRow("length blanks around") << InputId::LineLength << " 20 " << true << 20.0 << "";
    QTest::newRow("angle -180") << InputId::HandleAngle << "-180" << true << -180.0 << "";
    QTest::newRow("angle 180") << InputId::HandleAngle << "180" << true << 180.0 << "";
    QTest::newRow("angle -180.5") << InputId::HandleAngle << "-180.5" << false << 0.0 << range("-180", "180");
    QTest::newRow("radius 0") << InputId::HandleRadius << "0" << true << 0.0 << "";
    QTest::newRow("radius 12.5") << InputId::HandleRadius << "12.5" << false << 0.0 << range("0", "12");
    QTest::newRow("weight 0.025") << InputId::Weight << "0.025" << true << 0.025 << "";
    QTest::newRow("weight 0.02") << InputId::Weight << "0.02" << false << 0.0 << range("0.025", "100");
    QTest::newRow("cover 0") << InputId::CoverLength << "0" << true << 0.0 << "";
    QTest::newRow("cover 5.01") << InputId::CoverLength << "5.01" << false << 0.0 << range("0", "5");
    // A negative speed is accepted as it stands.
    QTest::newRow("airspeed negative") << InputId::Airspeed << "-40" << true << -40.0 << "";
    QTest::newRow("windspeed exponent") << InputId::Windspeed << "1e1" << true << 10.0 << "";
    // A text that a number parser may well take for infinity is refused as no number at all, not
    // as out of range.
    QTest::newRow("windspeed infinite") << InputId::Windspeed << "inf" << false << 0.0 << number;
    // This row and the next two pin that the air's fields take numbers far outside ordinary
    // weather: -300, 5000 and 150 are read unchanged.
    QTest::newRow("temperature any") << InputId::Temperature << "-300" << true << -300.0 << "";
    QTest::newRow("pressure any") << InputId::Pressure << "5000" << true << 5000.0 << "";
    QTest::newRow("humidity any") << InputId::RelHumidity << "150" << true << 150.0 << "";
    QTest::newRow("strength 0.1") << InputId::LineStrength << "0.1" << true << 0.1 << "";
    QTest::newRow("strength 50000") << InputId::LineStrength << "50000" << true << 50000.0 << "";
    QTest::newRow("strength 0") << InputId::LineStrength << "0" << false << 0.0 << range("0.1", "50000");
    // Unlike the number of lines, a negative strength counts as a number and is answered with the
    // range.
    QTest::newRow("strength negative") << InputId::LineStrength << "-250" << false << 0.0 << range("0.1", "50000");
    QTest::newRow("strength letters") << InputId::LineStrength << "N" << false << 0.0 << number;
    QTest::newRow("elevation 0") << InputId::Elevation << "0" << true << 0.0 << "";
    QTest::newRow("elevation 90") << InputId::Elevation << "90" << true << 90.0 << "";
    QTest::newRow("elevation 90.5") << InputId::Elevation << "90.5" << false << 0.0 << range("0", "90");
    QTest::newRow("elevation negative") << InputId::Elevation << "-1" << false << 0.0 << range("0", "90");
    // Empty is refused here, while the line strength may be left empty; see
    // theLineStrengthMayBeLeftEmpty.
    QTest::newRow("elevation empty") << InputId::Elevation << "" << false << 0.0 << number;
    // clang-format on
}

void InputSheetTest::checks() {
    QFETCH(InputId, id);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    QFETCH(QString, prompt);
    for (const UnitSystem units : {UNITS_SI, UNITS_US}) {
        // The same ranges in either unit system.
        CInputSheet sheet(DefaultInputs(), units);
        // The page is shown first so that its edits are filled. The text then replaces one field
        // among defaults that the page accepts, and a refusal can come from that field alone.
        sheet.Tabs()->setCurrentIndex(PageOf(id));
        CInputPage* page = sheet.Page(PageOf(id));
        page->Edit(id)->setText(text);
        // Read writes into the CaseInputs it is given, so it gets a copy and the sheet's own
        // values stay there to compare with.
        CaseInputs read = sheet.Values();
        const auto refusal = page->Read(read);
        QCOMPARE(!refusal.has_value(), accepted);
        if (accepted) {
            QCOMPARE(InputInfoOf(id).Get(read), value);
        } else {
            QCOMPARE(refusal->prompt, prompt);
            QCOMPARE(refusal->edit, page->Edit(id));
            // A refused page must leave its argument as it was: `read` began as a copy of these
            // values and must still equal them.
            QCOMPARE(read, sheet.Values());
        }
    }
}

void InputSheetTest::firstFailingField_data() {
    QTest::addColumn<InputId>("first");
    QTest::addColumn<InputId>("second");
    // Both refused: the one reported is the first in the page's order of checks, which is
    // not the order on the screen.
    QTest::newRow("diameter before length") << InputId::LineDiameter << InputId::LineLength;
    // Together with the row above, this fixes the order diameter, length, lines. Both inputs of a
    // row must be on the same page, since the test looks the page up from the first one only.
    QTest::newRow("length before lines") << InputId::LineLength << InputId::Lines;
    QTest::newRow("angle before radius") << InputId::HandleAngle << InputId::HandleRadius;
    QTest::newRow("cover before weight") << InputId::CoverLength << InputId::Weight;
    QTest::newRow("pressure before temperature") << InputId::Pressure << InputId::Temperature;
}

void InputSheetTest::firstFailingField() {
    QFETCH(InputId, first);
    QFETCH(InputId, second);
    CInputSheet sheet(DefaultInputs(), UNITS_SI);
    sheet.Tabs()->setCurrentIndex(PageOf(first));
    CInputPage* page = sheet.Page(PageOf(first));
    // The second field is spoilt before the first, so the outcome cannot come from which edit was
    // changed first.
    page->Edit(second)->setText(QStringLiteral("x"));
    page->Edit(first)->setText(QStringLiteral("x"));
    CaseInputs read = sheet.Values();
    const auto refusal = page->Read(read);
    QVERIFY(refusal.has_value());
    QCOMPARE(refusal->edit, page->Edit(first));
}

void InputSheetTest::refusalKeepsThePage_data() {
    QTest::addColumn<bool>("pressOk");
    QTest::newRow("leaving the page") << false;
    QTest::newRow("pressing OK") << true;
}

void InputSheetTest::refusalKeepsThePage() {
    QFETCH(bool, pressOk);
    CInputSheet sheet(DefaultInputs(), UNITS_SI);
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QLineEdit* diameter = sheet.Page(0)->Edit(InputId::LineDiameter);
    diameter->setText(QStringLiteral("200"));
    QString shown;
    // Set up before the action, because the box is modal and the test cannot answer it from the
    // lines after the call that raises it.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    if (pressOk) {
        sheet.accept();
    } else {
        // Changing the tab from code goes through the same check as a click on it, and the sheet
        // must come back to page 0 by itself.
        sheet.Tabs()->setCurrentIndex(2);
    }
    // Waits, because the box may come up and be answered after the call above has returned.
    QTRY_COMPARE(shown, QStringLiteral("Please enter a number between 0.05 and 125."));
    QVERIFY(sheet.isVisible());
    // 0 is both the result a dialog starts with and that of a rejected one, so the visibility
    // check above is needed to show that the sheet is still open.
    QCOMPARE(sheet.result(), 0);
    QCOMPARE(sheet.Tabs()->currentIndex(), 0);
    QTRY_COMPARE(sheet.focusWidget(), diameter);
    // The refused text is selected as a whole, so the next key typed replaces it.
    QCOMPARE(diameter->selectedText(), QStringLiteral("200"));
    // Mended, the page may be left.
    diameter->setText(QStringLiteral("0.4"));
    // No answer is arranged this time, as no box is expected. Leaving the page also reads it,
    // which is why Values() holds 0.4 without OK.
    sheet.Tabs()->setCurrentIndex(2);
    QCOMPARE(sheet.Tabs()->currentIndex(), 2);
    QCOMPARE(sheet.Values().m_dLineDiameter, 0.4);
}

void InputSheetTest::refusalOnCtrlTabFocusesTheField_data() {
    QTest::addColumn<int>("modifiers");
    // The modifiers travel as int, a type Qt Test can already store in a column, and are cast back
    // when the key is sent.
    QTest::newRow("Ctrl+Tab") << int(Qt::ControlModifier);
    // Backwards from the first page goes round to the last, so this row also tries to leave the
    // page.
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// The tab widget's own keys change the page: after the refusal the refused value has the
// focus, not the tab bar, so that it can be mended at once.
void InputSheetTest::refusalOnCtrlTabFocusesTheField() {
    QFETCH(int, modifiers);
    CInputSheet sheet(DefaultInputs(), UNITS_SI);
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QLineEdit* diameter = sheet.Page(0)->Edit(InputId::LineDiameter);
    diameter->setFocus();
    diameter->setText(QStringLiteral("200"));
    QString shown;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    // The key goes to the edit, which has no use for it, and so passes up to the tab widget. That
    // leaves the focus to be settled by the widget's own handling, unlike a tab change made from
    // code.
    QTest::keyClick(diameter, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(shown, QStringLiteral("Please enter a number between 0.05 and 125."));
    QCOMPARE(sheet.Tabs()->currentIndex(), 0);
    QTRY_COMPARE(sheet.focusWidget(), diameter);
    QCOMPARE(diameter->selectedText(), QStringLiteral("200"));
}

void InputSheetTest::pageNeverOpened_data() {
    QTest::addColumn<bool>("openHandlePage");
    QTest::newRow("never opened") << false;
    QTest::newRow("opened") << true;
}

void InputSheetTest::pageNeverOpened() {
    QFETCH(bool, openHandlePage);
    // A handle angle that the page would refuse, as a case file may hold it.
    CaseInputs inputs = DefaultInputs();
    inputs.m_dHandleAngle = 200.0;
    CInputSheet sheet(inputs, UNITS_SI);
    sheet.show();
    // Being exposed is enough here, as nothing below depends on the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    if (openHandlePage) {
        // Page 0 holds defaults that pass, so leaving it raises no box. The answer arranged next
        // is therefore spent on the refusal in accept().
        sheet.Tabs()->setCurrentIndex(1);
        WhenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    }
    sheet.accept();
    if (openHandlePage) {
        // Waits until the box is gone. The sheet is opened with show() and does not count as
        // modal, so null means that no box is left.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        // Showing the page is enough to have it checked: the 200 was not touched, and OK is still
        // refused.
        QCOMPARE(sheet.result(), 0);
        QVERIFY(sheet.isVisible());
    } else {
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        // The 200 comes back with the rest: accepting the sheet neither checks nor alters a page
        // that was not shown.
        QCOMPARE(sheet.Values(), inputs);
    }
}

void InputSheetTest::fieldsFilledWhenFirstShown() {
    CInputSheet sheet(DefaultInputs(), UNITS_SI);
    QLineEdit* radius = sheet.Page(1)->Edit(InputId::HandleRadius);
    // The sheet is built but page 1 has not been shown, so its edit is still empty, while page 0
    // is filled from the start.
    QVERIFY(radius->text().isEmpty());
    QCOMPARE(sheet.Page(0)->Edit(InputId::LineLength)->text(), QStringLiteral("15.92"));
    sheet.Tabs()->setCurrentIndex(1);
    QCOMPARE(radius->text(), QStringLiteral("0.361"));
    // Typed text stays when the page is left and shown again.
    radius->setText(QStringLiteral("0.4"));
    sheet.Tabs()->setCurrentIndex(0);
    // 0.4 lies in the radius's range, so the page could be left. Filling it again on this second
    // showing would bring 0.361 back.
    sheet.Tabs()->setCurrentIndex(1);
    QCOMPARE(radius->text(), QStringLiteral("0.4"));
    // A value shown and read back unchanged is the same double.
    sheet.Tabs()->setCurrentIndex(3);
    sheet.Tabs()->setCurrentIndex(0);
    QCOMPARE(sheet.Values().m_dPressure, DefaultInputs().m_dPressure);
}

void InputSheetTest::pageShownReadyToTypeOver() {
    CInputSheet sheet(DefaultInputs(), UNITS_SI);
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    // The focus starts at the number of lines although the diameter is checked first: the order on
    // the screen and the order of checks are separate.
    QTRY_COMPARE(sheet.focusWidget(), sheet.Page(0)->Edit(InputId::Lines));
    for (const InputId first : {InputId::HandleRadius, InputId::Windspeed}) {
        const int page = PageOf(first);
        sheet.Tabs()->setCurrentIndex(page);
        QLineEdit* edit = sheet.Page(page)->Edit(first);
        QTRY_COMPARE(sheet.focusWidget(), edit);
        // Comparing with the edit's own text shows that all of it is selected, whatever the
        // default value is.
        QCOMPARE(edit->selectedText(), edit->text());
    }
}

void InputSheetTest::labelsAndUnits_data() {
    QTest::addColumn<InputId>("id");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unit");
    QTest::newRow("lines") << InputId::Lines << UNITS_SI << "Number of Lines"
                           << "";
    QTest::newRow("length SI") << InputId::LineLength << UNITS_SI << "Line Length"
                               << "m";
    QTest::newRow("length US") << InputId::LineLength << UNITS_US << "Line Length"
                               << "ft";
    QTest::newRow("diameter US") << InputId::LineDiameter << UNITS_US << "Line Diameter"
                                 << "mils";
    // The unit is part of the label here, so the unit label beside the edit is expected to exist
    // but to be empty.
    QTest::newRow("angle, named in its label") << InputId::HandleAngle << UNITS_SI << "Angle (deg)"
                                               << "";
    QTest::newRow("weight US") << InputId::Weight << UNITS_US << "Weight"
                               << "lbm";
    QTest::newRow("pressure SI") << InputId::Pressure << UNITS_SI << "Pressure"
                                 << "mmHg";
    QTest::newRow("temperature SI") << InputId::Temperature << UNITS_SI << "Temperature"
                                    << "\u00B0C";
    QTest::newRow("temperature US") << InputId::Temperature << UNITS_US << "Temperature"
                                    << "\u00B0F";
    QTest::newRow("humidity") << InputId::RelHumidity << UNITS_US << "Rel Humidity"
                              << "%";
}

void InputSheetTest::labelsAndUnits() {
    QFETCH(InputId, id);
    QFETCH(UnitSystem, units);
    QFETCH(QString, label);
    QFETCH(QString, unit);
    CInputSheet sheet(DefaultInputs(), units);
    // The page is not brought to the front: labels and units must be there as soon as the sheet is
    // built, before the fields are filled.
    CInputPage* page = sheet.Page(PageOf(id));
    QLineEdit* edit = page->Edit(id);
    QString labelText;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        // The label is found through its buddy, which also proves that its mnemonic leads to the
        // right edit. If no label has this edit as buddy, labelText stays empty and the comparison
        // fails.
        if (l->buddy() == edit) {
            labelText = l->text().remove(QLatin1Char('&'));
        }
    }
    QCOMPARE(labelText, label);
    // Found by name: the unit label must be called like the edit with "Unit" at its end, so the
    // two have to be renamed together.
    const auto* unitLabel = page->findChild<QLabel*>(edit->objectName() + QLatin1String("Unit"));
    QVERIFY(unitLabel != nullptr);
    QCOMPARE(unitLabel->text(), unit);
}

void InputSheetTest::numbersInCNotationInAnyLocale() {
    const QLocale before;
    // German writes a decimal comma, so a sheet that followed the locale would show "0,3". Set
    // before the sheet is built, because widgets take the default locale when they are made.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CInputSheet sheet(DefaultInputs(), UNITS_SI);
    QLineEdit* diameter = sheet.Page(0)->Edit(InputId::LineDiameter);
    QCOMPARE(diameter->text(), QStringLiteral("0.3"));
    diameter->setText(QStringLiteral("0.35"));
    CaseInputs read = sheet.Values();
    QVERIFY(!sheet.Page(0)->Read(read));
    QCOMPARE(read.m_dLineDiameter, 0.35);
    QLocale::setDefault(before);
}

void InputSheetTest::untouchedFieldsKeepTheirValues_data() {
    QTest::addColumn<UnitSystem>("units");
    QTest::newRow("SI") << UNITS_SI;
    QTest::newRow("US") << UNITS_US;
}

void InputSheetTest::untouchedFieldsKeepTheirValues() {
    QFETCH(UnitSystem, units);
    CTethraDoc doc;
    MakeDefaultCase(doc, units);
    const CaseInputs inputs = doc.Inputs();
    // The air read back from the model, and in US units the converted lengths, are not what
    // their texts say ("15" for 15.00000002793604): else this would show nothing.
    int rounded = 0;
    // Counts the inputs that do not survive being written and parsed again. The text keeps nine
    // significant digits, so 15.00000002793604 becomes 15.0000000, is shown as "15" and parses as
    // 15.
    for (const InputInfo& input : CASE_INPUTS) {
        const std::string text = FormatTypedNumber(input.Get(inputs));
        rounded += ParseTypedNumber(text, false).value != input.Get(inputs) ? 1 : 0;
    }
    QVERIFY(rounded > 0);

    CInputSheet sheet(inputs, units);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // Starts at 1 because page 0 is in front already. The index is checked after each change,
    // since a refusal would put the sheet back on the page it was leaving.
    for (int page = 1; page < sheet.Tabs()->count(); ++page) {
        sheet.Tabs()->setCurrentIndex(page);
        QCOMPARE(sheet.Tabs()->currentIndex(), page);
    }
    // Left and shown again, then OK: each page read back twice.
    sheet.Tabs()->setCurrentIndex(0);
    sheet.accept();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    // Compared by bits because QCOMPARE on doubles lets through a relative difference of about one
    // part in 10^12.
    QVERIFY(BitIdentical(sheet.Values(), inputs));
    doc.ConfirmInputSheet(sheet.Values());
    // Confirming a sheet with nothing changed must not mark the document modified; MakeDefaultCase
    // left the flag clear so that this can be seen.
    QVERIFY(!doc.IsModified());
}

void InputSheetTest::untouchedValueBeyondItsRange_data() {
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("read");
    // The next double above 300 is larger by about 6e-14, which nine digits cannot show. The field
    // says "300", so a refusal would tell the user that a number inside the range is outside it.
    QTest::newRow("noise beyond, shown as the edge")
        << std::nextafter(300.0, 301.0) << true << 300.0;
    QTest::newRow("shown beyond") << 300.5 << false << 0.0;
}

void InputSheetTest::untouchedValueBeyondItsRange() {
    QFETCH(double, length);
    QFETCH(bool, accepted);
    QFETCH(double, read);
    CaseInputs inputs = DefaultInputs();
    inputs.m_dLineLength = length;
    CInputSheet sheet(inputs, UNITS_US);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // An answer is arranged only for the row that expects a box.
    if (!accepted) {
        WhenModal<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Please enter a number between 0.5 and 300."));
            box->accept();
        });
    }
    sheet.accept();
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(sheet.result(), accepted ? int(QDialog::Accepted) : 0);
    if (accepted) {
        QCOMPARE(sheet.Values().m_dLineLength, read);
    }
}

void InputSheetTest::retypedFieldIsReadAsTyped_data() {
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<InputId>("id");
    // These inputs have defaults that differ from their own texts, which the test needs and checks
    // before it types.
    QTest::newRow("temperature SI") << UNITS_SI << InputId::Temperature;
    QTest::newRow("pressure SI") << UNITS_SI << InputId::Pressure;
    QTest::newRow("line length US") << UNITS_US << InputId::LineLength;
}

void InputSheetTest::retypedFieldIsReadAsTyped() {
    QFETCH(UnitSystem, units);
    QFETCH(InputId, id);
    const CaseInputs inputs = DefaultInputs(units);
    CInputSheet sheet(inputs, units);
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    sheet.Tabs()->setCurrentIndex(PageOf(id));
    QLineEdit* edit = sheet.Page(PageOf(id))->Edit(id);
    const QString shown = edit->text();
    const double typed = ParseTypedNumber(shown.toStdString(), false).value;
    // If the text gave the exact value back, a number typed and a number kept would be the same
    // and the test would show nothing.
    QVERIFY(typed != InputInfoOf(id).Get(inputs));
    // Over the text with the very same text: the user means the number typed.
    edit->setFocus();
    // Real keys, because setText would clear the edit's modified flag. As the text ends up the
    // same as before, that flag is what can still tell that the user typed it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, shown);
    QCOMPARE(edit->text(), shown);
    sheet.accept();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(InputInfoOf(id).Get(sheet.Values()), typed);
    // The other fields as they came.
    CaseInputs expected = inputs;
    // Only this field is replaced in the expected inputs, so the comparison by bits fails if
    // typing in one field rounds another.
    InputInfoOf(id).Set(expected, typed);
    QVERIFY(BitIdentical(sheet.Values(), expected));
}

void InputSheetTest::everyTextHasItsRoom_data() {
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<double>("scale");
    QTest::newRow("SI") << UNITS_SI << 1.0;
    QTest::newRow("US") << UNITS_US << 1.0;
    QTest::newRow("SI large font") << UNITS_SI << 1.75;
    QTest::newRow("US large font") << UNITS_US << 1.75;
}

void InputSheetTest::everyTextHasItsRoom() {
    QFETCH(UnitSystem, units);
    QFETCH(double, scale);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * scale);
    // Declared before the sheet, so the sheet is laid out with the scaled font and is destroyed
    // before the old font is set back.
    const AppFont appFont(font);
    CInputSheet sheet(DefaultInputs(units), units);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // The pictures, for a person to look at, in input-sheet-pictures/ in the test's folder.
    QDir().mkpath(QStringLiteral("input-sheet-pictures"));
    // The row's name fills %1 here, with hyphens for blanks, as in "SI-large-font"; %2 and %3 are
    // left for the page's index and the first word of its title.
    const QString picture = QStringLiteral("input-sheet-pictures/%1-%2-%3.png")
                                .arg(QString::fromLatin1(QTest::currentDataTag())
                                         .replace(QLatin1Char(' '), QLatin1Char('-')));
    // The widest text of a number that the sheet shows: sign, nine digits, exponent.
    const QString widest = QString::fromStdString(FormatTypedNumber(-1.23456789e-300));
    // The width check below is worth only as much as this text, so the 16 characters are pinned in
    // case the format changes.
    QCOMPARE(widest, QStringLiteral("-1.23456789e-300"));
    // Positions are relative to the page an edit stands on, so this edit of page 0 can be compared
    // with the edits of the others.
    QLineEdit* const reference = sheet.Page(0)->Edit(InputId::Lines);
    for (int index = 0; index < sheet.Tabs()->count(); ++index) {
        sheet.Tabs()->setCurrentIndex(index);
        CInputPage* page = sheet.Page(index);
        QVERIFY(page->isVisible());
        sheet.grab().save(picture.arg(index).arg(
            Utf8(page->Page().title).section(QLatin1Char(' '), 0, 0).toLower()));
        // Direct children only: their geometry is in the page's own coordinates, while that of a
        // widget inside an edit would be in the edit's.
        const QList<QWidget*> widgets = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* widget : widgets) {
            auto* label = qobject_cast<QLabel*>(widget);
            const QString name = Utf8(page->Page().title) + QLatin1String(": ") +
                                 (label != nullptr ? label->text() : widget->objectName());
            QVERIFY2(page->rect().contains(widget->geometry()), qPrintable(name));
            for (QWidget* other : widgets) {
                QVERIFY2(other == widget || !other->geometry().intersects(widget->geometry()),
                         qPrintable(name + QLatin1String(" overlaps ") + other->objectName()));
            }
            if (label != nullptr) {
                // Equal ink means nothing is cut off: a text that needs 80 columns in a label 60
                // wide can show at most 60.
                QVERIFY2(InkWidth(label->grab().toImage()) == FreeInkWidth(*label),
                         qPrintable(name + QLatin1String(" is clipped")));
            }
        }
        const QList<QLineEdit*> edits = page->findChildren<QLineEdit*>();
        // The edits of every page as wide as each other and in one column, from one height.
        QCOMPARE(edits.front()->y(), reference->y());
        for (QLineEdit* edit : edits) {
            QCOMPARE(edit->x(), reference->x());
            QCOMPARE(edit->width(), reference->width());
            QVERIFY(edit->height() >= edit->sizeHint().height());
            // The widest number in full: with the cursor at its end it has not scrolled.
            const QString shown = edit->text();
            edit->setText(widest);
            // The cursor's place as drawn, after any scrolling. Only the difference of two such
            // places is used, so frame and margins drop out.
            const auto cursorX = [edit] {
                return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            };
            edit->home(false);
            const int start = cursorX();
            edit->end(false);
            // In an edit that is too narrow the text scrolls, and the cursor then moves by less
            // than the text's full advance.
            QCOMPARE(cursorX() - start, edit->fontMetrics().horizontalAdvance(widest));
            // Put back before the next tab change, which reads this page: the number of lines, for
            // one, would be refused with the wide text in it.
            edit->setText(shown);
        }
    }
}

void InputSheetTest::theLineStrengthMayBeLeftEmpty_data() {
    QTest::addColumn<double>("given");   // NaN: not given
    QTest::addColumn<QString>("typed");  // null: the field left as it was filled
    QTest::addColumn<double>("read");
    const double none = NOT_GIVEN;
    QTest::newRow("not given, left empty") << none << QString() << none;
    QTest::newRow("not given, typed") << none << QStringLiteral("250") << 250.0;
    QTest::newRow("given, left") << 180.5 << QString() << 180.5;
    // An empty string that is not null, so the test does put it into the edit; the null QString()
    // in other rows means hands off.
    QTest::newRow("given, cleared") << 180.5 << QStringLiteral("") << none;
    // Blanks alone count as empty, not as a bad number.
    QTest::newRow("given, blanks") << 180.5 << QStringLiteral("  ") << none;
}

// An optional input: its edit says when it is not given, and emptying it, by hand or with its
// clear button, leaves it out.
void InputSheetTest::theLineStrengthMayBeLeftEmpty() {
    QFETCH(double, given);
    QFETCH(QString, typed);
    QFETCH(double, read);
    CaseInputs inputs = DefaultInputs();
    inputs.m_dLineStrength = given;
    CInputSheet sheet(inputs, UNITS_SI);
    CInputPage* page = sheet.Page(PageOf(InputId::LineStrength));
    // No tab is chosen first: this input is on the page that is filled when the sheet is built.
    QLineEdit* edit = page->Edit(InputId::LineStrength);
    // NaN is not equal to itself, so the case not given has to be recognised with isnan.
    QCOMPARE(edit->text(), std::isnan(given) ? QString() : QStringLiteral("180.5"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("not given"));
    QVERIFY(edit->isClearButtonEnabled());
    // A field that must be filled has no such hint, so it does not look optional.
    QVERIFY(sheet.Page(PageOf(InputId::LineDiameter))
                ->Edit(InputId::LineDiameter)
                ->placeholderText()
                .isEmpty());
    if (!typed.isNull()) {
        edit->setText(typed);
        // setText clears the modified flag, as for a text set by the program; setting it makes the
        // edit look as if the user had typed.
        edit->setModified(true);
    }
    CaseInputs values = sheet.Values();
    QVERIFY(!page->Read(values).has_value());
    // Two inputs that are not given must count as the same here, which == on NaN would deny.
    QVERIFY(SameTypedValue(values.m_dLineStrength, read));
    // Elsewhere on the page nothing changed.
    values.m_dLineStrength = inputs.m_dLineStrength;
    // With the strength put back, the whole of the inputs can be compared at once.
    QCOMPARE(values, inputs);
}

// Supplies main(), with the QApplication that widgets need. The moc file is included after it
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(InputSheetTest)
#include "input_sheet_test.moc"
