// A banner above the report with the notes that are in force on the case (a windspeed that
// leaves no headway, an input the model clamped, ...), so that they are in sight whatever the
// size of the window and the place the report is scrolled to; hidden while there is none. The
// report keeps them below its rule too, for the page.
#pragma once

#include <QFrame>
#include <QStringList>

class CaseDocument;
class QLabel;

class CNotesBanner : public QFrame {
    Q_OBJECT

public:
    explicit CNotesBanner(CaseDocument& document, QWidget* parent = nullptr);

    // The notes shown, one per line.
    QString Text() const;

private:
    void Update();

    CaseDocument& m_document;
    QLabel* m_text;
    bool m_updatePending = false;
};
