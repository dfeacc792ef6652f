#include "shell/case_document.h"

#include <QFileInfo>

#include "report/compose_report.h"

CaseDocument::CaseDocument(QObject* parent) : QObject(parent) {}

template <class Operation>
auto CaseDocument::Change(Operation operation) {
    const bool wasModified = m_doc.IsModified();
    auto result = operation();
    emit changed();
    if (m_doc.IsModified() != wasModified) {
        emit modifiedChanged(m_doc.IsModified());
    }
    return result;
}

void CaseDocument::NewCase() {
    Change([this] { return m_doc.OnNewDocument(); });
}

CaseFileStatus CaseDocument::Open(const QString& path) {
    return Change([&] { return m_doc.OpenCase(path.toStdString()); });
}

CaseFileStatus CaseDocument::Save(const QString& path) {
    return Change([&] { return m_doc.SaveCase(path.toStdString()); });
}

void CaseDocument::ConfirmInputSheet(const CaseInputs& inputs) {
    Change([&] {
        m_doc.ConfirmInputSheet(inputs);
        return true;
    });
}

void CaseDocument::ConfirmUnits(UnitSystem units) {
    Change([&] {
        m_doc.ConfirmUnits(units);
        return true;
    });
}

void CaseDocument::ConfirmCaseName(const QString& name) {
    Change([&] {
        m_doc.ConfirmCaseName(name.toStdString());
        return true;
    });
}

ComposedReport CaseDocument::Report() {
    m_doc.UpdateForDrawing();
    return ComposeReport(m_doc);
}

const CTethraDoc& CaseDocument::Computed() {
    m_doc.UpdateForDrawing();
    return m_doc;
}

QString CaseDocument::DisplayName() const {
    const QString path = PathName();
    return path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName();
}
