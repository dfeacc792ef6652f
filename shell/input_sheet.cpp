#include "shell/input_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/prop_pages.h"
#include "shell/qt_text.h"

CInputSheet::CInputSheet(const CaseInputs& inputs, UnitSystem units, QWidget* parent)
    : QDialog(parent), m_values(inputs), m_tabs(new QTabWidget(this)) {
    setWindowTitle(tr("Input Parameters"));
    // All four tabs in sight, without scroll arrows.
    m_tabs->setUsesScrollButtons(false);
    static_assert(SHEET_PAGES.size() == 4, "a page class for each page of SHEET_PAGES");
    m_pages = {new CLinePropPage(units, this), new CHandlePropPage(units, this),
               new CAircraftPropPage(units, this), new CAtmospherePropPage(units, this)};
    for (CInputPage* page : m_pages) {
        // A tab's "&" would be a mnemonic.
        QString title = Utf8(page->Page().title);
        m_tabs->addTab(page, title.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
    // The edits at the same place on every page, so that they do not jump when the tab changes.
    int labelWidth = 0;
    for (const CInputPage* page : m_pages) {
        labelWidth = std::max(labelWidth, page->LabelColumnWidth());
    }
    for (CInputPage* page : m_pages) {
        page->SetLabelColumnWidth(labelWidth);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CInputSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CInputSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    m_pages[0]->Fill(m_values);
    m_pages[0]->FocusFirstField();
    connect(m_tabs, &QTabWidget::currentChanged, this, &CInputSheet::PageChanged);
}

std::optional<CaseInputs> CInputSheet::Edit(QWidget* parent, const CaseInputs& inputs,
                                            UnitSystem units) {
    CInputSheet sheet(inputs, units, parent);
    if (sheet.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return sheet.Values();
}

bool CInputSheet::ReadPage(int index) {
    CInputPage* page = Page(index);
    const std::optional<CInputPage::Refusal> refusal = page->Read(m_values);
    if (!refusal) {
        return true;
    }
    if (m_tabs->currentIndex() != index) {
        // The page may not be left: back to it before the user is told.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    page->Refuse(*refusal);
    return false;
}

void CInputSheet::PageChanged(int index) {
    if (!ReadPage(m_current)) {
        return;
    }
    m_current = index;
    if (!Page(index)->IsFilled()) {
        Page(index)->Fill(m_values);
    }
    // As when the sheet opens: ready to type over the topmost value, unless the user is moving
    // along the tabs with the keyboard.
    if (!m_tabs->tabBar()->hasFocus()) {
        Page(index)->FocusFirstField();
    }
}

void CInputSheet::accept() {
    if (ReadPage(m_current)) {
        QDialog::accept();
    }
}
