// Where the file dialogs start, and the one way the desktop program writes a file it makes
// (a PDF page, a chart): replaced only once the new one is complete.
#pragma once

#include <QByteArray>
#include <QString>

// The folder of the case file, else the folder last opened or saved in, else the user's
// documents folder.
QString StartFolder(const QString& casePath);

// Writes `bytes` to `path`, replacing a file that is there only once the new one is complete.
// The reason of a failure, or an empty text.
QString ReplaceWholeFile(const QString& path, const QByteArray& bytes);
