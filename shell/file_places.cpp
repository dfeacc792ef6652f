#include "shell/file_places.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdint>
#include <span>

#include "document/file_io.h"
#include "shell/settings_keys.h"

QString StartFolder(const QString& casePath) {
    if (!casePath.isEmpty()) {
        return QFileInfo(casePath).absolutePath();
    }
    const QString last = QSettings().value(settings::LAST_FOLDER).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString ReplaceWholeFile(const QString& path, const QByteArray& bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    return QString::fromStdString(ReplaceFile(path.toStdString(), data));
}
