// The texts of an SVG file, as a reader of the file sees them: each text element's content,
// in document order, and the title.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>

struct SvgTexts {
    QStringList texts;
    QString title;
    QString error;  // what is wrong with the XML, or empty
};

inline SvgTexts ReadSvgTexts(const QByteArray& svg) {
    SvgTexts result;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (xml.name() == u"text") {
                result.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == u"title") {
                result.title = xml.readElementText();
            }
        }
    }
    if (xml.hasError()) {
        result.error = xml.errorString();
    }
    return result;
}
